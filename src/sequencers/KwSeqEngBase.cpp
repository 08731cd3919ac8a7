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
    return (double) engine.modOffset (view, source1, (float) depth1, source2, (float) depth2, sampleIndex);
}

int buildSeqNote (double pitch, double octave, double shift) noexcept
{
    const int p = juce::jlimit (0, 12, (int) pitch);
    const int o = juce::jlimit (-24, 24, (int) (octave * 12.0));
    return 48 + p + o + (int) shift;
}
