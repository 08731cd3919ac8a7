/*
 * Turns control snapshots, modulation and step timing into the numbers an engine needs for a step.
 * A control is copied out of its atomics by readControl(), then offset by the modulation view and
 * clamped, so a missing record still gives a playable result. SubStepRun carries state from block
 * to block: start() sets the countdown on the step's tick, advance() counts it down on later
 * calls, and popFront() drops spent entries.
 */
#include "KwSeqEngBase.h"
#include <cmath>
#include <limits>

KwSeqEngBase::KwSeqEngBase()
{
    random.setSeedRandomly();
}

juce::dsp::AudioBlock<float> KwSeqEngBase::blockView (int numSamples) const noexcept
{
    // A negative numSamples must become 0 before the cast, because size_t would turn it into a
    // huge length.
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
    // The limit is applied while len is still a double, since casting an out-of-range double to
    // int is undefined. Not a number fails the comparison and gives 0.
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
    // Only the value falls back here; the modulation fields are still read, so a fallback can be
    // modulated. Without a record it stays unmodulated.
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
    // The inner clamp keeps the cast in range, and the cast truncates. With scale 5, a value of
    // 3.7 gives 3 unmodulated, but 4 with an offset of 0.1 (4.2 rounded).
    return juce::jlimit (lo, hi, (int) juce::jlimit ((double) lo, (double) hi, v));
}

KwSeqEngBase::StepWindow KwSeqEngBase::readStepWindow (const juce::dsp::AudioBlock<float>& view,
                                                       const SeqCtrlSnapshotRecord* record, int sampleIndex) const noexcept
{
    using R = SeqCtrlSnapshotRecord;
    StepWindow w;
    w.direction = modulatedWholeControl (view, readControl (record, R::seqDir, 0.0f), sampleIndex, 5.0, 0, 5);
    w.start = modulatedWholeControl (view, readControl (record, R::seqStrt, 0.0f), sampleIndex, 15.0, 0, 15);
    // The control holds the count less one, so adding 1 after the clamp gives 1..16 and the window
    // is never empty.
    w.count = modulatedWholeControl (view, readControl (record, R::seqSize, 15.0f), sampleIndex, 15.0, 0, 15) + 1;
    return w;
}

int buildSeqNote (double pitch, double octave, double shift) noexcept
{
    // Pitch 7, octave -1 and shift 2 give 48 + 7 - 12 + 2 = 45. The shift is not clamped here;
    // within -24..24 the note stays in 0..108.
    const int p = juce::jlimit (0, 12, (int) pitch);
    const int o = juce::jlimit (-24, 24, (int) (octave * 12.0));
    return 48 + p + o + (int) shift;
}

//==============================================================================
int KwSeqEngBase::roundedWhole (double v, int lo, int hi) noexcept
{
    if (! (v == v))
        return juce::jlimit (lo, hi, 0);
    return (int) std::round (juce::jlimit ((double) lo, (double) hi, v));
}

float KwSeqEngBase::modulatedUnitControl (const juce::dsp::AudioBlock<float>& view, const ControlReading& c,
                                          int sampleIndex) const noexcept
{
    return juce::jlimit (0.0f, 1.0f, c.value + controlOffset (view, c, sampleIndex));
}

int KwSeqEngBase::modulatedPitchShift (const juce::dsp::AudioBlock<float>& view, const SeqCtrlSnapshotRecord* seqCtrl,
                                       int sampleIndex) const noexcept
{
    return modulatedWholeControl (view, readControl (seqCtrl, SeqCtrlSnapshotRecord::seqPShift, 0.0f), sampleIndex,
                                  24.0, -24, 24);
}

//==============================================================================
void KwSeqEngBase::SubStepRun::clear() noexcept
{
    mode = none;
    countdown = 0;
    subStepLength = 0;
    step = -1;
    lengthFactor = 1.0;
    count = 0;
}

void KwSeqEngBase::SubStepRun::start (int runMode, int n, int runStep, int offset, double samplesPerTick,
                                      double stepLengthTicks, int numSamples) noexcept
{
    // Clamped before the division below, so n = 0 cannot divide by zero and n never exceeds the
    // entry array.
    n = juce::jlimit (1, maxEntries, n);
    mode = runMode;
    step = runStep;
    lengthFactor = 1.0 / n;
    if (mode == divided)
    {
        subStepLength = gateLength (samplesPerTick, stepLengthTicks, lengthFactor);
        // Counted from the next block's start: sub-steps of 1000 samples, offset 100 and a block
        // of 512 give 589. The next block leaves 77, and the one after plays at sample 77.
        countdown = subStepLength - numSamples + offset + 1;
    }
    count = n;
    for (auto& e : entries)
        e = Entry {};
}

void KwSeqEngBase::SubStepRun::popFront() noexcept
{
    if (count <= 0)
        return;
    for (int i = 1; i < count; ++i)
        entries[i - 1] = entries[i];
    --count;
}

int KwSeqEngBase::SubStepRun::linkedFromFront() const noexcept
{
    int n = 0;
    while (n < count && entries[n].connect)
        ++n;
    return n;
}

KwSeqEngBase::SubStepRun::Due KwSeqEngBase::SubStepRun::advance (int numSamples, int& offset) noexcept
{
    if (! isRunning (divided))
        return Due::nothing;

    // Kept because it is the due position within this block; countdown itself moves on to the next
    // block's start.
    const int before = countdown;
    countdown -= numSamples;
    // A sub-step due exactly at the next block's first sample waits for that block, so
    // where it sounds does not depend on how the host cuts its blocks.
    if (countdown >= 0)
        return Due::wait;

    // The extra sample matches the spacing set in start(). Rescheduling comes before the on/off
    // test, so a silent sub-step still takes up its time.
    if (count > 1)
        countdown += subStepLength + 1;
    else
        mode = none;   // the run ends with this sub-step

    if (! front().on)
    {
        popFront();
        return Due::silent;
    }
    // A sub-step already overdue has a negative position and sounds at sample 0. The front entry
    // stays queued for the caller to read and pop.
    offset = juce::jlimit (0, juce::jmax (0, numSamples - 1), before);
    return Due::sound;
}
