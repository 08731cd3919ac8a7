#include "KwMarl2_MainEngine.h"
#include <cmath>

namespace
{
// 2^32 steps per cycle: below a sample at any clock rate.
constexpr double kPhaseGrid = 4294967296.0;

// std::round for the grid's values, without the call.
double roundHalfAway (double x) noexcept
{
    if (! (x >= 0.0 && x < 9.0e15))
        return std::round (x);
    const double whole = (double) (juce::int64) x;
    return x - whole >= 0.5 ? whole + 1.0 : whole;
}

// x mod 1 for x >= 0 (exact), -1 for a phase before the cycle's origin.
double wrapPhase (double x) noexcept
{
    if (x < 0.0)
        return -1.0;
    return x < 9.0e15 ? x - (double) (juce::int64) x : std::fmod (x, 1.0);
}

int gridIndexOf (double position) noexcept
{
    return juce::jmin ((int) std::floor (position * 15.998), 15);
}
} // namespace

//==============================================================================
void StepClock::setClockTempo (double bpm) noexcept
{
    if (bpm != tempo)
    {
        rateSnapshot = -1;
        rebuildRate = true;
        tempo = bpm;
        samplesPerQuarter = 60.0 / bpm * sampleRate;
    }
}

void StepClock::rebuildClockRate() noexcept
{
    const int i = juce::jlimit (0, 9, seqCtrl.clockRate.load());
    const int t = seqCtrl.clockType.load();
    const double factor = t == 1 ? 1.5 : (t == 2 ? 0.666667 : 1.0);
    samplesPerQuarter = sampleRate / (tempo / 60.0);
    cyclesPerSample = 1.0 / (60.0 / tempo * 4.0 * cycleLengthBars[(size_t) i]) * factor * secondsPerSample;
    samplesPerTick = std::floor (samplesPerQuarter / 480.0 * 99.999999) * 0.01;
}

void StepClock::setClockPosition (double ppq) noexcept
{
    const double a = std::abs (ppq) * samplesPerQuarter * cyclesPerSample;
    phase = a - std::floor (a);
    if (ppq < 0.0)
        phase = -phase;
    positionPpq = ppq;
}

//==============================================================================
KwMarl2_MainEngine::KwMarl2_MainEngine (KwDataBlocks& blocksIn, juce::Value& midiFxOrderValue)
    : blocks (blocksIn), seqCtrl (blocksIn.seqCtrl), chainer (blocksIn.chainer), midiTrig (blocksIn.midiTrig), stepClock (blocksIn.seqCtrl),
      sequencers (blocksIn.sequencers), recorder (blocksIn.recorder)
{
    noteEvents.reserve (100);
    noteOffEvents.reserve (HeldNoteTracker::kCapacity + 8);
    fxNoteOffEvents.reserve (256);
    swingTable = std::make_unique<SwingWarpTable>();
    swingTable->initSwingWarpTable();

    for (size_t i = 0; i < stepLengthTable.size(); ++i)
        stepLengthTable[i] = 15360.0 / std::pow (2.0, (double) i);

    modHandler = std::make_unique<ModHandler> (blocksIn.mod.refs());
    midiFx = std::make_unique<KwMidiFX_MainEngine> (blocksIn.midiFx, midiFxOrderValue);
    initShuffleTable (shuffleTable);

    scratchMidi.ensureSize (4096);
}

KwMarl2_MainEngine::~KwMarl2_MainEngine() = default;

void KwMarl2_MainEngine::prepareEngine (const juce::dsp::ProcessSpec& spec)
{
    specRate = spec.sampleRate;

    if (allocatedSize == 0 || spec.maximumBlockSize > allocatedSize)
    {
        allocatedSize = spec.maximumBlockSize;
        modulationBlock.setSize (kNumModChannels, (int) allocatedSize);
        modulationBlock.clear();
        phaseBlock.setSize (1, (int) allocatedSize);
        phaseBlock.clear();
    }

    const juce::dsp::ProcessSpec own { specRate, allocatedSize, numChannels };
    midiFx->prepare (own);

    const juce::dsp::AudioBlock<float> view (modulationBlock);
    for (auto& slot : sequencers)
    {
        slot.engine->prepare (own);
        slot.engine->setModulationBlock (view);
    }

    modHandler->prepare (own);

    stepClock.sampleRate = specRate;
    stepClock.secondsPerSample = 1.0 / juce::jmax (specRate, 1000.0);
    stepClock.phase = 0.0;
    stepClock.rateSnapshot = -1;
    stepClock.positionPpq = -1.0;
    stepClock.samplesPerQuarter = 60.0 / stepClock.tempo * specRate;

    recorder.setRecorderSampleRate (specRate);

    reset();
}

