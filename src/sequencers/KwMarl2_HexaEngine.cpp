#include "KwMarl2_HexaEngine.h"
#include "core/SeqCtrlParamBlock.h"
#include <cmath>
#include <limits>

namespace
{
enum WeightGroup { moveGroup, centreGroup, octaveGroup };

float finiteOr (float x, float fallback) noexcept { return std::isfinite (x) ? x : fallback; }

// Weight in percent, halves to even as the float product gives it; out-of-range or
// broken values cannot make a group total negative.
int toPercent (float weight) noexcept
{
    const float p = weight * 100.0f;
    if (! (p > 0.0f)) return 0;
    if (p >= 100.0f) return 100;
    return (int) std::nearbyint (p);
}

// One sequencer-control entry as this engine uses it.
struct CtrlReading
{
    float value;
    bool modActive;
    int source1, source2;
    float depth1, depth2;
};

CtrlReading readCtrl (const SeqCtrlSnapshotRecord* c, SeqCtrlSnapshotRecord::Control which, float fallback) noexcept
{
    if (c == nullptr)
        return { fallback, false, 0, 0, 0.0f, 0.0f };
    const auto& e = (*c)[which];
    return { finiteOr (e.value.load(), fallback), e.modActive.load(), e.source[0].load(), e.source[1].load(),
             e.depth[0].load(), e.depth[1].load() };
}
} // namespace

KwMarl2_HexaEngine::KwMarl2_HexaEngine (HexaParamBlock& block) : paramBlock (block)
{
    hexaRandom.setSeedRandomly();
}

void KwMarl2_HexaEngine::seedRandom (juce::int64 seed) noexcept
{
    seedFixed = true;
    fixedSeed = seed;
    hexaRandom.setSeed (seed);
}

void KwMarl2_HexaEngine::reset()
{
    position = -1;
    if (seedFixed)
        hexaRandom.setSeed (fixedSeed);
    else
        hexaRandom.setSeedRandomly();
}

void KwMarl2_HexaEngine::refreshWeights (const HexaSnapshotRecord& r) noexcept
{
    for (int i = 0; i < HexaSnapshotRecord::numMoves; ++i)   stepActWeights[i] = toPercent (r.stepAct[i].value.load());
    for (int i = 0; i < HexaSnapshotRecord::numCentre; ++i)  centerWeights[i] = toPercent (r.centerStepAct[i].value.load());
    for (int i = 0; i < HexaSnapshotRecord::numOctaves; ++i) octaveWeights[i] = toPercent (r.stepOct[i].value.load());
}

KwMarl2_HexaEngine::Weights KwMarl2_HexaEngine::modulateHexaWeights (int group, const HexaSnapshotRecord& r,
                                                                    const juce::dsp::AudioBlock<float>& view,
                                                                    int t) const noexcept
{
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
        if (groupActive && e.modActive.load())
        {
            const double off = computeModOffset (*this, view, e.source[0].load(), (double) e.depth[0].load(), 0, 0.0, t);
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

    if (total <= 0)
        return hexaRandom.nextInt (fallbackRange);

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
        return pickWeighted (w, 7);
    }

    const int p = position;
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
    if (events == nullptr)
        return;

    if (! stepTick)
    {
        events->push_back (SeqNoteEvent::rest());
        return;
    }

    if (resetEvery > 0 && stepCounter > 0 && stepCounter % resetEvery == 0)
        reset();

    const auto view = blockView (numSamples);
    const auto& R = latchedRecord.latch (paramBlock.getRecord (snapshotIndex), paramBlock.recordWrites);
    const int t = sampleOffset;
    // A negative offset would ask for the block maximum; read the block's first sample instead.
    const int modT = juce::jmax (0, t);

    refreshWeights (R);
    position = selectNextHexaPosition (R, view, modT);
    publishStep (stepValue, position);

    auto off2 = [&] (const auto& c, int index)
    {
        return computeModOffset (*this, view, c.source[0].load(), (double) c.depth[0].load(),
                                 c.source[1].load(), (double) c.depth[1].load(), index);
    };

    // The trigger looks at the whole block, so a peak anywhere in it counts.
    float p = (float) R.trigProb.value.load();
    if (R.trigProb.modActive.load())
        p = juce::jlimit (0.0000001f, 1.0f, p + (float) off2 (R.trigProb, -1));
    const bool plays = p >= 1.0f || p >= hexaRandom.nextFloat();
    if (! plays)
    {
        events->push_back (SeqNoteEvent::rest());
        return;
    }

    // Without a control record the controls' defaults play.
    const auto velo = readCtrl (seqCtrl, SeqCtrlSnapshotRecord::seqVelo, 0.5f);
    const auto gate = readCtrl (seqCtrl, SeqCtrlSnapshotRecord::seqGate, 0.5f);
    const auto acc = readCtrl (seqCtrl, SeqCtrlSnapshotRecord::seqAcc, 0.5f);
    const auto shift = readCtrl (seqCtrl, SeqCtrlSnapshotRecord::seqPShift, 0.0f);

    const auto& pitchEntry = R.pitch[position];
    float pitch = juce::jlimit (0.0f, 12.0f, finiteOr (pitchEntry.value.load(), 0.0f));
    float v = velo.value, g = gate.value, a = acc.value;
    float s = juce::jlimit (-24.0f, 24.0f, shift.value);
    float qAcc = finiteOr (R.accProb.value.load(), 0.0f);
    float qSlur = finiteOr (R.slurProb.value.load(), 0.0f);

    if (pitchEntry.modActive.load())
    {
        const float f = pitch + 12.0f * (float) off2 (pitchEntry, modT);
        pitch = juce::jlimit (0.0f, 12.0f, std::round (f));
    }

    auto ctlOff = [&] (const CtrlReading& c)
    {
        return computeModOffset (*this, view, c.source1, c.depth1, c.source2, c.depth2, modT);
    };
    if (shift.modActive)
        s = juce::jlimit (-24.0f, 24.0f, std::floor (s + 48.5f * (float) ctlOff (shift)));
    if (velo.modActive) v += (float) ctlOff (velo);
    if (gate.modActive) g += (float) ctlOff (gate);
    if (acc.modActive)  a += (float) ctlOff (acc);
    v = juce::jlimit (0.0f, 1.0f, v);
    a = juce::jlimit (0.0f, 1.0f, a);

    // A modulated probability snaps to certain or never before the draw.
    if (R.accProb.modActive.load())
        qAcc = juce::jlimit (0.0f, 1.0f, std::round (qAcc + (float) off2 (R.accProb, modT)));
    qAcc = drawChance (qAcc);

    if (R.slurProb.modActive.load())
        qSlur = juce::jlimit (0.0f, 1.0f, std::round (qSlur + (float) off2 (R.slurProb, modT)));
    qSlur = drawChance (qSlur);

    const int octave = pickWeighted (modulateHexaWeights (octaveGroup, R, view, modT), 5) - 2;

    const bool accented = qAcc > 0.5f;
    const bool slurred = qSlur > 0.5f;
    const double factor = slurred ? 1.25 : (double) juce::jlimit (0.0f, 0.99f, g);
    const double len = samplesPerTick * stepLengthTicks * factor;
    const int length = len >= 1.0 ? (int) juce::jmin (len, (double) std::numeric_limits<int>::max()) : 0;
    const float velocity = accented ? v + (1.0f - v) * a : v;
    const int note = buildSeqNote (pitch, octave, s);

    if (velocity > 0.0f && length > 0)
        events->push_back ({ -1, t, slurred, length, velocity, note });
    else
        events->push_back (SeqNoteEvent::rest());
}
