/*
 * Turns a clock and a source into held steps. renderBlock cuts the block into pieces that fit the
 * buffer sized in prepare, and renderChunk fills each one: the clock phasor's wraps decide when to
 * sample, and the source is either a table read at the source phasor's phase or a random draw. The
 * held value and last clock phase carry over from piece to piece, so a step can outlast a block.
 * Parameter changes arrive as flags that renderChunk clears, while a tempo change sets both rates
 * directly.
 */
#include "KwMod_SahEngine.h"
#include "ModEngineSupport.h"
#include "WaveShapes.h"
#include <cmath>

namespace
{
    // Bell, triangle, ramp up, ramp down.
    constexpr int kSahShapes[4] = { 0, 2, 6, 9 };
    // Raises a synced rate by about 0.01 percent: 2 Hz becomes roughly 2.0002 Hz.
    constexpr float kSyncedTrim = 1.000100016593933f;
}

template <typename SampleType>
KwMod_SahEngine<SampleType>::KwMod_SahEngine (SahParamBlock& p, int unit)
    : params (p), unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    // Units count from 0 but ids from 1, so unit 0 owns "mod1_sah_srcwave".
    const auto prefix = "mod" + juce::String (unitIndex + 1);
    for (auto* s : { "_sah_srcwave", "_sah_srcrate", "_sah_srcsync", "_sah_srcph",
                     "_sah_dstrate", "_sah_dstsync", "_sah_smth" })
        this->engineIds.add (prefix + s);

    this->random.setSeedRandomly();
    buildWaveTables();
}

template <typename SampleType>
void KwMod_SahEngine<SampleType>::buildWaveTables()
{
    // The random source, index 4, has no table, so code that reads tables must rule it out first.
    for (int w = 0; w < kNumTableWaves; ++w)
        buildWaveTable (tables[(size_t) w], kSahShapes[w]);
}

template <typename SampleType>
void KwMod_SahEngine<SampleType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    this->spec.numChannels = 1;
    // Longer blocks are still legal, because renderBlock splits them at this size.
    capacity = juce::jmax (16, (int) newSpec.maximumBlockSize);
    sourcePhases.setSize (1, capacity);
    sourcePhases.clear();
    sourcePhasor.prepare (this->spec);
    clockPhasor.prepare (this->spec);
    // The rate is read back from clockPhasor, so this has to follow its prepare.
    smoother.setSampleRate (clockPhasor.sampleRate);
    this->reseedRandom();
    reset();
}

template <typename SampleType>
void KwMod_SahEngine<SampleType>::reset()
{
    // The held value and the last clock phase stay, so the next block usually takes a sample.
    sourcePhasor.phase = 0.0f;
    // A last clock phase of 0.8 followed by one near 0 is a drop above 0.5 and ticks; a last phase
    // of 0.3 does not. The initial 1.0 makes the very first block sample at once.
    clockPhasor.phase = 0.0f;
}

template <typename SampleType>
void KwMod_SahEngine<SampleType>::syncToHostPpq (float ppq)
{
    // Beats times seconds per beat times Hz gives cycles, and the fraction is the phase: ppq 3 at
    // 120 bpm and 1 Hz is 1.5 cycles, so 0.5. A free-running phasor keeps its own phase.
    for (auto* ph : { &sourcePhasor, &clockPhasor })
        if (ph->synced)
            ph->phase = ModPhasor<float>::frac (ppq * (60.0f / this->bpm) * ph->getTargetRate());
}

template <typename SampleType>
void KwMod_SahEngine<SampleType>::setBpm (float newBpm)
{
    this->bpm = modsupport::usableBpm (newBpm, this->bpm);
    sourcePhasor.setBpm (this->bpm);
    clockPhasor.setBpm (this->bpm);
    // Must come after the tempo is stored, since the frequency methods read this->bpm.
    refreshSahRates();
}

template <typename SampleType>
float KwMod_SahEngine<SampleType>::sourceFrequency() const noexcept
{
    const float r = modsupport::limited (params.sourceRate.load(), 0.0f, 1.0f, 0.5f);
    return params.sourceSync.load() ? std::abs (this->syncedRateToHz (r, this->bpm))
                                    : modsupport::expRateHz (0.01f, 20.0f, r);
}

template <typename SampleType>
float KwMod_SahEngine<SampleType>::clockFrequency() const noexcept
{
    const float r = modsupport::limited (params.clockRate.load(), 0.0f, 1.0f, 0.5f);
    return params.clockSync.load() ? std::abs (this->syncedRateToHz (r, this->bpm)) * kSyncedTrim
                                   : modsupport::expRateHz (0.01f, 299.0f, r);
}

