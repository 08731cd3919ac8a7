/*
 * Turns the host's transport position into sequencer steps and those steps into MIDI, one audio
 * block at a time. StepClock converts tempo and quarter-note position into a cycle phase from 0 to
 * 1, which the main engine writes per sample, warps for swing and splits into sixteen steps. A
 * step found in the block drives the selected sequencer engine, whose note events pass through the
 * MIDI effects and the held-note tracker before reaching the output and the recorder.
 * prepareEngine must run before processing, because it sizes the buffers that each block is
 * clamped to. Any stretch on the stopped path leads to a full reset on the next running block.
 */
#include "KwMarl2_MainEngine.h"
#include "core/KwEngineRefs.h"
#include <cmath>

//==============================================================================
void StepClock::setClockTempo (double bpm) noexcept
{
    if (bpm != tempo)
    {
        // The new samplesPerQuarter applies at once, but cyclesPerSample stays at the old tempo
        // until rebuildClockRate runs, which these two marks force in the next running block.
        rateSnapshot = -1;
        rebuildRate = true;
        tempo = bpm;
        samplesPerQuarter = 60.0 / bpm * sampleRate;
    }
}

// Derives the per-sample rates from tempo, clock rate and clock type. The result is valid only
// after sampleRate, secondsPerSample and a non-zero tempo have been set.
void StepClock::rebuildClockRate() noexcept
{
    const int i = juce::jlimit (0, 9, seqCtrl.clockRate.load());
    const int t = seqCtrl.clockType.load();
    // Type 1 runs the cycle 1.5 times as fast and type 2 at two thirds of the speed;
    // processEngineBlock scales the step length the opposite way to match.
    const double factor = t == 1 ? 1.5 : (t == 2 ? 0.666667 : 1.0);
    samplesPerQuarter = sampleRate / (tempo / 60.0);
    // At 120 bpm, 48 kHz, factor 1 and a cycle of one bar, the cycle lasts 2 seconds, so this is
    // 0.5 / 48000, or one cycle in 96000 samples.
    cyclesPerSample = 1.0 / (60.0 / tempo * 4.0 * cycleLengthBars[(size_t) i]) * factor * secondsPerSample;
    // Cut down to hundredths of a sample. The multiplier just under 100 pushes exact values one
    // hundredth lower: 24000 samples per quarter give 50 per tick, stored as 49.99.
    samplesPerTick = std::floor (samplesPerQuarter / 480.0 * 99.999999) * 0.01;
}

void StepClock::setClockPosition (double ppq) noexcept
{
    // Tempo cancels out of this product, leaving the quarters divided by the cycle length. With a
    // one-bar cycle and factor 1, ppq 5 gives 1.25 cycles and a phase of 0.25.
    const double a = std::abs (ppq) * samplesPerQuarter * cyclesPerSample;
    phase = a - std::floor (a);
    if (ppq < 0.0)
        phase = -phase;
    positionPpq = ppq;
}

//==============================================================================
KwMarl2_MainEngine::KwMarl2_MainEngine (const KwEngineRefs& r)
    : seqCtrl (r.seqCtrl), chainer (r.chainer), midiTrig (r.midiTrig), stepClock (r.seqCtrl), recorder (r.recData)
{
    // Capacity is taken here so that filling these lists during a block does not normally have to
    // allocate.
    noteEvents.reserve (100);
    noteOffEvents.reserve (HeldNoteTracker::kCapacity + 8);
    fxNoteOffEvents.reserve (256);
    swingTable = std::make_unique<SwingWarpTable>();
    swingTable->initSwingWarpTable();

    // Step lengths in ticks at 480 per quarter, halving with each clock rate: index 0 is 15360,
    // index 7 is 120 (a sixteenth note) and index 9 is 30.
    for (size_t i = 0; i < stepLengthTable.size(); ++i)
        stepLengthTable[i] = 15360.0 / std::pow (2.0, (double) i);

    modHandler = makeModHandler (r);
    midiFx = makeMidiFxEngine (r);
    initShuffleTable (shuffleTable);

    makeSequencerEngines (r, engines);
    scratchMidi.ensureSize (4096);
}

KwMarl2_MainEngine::~KwMarl2_MainEngine() = default;