void KwMarl2_MainEngine::reset()
{
    midiFx->reset();
    modHandler->reset();

    restartPending = false;
    cycleCount = 0;
    lastStepIndex = -1;

    stepClock.phase = 0.0;
    stepClock.positionPpq = -1.0;
    stepClock.rateSnapshot = -1;
    stepClock.rebuildRate = true;

    stepCounter = 0;
    triggerGateOpen = false;
    hostSyncCatchUp = seqCtrl.hostSyncStart.load();

    for (auto& slot : sequencers)
        slot.engine->reset();

    recorder.startRecordingTake();
}

//==============================================================================
void KwMarl2_MainEngine::takeStoppedPath (juce::MidiBuffer& midiOut, int numSamples)
{
    restartPending = true;
    waitingForAlignment = true;
    // Stopped, no step plays: every page shows none.
    publishedSequencerStep.store (-1, std::memory_order_relaxed);
    publishedChainerStep.store (-1, std::memory_order_relaxed);

    if (noteOffCountdownActive)
    {
        // At the sample where the countdown runs out, whatever the host's block size.
        const int releaseAt = noteOffCountdown;
        noteOffCountdown -= numSamples;
        if (noteOffCountdown < 0)
        {
            heldNotes.sendAllNotesOff (midiOut, juce::jlimit (0, numSamples - 1, releaseAt));
            forgetSoundingNotes (midiOut, numSamples);
            noteOffCountdownActive = false;
        }
    }

    // Publishes a take the stop interrupted once the transport has stood long enough.
    recorder.recordStoppedBlock (numSamples);
}

double KwMarl2_MainEngine::computeModulatedShuffle (const SeqCtrlSnapshotRecord& rec,
                                                    const juce::dsp::AudioBlock<float>& modView) const noexcept
{
    const auto& entry = rec[SeqCtrlSnapshotRecord::seqShuffle];
    double s = entry.value.load();
    if (! entry.modActive.load())
        return s;

    // The raw sum: the shuffle clamps it in its own terms below.
    const float e = kwmod::sumSlots (*curves, modView, entry.source[0].load(), entry.depth[0].load(),
                                     entry.source[1].load(), entry.depth[1].load(), -1);

    const double f = s * 0.5 + 0.5;
    double g = juce::jlimit (-0.999999, 0.999999, (double) e);
    g = ((g >= 0.0 ? 1.0 - f : f) * g + f - 0.5) * 2.0;
    return juce::jlimit (-0.99999999, 0.99999999, g);
}

void KwMarl2_MainEngine::callGenerateStep (bool& stepTick, bool& stepHeld, int sixteenthIndex, double stepLengthTicks,
                                           int& sampleOffset, int snapshot, const SeqCtrlSnapshotRecord& rec,
                                           int numSamples)
{
    const int type = juce::jlimit (0, 5, seqCtrl.sequencerType.load());
    const int resetEvery = (int) rec[SeqCtrlSnapshotRecord::seqReset].value.load();
    sequencers.engine (type).generateStep (&noteEvents, stepTick, stepHeld, sixteenthIndex, stepClock.samplesPerTick,
                                          cycleCount, &publishedSequencerStep, stepLengthTicks, sampleOffset,
                                          stepCounter, resetEvery, snapshot, &rec, numSamples);
}

void KwMarl2_MainEngine::catchUp (int sixteenthIndex, double stepLengthTicks, int snapshot,
                                  const SeqCtrlSnapshotRecord& rec, int numSamples)
{
    for (int i = 0; i < sixteenthIndex; ++i)
    {
        noteEvents.clear();
        bool tick = true, held = false;
        int offset = 0;
        callGenerateStep (tick, held, i, stepLengthTicks, offset, snapshot, rec, numSamples);
    }
    noteEvents.clear();
}