template <typename SampleType>
void KwMod_SahEngine<SampleType>::refreshSourceRate() noexcept
{
    sourcePhasor.synced = params.sourceSync.load();
    sourcePhasor.setRateRamped (sourceFrequency());
}

template <typename SampleType>
void KwMod_SahEngine<SampleType>::refreshSahRates() noexcept
{
    // The synced flag is set first because the trim below depends on it. Unlike refreshSourceRate,
    // both rates are set at once here instead of being ramped.
    sourcePhasor.synced = params.sourceSync.load();
    clockPhasor.synced = params.clockSync.load();
    sourcePhasor.setRateImmediate (sourceFrequency() * (sourcePhasor.synced ? kSyncedTrim : 1.0f));
    clockPhasor.setRateImmediate (clockFrequency());
}

template <typename SampleType>
void KwMod_SahEngine<SampleType>::renderBlock (const Block& channel, float ppq, bool playing,
                                               int, bool, int numSamples)
{
    int n = 0;
    auto* out = modsupport::renderTarget (channel, numSamples, capacity, n);
    if (out == nullptr) return;

    modsupport::forEachPiece (n, capacity, [&] (int done, int len)
    {
        renderChunk (out + done, len, modsupport::ppqAfter (ppq, done, this->bpm, clockPhasor.sampleRate), playing);
    });

    // Two output samples 256 apart, moving through the blocks.
    int i = displayIndex % n;
    params.displayValue1.store (out[i], std::memory_order_relaxed);
    // The modulo keeps both reads inside the block, however short. With n = 480 and displayIndex 0
    // the reads are 0 and 256, and the next block starts at 512 % 480 = 32.
    i = (i + kDisplaySpacing) % n;
    params.displayValue2.store (out[i], std::memory_order_relaxed);
    displayIndex = i + kDisplaySpacing;
}

template <typename SampleType>
void KwMod_SahEngine<SampleType>::renderChunk (float* out, int n, float ppq, bool playing) noexcept
{
    if (playing)
        syncToHostPpq (ppq);

    // exchange clears the flag before the refresh, so a change arriving meanwhile raises it again
    // for the next piece.
    if (params.sourceChanged.exchange (false))
        refreshSourceRate();
    if (params.clockChanged.exchange (false))
        refreshSahRates();

    const int wave = modsupport::limitedIndex (params.sourceWave.load(), 0, kRandomWave);
    // A random source needs no phases, so its phasor is not advanced and the buffer keeps old
    // values that no tick reads.
    if (wave < kRandomWave)
    {
        const float offset = modsupport::limited (params.sourcePhase.load(), 0.0f, 0.9999f, 0.0f);
        if (offset != sourcePhasor.phaseOffset)
            sourcePhasor.phaseOffset = offset;

        float* sp = sourcePhases.getWritePointer (0);
        sourcePhasor.process (sp, nullptr, n);
    }

    // Every tick takes a sample at its own sample, so a clock faster than the block rate
    // still samples at its full rate. A tick is a wrap of the clock phase (a drop of more
    // than half a cycle, which the small steps of a host re-sync never make), sample 0
    // compared with the previous block's last phase. The source is read only where a tick
    // takes it.
    const float* sp = sourcePhases.getReadPointer (0);
    float previous = lastClockPhase;
    int from = 0;
    float value = juce::jmax (heldValue, 0.0f);
    clockPhasor.forEachPhase (n, [&] (int t, float clock)
    {
        if (previous - clock > 0.5f)
        {
            // Filling waits until a tick ends the step. With n = 8 and a tick at 5, samples 0 to 4
            // get the old value and 5 to 7 the new one.
            std::fill (out + from, out + t, value);
            heldValue = wave < kRandomWave ? readWaveTable (tables[(size_t) wave], sp[t]) : this->random.nextFloat();
            value = juce::jmax (heldValue, 0.0f);
            from = t;
        }
        previous = clock;
    });
    // Writes the last step's tail, or the whole piece when no tick fell in it.
    std::fill (out + from, out + n, value);
    lastClockPhase = previous;

    const float s = modsupport::limited (params.smoothing.load(), 0.0f, 1.0f, 0.0f);
    // At 0 the steps stay hard and the smoother is not run. At 0.5 the time is 0.597 * 0.088 +
    // 0.003, about 0.056 s.
    if (s > 0.0f)
    {
        // Time constant 3 ms .. 0.6 s.
        smoother.setTime (0.597f * std::pow (s, 3.5f) + 0.003f);
        smoother.process (out, 0, n);
    }
}

template class KwMod_SahEngine<float>;
