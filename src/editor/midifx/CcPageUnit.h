#pragma once

#include "CcCtrlUnit.h"

#include <array>

// One page of the Midi CC unit: four controller channels side by side.
class CcPageUnit : public KwMarlune2_GuiBase
{
public:
    CcPageUnit();

    // Page p holds channels 4p .. 4p + 3 (from 0).
    void setPageIndex (int p);

    void paint (juce::Graphics&) override;
    void resized() override { layoutPageUnit(); }
    void layoutPageUnit();

    int pageIndex = 0;
    std::array<CcCtrlUnit, 4> controls;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcPageUnit)
};