// At one sample a note-off goes before a note-on, so a note that ends where the next
// one starts never silences it. The tracker guarantees a note's own off comes after its on.
void KwMarl2_MainEngine::orderNoteOffsFirst (juce::MidiBuffer& midiOut)
{
    scratchMidi.clear();
    auto it = midiOut.cbegin();
    const auto end = midiOut.cend();
    while (it != end)
    {
        const int pos = (*it).samplePosition;
        auto groupEnd = it;
        while (groupEnd != end && (*groupEnd).samplePosition == pos)
            ++groupEnd;

        for (auto j = it; j != groupEnd; ++j)
        {
            const auto m = *j;
            if (m.numBytes == 3 && (m.data[0] & 0xF0) == 0x80)
                scratchMidi.addEvent (m.data, m.numBytes, pos);
        }
        for (auto j = it; j != groupEnd; ++j)
        {
            const auto m = *j;
            if (! (m.numBytes == 3 && (m.data[0] & 0xF0) == 0x80))
                scratchMidi.addEvent (m.data, m.numBytes, pos);
        }
        it = groupEnd;
    }
    midiOut.swapWith (scratchMidi);
}

//==============================================================================
void KwMarl2_MainEngine::processEngineBlock (const juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                                             const std::vector<KeyZoneEvent>& keyZoneEvents, int numSamples)
{
    if (numSamples <= 0)
        return;

    BlockState b;
    b.numSamples = juce::jmin (numSamples, (int) allocatedSize);

    heldNotes.channel = juce::jlimit (1, 16, seqCtrl.midiChannel.load());
    chooseSnapshot (b, keyZoneEvents);
    b.stepLengthTicks = stepLengthInTicks();
    if (! readTransport (b, midiOut))
        return;

    // A load's all-notes-off goes out first, so the block's own notes follow it.
    serveAllNotesOff (midiOut, b.numSamples);
    findLoopEnd (b);
    renderModulation (b);
    const double shuffle = computeModulatedShuffle (*b.rec, b.modView);
    updateClockRate (b.snapshot);
    applySwing (b, shuffle);
    fillPhaseBlock (b);
    detectStep (b);
    resetEngineOnSnapshotOrRestart (b);
    if (applyMidiTrigger (b, keyZoneEvents))
        serveResync (b);
    playStep (b);
    sendNotes (b, midiIn, midiOut, keyZoneEvents);

    // The take holds exactly what the host receives.
    recorder.recordMidiBlock (midiOut, b.phase, b.ppq, b.numSamples);
}

// Snapshot keys switch the stored current snapshot at once; the chainer, when on, picks
// the block's snapshot without changing it.
void KwMarl2_MainEngine::chooseSnapshot (BlockState& b, const std::vector<KeyZoneEvent>& keyZoneEvents) noexcept
{
    int snapshot = juce::jlimit (0, 11, seqCtrl.currentSnapshot.load());
    for (const auto& k : keyZoneEvents)
    {
        if (k.zone != KeyZoneEvent::snapshot)
            continue;
        const int s = juce::jlimit (0, 11, k.key - chainer.snapshotBaseNote.load());
        if (s != snapshot)
            seqCtrl.currentSnapshot.store (s);
        snapshot = s;
    }

    b.chainerStep = -1;
    if (chainer.enabled.load())
    {
        const int inc = juce::jlimit (0, 4, chainer.stepIncrement.load());
        const int size = juce::jlimit (0, 15, chainer.size.load());
        b.chainerStep = (stepCounter / (1 << (inc + 2))) % (size + 1);
        snapshot = chainer.snapshotForPosition (b.chainerStep);
    }

    b.snapshot = snapshot;
    b.rec = &ctrlLatch.latch (seqCtrl.getRecord (snapshot), seqCtrl.recordWrites);
}

double KwMarl2_MainEngine::stepLengthInTicks() const noexcept
{
    double ticks = stepLengthTable[(size_t) juce::jlimit (0, 9, seqCtrl.clockRate.load())];
    const int clockType = seqCtrl.clockType.load();
    if (clockType == 1)      ticks = std::floor (ticks * 0.67);
    else if (clockType == 2) ticks = std::floor (ticks * 1.5);
    return ticks;
}

