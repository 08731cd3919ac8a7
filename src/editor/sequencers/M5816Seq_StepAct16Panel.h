#pragma once

#include "M5816Seq_StepActUnit.h"

// The step-action row of the M5816 page: one unit per step.
class M5816Seq_StepAct16Panel : public KwMarlune2_GuiBase
{
public:
    M5816Seq_StepAct16Panel();

    void setStepColumns (const juce::Array<juce::Rectangle<int>>& columns);
    void attachRowParameters (juce::AudioProcessorValueTreeState& state);
    // Rotates every step's count and switches by one and redraws the units.
    void shiftStepValues (bool towardsHigherSteps);

    M5816Seq_StepActUnit& getUnit (int step) { return *units[juce::jlimit (0, 15, step)]; }

    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }
    void resized() override;
    void refreshPaletteColours() override;

    juce::Array<juce::Rectangle<int>> columns;
    StepActShiftBuffer shiftBuffer {};

private:
    juce::OwnedArray<M5816Seq_StepActUnit> units;
    juce::CriticalSection rowLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_StepAct16Panel)
};
