#pragma once

#include "KwStepRow.h"
#include "editor/modulation/KwModulatableNumbBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Sixteen number boxes, each with one modulation slot; a shift moves each step's value
// together with its slot's source and depth.
class NumbBox16Panel : public KwMarlune2_GuiBase
{
public:
    NumbBox16Panel (const juce::String& name, const juce::String& tooltip);
    ~NumbBox16Panel() override;

    void setStepColumns (const kwsteprow::Columns& columns);
    // Step i's box to prefix + (i + 1), its slot to that ID's first companions.
    void attachRowParameters (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    void shiftStepValues (bool towardsHigherSteps);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

    KwModulatableNumbBox& getBox (int step) noexcept { return *boxes[juce::jlimit (0, 15, step)]; }
    const kwsteprow::Cells& getCells() const noexcept { return cells; }

    const juce::String name;
    juce::Colour backgroundColour;

private:
    kwsteprow::Columns columns;
    kwsteprow::Cells cells;
    juce::OwnedArray<KwModulatableNumbBox> boxes;
    juce::OwnedArray<juce::SliderParameterAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumbBox16Panel)
};
