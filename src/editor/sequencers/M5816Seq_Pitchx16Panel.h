#pragma once

#include "KwSeqPageShared.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The M5816 pitch row: sixteen pitch knobs with their two modulation slots beside them, and
// under each the note name of its step.
class M5816Seq_Pitchx16Panel : public KwMarlune2_GuiBase
{
public:
    M5816Seq_Pitchx16Panel();
    ~M5816Seq_Pitchx16Panel() override;

    void setStepColumns (const juce::Array<juce::Rectangle<int>>& columns);
    // Knob i to m5816_pitch<i+1> with both slots.
    void attachRowParameters (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    // Rotates value and both slots of every step by one.
    void shiftStepValues (bool towardsHigherSteps);
    // Every label names its knob's note again (the scale may have changed).
    void refreshPitchNoteNames();

    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }
    void resized() override;
    void refreshPaletteColours() override;

    KwModulatableKnob& getKnob (int step) { return knobs[(size_t) juce::jlimit (0, 15, step)]; }
    juce::Label& getLabel (int step) { return labels[(size_t) juce::jlimit (0, 15, step)]; }

    KwShared<KwCLAF_NoLabelKnob> knobLook;
    KwShared<KwCLAF_SeqPitchLabel> labelLook;
    juce::Array<juce::Rectangle<int>> columns;
    std::array<juce::Rectangle<int>, 16> knobRects {}, labelRects {};
    KnobShiftBuffer shiftBuffer {};

private:
    void showNoteName (int step);

    std::array<KwModulatableKnob, 16> knobs;
    std::array<juce::Label, 16> labels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_Pitchx16Panel)
};
