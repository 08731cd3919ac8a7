#pragma once

#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwCLAF_ThumbSliders.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Sixteen vertical pitch bars, each with its two modulation slots and its note name below.
// The row takes the mouse itself: one sweep across it edits every bar it crosses.
class Step16Seq_Pitchx16Panel : public KwMarlune2_GuiBase,
                                public juce::SettableTooltipClient
{
public:
    static constexpr int numSteps = 16;

    Step16Seq_Pitchx16Panel();
    ~Step16Seq_Pitchx16Panel() override;

    void attachRowParameters (juce::AudioProcessorValueTreeState& state);
    void setStepColumns (const juce::Array<juce::Rectangle<int>>& columns);
    // Rotates the bars with both slots by one step, with notification.
    void shiftStepValues (bool towardsHigherSteps);
    // Every label names its bar's note again (after a scale change).
    void refreshNoteNames();

    KwModulatableKnob& getBar (int step) { return bars[(size_t) juce::jlimit (0, numSteps - 1, step)]; }
    juce::Label& getNoteLabel (int step) { return labels[(size_t) juce::jlimit (0, numSteps - 1, step)]; }
    KwModulatableKnob* getCurrentBar() const noexcept { return current; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    KwModulatableKnob* barAt (juce::Point<int> p);
    void forward (KwModulatableKnob* bar, const juce::MouseEvent& e, void (juce::Slider::*what) (const juce::MouseEvent&));
    void showNoteName (int step);

    KwShared<KwCLAF_Step16StepSlider> barLook;
    KwShared<KwCLAF_SeqPitchLabel> labelLook;
    std::array<KwModulatableKnob, numSteps> bars;
    std::array<juce::Label, numSteps> labels;
    juce::Array<juce::Rectangle<int>> columns;
    std::array<juce::Rectangle<int>, numSteps> barRects, labelRects;
    KwModulatableKnob* current = nullptr;
    int lowestX = 0, highestX = 0, rowMiddle = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_Pitchx16Panel)
};
