#include "KwMarl2_EuclidEngine.h"
#include <cmath>

using kwblock::truncToInt;
using Track = EuclidTrackRecord;

namespace
{
double euclidFiniteOr (float v, double fallback) noexcept { return std::isfinite (v) ? (double) v : fallback; }
} // namespace

// What every playing track of a step shares.
struct KwMarl2_EuclidEngine::StepControls
{
    double globalVelocity = 0.0, globalGate = 0.0;
    bool ownVelocity = false, ownGate = false;   // the track's value instead of the global one
    int shift = 0;
    double samplesPerTick = 0.0, stepLengthTicks = 0.0;
    int sampleOffset = 0;
};

KwMarl2_EuclidEngine::KwMarl2_EuclidEngine (EuclidParamBlock& block) : params (block) {}

void KwMarl2_EuclidEngine::updateTrackPattern (int t, const Track& track, bool dirty,
                                               const juce::dsp::AudioBlock<float>& view, int modT) noexcept
{
    const auto& stepsC = track[Track::steps];
    const auto& pulsesC = track[Track::pulses];
    const auto& rotC = track[Track::rotation];
    const bool modulated = stepsC.isModActive() || pulsesC.isModActive() || rotC.isModActive();

    double s = euclidFiniteOr (stepsC.get(), 15.0);
    double p = euclidFiniteOr (pulsesC.get(), 0.0);
    double r = euclidFiniteOr (rotC.get(), 0.0);
    if (stepsC.isModActive())
        s = juce::jlimit (0.0, 15.0, s + 15.0 * (double) modOffset (view, stepsC, modT));
    if (pulsesC.isModActive())
        p = juce::jlimit (0.0, 15.0, std::round (p + 15.0 * (double) modOffset (view, pulsesC, modT)));
    if (rotC.isModActive())
        r = juce::jlimit (0.0, 15.0, r + 15.0 * (double) modOffset (view, rotC, modT));

    const auto ring = euclidRingSize (s, p);
    const int n = ring.steps, k = ring.pulses;

    // A snapshot switch, copy, reset or loaded state changes the values without a store,
    // so a pattern that no longer matches them is rebuilt as well.
    if (dirty || modulated || n != builtSteps[(size_t) t] || k != builtPulses[(size_t) t])
    {
        trackPatterns[(size_t) t] = makeEuclidPattern (n, k);
        builtSteps[(size_t) t] = n;
        builtPulses[(size_t) t] = k;
        publishPending = true;
    }

    const int rotation = truncToInt ((float) r);
    if (rotation != appliedRotation[(size_t) t])
    {
        appliedRotation[(size_t) t] = rotation;
        publishPending = true;
    }
}

void KwMarl2_EuclidEngine::playTrack (int t, const Track& track, const StepControls& step,
                                      const juce::dsp::AudioBlock<float>& view, int modT,
                                      std::vector<SeqNoteEvent>& events) noexcept
{
    const auto& pitchC = track[Track::pitch];
    const auto& veloC = track[Track::velocity];
    const auto& gateC = track[Track::gate];
    const auto& accC = track[Track::accent];
    const auto& shiftC = track[Track::pShift];

    double pitch = euclidFiniteOr (pitchC.get(), 60.0);
    double velo = euclidFiniteOr (veloC.get(), 0.0);
    double gate = euclidFiniteOr (gateC.get(), 0.0);
    double accent = euclidFiniteOr (accC.get(), 0.0);

    // Relative tracks sit an interval above track 1's pitch; the global shift is added
    // once, below, as for every track. The interval moves under its modulation as the
    // global shift does, up to two octaves either way.
    if (t > 0 && track.relativeMode.load())
    {
        double interval = euclidFiniteOr (shiftC.get(), 0.0);
        if (shiftC.isModActive())
            interval = std::round (interval + 24.0 * (double) modOffset (view, shiftC, modT));
        pitch = (double) referenceNote + (double) truncToInt ((float) interval);
    }

    if (pitchC.isModActive())
    {
        const double range = (juce::jlimit (0.0, 10.0, euclidFiniteOr (track.pitchModRange.load(), 0.0)) + 1.0) * 12.0;
        pitch = juce::jlimit (0.0, 127.0, std::round (pitch + range * (double) modOffset (view, pitchC, modT)));
    }
    if (veloC.isModActive())   velo += (double) modOffset (view, veloC, modT);
    if (gateC.isModActive())   gate += (double) modOffset (view, gateC, modT);
    if (accC.isModActive())    accent += (double) modOffset (view, accC, modT);

    const int ownPitch = truncToInt ((float) pitch);
    if (t == 0)
        referenceNote = juce::jlimit (0, 127, ownPitch);

    double v = step.ownVelocity ? juce::jlimit (0.0, 1.0, velo) : step.globalVelocity;
    const double g = step.ownGate ? juce::jlimit (0.0, 1.0, gate) : step.globalGate;
    if (! (v > 0.0))
        return;
    // A track's accent lifts its notes toward full velocity, on top of whichever velocity
    // is in use; a silent velocity stays silent.
    v = (double) accentedVelocity ((float) v, juce::jlimit (0.0f, 1.0f, (float) accent), true);

    const int length = gateLength (step.samplesPerTick, step.stepLengthTicks, g);
    if (length >= 1)
        events.push_back ({ -1, step.sampleOffset, false, length, (float) v,
                            juce::jlimit (0, 127, step.shift + ownPitch) });
}

