/*
 * Walks over a centre, position 0, and a ring of six positions, choosing every move by weighted
 * chance and playing the pitch of the position it lands on. For each step generateStep first
 * copies the weights as percentages, then moves the walk, then tests the trigger, and only for a
 * triggered step draws accent, slur and octave. modulateHexaWeights and pickWeighted serve the
 * centre, ring and octave choices alike. The draws share hexaRandom, so adding, removing or
 * reordering one changes everything that follows it.
 */
#include "KwMarl2_HexaEngine.h"
#include "core/SeqCtrlParamBlock.h"
#include <cmath>

namespace
{
enum WeightGroup { moveGroup, centreGroup, octaveGroup };

// Has to be applied before a clamp, since NaN fails every comparison and would pass through the
// limits.
float hexaFiniteOr (float x, float fallback) noexcept { return std::isfinite (x) ? x : fallback; }

// Weight in percent, halves to even as the float product gives it; out-of-range or
// broken values cannot make a group total negative.
int toPercent (float weight) noexcept
{
    // The negated test below also catches NaN, which becomes 0. An eighth, 0.125, gives 12.5 and
    // rounds to 12, while 0.375 gives 37.5 and rounds to 38.
    const float p = weight * 100.0f;
    if (! (p > 0.0f)) return 0;
    if (p >= 100.0f) return 100;
    return (int) std::nearbyint (p);
}

} // namespace

KwMarl2_HexaEngine::KwMarl2_HexaEngine (HexaParamBlock& block) : paramBlock (block) {}

void KwMarl2_HexaEngine::seedRandom (juce::int64 seed) noexcept
{
    hexaRandom.seed (seed);
}

void KwMarl2_HexaEngine::reset()
{
    // An invalid position makes the next selection return the centre.
    position = -1;
    hexaRandom.restart();
}

void KwMarl2_HexaEngine::refreshWeights (const HexaSnapshotRecord& r) noexcept
{
    // modulateHexaWeights reads these copies and not the record's values, so they must be
    // refreshed before the first pick of a step.
    for (int i = 0; i < HexaSnapshotRecord::numMoves; ++i)   stepActWeights[i] = toPercent (r.stepAct[i].value.load());
    for (int i = 0; i < HexaSnapshotRecord::numCentre; ++i)  centerWeights[i] = toPercent (r.centerStepAct[i].value.load());
    for (int i = 0; i < HexaSnapshotRecord::numOctaves; ++i) octaveWeights[i] = toPercent (r.stepOct[i].value.load());
}

KwMarl2_HexaEngine::Weights KwMarl2_HexaEngine::modulateHexaWeights (int group, const HexaSnapshotRecord& r,
                                                                    const juce::dsp::AudioBlock<float>& view,
                                                                    int t) const noexcept
{
    // The move group is the default; the two branches below switch the copies, entries, flag and
    // count together, which must stay matched.
    const int* copies = stepActWeights;
    const kwblock::ModControl<1>* entries = r.stepAct;
    bool groupActive = r.stepActGroupActive.load();
    Weights w;
    w.count = HexaSnapshotRecord::numMoves;

    if (group == centreGroup)
    {
        copies = centerWeights; entries = r.centerStepAct; groupActive = r.centerStepActGroupActive.load();
        w.count = HexaSnapshotRecord::numCentre;
    }
    else if (group == octaveGroup)
    {
        copies = octaveWeights; entries = r.stepOct; groupActive = r.stepOctGroupActive.load();
        w.count = HexaSnapshotRecord::numOctaves;
    }

    for (int i = 0; i < w.count; ++i)
    {
        int v = copies[i];
        const auto& e = entries[i];
        // The group flag spares the test of each entry while nothing in the group is modulated.
        if (groupActive && e.modActive.load())
        {
            const double off = modOffset (view, e, t);
            // A full offset of 1 is worth 100 points: a weight of 30 becomes 55 at +0.25, and at
            // -0.5 it becomes -20, which the clamp turns into 0.
            v = (int) (100.0 * off + (double) copies[i]);
        }
        w.w[i] = juce::jlimit (0, 100, v);
    }
    return w;
}

int KwMarl2_HexaEngine::pickWeighted (const Weights& w, int fallbackRange) noexcept
{
    int total = 0;
    for (int i = 0; i < w.count; ++i)
        total += w.w[i];

    // With all weights at zero the choice is even over fallbackRange, which therefore should not
    // exceed the number of entries.
    if (total <= 0)
        return hexaRandom.nextInt (fallbackRange);

    // Weights 20, 0 and 30 give r in 0..49. For r = 25 the first entry leaves 5, the second cannot
    // exceed it, and the third is picked. The strict comparison keeps a zero weight from ever
    // being chosen.
    int r = hexaRandom.nextInt (total);
    for (int i = 0; i < w.count; ++i)
    {
        if (w.w[i] > r)
            return i;
        r -= w.w[i];
    }
    return w.count - 1;
}

int KwMarl2_HexaEngine::selectNextHexaPosition (const HexaSnapshotRecord& r,
                                                const juce::dsp::AudioBlock<float>& view, int t)
{
    if (position < 0 || position > 6)
        return 0;

    if (position == 0)
    {
        const auto w = modulateHexaWeights (centreGroup, r, view, t);
        int total = 0;
        for (int i = 0; i < w.count; ++i) total += w.w[i];
        // With no weight left the centre is not repeated.
        if (total <= 0)
            return hexaRandom.nextInt (6) + 1;
        // The centre group's index is itself the new position: 0 stays, 1 to 6 enter the ring
        // there.
        return pickWeighted (w, 7);
    }

    const int p = position;
    // The ring closes on itself, so next from 6 is 1 and previous from 1 is 6. A jump draws from
    // all six ring positions and may land on the current one.
    switch (pickWeighted (modulateHexaWeights (moveGroup, r, view, t), 5))
    {
        case 0:  return p == 6 ? 1 : p + 1;
        case 1:  return p == 1 ? 6 : p - 1;
        case 2:  return p;
        case 3:  return hexaRandom.nextInt (6) + 1;
        default: return 0;
    }
}

