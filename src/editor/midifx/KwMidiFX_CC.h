#pragma once

#include "CcPageButton.h"
#include "CcPageUnit.h"
#include "KwMidiFxPanelBase.h"
#include "lookandfeel/KwCLAF_MenuLooks.h"

class MidiFxCcData;

// The Midi CC unit: eight controller channels on two pages of four, switched by the page
// buttons alone (the page container shows no tab strip).
class KwMidiFX_CC : public KwMidiFxPanelBase
{
public:
    explicit KwMidiFX_CC (KwEditorModel& model);
    ~KwMidiFX_CC() override;

    // Power to "fx_ccctrl_onoff", every channel's eight parameters, then the power state.
    void attachMidiCcParameters();
    // Shows page i when the container has it.
    void setCcPage (int i);
    CcCtrlUnit& channel (int index) { return pages[(size_t) (juce::jlimit (0, 7, index) / 4)].controls[(size_t) (juce::jlimit (0, 7, index) % 4)]; }

    void resetToDefaults() override;
    void refreshFromTree (const juce::ValueTree& unitTree) override;
    void setPowered (bool on) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutCcPanel();

    KwShared<KwCLAF_TabbedComp> tabLook;
    CcPageButton pageSelector;
    std::array<CcPageUnit, 2> pages;
    juce::TabbedComponent pageContainer { juce::TabbedButtonBar::TabsAtBottom };

private:
    MidiFxCcData* const ccData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_CC)
};
