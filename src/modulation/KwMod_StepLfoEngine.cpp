/*
 * Plays a loop of steps, each with its own wave, level and rate, in time with the host. A position
 * phasor sweeps sixteen slots per cycle; when the slot changes, renderChunk picks the next step
 * from the slot, the count of finished sweeps and the loop's start and size. A second phasor then
 * runs that step's wave from phase 0. renderBlock splits long blocks and hands a loop jump to the
 * piece that contains it, where loopResync realigns slot and step. prepare must run before
 * rendering, as it sizes the phase buffers.
 */
#include "KwMod_StepLfoEngine.h"
#include "ModEngineSupport.h"
#include "WaveShapes.h"
#include <cmath>
#include <algorithm>

namespace
{
    // Shapes behind the thirteen step waves.
    constexpr int kStepShapes[13] = { 0, 1, 2, 3, 6, 9, 7, 10, 12, 13, 15, 14, 17 };
    // A dotted note lasts 1.5 times as long, so its rate is about two thirds.
    constexpr double kDottedFactor = 0.67;
    // The wrap counter only matters modulo a loop length of 1..16 steps; 720720 is a
    // multiple of all of them, so reducing by it keeps the count small and the steps right.
    constexpr int kWrapModulus = 720720;

    // Positions are 0..1, so truncation is the floor.
    int slotOf (double position) noexcept
    {
        // The factor just under 16 keeps position 1.0 in slot 15. It also leaves a position
        // exactly on a boundary in the earlier slot: 0.0625 gives 0.9999..., slot 0.
        return juce::jlimit (0, 15, (int) (position * 15.99999999));
    }

    template <typename T>
    double noteRateHz (T stepsPerBar, T factor, T bpm) noexcept
    {
        // A bar is four beats. At 120 bpm it lasts 2 s, so 16 steps per bar with factor 1 are
        // 0.125 s each, or 8 Hz.
        return (double) (factor / ((T (60) / bpm) * T (4) / stepsPerBar));
    }
}

// Both tables run in groups of three, an octave per group: straight, triplet, dotted.
template <typename SampleType>
typename KwMod_StepLfoEngine<SampleType>::NoteRate KwMod_StepLfoEngine<SampleType>::tripletGroupEntry (int i, double stepsPerBar) noexcept
{
    // Integer division, so i = 0 to 2 share p = 1, 3 to 5 share p = 2, and so on.
    const double p = std::pow (2.0, i / 3);
    switch (i % 3)
    {
        case 0:  return { stepsPerBar / p, 1.0 };
        // Half the steps at 1.5 times the rate is three quarters of the straight rate: 32 per bar
        // becomes 16 * 1.5 = 24.
        case 1:  return { stepsPerBar * 0.5 / p, 1.5 };
        default: return { stepsPerBar / p, kDottedFactor };
    }
}

template <typename SampleType>
typename KwMod_StepLfoEngine<SampleType>::NoteRate KwMod_StepLfoEngine<SampleType>::speedEntry (int index) noexcept
{
    const int i = juce::jlimit (0, kNumSpeeds - 1, index);
    // Indices 0 to 20 cover seven octaves, from 32 steps per bar down. Index 21 is one step every
    // four bars, and each further index doubles that length.
    return i >= 21 ? NoteRate { 0.25 / std::pow (2.0, i - 21), 1.0 } : tripletGroupEntry (i, 32.0);
}

template <typename SampleType>
typename KwMod_StepLfoEngine<SampleType>::NoteRate KwMod_StepLfoEngine<SampleType>::stepRateEntry (int index) noexcept
{
    const int i = juce::jlimit (0, kNumStepRates - 1, index);
    return i == 24 ? NoteRate { 0.25, 1.0 } : tripletGroupEntry (i, 64.0);
}

