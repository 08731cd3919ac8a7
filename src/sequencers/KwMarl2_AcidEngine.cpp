#include "KwMarl2_AcidEngine.h"
#include <cmath>

namespace
{
float finiteOr (float x, float fallback) noexcept { return std::isfinite (x) ? x : fallback; }
bool switchedOn (float x) noexcept { return x > 0.5f; }
} // namespace

// On, and then the chance: a modulated on row turns it into certain or never.
bool KwMarl2_AcidEngine::stepPlays (const AcidSnapshotRecord& r, int step, const juce::dsp::AudioBlock<float>& view,
                                    int t) noexcept
{
    const auto& on = r.on[step];
    if (! switchedOn (on.value.load()))
        return false;
    float m = r.probability[step].load();
    if (on.modActive.load())
        m = juce::jlimit (0.0f, 1.0f, std::round (m + modOffset (view, on, t)));
    // A sure step draws nothing, so the generator moves only for real chances.
    return m >= 1.0f || m > random.nextFloat();
}

void KwMarl2_AcidEngine::generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& /*stepHeld*/,
                                       int /*sixteenthIndex*/, double samplesPerTick, int /*cycleCount*/,
                                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                                       int stepCounter, int resetEvery, int snapshotIndex,
                                       const SeqCtrlSnapshotRecord* seqCtrl, int numSamples)
{
    if (events == nullptr || restWithoutTick (*events, stepTick))
        return;

    if (resetEveryDue (resetEvery, stepCounter, true))
        reset();

    const auto view = blockView (numSamples);
    const auto& R = latchedRecord.latch (params.getRecord (snapshotIndex), params.recordWrites);
    const int t = sampleOffset;
    // A negative offset would ask for the block maximum; read the block's first sample instead.
    const int modT = juce::jmax (0, t);

    const auto window = readStepWindow (view, seqCtrl, modT);
    const int step = walker.next (window.direction, window.start, window.count, random, kMaxDraws);
    publishStep (stepValue, step);

    if (step < 0 || ! stepPlays (R, step, view, modT))
    {
        events->push_back (SeqNoteEvent::rest());
        return;
    }

    using C = SeqCtrlSnapshotRecord;
    const auto velo = readControl (seqCtrl, C::seqVelo, 0.5f);
    const auto gate = readControl (seqCtrl, C::seqGate, 0.5f);
    const auto acc = readControl (seqCtrl, C::seqAcc, 0.5f);
    const auto shift = readControl (seqCtrl, C::seqPShift, 0.0f);

    const auto& pitchRow = R.pitch[step];
    const auto& octaveRow = R.octave[step];
    const auto& accentRow = R.accent[step];
    const auto& slideRow = R.slide[step];

    const float pitch = modulatedWholeValue (view, pitchRow, finiteOr (pitchRow.value.load(), 0.0f), modT, 12.0f, 0.0f, 12.0f);
    const float octave = modulatedWholeValue (view, octaveRow, finiteOr (octaveRow.value.load(), 0.0f), modT, 4.0f, -2.0f, 2.0f);
    const int s = modulatedWholeControl (view, shift, modT, 24.0, -24, 24);
    const float velocity = juce::jlimit (0.0f, 1.0f, velo.value + controlOffset (view, velo, modT));
    const float gateFactor = juce::jlimit (0.0f, 1.0f, gate.value + controlOffset (view, gate, modT));
    const float accentAmount = juce::jlimit (0.0f, 1.0f, acc.value + controlOffset (view, acc, modT));
    const bool accented = switchedOn (modulatedWholeValue (view, accentRow, switchedOn (accentRow.value.load()) ? 1.0f : 0.0f,
                                                           modT, 1.0f, 0.0f, 1.0f));
    const bool slid = switchedOn (modulatedWholeValue (view, slideRow, switchedOn (slideRow.value.load()) ? 1.0f : 0.0f,
                                                       modT, 1.0f, 0.0f, 1.0f));

    const int length = gateLength (samplesPerTick, stepLengthTicks, slid ? 1.25 : (double) gateFactor);
    const int note = juce::jlimit (0, 127, buildSeqNote (pitch, octave, s));
    appendNoteOrRest (*events, t, slid, length, accentedVelocity (velocity, accentAmount, accented), note);
}
