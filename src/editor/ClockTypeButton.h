/*
 * Narrows KwButtonSelector to one parameter and a row of three buttons, each about a third of the
 * width; clicks and refreshes stay in the base class.
 */
#pragma once
#include "KwButtonSelector.h"
#include "lookandfeel/KwCLAF_DirButtons.h"

// Normal, triplet or dotted clock: "-", "T", "D" over seq_clktype.
class ClockTypeButton : public KwButtonSelector
{
public:
    ClockTypeButton();
    void attachClockType (juce::AudioProcessorValueTreeState& state) { attach (state, "seq_clktype"); }
    void computeLayout() override { layoutRow (0.33f); }

private:
    KwShared<KwCLAF_SeqDirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockTypeButton)
};
