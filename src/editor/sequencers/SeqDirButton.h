#pragma once

#include "KwModPairSelector.h"

// The running direction (seq_dir 0..5): ">", "<", "><1" over "><2", "R1", "R2", with the
// parameter's two modulation slots.
class SeqDirButton : public KwModPairSelector
{
public:
    SeqDirButton();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqDirButton)
};
