#pragma once

#include "KwModPairSelector.h"

// The octave range of the Dark step knobs (darkseq_knobrng 0..4): "1oct".."3oct" over
// "4oct", "5oct", with the parameter's two modulation slots.
class KnobRangeButton : public KwModPairSelector
{
public:
    KnobRangeButton();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobRangeButton)
};
