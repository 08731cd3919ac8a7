/*
 * Turns each ticked step into one bass note or one rest. generateStep restarts the walker when a
 * reset is due, lets it pick a step inside the window, then asks stepPlays whether that step
 * sounds before it reads pitch, octave, accent and slide. The walker and stepPlays draw from the
 * same random generator, so the order of the two calls decides which numbers each one gets.
 */
#include "KwMarl2_AcidEngine.h"

namespace
{
bool switchedOn (float x) noexcept { return x > 0.5f; }
} // namespace

// On, and then the chance: a modulated on row turns it into certain or never.
bool KwMarl2_AcidEngine::stepPlays (const AcidSnapshotRecord& r, int step, const juce::dsp::AudioBlock<float>& view,
                                    int t) noexcept
{
    // An off step returns before its modulation is read, so modulation cannot switch it on. For an
    // on step the offset of the on row is added to the probability: 0.4 with an offset of 0.3
    // gives 0.7, which becomes 1 and plays without a draw.
    const auto& on = r.on[step];
    if (! switchedOn (on.value.load()))
        return false;
    float m = r.probability[step].load();
    if (on.modActive.load())
        m = (float) roundedWhole (m + modOffset (view, on, t), 0, 1);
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
    // Published before the chance is tested, so a step that stays silent still shows its position.
    publishStep (stepValue, step);

    // The negative test has to come first, because stepPlays uses step as an index into the rows.
    if (step < 0 || ! stepPlays (R, step, view, modT))
    {
        events->push_back (SeqNoteEvent::rest());
        return;
    }

    using C = SeqCtrlSnapshotRecord;
    const auto velo = readControl (seqCtrl, C::seqVelo, 0.5f);
    const auto gate = readControl (seqCtrl, C::seqGate, 0.5f);
    const auto acc = readControl (seqCtrl, C::seqAcc, 0.5f);

    const auto& pitchRow = R.pitch[step];
    const auto& octaveRow = R.octave[step];
    const auto& accentRow = R.accent[step];
    const auto& slideRow = R.slide[step];

    const double pitch = modulatedEntry (view, pitchRow, modT, 12.0, 0.0, 12.0, true);
    const double octave = modulatedEntry (view, octaveRow, modT, 4.0, -2.0, 2.0, true);
    const int s = modulatedPitchShift (view, seqCtrl, modT);
    const float velocity = modulatedUnitControl (view, velo, modT);
    const float gateFactor = modulatedUnitControl (view, gate, modT);
    const float accentAmount = modulatedUnitControl (view, acc, modT);
    auto switchOf = [&] (const AcidSnapshotRecord::Row& row)
    {
        // The stored value is reduced to 0 or 1 before modulation is applied, so its distance from
        // the 0.5 threshold has no influence.
        return switchedOn ((float) modulatedEntry (view, row, switchedOn (row.value.load()) ? 1.0 : 0.0, modT, 1.0, 0.0, 1.0, true));
    };
    const bool accented = switchOf (accentRow);
    const bool slid = switchOf (slideRow);

    // A slid step ignores the gate control and takes the factor 1.25, which reaches past the
    // step's own end.
    const int length = gateLength (samplesPerTick, stepLengthTicks, slid ? 1.25 : (double) gateFactor);
    const int note = juce::jlimit (0, 127, buildSeqNote (pitch, octave, s));
    appendNoteOrRest (*events, t, slid, length, accentedVelocity (velocity, accentAmount, accented), note);
}
