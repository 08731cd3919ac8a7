#pragma once
#include <juce_audio_utils/juce_audio_utils.h>
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The MIDI map editor's content: a picture of all 128 keys with the C names above and the
// three mapped zones marked below, and the start-note boxes that write the MIDI-map tree.
// Index 0 is the transpose zone (25 keys), 1 the snapshot zone (12 keys), 2 the trigger key.
class KwZent2_MidiMapPanel : public KwMarlune2_GuiBase
{
public:
    explicit KwZent2_MidiMapPanel (juce::ValueTree midiMapState);
    ~KwZent2_MidiMapPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The box's key into the tree ("----" stores 128, the zone off). A box with nothing
    // selected (a stored key it does not offer) leaves the stored key as it is.
    void storeMidiMapStartKey (juce::ComboBox* box);

    juce::MidiKeyboardComponent& getKeyboard() noexcept { return keyboard; }
    KwComboBox& getBox (int index) noexcept { return boxes[(size_t) juce::jlimit (0, 2, index)]; }
    juce::Label& getCaption (int index) noexcept { return captions[(size_t) juce::jlimit (0, 2, index)]; }

    static constexpr int kOffId = 129;
    static constexpr const char* kWarningText = "*Please don't assign multiple functions to the keys.  It won't work.";

    // Layout results.
    juce::Rectangle<int> topArea, bottomArea;
    juce::Rectangle<float> noteNameStrip;
    std::array<juce::Rectangle<float>, 3> markerAreas;   // the lines' bounds, empty when not drawn
    float keyWidth = 1.0f;

private:
    int storedKey (int index) const;

    juce::MidiKeyboardState keyboardState;
    juce::MidiKeyboardComponent keyboard { keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard };
    std::array<juce::Label, 3> captions;
    std::array<KwComboBox, 3> boxes;
    const std::array<juce::Identifier, 3> propertyNames { juce::Identifier ("midimap_tp"), juce::Identifier ("midimap_snap"),
                                                          juce::Identifier ("midimap_trig") };
    juce::Colour backgroundColour { 0xff2e3d4a };
    juce::ValueTree mapTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwZent2_MidiMapPanel)
};