void KwMarl2_MainEngine::prepareEngine (const juce::dsp::ProcessSpec& spec)
{
    specRate = spec.sampleRate;

    // The buffers only grow. A smaller block size keeps the earlier allocation, and the
    // sub-engines are then prepared with allocatedSize rather than the host's figure.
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

    // An AudioBlock refers to the buffer's memory without owning it, so it is taken after setSize
    // and handed to the engines again on each prepare, as a resize may have moved the channels.
    const juce::dsp::AudioBlock<float> view (modulationBlock);
    for (auto& e : engines)
    {
        e->prepare (own);
        e->setModulationBlock (view);
    }

    modHandler->prepare (own);

    stepClock.sampleRate = specRate;
    // The floor of 1000 Hz keeps the division finite when the host reports a rate of zero.
    stepClock.secondsPerSample = 1.0 / juce::jmax (specRate, 1000.0);
    stepClock.phase = 0.0;
    stepClock.rateSnapshot = -1;
    stepClock.positionPpq = -1.0;
    stepClock.samplesPerQuarter = 60.0 / stepClock.tempo * specRate;

    recorder.setRecorderSampleRate (specRate);

    reset();
}

// Returns to the start of a run. It is called from prepareEngine and from the first block that
// runs after a stop, where the caller must set the clock position again because this clears it.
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
    // Arms a single catch-up, so that a start in mid-cycle can bring the engine to the step the
    // host is on.
    hostSyncCatchUp = seqCtrl.hostSyncStart.load();

    for (auto& e : engines)
        e->reset();

    recorder.startRecordingTake();
}

//==============================================================================
void KwMarl2_MainEngine::takeStoppedPath (juce::MidiBuffer& midiOut, int numSamples)
{
    // Used for a stopped host, a missing or negative position and a start still waiting for its
    // beat. Both flags stay set until a block runs, so the next start is aligned and reset afresh.
    restartPending = true;
    waitingForAlignment = true;
    publishedChainerStep.store (-1, std::memory_order_relaxed);

    if (noteOffCountdownActive)
    {
        // Each step arms this with 1024 samples. With blocks of 512 it goes 512, 0, -512, so the
        // notes are released in the third stopped block, and only once because the flag is then
        // cleared.
        noteOffCountdown -= numSamples;
        if (noteOffCountdown < 0)
        {
            heldNotes.sendAllNotesOff (midiOut);
            midiFx->reset();
            midiFx->flushPendingReleases (midiOut, numSamples);
            heldNotes.clear();
            noteOffCountdownActive = false;
        }
    }

    // Publishes a take the stop interrupted once the transport has stood long enough.
    recorder.recordStoppedBlock (numSamples);
}

// Reads the modulation rendered for the current block, so it must run after renderModulationBlock.
// Without active modulation the stored value is returned unchanged.
double KwMarl2_MainEngine::computeModulatedShuffle (const SeqCtrlSnapshotRecord& rec, int numSamples) const noexcept
{
    const auto& entry = rec[SeqCtrlSnapshotRecord::seqShuffle];
    double s = entry.value.load();
    if (! entry.modActive.load())
        return s;

    float e = 0.0f;
    const int sources[2] = { entry.source[0].load(), entry.source[1].load() };
    const float depths[2] = { entry.depth[0].load(), entry.depth[1].load() };
    for (int k = 0; k < 2; ++k)
    {
        const int src = sources[k];
        // Sources count from 1, so channel 0 of the block is source 1; a source outside the range
        // or a zero depth adds nothing.
        if (src < 1 || src > kNumModChannels || depths[k] == 0.0f)
            continue;
        // One shuffle value serves the whole block, so the highest sample of the source stands for
        // it.
        const float peak = juce::FloatVectorOperations::findMaximum (modulationBlock.getReadPointer (src - 1), numSamples);
        e += applySignedDepthCurve (*curves, depths[k]) * peak;
    }

    // The modulation covers a share of the distance left to the limit instead of being added. With
    // s = 0.5 and e = 0.5, f is 0.75 and the result 0.75, halfway to 1; with e = -0.5 it is -0.25,
    // halfway to -1.
    const double f = s * 0.5 + 0.5;
    double g = juce::jlimit (-0.999999, 0.999999, (double) e);
    g = ((g >= 0.0 ? 1.0 - f : f) * g + f - 0.5) * 2.0;
    return juce::jlimit (-0.99999999, 0.99999999, g);
}