template <typename SampleType>
KwMod_StepLfoEngine<SampleType>::KwMod_StepLfoEngine (StepLfoParamBlock& p, int unit)
    : params (p), unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    const auto prefix = "mod" + juce::String (unitIndex + 1);
    for (auto* s : { "_slfo_spd", "_slfo_start", "_slfo_size", "_slfo_stepratemode", "_slfo_swg" })
        this->engineIds.add (prefix + s);
    for (auto* s : { "_slfo_w", "_slfo_vl", "_slfo_m1_r", "_slfo_m2_r", "_slfo_on" })
        for (int k = 1; k <= kNumSteps; ++k)
            this->engineIds.add (prefix + s + juce::String (k));

    // syncToHostPpq moves the position only while this flag is set.
    positionPhasor.synced = true;
    buildWaveTables();
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::buildWaveTables()
{
    // Repeating the step numbers lets a loop run past the last step without a modulo at the
    // reader: entry 17 is step 1. The largest index used is start 15 plus offset 15, so the array
    // needs at least 31 entries.
    for (int i = 0; i < (int) stepOrder.size(); ++i)
        stepOrder[(size_t) i] = i % kNumSteps;
    for (int w = 0; w < kNumWaves; ++w)
        buildWaveTable (tables[(size_t) w], kStepShapes[w]);
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    capacity = juce::jmax (16, (int) newSpec.maximumBlockSize);
    positions.assign ((size_t) capacity, 0.0);
    stepPhases.assign ((size_t) capacity, 0.0);
    positionPhasor.prepare (newSpec);
    stepPhasor.prepare (newSpec);
    positionPhasor.synced = true;
    // The step phasor takes no phase from the host; it restarts when a step begins.
    stepPhasor.synced = false;
    // Nothing plays yet, so the rates are set at once rather than glided to.
    refreshStepLfoRates (false);
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::reset()
{
    // No slot is -1, so the next piece outside a loop end counts as a slot change.
    lastSlot = -1;
    wrapCounter = 0;
    positionPhasor.phase = 0.0;
    // Below any real phase, so the first piece after a reset is not counted as a wrap.
    prevEndPhase = -1.0;
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::syncToHostPpq (float ppq)
{
    if (positionPhasor.synced)
        positionPhasor.phase = ModPhasor<double>::frac ((double) ppq * (60.0 / positionPhasor.bpm) * positionPhasor.getTargetRate());
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::setBpm (float newBpm)
{
    this->bpm = modsupport::usableBpm (newBpm, this->bpm);
    positionPhasor.setBpm (this->bpm);
    stepPhasor.setBpm (this->bpm);
    refreshStepLfoRates (true);
    // Mode 1 rates depend on the tempo too; the flag leaves their update to the next renderChunk.
    params.mode1RatesChanged.store (true);
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::refreshStepLfoRates (bool ramped) noexcept
{
    const auto e = speedEntry (params.speedIndex.load());
    double b = noteRateHz (e.stepsPerBar, e.factor, (double) this->bpm);
    if (! std::isfinite (b)) b = 1.0e-7;
    b = std::abs (b);

    // Kept for stepRateHz, which scales it in the second mode and falls back to it when a step has
    // no usable rate.
    baseRate = (float) b;
    if (ramped)
    {
        stepPhasor.setRateRamped (b);
        // One sweep covers sixteen slots, so the position runs at a sixteenth of the step rate: 8
        // Hz gives 0.5 Hz, a 2 s sweep.
        positionPhasor.setRateRamped (b * 0.0625);
    }
    else
    {
        stepPhasor.setRateImmediate (b);
        positionPhasor.setRateImmediate (b * 0.0625);
    }
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::refreshMode1Rates() noexcept
{
    for (int k = 0; k < kNumSteps; ++k)
    {
        // Choice 0 means no rate of its own and stores 0 Hz, which stepRateHz replaces with the
        // base rate. Choices from 1 up map to table entry r - 1.
        const int r = modsupport::limitedIndex (params.mode1Rate[(size_t) k].load(), 0, kNumStepRates);
        float hz = 0.0f;
        if (r > 0)
        {
            const auto e = stepRateEntry (r - 1);
            hz = (float) noteRateHz ((float) e.stepsPerBar, (float) e.factor, this->bpm);
            if (! std::isfinite (hz)) hz = 1.0f;
        }
        params.mode1RateHz[(size_t) k].store (hz);
    }
}

template <typename SampleType>
double KwMod_StepLfoEngine<SampleType>::stepRateHz (int step) const noexcept
{
    const auto s = (size_t) juce::jlimit (0, kNumSteps - 1, step);
    double f = 0.0;
    // The first mode uses absolute note rates; the other multiplies the base rate, so 0.5 on an 8
    // Hz base gives 4 Hz.
    if (params.stepRateMode.load() <= 0)
        f = (double) params.mode1RateHz[s].load();
    else
        f = (double) modsupport::limited (params.mode2Rate[s].load(), 0.1f, 20.0f, 1.0f) * (double) baseRate;

    if (f == 0.0 || ! std::isfinite (f)) f = (double) baseRate;   // 0 follows the base rate
    return std::abs (f);
}

template <typename SampleType>
float KwMod_StepLfoEngine<SampleType>::stepOutput (int wave, bool on, float level, double phase) const noexcept
{
    if (! on) return 0.0f;
    if (wave == kLevelWave) return level;
    return modsupport::clip01 (level * readWaveTable (tables[(size_t) wave], (float) phase));
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::renderBlock (const Block& channel, float ppq, bool playing,
                                                   int loopWrapIndex, bool loopEndNear, int numSamples)
{
    // Stopped: the channel keeps whatever it holds.
    if (! playing) return;
    int n = 0;
    auto* out = modsupport::renderTarget (channel, numSamples, capacity, n);
    if (out == nullptr) return;

    modsupport::forEachPiece (n, capacity, [&] (int done, int len)
    {
        // The wrap index counts from the block start and is rebased for the piece that holds it:
        // 700 with pieces of 512 becomes 188 in the second piece, and the first gets -1. Pieces
        // after the wrap no longer count as near the loop end.
        const bool wrapHere = loopWrapIndex >= done && loopWrapIndex < done + len;
        const bool wrapPassed = loopWrapIndex >= 0 && loopWrapIndex < done;
        renderChunk (out + done, len, modsupport::ppqAfter (ppq, done, this->bpm, positionPhasor.sampleRate),
                     wrapHere ? loopWrapIndex - done : -1, loopEndNear && ! wrapPassed);
    });

    params.publishedStep.store (currentStep, std::memory_order_relaxed);
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::loopResync (double endPhase, int loopWrapIndex, int n,
                                                  int start, int size, int& changeSample) noexcept
{
    // Looks about a quarter of a slot ahead (0.015 * 16 = 0.24), so a phase just short of a
    // boundary already counts as past it. An end phase of 0.99 becomes 0.005, slot 0.
    float q = (float) endPhase + 0.015f;
    if (q >= 1.0f) q -= 1.0f;
    const double f = (double) q * 15.99999999;
    double h = f - std::floor (f);
    // h is then small just after a boundary and also in the last tenth of a slot, where rounding
    // already picks the next one.
    if (h > 0.9) h = 1.0 - h;
    const int slot = (int) std::floor (f + 0.5);   // may be 16

    lastSlot = slot;
    wrapCounter = 0;
    // Counting restarts with the loop: start 2, size 3 and slot 5 give entry 2 + 5 % 4 = 3.
    currentStep = stepOrder[(size_t) (start + slot % (size + 1))];
    // Only near a boundary does the step change inside this piece, 10 samples ahead of the wrap
    // but never before sample 0. Otherwise the caller's -1 stands and the new wave and level are
    // read in the next piece.
    if (h < 0.3)
        changeSample = juce::jmax (0, juce::jmin (loopWrapIndex - 10, n - 1));
}

template <typename SampleType>
void KwMod_StepLfoEngine<SampleType>::renderChunk (float* out, int n, float ppq,
                                                   int loopWrapIndex, bool loopEndNear) noexcept
{
    syncToHostPpq (ppq);

    if (params.speedChanged.exchange (false))
        refreshStepLfoRates (true);
    if (params.mode1RatesChanged.exchange (false))
        refreshMode1Rates();

    auto readStep = [this] (int step, int& wave, bool& on, float& level)
    {
        const auto s = (size_t) juce::jlimit (0, kNumSteps - 1, step);
        wave = modsupport::limitedIndex (params.wave[s].load(), 0, kNumWaves - 1);
        on = params.stepOn[s].load() > 0.5f;
        level = modsupport::limited (params.level[s].load(), 0.0f, 1.0f, 0.0f);
    };

    int wave = 0; bool on = true; float level = 0.0f;
    // Read before a new step is chosen, so the piece begins with the step already sounding.
    readStep (currentStep, wave, on, level);
    const int start = modsupport::limitedIndex (params.start.load(), 0, kNumSteps - 1);
    // Holds the loop length minus one, hence the size + 1 in the modulos.
    const int size = modsupport::limitedIndex (params.size.load(), 0, kNumSteps - 1);
    const float swing = modsupport::limited (params.swing.load(), 0.0f, 1.0f, 0.5f);
    const bool swung = swing != 0.5f;

    // Swing 0.5 bypasses the warp with 1.0, since the formula would give 1.05 there; 0.6 gives
    // 1.2. The table is rebuilt only when this value moves.
    swingTable.breakpoint = swung ? (double) swing * 1.5 + 0.3 : 1.0;
    if (swingTable.breakpoint != swingTable.builtBreakpoint)
    {
        swingTable.builtBreakpoint = swingTable.breakpoint;
        swingTable.rebuildSwingWarpTable();
    }

    double* pos = positions.data();
    positionPhasor.process (pos, nullptr, n);
    const double endPhase = positionPhasor.phase;
    // A lower end phase means a sweep finished. A backward jump of the host counts as well.
    if (endPhase < prevEndPhase)
        wrapCounter = (wrapCounter + 1) % kWrapModulus;
    prevEndPhase = endPhase;

    if (swung)
        swingTable.applySwingWarp (pos, n);

    const int lastOfBlock = slotOf (pos[n - 1]);
    int change = -1;
    // Near the loop end an ordinary slot change is held back, so only the wrap itself can switch
    // the step.
    if (loopEndNear || lastOfBlock == lastSlot)
    {
        if (loopWrapIndex != -1)
            loopResync (endPhase, loopWrapIndex, n, start, size, change);
    }
    else if (loopWrapIndex != -1)
    {
        loopResync (endPhase, loopWrapIndex, n, start, size, change);
    }
    else
    {
        int i = 0;
        while (i < n - 1 && slotOf (pos[i]) == lastSlot) ++i;
        // The new step starts kLeadSamples before the first sample outside the old slot, clamped
        // to the piece.
        change = juce::jmin (juce::jmax (0, i - kLeadSamples), n - 1);
        lastSlot = lastOfBlock;
        // The wrap count lets loop lengths that do not divide 16 run on: with three steps, slot 0
        // of the second sweep is (0 + 16) % 3 = 1. The piece's last slot decides, so slots passed
        // within one piece are skipped.
        currentStep = stepOrder[(size_t) (start + (lastOfBlock + kNumSteps * wrapCounter) % (size + 1))];
    }
    lastChangeSample = change;

    double* ph = stepPhases.data();
    stepPhasor.setRateRamped (stepRateHz (currentStep));
    // The first `count` of `length` phases make samples; a step that is off or holds its
    // level needs no phases, only the phasor moved on.
    auto renderStep = [&] (float* to, int count, int length)
    {
        if (! on || wave == kLevelWave)
        {
            stepPhasor.advance (length);
            std::fill (to, to + count, stepOutput (wave, on, level, 0.0));
            return;
        }
        stepPhasor.process (ph, nullptr, length);
        for (int j = 0; j < count; ++j)
            to[j] = stepOutput (wave, on, level, ph[j]);
    };

    // The old step's phases run over the whole block; a new step restarts them from 0 at
    // its own rate.
    renderStep (out, change < 0 ? n : change, n);
    if (change >= 0)
    {
        // renderStep captures wave, on and level by reference, so this switches it to the new
        // step.
        readStep (currentStep, wave, on, level);
        stepPhasor.setRateRamped (stepRateHz (currentStep));
        stepPhasor.phase = 0.0;
        renderStep (out + change, n - change, n - change);
    }
}

// The members are defined in this .cpp, so another sample type would need its own instantiation
// here.
template class KwMod_StepLfoEngine<float>;
