#pragma once
#include <juce_core/juce_core.h>
#include <functional>

// What "randomise pitch" sets for one sequencer type (0 Acid, 1 Dark, 2 M5816, 3 Step16,
// 4 Hexa, 5 Euclid), by parameter ID, so every caller draws the same values from the same
// generator.
namespace PitchRandomise
{
    // Mode 0 draws new pitches from `random`, mode 1 clears the pitches and their
    // modulation slots, any other mode clears the pitches. set (id, plain value) is called
    // for each in turn, each pitch drawn just before it is set; a type out of range sets
    // nothing.
    void forEachValue (int sequencerType, int mode, juce::Random& random,
                       const std::function<void (const juce::String& id, float value)>& set);
}
