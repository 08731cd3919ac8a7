/*
 * Declares a page that joins two sources: plugin parameters, bound through attachMidiTrigPanel,
 * and the MIDI map tree, watched from construction to destruction. The tree side needs no further
 * call, while the controls stay unbound until the attach call is made.
 */
#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "MidiTrigModeButton.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"

// The "Trig Mode" page: Power, the three trigger modes with their explanations, and the
// name of the trigger note from the MIDI map.
class KwMarl2_MidiTrigMainPanel : public KwMarlune2_GuiBase,
                                  private juce::ValueTree::Listener
{
public:
    explicit KwMarl2_MidiTrigMainPanel (const juce::ValueTree& midiMapState);
    ~KwMarl2_MidiTrigMainPanel() override;

    void attachMidiTrigPanel (juce::AudioProcessorValueTreeState& state);
    void refreshTrigNoteLabel();

    void resized() override;
    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }

    juce::TextButton& getPowerButton() noexcept { return powerButton; }
    MidiTrigModeButton& getModeSelector() noexcept { return modeSelector; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getCaptionLabel() noexcept { return captionLabel; }
    juce::Label& getNoteLabel() noexcept { return noteLabel; }
    // The index is clamped, so 7 returns the third label.
    juce::Label& getModeText (int i) noexcept { return modeTexts[(size_t) juce::jlimit (0, 2, i)]; }

private:
    // A change to any property of the tree refreshes the note, at once and on the caller's thread.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { refreshTrigNoteLabel(); }

    KwShared<KwCLAF_SnapButtonLabel> labelLook;
    KwShared<KwCLAF_EuclidPowerButton> powerLook;
    KwShared<KwCLAF_MidiTrigLabel> textLook;
    juce::Label titleLabel, captionLabel, noteLabel;
    juce::TextButton powerButton;
    MidiTrigModeButton modeSelector;
    std::array<juce::Label, 3> modeTexts;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;
    // The listener is registered on this very object, so assigning or dropping it would end the
    // updates.
    juce::ValueTree midiMap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_MidiTrigMainPanel)
};
