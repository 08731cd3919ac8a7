/*
 * Turns the macro parameters into modulation channels on the audio thread. Both entry points end
 * in renderMacros, which first hands the current parameter values to the knob smoothers and then
 * fills the channels, from the smoothers where there is one and straight from the parameter
 * otherwise. Without a prior prepare the ramp length is 0 and knobs jump instead of gliding.
 */
#include "KwMod_MacroEngine.h"
#include <cmath>

namespace
{
    float macroValue (float v) noexcept
    {
        return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;   // NaN reads as 0
    }
}

template <typename SampleType>
KwMod_MacroEngine<SampleType>::KwMod_MacroEngine (MacroParamBlock& p) : params (p)
{
    for (auto& k : knobs) k.setCurrentAndTargetValue (0.0f);
}

template <typename SampleType>
void KwMod_MacroEngine<SampleType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    const double sr = newSpec.sampleRate > 0.0 ? newSpec.sampleRate : 0.0;
    // 10 ms taken in single precision: 479 samples at 48 kHz.
    rampLength = (int) std::floor (sr * (double) 0.01f);
    // This also ends a glide in progress: the knob stands at its target afterwards.
    for (auto& k : knobs) k.reset (rampLength);
}

template <typename SampleType>
void KwMod_MacroEngine<SampleType>::renderBlock (const Block& channels, float, bool, int, bool, int numSamples)
{
    renderMacros (channels, numSamples, (1u << kNumMacros) - 1u);
}

template <typename SampleType>
void KwMod_MacroEngine<SampleType>::renderMacros (const Block& channels, int numSamples, juce::uint32 readers) noexcept
{
    const int n = juce::jmin (numSamples, (int) channels.getNumSamples());
    // A knob without a channel in the block still gets its new target below, but its glide does
    // not move on.
    const int numChannels = juce::jmin (kNumMacros, (int) channels.getNumChannels());
    if (n <= 0) return;

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const float v = macroValue (params.value[i].load());
        if (v != knobs[i].getTargetValue())
            knobs[i].setTargetValue (v);
    }

    // A channel is its value: a constant block, or the knob's glide sample by sample.
    for (int c = 0; c < numChannels; ++c)
    {
        const bool read = ((readers >> c) & 1u) != 0;
        auto* out = read ? channels.getChannelPointer ((size_t) c) : nullptr;

        if (c < (int) knobs.size())
        {
            auto& k = knobs[(size_t) c];
            if (! k.isSmoothing())
            {
                if (read) juce::FloatVectorOperations::fill (out, k.getTargetValue(), n);
            }
            else if (read)
            {
                // A glide may end inside the block: with 479 steps and 512 samples, sample 479
                // reaches the target and the other 33 hold it.
                for (int i = 0; i < n; ++i) out[i] = k.getNextValue();
            }
            else
            {
                for (int i = 0; i < n; ++i) k.getNextValue();
            }
        }
        else if (read)
        {
            juce::FloatVectorOperations::fill (out, macroValue (params.value[(size_t) c].load()), n);
        }
    }
}

template class KwMod_MacroEngine<float>;
