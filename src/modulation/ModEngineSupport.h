#pragma once
#include <juce_dsp/juce_dsp.h>
#include <cmath>

// Small helpers shared by the modulation engines.
namespace modsupport
{
    // A record value limited to its range; NaN gives the fallback.
    inline float limited (float v, float lo, float hi, float fallback) noexcept
    {
        if (std::isnan (v)) return fallback;
        return v < lo ? lo : (v > hi ? hi : v);
    }

    // An integer field kept inside its table.
    inline int limitedIndex (int v, int lo, int hi) noexcept
    {
        return v < lo ? lo : (v > hi ? hi : v);
    }

    // The tempo to run at: a zero, negative or non-finite one keeps the last good tempo,
    // anything below 10 BPM counts as 10.
    inline float usableBpm (float requested, float lastGood) noexcept
    {
        if (! (std::isfinite (requested) && requested > 0.0f))
            return lastGood;
        return juce::jmax (requested, 10.0f);
    }

    // Exponential map of 0..1 onto lo..hi Hz.
    inline float expRateHz (float lo, float hi, float v) noexcept
    {
        const float a = std::log (lo), b = std::log (hi);
        return std::exp (a + (b - a) * v);
    }

    // Host position a number of samples into a block.
    inline float ppqAfter (float ppq, int samples, float bpm, double sampleRate) noexcept
    {
        if (samples == 0 || ! (sampleRate > 0.0)) return ppq;
        return (float) ((double) ppq + (double) samples * (double) bpm / (60.0 * sampleRate));
    }

    inline float clip01 (float v) noexcept { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

    // The unit channel's samples to render (n of them), or nullptr when there is nothing to
    // render; an engine that is not prepared yet (capacity 0) writes silence.
    inline float* renderTarget (const juce::dsp::AudioBlock<float>& channel, int numSamples,
                                int capacity, int& n) noexcept
    {
        if (channel.getNumChannels() == 0) return nullptr;
        n = juce::jmin (numSamples, (int) channel.getNumSamples());
        if (n <= 0) return nullptr;
        auto* out = channel.getChannelPointer (0);
        if (capacity <= 0)
        {
            juce::FloatVectorOperations::clear (out, n);
            return nullptr;
        }
        return out;
    }

    // fn (offset, length) over pieces of at most `capacity` samples: engines are sized
    // for the prepared block.
    template <typename Fn>
    void forEachPiece (int n, int capacity, Fn&& fn)
    {
        for (int done = 0; done < n; done += capacity)
            fn (done, juce::jmin (capacity, n - done));
    }

    // The LFO kinds' shaping stages, in their order.
    inline float shapeSample (float v, bool invert, bool square, bool saturate) noexcept
    {
        if (invert)   v = 1.0f - v;
        if (square)   v = v * v;
        if (saturate) v = juce::dsp::FastMathApproximations::tanh (2.0f * v);
        return v;
    }

    inline void invertSquareSaturate (float* out, int n, bool invert, bool square, bool saturate) noexcept
    {
        if (invert || square || saturate)
            for (int i = 0; i < n; ++i) out[i] = shapeSample (out[i], invert, square, saturate);
    }
}
