#pragma once
#include "lookandfeel/KwMarlune2_GuiBase.h"

// Stands where a page or control panel not built yet goes: its own colour and its name,
// so the layout around it can be seen and tested at its size.
class KwPanelPlaceholder : public KwMarlune2_GuiBase
{
public:
    KwPanelPlaceholder (const juce::String& name, int paletteEntry);

    void paint (juce::Graphics&) override;
    void refreshPaletteColours() override;

private:
    int entry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwPanelPlaceholder)
};