// Runs the selected engine for the block whether or not a step falls in it; stepTick tells the
// engine which case it is.
void KwMarl2_MainEngine::callGenerateStep (bool& stepTick, bool& stepHeld, int sixteenthIndex, double stepLengthTicks,
                                           int& sampleOffset, int snapshot, const SeqCtrlSnapshotRecord& rec,
                                           int numSamples)
{
    const int type = juce::jlimit (0, 5, seqCtrl.sequencerType.load());
    const int resetEvery = (int) rec[SeqCtrlSnapshotRecord::seqReset].value.load();
    engines[(size_t) type]->generateStep (&noteEvents, stepTick, stepHeld, sixteenthIndex, stepClock.samplesPerTick,
                                          cycleCount, &publishedSequencerStep, stepLengthTicks, sampleOffset,
                                          stepCounter, resetEvery, snapshot, &rec, numSamples);
}

// Plays the steps before sixteenthIndex and throws their notes away, so only the engine's own
// progress remains. Index 6 replays steps 0 to 5; 0 or -1 replays none.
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
        // Finds the end of the run of events sharing one sample position. That run is copied
        // twice, first its note-offs and then the rest, with the order inside each part kept.
        auto groupEnd = it;
        while (groupEnd != end && (*groupEnd).samplePosition == pos)
            ++groupEnd;

        for (auto j = it; j != groupEnd; ++j)
        {
            const auto m = *j;
            // Only status 0x8n counts as a note-off; a note-on with velocity 0 goes with the other
            // events.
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
    // Swapping avoids a copy and leaves the old storage in scratchMidi for the next block.
    midiOut.swapWith (scratchMidi);
}

