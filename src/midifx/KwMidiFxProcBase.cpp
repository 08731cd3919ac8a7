#include "KwMidiFxProcBase.h"
#include <cmath>

float KwMidiFxProcBase::computeModOffset (const juce::dsp::AudioBlock<float>& modBlock,
                                          int source1, float depth1, int source2, float depth2,
                                          int sampleIndex) const noexcept
{
    const int numChannels = (int) modBlock.getNumChannels();
    const int numSamples = (int) modBlock.getNumSamples();
    float offset = 0.0f;

    const int sources[2] = { source1, source2 };
    const float depths[2] = { depth1, depth2 };

    for (int k = 0; k < 2; ++k)
    {
        const int src = sources[k];
        const float depth = depths[k];
        if (src <= 0 || src > kNumModChannels || src > numChannels
            || depth == 0.0f || ! std::isfinite (depth) || numSamples <= 0)
            continue;

        const float c = applySignedDepthCurve (curveTables(), juce::jlimit (-1.0f, 1.0f, depth));
        const float* data = modBlock.getChannelPointer ((size_t) (src - 1));

        float v;
        if (sampleIndex >= 0)
            v = data[juce::jmin (sampleIndex, numSamples - 1)];
        else
        {
            v = data[0];
            for (int i = 1; i < numSamples; ++i)
                v = juce::jmax (v, data[i]);
        }

        if (std::isfinite (v))
            offset += c * v;
    }

    return juce::jlimit (-0.999999f, 0.999999f, offset);
}

int KwMidiFxProcBase::modulationSampleIndex (const std::vector<SeqNoteEvent>& notes, int numSamples) noexcept
{
    for (const auto& e : notes)
        if (e.samplePos > 0)
            return juce::jmax (0, juce::jmin (e.samplePos, numSamples - 1));
    return -1;
}
