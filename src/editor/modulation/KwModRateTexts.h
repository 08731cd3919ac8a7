#pragma once

#include <juce_core/juce_core.h>

// The tempo division a synced rate value x (0..1) selects: index int(x * 26.9999), from
// "16/1" to "1/64"; empty for an index outside 0..26.
juce::String syncRateText (double x);
inline juce::String syncedRateText (double x) { return syncRateText (x); }

// A free LFO rate: floor(E(x) * 2002 + 1) hundredths of a hertz (E the 20^x curve),
// padded with blanks to five characters before "Hz": "0.01 Hz", "5.5  Hz", "12.34Hz".
juce::String freeLfoRateText (double x);
