#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// What the "R" buttons of the step pages do to one row of step parameters. Values go to
// the host parameters (with host notification), so host, snapshot and engine follow.
// Message thread only; the caller holds its page lock while it reads the lock flags.
namespace kwrnd
{
// amount 1: a fresh draw over low..high; below 1: current moved by a random distance of up
// to amount x (high - low), in a random direction, kept inside low..high.
float randomizedValue (juce::Random& random, float current, float amount, float low, float high);

struct StepRow
{
    juce::StringArray ids;        // one parameter per step, step 1 first
    float low = 0.0f, high = 1.0f;  // what a draw may give (may be narrower than the range)
    bool whole = false;           // whole numbers only
    bool toggle = false;          // on/off: redrawn (a coin) with probability amount
    int slotCount = 0;            // modulation slots cleared on initialise (<id>_modsrc<k>, _moddep<k>)
};

// IDs prefix + n + suffix for n = 1..count.
juce::StringArray stepIds (const juce::String& prefix, const juce::String& suffix = {}, int count = 16);

// Every unlocked step of the row gets a new value; locked (and missing) steps keep theirs.
void randomiseRow (juce::AudioProcessorValueTreeState& state, juce::Random& random, const StepRow& row,
                   const std::array<bool, 16>& locked, float amount);
// Every unlocked step goes back to its parameter's default, its modulation slots to none.
void initialiseRow (juce::AudioProcessorValueTreeState& state, const StepRow& row, const std::array<bool, 16>& locked);

// A plain value written as the host would see it from a control.
void writeParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id, float plainValue);
} // namespace kwrnd
