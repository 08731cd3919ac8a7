#include "KwSeqEngBase.h"
#include <cmath>

KwSeqEngBase::KwSeqEngBase()
{
    random.setSeedRandomly();
}

juce::dsp::AudioBlock<float> KwSeqEngBase::blockView (int numSamples) const noexcept
{
    const auto len = juce::jmin ((size_t) juce::jmax (0, numSamples), modBlock.getNumSamples());
    return modBlock.getSubBlock (0, len);
}

double KwSeqEngBase::computeModOffset (const KwSeqEngBase& engine, const juce::dsp::AudioBlock<float>& view,
                                       int source1, double depth1, int source2, double depth2,
                                       int sampleIndex) noexcept
{
    float sum = 0.0f;
    const int sources[2] = { source1, source2 };
    const double depths[2] = { depth1, depth2 };
    const auto numChannels = (int) view.getNumChannels();
    const auto numSamples = (int) view.getNumSamples();

    for (int k = 0; k < 2; ++k)
    {
        const int src = sources[k];
        const float d = (float) depths[k];
        // A source outside the buffer reads nothing rather than past it.
        if (src < 1 || src > numChannels || d == 0.0f || numSamples <= 0)
            continue;

        const float c = applySignedDepthCurve (engine.curveTables(), d);
        const float* ch = view.getChannelPointer ((size_t) (src - 1));
        float v = 0.0f;
        if (sampleIndex >= 0)
            v = ch[juce::jmin (sampleIndex, numSamples - 1)];
        else
            v = juce::FloatVectorOperations::findMaximum (ch, numSamples);
        sum += c * v;
    }
    return (double) juce::jlimit (-0.999999f, 0.999999f, sum);
}

int buildSeqNote (double pitch, double octave, double shift) noexcept
{
    const int p = juce::jlimit (0, 12, (int) pitch);
    const int o = juce::jlimit (-24, 24, (int) (octave * 12.0));
    return 48 + p + o + (int) shift;
}
