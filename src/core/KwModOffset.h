#pragma once
#include <juce_dsp/juce_dsp.h>
#include "core/CurveTables.h"

// The one way a pair of modulation slots becomes an offset, for the sequencer engines,
// the rack units and the main engine's shuffle alike.
namespace kwmod
{
// Sum over both slots of curve(depth) x the source's channel: the sample at sampleIndex
// (clamped into the view), or the channel's maximum over the view when sampleIndex < 0.
// A slot adds nothing when its source is not a channel of the view (0 = none), or its
// depth is 0 or not finite; a non-finite channel value adds nothing either.
float sumSlots (const CurveTableSet& curves, const juce::dsp::AudioBlock<float>& view,
                int source1, float depth1, int source2, float depth2, int sampleIndex) noexcept;

// The sum clamped to just inside -1..1: what a modulated value adds to its own value.
inline float offset (const CurveTableSet& curves, const juce::dsp::AudioBlock<float>& view,
                     int source1, float depth1, int source2, float depth2, int sampleIndex) noexcept
{
    return juce::jlimit (-0.999999f, 0.999999f, sumSlots (curves, view, source1, depth1, source2, depth2, sampleIndex));
}

// The slots of a modulated control (anything with source[] and depth[] atomics).
template <typename Control>
float offset (const CurveTableSet& curves, const juce::dsp::AudioBlock<float>& view,
              const Control& c, int sampleIndex) noexcept
{
    constexpr int slots = Control::numSlots;
    return offset (curves, view, c.source[0].load(), (float) c.depth[0].load(),
                   slots > 1 ? c.source[slots - 1].load() : 0, slots > 1 ? (float) c.depth[slots - 1].load() : 0.0f,
                   sampleIndex);
}
} // namespace kwmod