// The host position and tempo, start alignment and the restart. False when the block
// takes the stopped path.
bool KwMarl2_MainEngine::readTransport (BlockState& b, juce::MidiBuffer& midiOut)
{
    const int numSamples = b.numSamples;
    if (! hostPosition.has_value() || ! hostPosition->getIsPlaying() || ! hostPosition->getPpqPosition().hasValue())
    {
        takeStoppedPath (midiOut, numSamples);
        return false;
    }

    const auto& pos = *hostPosition;
    const double ppq = *pos.getPpqPosition();
    const auto loopPoints = pos.getLoopPoints();
    b.loopStart = loopPoints.hasValue() ? loopPoints->ppqStart : 0.0;
    b.loopEnd = loopPoints.hasValue() ? loopPoints->ppqEnd : 0.0;
    b.looping = pos.getIsLooping() && b.loopStart <= ppq && ppq <= b.loopEnd && b.loopEnd > b.loopStart;

    // A missing, zero, negative or non-finite tempo keeps the last good one.
    double tempo = lastValidHostTempo;
    if (const auto bpm = pos.getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
        tempo = lastValidHostTempo = *bpm;

    if (tempo != lastTempo)
    {
        lastTempo = tempo;
        stepClock.setClockTempo (tempo);
        recorder.setRecorderTempo (tempo);
        modHandler->setBpm ((float) tempo);
    }

    if (! std::isfinite (ppq) || ppq < 0.0)
    {
        takeStoppedPath (midiOut, numSamples);
        return false;
    }

    if (startAlignment)
    {
        if (waitingForAlignment)
        {
            waitingForAlignment = false;
            aligned = false;
            bool mayStart = false;
            if (firstAlignmentOnBar)
            {
                mayStart = std::fmod (ppq, 4.0) < 0.09;
                if (mayStart)
                    firstAlignmentOnBar = false;
            }
            else
            {
                mayStart = ppq - std::floor (ppq) < 0.09;
            }
            aligned = mayStart;
        }
        if (! aligned)
        {
            takeStoppedPath (midiOut, numSamples);
            return false;
        }
    }

    stepClock.setClockPosition (ppq);
    if (restartPending)
    {
        reset();
        stepClock.setClockPosition (ppq);
    }
    b.ppq = ppq;
    return true;
}

// Near the loop's end no new step starts; the sample where the host wraps is found.
void KwMarl2_MainEngine::findLoopEnd (BlockState& b) noexcept
{
    b.wrapIndex = -1;
    b.nearLoopEnd = false;
    if (! b.looping)
        return;

    const int numSamples = b.numSamples;
    const double beatsPerSample = 1.0 / (specRate / (lastTempo / 60.0));
    const double lastPpq = b.ppq + (numSamples - 1) * beatsPerSample;
    b.nearLoopEnd = b.loopEnd - lastPpq < 0.05;
    if (b.nearLoopEnd)
        loopEndPending = true;
    if (loopEndPending)
    {
        if (lastPpq > b.loopEnd)
        {
            b.wrapIndex = numSamples - 1;
            for (int i = 0; i < numSamples; ++i)
                if (b.ppq + (i + 1) * beatsPerSample > b.loopEnd) { b.wrapIndex = i; break; }
            loopEndPending = false;
        }
        if (b.ppq == b.loopStart || b.ppq - b.loopStart < 0.5)
            loopEndPending = false;
    }
}

void KwMarl2_MainEngine::renderModulation (BlockState& b) noexcept
{
    b.modView = juce::dsp::AudioBlock<float> (modulationBlock).getSubBlock (0, (size_t) b.numSamples);
    modHandler->renderModulationBlock (b.modView, (float) b.ppq, true, b.wrapIndex, loopEndPending, b.numSamples,
                                       modulationReaders());
}

// A channel is read when a slot anywhere (any snapshot, any type, any rack unit) names
// its source; with the editor open every unit is, for its meters and displays.
juce::uint32 KwMarl2_MainEngine::modulationReaders() noexcept
{
    const auto generation = kwblock::modRoutingGeneration().load (std::memory_order_acquire);
    if (! routingKnown || generation != routingSeen)
    {
        routingSeen = generation;
        routingKnown = true;
        juce::uint32 mask = blocks.seqCtrl.modSourceMask() | blocks.midiFx.modSourceMask();
        for (const auto& slot : sequencers)
            if (slot.block != nullptr)
                mask |= slot.block->modSourceMask();
        routedSources = mask;
    }

    juce::uint32 readers = routedSources;
    if (blocks.mod.meters.watchers.load (std::memory_order_relaxed) > 0)
        readers |= (1u << kNumModUnits) - 1u;
    return readers;
}

void KwMarl2_MainEngine::updateClockRate (int snapshot) noexcept
{
    if (seqCtrl.clockChanged.load() || stepClock.rebuildRate)
    {
        stepClock.rebuildClockRate();
        seqCtrl.clockChanged.store (false);
        stepClock.rebuildRate = false;
    }
    if (stepClock.rateSnapshot != snapshot)
    {
        stepClock.rateSnapshot = snapshot;
        stepClock.rebuildClockRate();
    }
}

// The swing as a breakpoint of the warp (none at a shuffle of exactly 0.5).
void KwMarl2_MainEngine::applySwing (BlockState& b, double shuffle) const noexcept
{
    b.swing = 0.0;
    if (shuffle == 0.5)
        return;
    const double x = juce::jlimit (0.0, 1.0, shuffle);
    const double y = shuffleTable.processSample (x) * 0.54 + 0.23;
    b.swing = (y == 0.5) ? 1.0 : y * 1.5 + 0.3;
}

// Each sample's phase counts from the block start, snapped to a fine grid: a bar line that
// falls on a sample then starts its step there whatever the host's block size, instead of
// wherever rounding in the host position and a running sum put it. From the loop wrap on,
// the host is back at the loop start and the phase runs on from there. Only the samples the
// step search looks at are worked out, and the whole block only for the recorder.
double KwMarl2_MainEngine::samplePhase (const BlockState& b, int i) const noexcept
{
    double p = roundHalfAway ((b.phaseStart + (i + 1) * stepClock.cyclesPerSample) * kPhaseGrid) / kPhaseGrid;
    if (b.wrapIndex >= 0 && i >= b.wrapIndex)
    {
        p -= b.loopCycles;
        if (b.loopStart >= 0.0)
            p -= std::floor (p);
    }
    return p;
}

double KwMarl2_MainEngine::cyclePosition (const BlockState& b, double phase) const noexcept
{
    const double p = wrapPhase (phase);
    return b.swing != 0.0 ? swingTable->warpFor (p, b.swing) : p;
}

void KwMarl2_MainEngine::fillPhaseBlock (BlockState& b) noexcept
{
    const double ppq = b.ppq;
    double start = std::abs (ppq) * stepClock.samplesPerQuarter * stepClock.cyclesPerSample;
    start = start - std::floor (start);
    if (ppq < 0.0) start = -start;
    b.phaseStart = start;
    b.loopCycles = (b.loopEnd - b.loopStart) * stepClock.samplesPerQuarter * stepClock.cyclesPerSample;

    const double last = samplePhase (b, b.numSamples - 1);
    stepClock.phase = last;
    b.lastPhase = cyclePosition (b, last);

    b.phase = nullptr;
    if (! (recorder.isActive() || blocks.recorder.armed.load()))
        return;

    // The recorder takes every sample's position; the table serves them, built only when
    // the breakpoint really changed.
    if (b.swing != 0.0 && swingTable->builtBreakpoint != b.swing)
    {
        swingTable->breakpoint = swingTable->builtBreakpoint = b.swing;
        swingTable->rebuildSwingWarpTable();
    }
    double* phase = phaseBlock.getWritePointer (0);
    for (int i = 0; i < b.numSamples; ++i)
    {
        const double p = wrapPhase (samplePhase (b, i));
        phase[i] = b.swing != 0.0 ? swingTable->warp (p) : p;
    }
    b.phase = phase;
}

// The first sample whose grid index is `index`. From the cycle's origin on, the cycle
// count and the grid index never fall from one sample to the next (the warp keeps the
// order), so each cycle's first sample on the index is found by halving the block. A block
// with a loop wrap never comes here: its phase falls back at the wrap.
int KwMarl2_MainEngine::firstSampleOnGridIndex (const BlockState& b, int index) const noexcept
{
    jassert (b.wrapIndex < 0);
    const int n = b.numSamples;
    if (samplePhase (b, 0) < 0.0)
    {
        for (int i = 0; i < n; ++i)
            if (const double v = cyclePosition (b, samplePhase (b, i)); v >= 0.0 && gridIndexOf (v) == index)
                return i;
        return -1;
    }

    auto key = [&] (int i)
    {
        const double p = samplePhase (b, i);
        return (juce::int64) std::floor (p) * 16 + gridIndexOf (cyclePosition (b, p));
    };

    const juce::int64 lastKey = key (n - 1);
    int lo = 0;
    for (auto cycle = (juce::int64) std::floor (samplePhase (b, 0)); cycle * 16 + index <= lastKey; ++cycle)
    {
        const juce::int64 target = cycle * 16 + index;
        int hi = n - 1;
        while (lo < hi)
        {
            const int mid = lo + (hi - lo) / 2;
            if (key (mid) >= target) hi = mid;
            else                     lo = mid + 1;
        }
        if (key (lo) == target)
            return lo;
    }
    return -1;
}

// At most one step starts per block: where the grid index changes, or at a loop wrap.
void KwMarl2_MainEngine::detectStep (BlockState& b) noexcept
{
    const int numSamples = b.numSamples;
    const double last = b.lastPhase;
    int sixteenthIndex = last >= 0.0 ? gridIndexOf (last) : -1;
    if (b.nearLoopEnd)
        sixteenthIndex = lastStepIndex;

    b.stepTick = false;
    b.sampleOffset = 0;
    if (sixteenthIndex != -1 && (sixteenthIndex != lastStepIndex || b.wrapIndex != -1))
    {
        if (b.wrapIndex != -1)
        {
            // The clock's phase is the position after the wrap, so the step the wrap plays is
            // the one the next block finds too.
            if (stepClock.phase < 0.0)
            {
                b.sixteenthIndex = -1;
                return;
            }
            const float q = std::fmod ((float) stepClock.phase + 0.015f, 1.0f) * 15.998f;
            float r = std::fmod (q, 1.0f);
            if (r > 0.9f) r = 1.0f - r;
            sixteenthIndex = (int) std::floor (q + 0.5f);
            if (sixteenthIndex > 15) sixteenthIndex = 0;
            lastStepIndex = sixteenthIndex;
            cycleCount = 0;
            if (r < 0.35f)
            {
                b.stepTick = true;
                b.sampleOffset = juce::jmin (b.wrapIndex, numSamples - 1);
            }
        }
        else if (const int i = firstSampleOnGridIndex (b, sixteenthIndex); i >= 0)
        {
            b.stepTick = true;
            b.sampleOffset = i;
            lastStepIndex = sixteenthIndex;
        }
    }
    b.sixteenthIndex = sixteenthIndex;
}

void KwMarl2_MainEngine::resetEngineOnSnapshotOrRestart (BlockState& b) noexcept
{
    b.stepHeld = false;
    b.type = juce::jlimit (0, 5, seqCtrl.sequencerType.load());
    // The engine switched away from forgets a divided or repeated step it was in, so it
    // starts clean on the grid when it comes back.
    if (b.type != lastSequencerType)
    {
        if (lastSequencerType >= 0)
        {
            sequencers.engine (lastSequencerType).reset();
            // Nothing of the new type continues the old one's tied notes.
            heldNotes.endTiedNotes();
        }
        lastSequencerType = b.type;
    }
    if (chainer.enabled.load() && b.snapshot != lastChainerSnapshot)
    {
        lastChainerSnapshot = b.snapshot;
        sequencers.engine (b.type).reset();
    }
    if (b.stepTick && seqCtrl.restartRequest.load())
    {
        seqCtrl.restartRequest.store (false);
        sequencers.engine (b.type).reset();
    }
}

// The trigger key gates or plays the steps; without the trigger a pending host-sync start
// catches the pattern up to the grid. False when the resync must wait (the gate is shut).
bool KwMarl2_MainEngine::applyMidiTrigger (BlockState& b, const std::vector<KeyZoneEvent>& keyZoneEvents) noexcept
{
    b.trigEnabled = midiTrig.enabled.load();
    const int trigMode = b.trigEnabled ? midiTrig.mode.load() : -1;
    if (trigMode < 0)
    {
        if (hostSyncCatchUp)
        {
            hostSyncCatchUp = false;
            catchUp (b.sixteenthIndex, b.stepLengthTicks, b.snapshot, *b.rec, b.numSamples);
            stepCounter = juce::jmax (0, b.sixteenthIndex);
        }
        return true;
    }

    const KeyZoneEvent* lastTrig = nullptr;
    for (const auto& k : keyZoneEvents)
        if (k.zone == KeyZoneEvent::trigger)
            lastTrig = &k;

    if (lastTrig != nullptr)
    {
        if (lastTrig->on == 1)
        {
            if (trigMode == 0) triggerGateOpen = ! triggerGateOpen;
            else               triggerGateOpen = true;
        }
        else if (trigMode == 1)
        {
            triggerGateOpen = false;
        }
    }

    if (trigMode == 2)
    {
        b.stepTick = lastTrig != nullptr && lastTrig->on == 1 && lastTrig->samplePosition >= 0;
        if (b.stepTick)
            b.sampleOffset = juce::jlimit (0, b.numSamples - 1, lastTrig->samplePosition);
    }
    else if (! triggerGateOpen)
    {
        b.stepTick = false;
        return false;
    }
    return true;
}

void KwMarl2_MainEngine::serveResync (BlockState& b) noexcept
{
    if (b.stepTick && seqCtrl.resyncRequest.load())
    {
        seqCtrl.resyncRequest.store (false);
        sequencers.engine (b.type).reset();
        catchUp (b.sixteenthIndex, b.stepLengthTicks, b.snapshot, *b.rec, b.numSamples);
    }
}

// The selected engine's call for this block, and the counters a played step moves.
void KwMarl2_MainEngine::playStep (BlockState& b)
{
    noteEvents.clear();
    callGenerateStep (b.stepTick, b.stepHeld, b.sixteenthIndex, b.stepLengthTicks, b.sampleOffset, b.snapshot,
                      *b.rec, b.numSamples);

    if (b.stepTick)
    {
        publishedChainerStep.store (b.chainerStep, std::memory_order_relaxed);
        noteOffCountdownActive = true;
        noteOffCountdown = 1024;
        if (! b.stepHeld)
            ++stepCounter;
        if (b.sixteenthIndex == 15)
            ++cycleCount;
    }
}

// The step's notes through the rack into note-ons, and the note-offs of notes that end.
void KwMarl2_MainEngine::sendNotes (BlockState& b, const juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                                    const std::vector<KeyZoneEvent>& keyZoneEvents)
{
    const int numSamples = b.numSamples;
    heldNotes.minimumLength = (int) stepClock.samplesPerTick + 1;
    for (auto& e : noteEvents)
    {
        int id = heldNotes.idCounter + 1;
        if (id > 4097) id = 0;
        heldNotes.idCounter = id;
        e.id = id;
    }

    midiFx->processMidiFxBlock (midiIn, midiOut, heldNotes, noteEvents, b.modView, keyZoneEvents,
                                heldNotes.channel, stepClock.samplesPerQuarter, numSamples);

    heldNotes.startHeldNotes (midiOut, noteEvents, b.trigEnabled, midiTrig.mode.load(), triggerGateOpen, numSamples);

    noteOffEvents.clear();
    fxNoteOffEvents.clear();
    heldNotes.advanceHeldNotes (noteOffEvents, numSamples);
    midiFx->releaseEndedNotes (midiOut, noteOffEvents, fxNoteOffEvents, heldNotes.channel, numSamples);

    // A note ends on the channel it started on, even when the channel has changed since.
    for (const auto& off : noteOffEvents)
        midiOut.addEvent (juce::MidiMessage::noteOff (juce::jlimit (1, 16, off.channel), off.note & 0x7F, (juce::uint8) 0),
                          juce::jlimit (0, numSamples - 1, off.sampleOffset));

    orderNoteOffsFirst (midiOut);
}

void KwMarl2_MainEngine::serveAllNotesOff (juce::MidiBuffer& midiOut, int numSamples)
{
    if (allNotesOffRequest.exchange (false))
    {
        heldNotes.sendAllNotesOff (midiOut);
        forgetSoundingNotes (midiOut, numSamples);
    }
}

void KwMarl2_MainEngine::releaseSoundingNotes (juce::MidiBuffer& midiOut, int numSamples)
{
    heldNotes.sendNoteOffsOfSoundingNotes (midiOut);
    forgetSoundingNotes (midiOut, numSamples);
}

// After the tracker's notes got their note-offs: the rack's added and echo notes get
// theirs, and nothing is left sounding.
void KwMarl2_MainEngine::forgetSoundingNotes (juce::MidiBuffer& midiOut, int numSamples)
{
    heldNotes.clear();
    midiFx->reset();
    midiFx->flushPendingReleases (midiOut, numSamples);
}
