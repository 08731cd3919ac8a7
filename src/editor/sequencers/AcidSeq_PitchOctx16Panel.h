#pragma once

#include "KwStepRow.h"
#include "OctSlider.h"
#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_BarSliders.h"
#include "lookandfeel/KwCLAF_KnobLooks.h"
#include "lookandfeel/KwCLAF_TextLabels.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The Acid pitch/octave row: per step a pitch knob with two modulation slots, the note
// label of its pitch and the octave selector.
class AcidSeq_PitchOctx16Panel : public KwMarlune2_GuiBase
{
public:
    AcidSeq_PitchOctx16Panel();
    ~AcidSeq_PitchOctx16Panel() override;

    void setStepColumns (const kwsteprow::Columns& columns);
    // seq_pitch<i> with its slots, seq_oct<i>.
    void attachPitchOctParameters (juce::AudioProcessorValueTreeState& state);
    // Each step's pitch, both slots and octave move as one record.
    void shiftStepValues (bool towardsHigherSteps);
    void refreshNoteNames();

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

    KwModulatableKnob& getKnob (int step) noexcept { return *knobs[juce::jlimit (0, 15, step)]; }
    OctSlider& getOctSlider (int step) noexcept { return *octSliders[juce::jlimit (0, 15, step)]; }
    juce::Label& getNoteLabel (int step) noexcept { return *noteLabels[juce::jlimit (0, 15, step)]; }

    static const juce::StringArray& noteNames();   // pitch values 0..12

    KwShared<KwCLAF_NoLabelKnob> knobLook;
    KwShared<KwCLAF_OctSlider> octLook;
    KwShared<KwCLAF_SeqPitchLabel> labelLook;
    juce::Colour backgroundColour;

private:
    void showNoteName (int step);

    kwsteprow::Columns columns;
    std::array<juce::Rectangle<int>, kwsteprow::numSteps> knobRects, labelRects, octRects;
    juce::OwnedArray<KwModulatableKnob> knobs;
    juce::OwnedArray<OctSlider> octSliders;
    juce::OwnedArray<juce::Label> noteLabels;
    juce::OwnedArray<juce::SliderParameterAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_PitchOctx16Panel)
};
