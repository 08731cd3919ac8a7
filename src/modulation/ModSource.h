#pragma once
#include "KwProcBase.h"

// Reading a modulation slot: source 0 = none, 1..12 = channel source - 1. Anything else
// (a bad stored value) reads no channel.
inline int modSourceChannel (int source) noexcept
{
    return (source >= 1 && source <= kNumModChannels) ? source - 1 : -1;
}

// Value 0..1 of a source at a sample of the block, 0 when the source reads no channel or
// the block lacks that channel or sample.
inline float readModSource (const juce::dsp::AudioBlock<float>& block, int source, int sample) noexcept
{
    const int ch = modSourceChannel (source);
    if (ch < 0 || ch >= (int) block.getNumChannels() || sample < 0 || sample >= (int) block.getNumSamples())
        return 0.0f;
    return block.getSample (ch, sample);
}

// Depths are stored as set (-1..1); the depth curve is applied here, where a depth is used.
inline float shapedModDepth (const CurveTableSet& curves, float depth) noexcept
{
    if (! (depth == depth)) return 0.0f;
    return applySignedDepthCurve (curves, juce::jlimit (-1.0f, 1.0f, depth));
}

// One slot's contribution: source value x shaped depth (0 for no source).
inline float modSlotOffset (const CurveTableSet& curves, const juce::dsp::AudioBlock<float>& block,
                            int source, float depth, int sample) noexcept
{
    if (modSourceChannel (source) < 0) return 0.0f;
    return readModSource (block, source, sample) * shapedModDepth (curves, depth);
}