void KwMarl2_EuclidEngine::generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& /*stepHeld*/,
                                         int /*sixteenthIndex*/, double samplesPerTick, int /*cycleCount*/,
                                         std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                                         int stepCounter, int resetEvery, int snapshotIndex,
                                         const SeqCtrlSnapshotRecord* seqCtrl, int numSamples)
{
    if (events == nullptr || restWithoutTick (*events, stepTick))
        return;

    if (resetEveryDue (resetEvery, stepCounter, true))
        reset();
    // A type selected while the transport runs gets no reset: start from the first step.
    if (position < 0)
        position = 0;
    publishStep (stepValue, position);

    const auto view = blockView (numSamples);
    // A negative offset would ask for the block maximum; read the block's first sample instead.
    const int modT = juce::jmax (0, sampleOffset);

    using C = SeqCtrlSnapshotRecord;
    const auto velo = readControl (seqCtrl, C::seqVelo, 0.5f);
    const auto gate = readControl (seqCtrl, C::seqGate, 0.5f);
    const auto shift = readControl (seqCtrl, C::seqPShift, 0.0f);

    StepControls step;
    step.globalVelocity = juce::jlimit (0.0, 1.0, (double) velo.value + (double) controlOffset (view, velo, modT));
    step.globalGate = juce::jlimit (0.0, 1.0, (double) gate.value + (double) controlOffset (view, gate, modT));
    step.ownVelocity = seqCtrl != nullptr && seqCtrl->veloGlobalStep.load();
    step.ownGate = seqCtrl != nullptr && seqCtrl->gateGlobalStep.load();
    double s = shift.value;
    if (shift.modActive)
        s = std::round (s + 24.0 * (double) controlOffset (view, shift, modT));
    step.shift = truncToInt ((float) juce::jlimit (-24.0, 24.0, s));
    step.samplesPerTick = samplesPerTick;
    step.stepLengthTicks = stepLengthTicks;
    step.sampleOffset = sampleOffset;

    // The marks are taken before the record is read: a store landing after this marks
    // the track again for the next step.
    bool dirty[numTracks];
    for (int t = 0; t < numTracks; ++t)
        dirty[t] = params.takeTrackDirty (t);
    const auto& record = latchedRecord.latch (params.getRecord (snapshotIndex), params.recordWrites);

    for (int t = 0; t < numTracks; ++t)
    {
        const auto& track = record.track (t);
        updateTrackPattern (t, track, dirty[t], view, modT);

        // The rotation turns a working copy only; a shortened track takes the position
        // modulo its new length on the same step.
        const auto turned = rotatedRight (trackPatterns[(size_t) t], appliedRotation[(size_t) t]);
        if (track.onOff.load() && turned.isPulse (position % juce::jmax (1, turned.length)))
            playTrack (t, track, step, view, modT, *events);
        else if (t == 0)
            referenceNote = juce::jlimit (0, 127, truncToInt (track[Track::pitch].get()));
    }

    if (publishPending)
    {
        params.publishEuclidPatterns (trackPatterns, appliedRotation);
        publishPending = false;
    }

    position = position + 1 >= kPositionCycle ? 0 : position + 1;
}
