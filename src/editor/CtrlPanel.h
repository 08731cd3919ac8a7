#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The left column's control panel of the selected sequencer type: the six control panels
// in seq_mode order in a tabbed component without tab bar.
class CtrlPanel : public KwMarlune2_GuiBase
{
public:
    CtrlPanel();
    ~CtrlPanel() override;

    // Binds every control panel to its parameters; made once, whatever type is shown.
    void attachCtrlParameters (juce::AudioProcessorValueTreeState& state);
    // Shows the control panel of type (0..5).
    void showType (int type);
    int getShownType() const { return tabs.getCurrentTabIndex(); }
    juce::Component* getControlPanel (int type) const { return tabs.getTabContentComponent (type); }

    void paint (juce::Graphics& g) override { g.fillAll (palette->getColour (colourSlot + 5)); }
    void resized() override;

private:
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
    juce::OwnedArray<juce::Component> controlPanels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlPanel)
};
