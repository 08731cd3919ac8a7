#pragma once

#include "KwStepRow.h"
#include "lookandfeel/KwCLAF_BarSliders.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include "lookandfeel/KwBareSlider.h"

// Sixteen step-probability knobs; their value pop-ups show in the editor.
class StepProb16Panel : public KwMarlune2_GuiBase,
                        public juce::SettableTooltipClient
{
public:
    StepProb16Panel();
    ~StepProb16Panel() override;

    void setStepColumns (const kwsteprow::Columns& columns);
    void attachRowParameters (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    void shiftStepValues (bool towardsHigherSteps);
    // Pages call this whenever they are shown or hidden; outside an editor, or while the
    // first knob shows its pop-up, it changes nothing.
    void enableValuePopups();

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

    juce::Slider& getKnob (int step) noexcept { return knobs[(size_t) juce::jlimit (0, 15, step)]; }
    const kwsteprow::Cells& getCells() const noexcept { return cells; }

    static constexpr const char* tooltipText = "Sets the step trigger probability 0~100%";

    KwShared<KwCLAF_ProbSlider> probLook;
    juce::Colour backgroundColour;
    int inset = 1;

private:
    kwsteprow::Columns columns;
    kwsteprow::Cells cells;
    std::array<KwBareSlider, kwsteprow::numSteps> knobs;
    juce::OwnedArray<juce::SliderParameterAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepProb16Panel)
};
