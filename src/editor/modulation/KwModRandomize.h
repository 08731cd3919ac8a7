#pragma once

#include <juce_core/juce_core.h>

// A value randomised around c: uniform in lo..hi at amount 1, otherwise c moved by up to
// amount x (hi - lo) in a random direction, kept within lo..hi.
inline float randomizedValue (juce::Random& random, float c, float amount, float low, float high)
{
    if (amount == 1.0f)
        return low + (high - low) * random.nextFloat();
    const float sign = random.nextBool() ? 1.0f : -1.0f;
    const float d = random.nextFloat() * (high - low) * amount;
    return juce::jlimit (low, high, c + sign * d);
}
