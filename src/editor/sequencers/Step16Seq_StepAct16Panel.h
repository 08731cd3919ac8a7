#pragma once

#include "Step16Seq_StepActUnit.h"

// The Step16 page's row of sixteen step-action units, one per step column.
class Step16Seq_StepAct16Panel : public KwMarlune2_GuiBase
{
public:
    static constexpr int numSteps = 16;

    Step16Seq_StepAct16Panel();

    void attachRowParameters (juce::AudioProcessorValueTreeState& state);
    void setStepColumns (const juce::Array<juce::Rectangle<int>>& columns);
    // Rotates every step's action and divide/repeat state by one step, with notification:
    // towards higher steps step 16's moves to step 1.
    void shiftStepValues (bool towardsHigherSteps);

    Step16Seq_StepActUnit& getUnit (int step) { return units[(size_t) juce::jlimit (0, numSteps - 1, step)]; }
    juce::CriticalSection& getRowLock() noexcept { return rowLock; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    std::array<Step16Seq_StepActUnit, numSteps> units;
    juce::Array<juce::Rectangle<int>> columns;
    juce::CriticalSection rowLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_StepAct16Panel)
};
