#pragma once

#include <juce_core/juce_core.h>

// The tempo division a synced rate value x (0..1) selects: index int(x * 26.9999), from
// "16/1" to "1/64"; empty for an index outside 0..26.
juce::String syncRateText (double x);
inline juce::String syncedRateText (double x) { return syncRateText (x); }

// A free LFO rate as the LFO engine runs it, in thousandths of a hertz below 1 Hz and
// hundredths above, padded with blanks to five characters before "Hz": "0.067Hz",
// "2.99 Hz", "20   Hz".
juce::String freeLfoRateText (double x);
