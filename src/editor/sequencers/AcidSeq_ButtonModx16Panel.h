#pragma once

#include "AcidSeq_ButtonModUnit.h"
#include "KwStepRow.h"

// The Acid row of per-step modulation units, one per column over the row's height.
class AcidSeq_ButtonModx16Panel : public KwMarlune2_GuiBase
{
public:
    AcidSeq_ButtonModx16Panel();

    void setStepColumns (const kwsteprow::Columns& columns);
    void attachButtonModParameters (juce::AudioProcessorValueTreeState& state);
    // Each step's slots move with the step, so a shifted value keeps its modulation.
    void shiftStepValues (bool towardsHigherSteps);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

    AcidSeq_ButtonModUnit& getUnit (int step) noexcept { return *units[juce::jlimit (0, 15, step)]; }

    juce::Colour backgroundColour;

private:
    kwsteprow::Columns columns;
    juce::OwnedArray<AcidSeq_ButtonModUnit> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_ButtonModx16Panel)
};
