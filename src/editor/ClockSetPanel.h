/*
 * Declares the clock settings panel as a set of widgets, the looks they wear and the attachments
 * that bind them. The owner builds the panel, calls attachClockParameters with a state, and
 * reaches single widgets through the getters. The order of the data members matters, since they
 * are destroyed from the last to the first.
 */
#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "ClockTypeButton.h"
#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwCLAF_MenuLabels.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwComboBox.h"

// The clock settings all sequencer types share: rate, type, host song sync, MIDI channel,
// and the Re-Start and Re-Sync commands, which hold their parameter at 1 while pressed.
class ClockSetPanel : public juce::Component
{
public:
    ClockSetPanel();
    ~ClockSetPanel() override;

    // Replaces every binding of the panel.
    void attachClockParameters (juce::AudioProcessorValueTreeState& state);

    // Has to fill the whole area, because the constructor declares the panel opaque and the
    // framework then draws nothing behind it.
    void paint (juce::Graphics& g) override { g.fillAll (palette->getColour (5)); }
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    // The getters hand out the panel's own members, so the references last only as long as the
    // panel.
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Slider& getClockKnob() noexcept { return clockKnob; }
    ClockTypeButton& getClockType() noexcept { return clockType; }
    juce::ToggleButton& getHostSyncSwitch() noexcept { return hostSync; }
    KwComboBox& getMidiChannelBox() noexcept { return midiChannel; }
    MomentaryButton& getRestartButton() noexcept { return restart; }
    MomentaryButton& getResyncButton() noexcept { return resync; }

    static juce::String clockRateText (double value);

private:
    KwShared<GuiColourPalette> palette;
    // The looks stand above the widgets that wear them, so these handles are released after the
    // widgets are gone.
    KwShared<KwCLAF_NumbBoxSliderNoLabel> knobLook;
    KwShared<KwCLAF_MacroButtonLabel> labelLook;
    KwShared<KwCLAF_TickButton> tickLook;
    KwShared<KwCLAF_SeqStepMenu> menuLook;
    KwShared<KwCLAF_ReButton> reLook;
    juce::Label titleLabel;
    juce::Slider clockKnob;
    ClockTypeButton clockType;
    juce::ToggleButton hostSync { "Seq start pos sync to host song" };
    KwComboBox midiChannel { "Sets the output midi channel" };
    MomentaryButton restart, resync;
    // Attachments stay below the widgets they listen to, so that they are destroyed first.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> clockAttachment;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> channelAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockSetPanel)
};