// Draws a probability that is not already certain into 0 or 1.
float KwMarl2_HexaEngine::drawChance (float q) noexcept
{
    // A value of 1 or more returns without a draw, so the number of draws in a step depends on its
    // probabilities.
    if (q < 1.0f)
        return q >= hexaRandom.nextFloat() ? 1.0f : 0.0f;
    return q;
}

void KwMarl2_HexaEngine::generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& /*stepHeld*/,
                                       int /*sixteenthIndex*/, double samplesPerTick, int /*cycleCount*/,
                                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                                       int stepCounter, int resetEvery, int snapshotIndex,
                                       const SeqCtrlSnapshotRecord* seqCtrl, int numSamples)
{
    if (events == nullptr || restWithoutTick (*events, stepTick))
        return;

    // The walk restarts at the centre every resetEvery steps, not at the very first.
    if (resetEveryDue (resetEvery, stepCounter, false))
        reset();

    const auto view = blockView (numSamples);
    const auto& R = latchedRecord.latch (paramBlock.getRecord (snapshotIndex), paramBlock.recordWrites);
    const int t = sampleOffset;
    // A negative offset would ask for the block maximum; read the block's first sample instead.
    const int modT = juce::jmax (0, t);

    refreshWeights (R);
    // The walk moves and is published before the trigger is tested, so a resting step still
    // advances it. The result lies in 0..6 and is a valid index into the pitches below.
    position = selectNextHexaPosition (R, view, modT);
    publishStep (stepValue, position);

    // The trigger looks at the whole block, so a peak anywhere in it counts.
    float p = (float) R.trigProb.value.load();
    if (R.trigProb.modActive.load())
        p = juce::jlimit (0.0000001f, 1.0f, p + modOffset (view, R.trigProb, -1));
    const bool plays = p >= 1.0f || p >= hexaRandom.nextFloat();
    if (! plays)
    {
        events->push_back (SeqNoteEvent::rest());
        return;
    }

    // Without a control record the controls' defaults play.
    const auto velo = readControl (seqCtrl, SeqCtrlSnapshotRecord::seqVelo, 0.5f);
    const auto gate = readControl (seqCtrl, SeqCtrlSnapshotRecord::seqGate, 0.5f);
    const auto acc = readControl (seqCtrl, SeqCtrlSnapshotRecord::seqAcc, 0.5f);
    const auto shift = readControl (seqCtrl, SeqCtrlSnapshotRecord::seqPShift, 0.0f);

    const auto& pitchEntry = R.pitch[position];
    float pitch = juce::jlimit (0.0f, 12.0f, hexaFiniteOr (pitchEntry.value.load(), 0.0f));
    float v = velo.value, g = gate.value, a = acc.value;
    float s = juce::jlimit (-24.0f, 24.0f, shift.value);
    float qAcc = hexaFiniteOr (R.accProb.value.load(), 0.0f);
    float qSlur = hexaFiniteOr (R.slurProb.value.load(), 0.0f);

    if (pitchEntry.modActive.load())
    {
        // A full offset spans the twelve semitones, and a modulated pitch lands on a whole one: 5
        // with an offset of 0.3 gives 8.6 and so 9.
        const float f = pitch + 12.0f * modOffset (view, pitchEntry, modT);
        pitch = juce::jlimit (0.0f, 12.0f, std::round (f));
    }

    // Rounding down is uneven around zero: from 0, an offset of 0.1 gives 4.85 and so 4, while
    // -0.1 gives -4.85 and so -5.
    if (shift.modActive)
        s = juce::jlimit (-24.0f, 24.0f, std::floor (s + 48.5f * controlOffset (view, shift, modT)));
    v += controlOffset (view, velo, modT);
    g += controlOffset (view, gate, modT);
    a += controlOffset (view, acc, modT);
    // The gate is left unclamped here because its limit is applied where the length factor is
    // formed.
    v = juce::jlimit (0.0f, 1.0f, v);
    a = juce::jlimit (0.0f, 1.0f, a);

    // A modulated probability snaps to certain or never before the draw.
    if (R.accProb.modActive.load())
        qAcc = juce::jlimit (0.0f, 1.0f, std::round (qAcc + modOffset (view, R.accProb, modT)));
    qAcc = drawChance (qAcc);

    if (R.slurProb.modActive.load())
        qSlur = juce::jlimit (0.0f, 1.0f, std::round (qSlur + modOffset (view, R.slurProb, modT)));
    qSlur = drawChance (qSlur);

    // The five octave entries map to shifts of -2 to +2. With no weight left, each shift is
    // equally likely.
    const int octave = pickWeighted (modulateHexaWeights (octaveGroup, R, view, modT), 5) - 2;

    const bool accented = qAcc > 0.5f;
    const bool slurred = qSlur > 0.5f;
    // A slurred note ignores the gate and reaches past its step; any other stops at 0.99, just
    // short of the full step.
    const double factor = slurred ? 1.25 : (double) juce::jlimit (0.0f, 0.99f, g);
    const int length = gateLength (samplesPerTick, stepLengthTicks, factor);
    const float velocity = accentedVelocity (v, a, accented);
    appendNoteOrRest (*events, t, slurred, length, velocity, buildSeqNote (pitch, octave, s));
}
