#include "KwMod_StepLfoEngine.h"
#include <cmath>

template <typename SampleType>
KwMod_StepLfoEngine<SampleType>::KwMod_StepLfoEngine (StepLfoParamBlock& p, int unit)
    : params (p), unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    juce::ignoreUnused (params, unitIndex);
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::setBpm (float newBpm)
{
    this->bpm = std::isfinite (newBpm) ? juce::jmax (newBpm, 10.0f) : 120.0f;
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::renderBlock (const Block& channel, float, bool, int, bool, int numSamples)
{
    const int n = juce::jmin (numSamples, (int) channel.getNumSamples());
    if (n > 0 && channel.getNumChannels() > 0)
        juce::FloatVectorOperations::clear (channel.getChannelPointer (0), n);
}

template class KwMod_StepLfoEngine<float>;