//==============================================================================
void KwMarl2_MainEngine::processEngineBlock (const juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                                             const std::vector<KeyZoneEvent>& keyZoneEvents, int numSamples)
{
    // Later code reads phase[numSamples - 1] and clamps offsets to numSamples - 1, so an empty
    // block must stop here.
    if (numSamples <= 0)
        return;
    numSamples = juce::jmin (numSamples, (int) allocatedSize);

    // 1. channel
    heldNotes.channel = juce::jlimit (1, 16, seqCtrl.midiChannel.load());

    // 2. snapshot keys
    int snapshot = juce::jlimit (0, 11, seqCtrl.currentSnapshot.load());
    for (const auto& k : keyZoneEvents)
    {
        if (k.zone != KeyZoneEvent::snapshot)
            continue;
        // The key's distance from the base note picks the snapshot: base 24 and key 27 give 3.
        // With several keys in a block the last one wins, and an enabled chainer overrides the
        // choice for this block.
        const int s = juce::jlimit (0, 11, k.key - chainer.snapshotBaseNote.load());
        if (s != snapshot)
            seqCtrl.currentSnapshot.store (s);
        snapshot = s;
    }

    // 3. chainer
    int chainerStep = -1;
    if (chainer.enabled.load())
    {
        const int inc = juce::jlimit (0, 4, chainer.stepIncrement.load());
        const int size = juce::jlimit (0, 15, chainer.size.load());
        // Each position lasts 4 steps at increment 0 and up to 64 at increment 4. With increment
        // 0, size 3 and stepCounter 21, 21 / 4 is 5, and 5 % 4 selects position 1.
        chainerStep = (stepCounter / (1 << (inc + 2))) % (size + 1);
        snapshot = chainer.snapshotForPosition (chainerStep);
    }

    const auto& rec = ctrlLatch.latch (seqCtrl.getRecord (snapshot), seqCtrl.recordWrites);

    // 4. step length
    double stepLengthTicks = stepLengthTable[(size_t) juce::jlimit (0, 9, seqCtrl.clockRate.load())];
    // Rounded down to whole ticks: a step of 120 becomes 80 for type 1 (from 80.4) and 180 for
    // type 2.
    const int clockType = seqCtrl.clockType.load();
    if (clockType == 1)      stepLengthTicks = std::floor (stepLengthTicks * 0.67);
    else if (clockType == 2) stepLengthTicks = std::floor (stepLengthTicks * 1.5);

    // 5./6. transport
    if (! hostPosition.has_value() || ! hostPosition->getIsPlaying() || ! hostPosition->getPpqPosition().hasValue())
    {
        takeStoppedPath (midiOut, numSamples);
        return;
    }

    const auto& pos = *hostPosition;
    const double ppq = *pos.getPpqPosition();
    const auto loopPoints = pos.getLoopPoints();
    const double loopStart = loopPoints.hasValue() ? loopPoints->ppqStart : 0.0;
    const double loopEnd = loopPoints.hasValue() ? loopPoints->ppqEnd : 0.0;
    // A loop counts only while the position lies inside it, so playing before or after the loop
    // range never triggers the wrap handling.
    const bool looping = pos.getIsLooping() && loopStart <= ppq && ppq <= loopEnd && loopEnd > loopStart;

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

    // A negative position, such as a host's pre-roll, is treated as stopped, so the run begins at
    // zero or later.
    if (! std::isfinite (ppq) || ppq < 0.0)
    {
        takeStoppedPath (midiOut, numSamples);
        return;
    }

    // The first start waits for a block beginning within 0.09 quarters after a multiple of four
    // quarters, later ones for any quarter. Position 8.05 passes either test. A failed test takes
    // the stopped path, which sets waitingForAlignment again, so the next block retries.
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
            return;
        }
    }

    stepClock.setClockPosition (ppq);
    if (restartPending)
    {
        reset();
        // reset has just put the position back to -1 and the phase to 0, so the host position is
        // applied a second time.
        stepClock.setClockPosition (ppq);
    }

    // 8. loop end
    int wrapIndex = -1;
    bool nearLoopEnd = false;
    if (looping)
    {
        const double beatsPerSample = 1.0 / (specRate / (lastTempo / 60.0));
        const double lastPpq = ppq + (numSamples - 1) * beatsPerSample;
        // At 120 bpm and 48 kHz, 0.05 quarters is 1200 samples. loopEndPending remembers the
        // approach across blocks until the wrap is found.
        nearLoopEnd = loopEnd - lastPpq < 0.05;
        if (nearLoopEnd)
            loopEndPending = true;
        if (loopEndPending)
        {
            if (lastPpq > loopEnd)
            {
                wrapIndex = numSamples - 1;
                // Takes the first sample whose successor lies past the loop end. From ppq 15.99
                // with the end at 16 and 24000 samples per quarter, that is around sample 240.
                for (int i = 0; i < numSamples; ++i)
                    if (ppq + (i + 1) * beatsPerSample > loopEnd) { wrapIndex = i; break; }
                loopEndPending = false;
            }
            // When the host jumps exactly between two blocks, no block crosses the end; arriving
            // within half a quarter of the loop start drops the pending mark instead.
            if (ppq == loopStart || ppq - loopStart < 0.5)
                loopEndPending = false;
        }
    }

    // 9. modulation
    {
        auto view = juce::dsp::AudioBlock<float> (modulationBlock).getSubBlock (0, (size_t) numSamples);
        modHandler->renderModulationBlock (view, (float) ppq, true, wrapIndex, loopEndPending, numSamples);
    }

    // 10. shuffle
    const double shuffle = computeModulatedShuffle (rec, numSamples);

    // 11. clock rate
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

    // 12. phase block
    double* phase = phaseBlock.getWritePointer (0);
    {
        // Worked out again rather than taken from stepClock.phase, because the rates may have been
        // rebuilt since the position was set.
        double start = std::abs (ppq) * stepClock.samplesPerQuarter * stepClock.cyclesPerSample;
        start = start - std::floor (start);
        if (ppq < 0.0) start = -start;
        // Each sample's phase from the block start, snapped to a fine grid: a bar line that
        // falls on a sample then starts its step there whatever the host's block size,
        // instead of wherever rounding in the host position and a running sum put it.
        constexpr double grid = 4294967296.0;   // 2^32 steps per cycle: below a sample at any clock rate
        double p = start;
        for (int i = 0; i < numSamples; ++i)
        {
            p = std::round ((start + (i + 1) * stepClock.cyclesPerSample) * grid) / grid;
            phase[i] = p >= 0.0 ? std::fmod (p, 1.0) : -1.0;
        }
        // Left unfolded, so it can exceed 1; the loop wrap below folds it itself.
        stepClock.phase = p;
    }

    // 13. swing
    if (shuffle != 0.5)
    {
        const double x = juce::jlimit (0.0, 1.0, shuffle);
        const double y = shuffleTable.processSample (x) * 0.54 + 0.23;
        const double breakpoint = (y == 0.5) ? 1.0 : y * 1.5 + 0.3;
        // The table is rebuilt only when the breakpoint moves, so a steady shuffle costs just the
        // warp. A shuffle of exactly 0.5 skips the warp altogether.
        if (breakpoint != swingTable->breakpoint)
        {
            swingTable->breakpoint = breakpoint;
            swingTable->rebuildSwingWarpTable();
        }
        swingTable->applySwingWarp (phase, numSamples);
    }

    // 14. step detection
    auto gridIndex = [] (double v) { return juce::jmin ((int) std::floor (v * 15.998), 15); };
    const double last = phase[numSamples - 1];
    // The factor just under 16 keeps the index at 15 or less and moves boundaries slightly late:
    // phase 0.5 gives 7.999, still step 7, and step 8 begins near 0.50006.
    int sixteenthIndex = last >= 0.0 ? gridIndex (last) : -1;
    // Holding the previous index stops a new step from sounding just before the jump; the wrap
    // branch picks its own step.
    if (nearLoopEnd)
        sixteenthIndex = lastStepIndex;

    bool stepTick = false;
    int sampleOffset = 0;
    if (sixteenthIndex != -1 && (sixteenthIndex != lastStepIndex || wrapIndex != -1))
    {
        if (wrapIndex != -1)
        {
            // Judges the landing point by its distance to a step, with a small lead. An end phase
            // of 0.99 becomes 0.005 and q about 0.08, so step 0 ticks at the wrap sample. For q =
            // 7.95, r turns into 0.05 and the index rounds to 8. At r of 0.35 or more the index is
            // stored without a tick.
            const float q = std::fmod ((float) stepClock.phase + 0.015f, 1.0f) * 15.998f;
            float r = std::fmod (q, 1.0f);
            if (r > 0.9f) r = 1.0f - r;
            sixteenthIndex = (int) std::floor (q + 0.5f);
            if (sixteenthIndex > 15) sixteenthIndex = 0;
            lastStepIndex = sixteenthIndex;
            cycleCount = 0;
            if (r < 0.35f)
            {
                stepTick = true;
                sampleOffset = juce::jmin (wrapIndex, numSamples - 1);
            }
        }
        else
        {
            // The step starts at the first sample that carries the new index, searched after the
            // swing so that the offset includes the shift.
            for (int i = 0; i < numSamples; ++i)
            {
                if (phase[i] >= 0.0 && gridIndex (phase[i]) == sixteenthIndex)
                {
                    stepTick = true;
                    sampleOffset = i;
                    lastStepIndex = sixteenthIndex;
                    break;
                }
            }
        }
    }

    // 15. snapshot change by the chainer, restart request
    bool stepHeld = false;
    const int type = juce::jlimit (0, 5, seqCtrl.sequencerType.load());
    if (chainer.enabled.load() && snapshot != lastChainerSnapshot)
    {
        lastChainerSnapshot = snapshot;
        engines[(size_t) type]->reset();
    }
    // The request stays pending until a step ticks, so the restart falls on a step and not between
    // two.
    if (stepTick && seqCtrl.restartRequest.load())
    {
        seqCtrl.restartRequest.store (false);
        engines[(size_t) type]->reset();
    }

    // 16. MIDI trigger
    bool skipResync = false;
    const bool trigEnabled = midiTrig.enabled.load();
    const int trigMode = trigEnabled ? midiTrig.mode.load() : -1;
    if (trigMode >= 0)
    {
        // Only the last trigger event of the block counts, so a press and release within one block
        // act as a release.
        const KeyZoneEvent* lastTrig = nullptr;
        for (const auto& k : keyZoneEvents)
            if (k.zone == KeyZoneEvent::trigger)
                lastTrig = &k;

        if (lastTrig != nullptr)
        {
            if (lastTrig->on == 1)
            {
                // Mode 0 toggles the gate on each press, mode 1 follows the key, and mode 2 fires
                // one step per press, replacing the clock's ticks.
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
            stepTick = lastTrig != nullptr && lastTrig->on == 1 && lastTrig->samplePosition >= 0;
            if (stepTick)
                sampleOffset = juce::jlimit (0, numSamples - 1, lastTrig->samplePosition);
        }
        else if (! triggerGateOpen)
        {
            stepTick = false;
            // A resync request is left pending while the gate is closed and is served once a step
            // may sound.
            skipResync = true;
        }
    }
    else if (hostSyncCatchUp)
    {
        hostSyncCatchUp = false;
        catchUp (sixteenthIndex, stepLengthTicks, snapshot, rec, numSamples);
        // The chainer derives its position from stepCounter, so the counter moves along with the
        // replayed steps; the index can be -1, hence the floor of 0.
        stepCounter = juce::jmax (0, sixteenthIndex);
    }

    // 17. resync
    if (! skipResync && stepTick && seqCtrl.resyncRequest.load())
    {
        seqCtrl.resyncRequest.store (false);
        // The reset must come before the replay, as the engine would otherwise count the replayed
        // steps on top of its old position.
        engines[(size_t) type]->reset();
        catchUp (sixteenthIndex, stepLengthTicks, snapshot, rec, numSamples);
    }

    // 18. the step
    noteEvents.clear();
    callGenerateStep (stepTick, stepHeld, sixteenthIndex, stepLengthTicks, sampleOffset, snapshot, rec, numSamples);

    // 19. bookkeeping
    if (stepTick)
    {
        publishedChainerStep.store (chainerStep, std::memory_order_relaxed);
        noteOffCountdownActive = true;
        noteOffCountdown = 1024;
        // A held step does not advance the counter, so the chainer position stays where it is too.
        if (! stepHeld)
            ++stepCounter;
        if (sixteenthIndex == 15)
            ++cycleCount;
    }

    // 20. note flow
    heldNotes.minimumLength = (int) stepClock.samplesPerTick + 1;
    for (auto& e : noteEvents)
    {
        int id = heldNotes.idCounter + 1;
        // Ids run from 0 to 4097 and start over. They are assigned before the effects and the
        // tracker receive the events.
        if (id > 4097) id = 0;
        heldNotes.idCounter = id;
        e.id = id;
    }

    const auto modView = juce::dsp::AudioBlock<float> (modulationBlock).getSubBlock (0, (size_t) numSamples);
    midiFx->processMidiFxBlock (midiIn, midiOut, heldNotes, noteEvents, modView, keyZoneEvents,
                                heldNotes.channel, stepClock.samplesPerQuarter, numSamples);

    heldNotes.startHeldNotes (midiOut, noteEvents, trigEnabled, midiTrig.mode.load(), stepClock.samplesPerTick,
                              triggerGateOpen, numSamples);

    noteOffEvents.clear();
    fxNoteOffEvents.clear();
    // New notes are started first, so they are already tracked when the block's time is counted
    // off. The ended notes collected here then go to the effects and become note-offs below.
    heldNotes.advanceHeldNotes (noteOffEvents, numSamples);
    midiFx->releaseEndedNotes (midiOut, noteOffEvents, fxNoteOffEvents, heldNotes.channel, numSamples);

    // A note ends on the channel it started on, even when the channel has changed since.
    for (const auto& off : noteOffEvents)
        midiOut.addEvent (juce::MidiMessage::noteOff (juce::jlimit (1, 16, off.channel), off.note & 0x7F, (juce::uint8) 0),
                          juce::jlimit (0, numSamples - 1, off.sampleOffset));

    // Has to follow the last addition of notes, since events added later would not be sorted.
    orderNoteOffsFirst (midiOut);

    // 22. all-notes-off request
    if (allNotesOffRequest.exchange (false))
    {
        // Clearing first drops this block's note-ons, which would otherwise follow or overlap the
        // releases. The tracker is emptied only after its note-offs are written.
        midiOut.clear();
        heldNotes.sendAllNotesOff (midiOut);
        heldNotes.clear();
        midiFx->reset();
        midiFx->flushPendingReleases (midiOut, numSamples);
    }

    // The take holds exactly what the host receives, so it follows the all-notes-off.
    recorder.recordMidiBlock (midiOut, phase, ppq, numSamples);
}
