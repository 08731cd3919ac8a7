#include "KwSeqEngBase.h"
#include <cmath>
#include <limits>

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

int KwSeqEngBase::gateLength (double samplesPerTick, double stepLengthTicks, double factor) noexcept
{
    const double len = samplesPerTick * stepLengthTicks * factor;
    return len >= 1.0 ? (int) juce::jmin (len, (double) std::numeric_limits<int>::max()) : 0;
}

KwSeqEngBase::ControlReading KwSeqEngBase::readControl (const SeqCtrlSnapshotRecord* record,
                                                        SeqCtrlSnapshotRecord::Control control, float fallback) noexcept
{
    ControlReading c;
    c.value = fallback;
    if (record == nullptr)
        return c;
    const auto& e = (*record)[control];
    const float v = e.value.load();
    c.value = std::isfinite (v) ? v : fallback;
    c.modActive = e.modActive.load();
    for (int k = 0; k < 2; ++k)
    {
        c.source[k] = e.source[k].load();
        c.depth[k] = e.depth[k].load();
    }
    return c;
}

int KwSeqEngBase::modulatedWholeControl (const juce::dsp::AudioBlock<float>& view, const ControlReading& c,
                                         int sampleIndex, double scale, int lo, int hi) const noexcept
{
    double v = c.value;
    if (c.modActive)
        v = std::round (v + scale * (double) controlOffset (view, c, sampleIndex));
    return juce::jlimit (lo, hi, (int) juce::jlimit ((double) lo, (double) hi, v));
}

KwSeqEngBase::StepWindow KwSeqEngBase::readStepWindow (const juce::dsp::AudioBlock<float>& view,
                                                       const SeqCtrlSnapshotRecord* record, int sampleIndex) const noexcept
{
    using R = SeqCtrlSnapshotRecord;
    StepWindow w;
    w.direction = modulatedWholeControl (view, readControl (record, R::seqDir, 0.0f), sampleIndex, 5.0, 0, 5);
    w.start = modulatedWholeControl (view, readControl (record, R::seqStrt, 0.0f), sampleIndex, 15.0, 0, 15);
    w.count = modulatedWholeControl (view, readControl (record, R::seqSize, 15.0f), sampleIndex, 15.0, 0, 15) + 1;
    return w;
}

int buildSeqNote (double pitch, double octave, double shift) noexcept
{
    const int p = juce::jlimit (0, 12, (int) pitch);
    const int o = juce::jlimit (-24, 24, (int) (octave * 12.0));
    return 48 + p + o + (int) shift;
}
