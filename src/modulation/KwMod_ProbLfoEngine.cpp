#include "KwMod_ProbLfoEngine.h"
#include "ModEngineSupport.h"
#include "WaveShapes.h"
#include <cmath>

namespace
{
    // The same eight shapes as the LFO.
    constexpr int kProbLfoShapes[8] = { 0, 2, 6, 7, 12, 15, 19, 20 };
    constexpr int kHeldValueWave = 7;
}

template <typename SampleType>
KwMod_ProbLfoEngine<SampleType>::KwMod_ProbLfoEngine (ProbLfoParamBlock& p, int unit)
    : params (p), unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    const auto prefix = "mod" + juce::String (unitIndex + 1);
    for (int k = 1; k <= kNumWaves; ++k)
        this->engineIds.add (prefix + "_plfo_wp" + juce::String (k));
    for (auto* s : { "_plfo_raterngonoff", "_plfo_raterngmin", "_plfo_raterngmax",
                     "_plfo_phrngonoff", "_plfo_phrngmin", "_plfo_phrngmax",
                     "_plfo_rate", "_plfo_sync", "_plfo_ph", "_plfo_phinv", "_plfo_sat", "_plfo_squ" })
        this->engineIds.add (prefix + s);

    intWeights.fill (50);
    this->random.setSeedRandomly();
    buildWaveTables();
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::buildWaveTables()
{
    for (int w = 0; w < kNumWaves; ++w)
    {
        buildWaveTable (tables[(size_t) w], kProbLfoShapes[w]);
        inRangeTables[(size_t) w].build (kProbLfoShapes[w]);
    }
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    capacity = juce::jmax (16, (int) newSpec.maximumBlockSize);
    phaseBuffer.setSize (1, capacity);
    phaseBuffer.clear();
    phasor.prepare (newSpec);
    currentWave = -1;
    this->reseedRandom();
    reset();
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::reset()
{
    phasor.phase = 0.0f;
    lastPhase = 1.0f;
    currentWave = -1;
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::syncToHostPpq (float ppq)
{
    if (phasor.synced)
        phasor.phase = ModPhasor<float>::frac (phasor.invSampleRate * phasor.getTargetRate() * phasor.samplesPerBeat * ppq);
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::setBpm (float newBpm)
{
    this->bpm = modsupport::usableBpm (newBpm, this->bpm);
    phasor.setBpm (this->bpm);
    // A synced rate follows the tempo at the next block (a new draw when the range is on).
    if (phasor.synced)
        (params.rateRangeOn.load() ? params.rateRangeChanged : params.rateChanged).store (true);
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::refreshProbLfoRate() noexcept
{
    phasor.synced = params.sync.load();
    const float rate = modsupport::limited (params.rate.load(), 0.0f, 1.0f, 0.5f);
    const float hz = phasor.synced ? this->syncedRateToHz (rate, phasor.bpm) * 1.000100016593933f
                                   : modsupport::expRateHz (0.01f, 20.0f, rate);
    phasor.setRateRamped (std::abs (hz));
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::refreshProbLfoRateRange() noexcept
{
    if (! params.rateRangeOn.load())
    {
        refreshProbLfoRate();
        return;
    }

    const float lo = modsupport::limited (params.rateRangeMin.load(), 0.0f, 1.0f, 0.0f);
    const float hi = modsupport::limited (params.rateRangeMax.load(), 0.0f, 1.0f, 1.0f);
    const float d = modsupport::limited (this->random.nextFloat() * (hi - lo) + lo, 0.0f, 1.0f, 0.0f);
    // Per-cycle rates are linear in Hz, unlike the exponential base rate.
    const float hz = std::abs (phasor.synced ? this->syncedRateToHz (d, phasor.bpm) : d * 19.99f + 0.01f);
    if (hz != phasor.getTargetRate())
        phasor.setRateRamped (hz);
}

template <typename SampleType>
float KwMod_ProbLfoEngine<SampleType>::probLfoPhaseOffset() noexcept
{
    if (! params.phaseRangeOn.load())
        return modsupport::limited (params.phase.load(), 0.0f, 1.0f, 0.0f);

    const float lo = modsupport::limited (params.phaseRangeMin.load(), 0.0f, 1.0f, 0.0f);
    const float hi = modsupport::limited (params.phaseRangeMax.load(), 0.0f, 1.0f, 1.0f);
    return modsupport::limited (this->random.nextFloat() * (hi - lo) + lo, 0.0f, 1.0f, 0.0f);
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::applyPhaseOffset (float offset) noexcept
{
    const float o = modsupport::limited (offset, 0.0f, 0.9999f, 0.0f);
    if (o != phasor.phaseOffset)
        phasor.phaseOffset = o;
}

template <typename SampleType>
int KwMod_ProbLfoEngine<SampleType>::chooseProbLfoWave() noexcept
{
    if (params.weightsChanged.exchange (false))
        for (int k = 0; k < kNumWaves; ++k)
            intWeights[(size_t) k] = (int) (modsupport::limited (params.weight[(size_t) k].load(), 0.0f, 1.0f, 0.0f) * 100.0f);

    int total = 0;
    for (auto w : intWeights) total += w;
    if (total <= 0)
        return this->random.nextInt (kNumWaves);

    const int r = this->random.nextInt (total);
    int sum = 0;
    for (int k = 0; k < kNumWaves; ++k)
    {
        sum += intWeights[(size_t) k];
        if (r < sum) return k;
    }
    return kNumWaves - 1;
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::startProbLfoCycle() noexcept
{
    // One instance generator for every draw (seeded once, or through the seeding seam):
    // reseeding from the clock per cycle would give units that wrap together the same draws.
    currentWave = chooseProbLfoWave();
    heldValue = this->random.nextFloat();
    if (params.rateRangeOn.load())
        refreshProbLfoRateRange();
    applyPhaseOffset (probLfoPhaseOffset());
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::renderBlock (const Block& channel, float ppq, bool playing,
                                                   int, bool, int numSamples)
{
    int n = 0;
    auto* out = modsupport::renderTarget (channel, numSamples, capacity, n);
    if (out == nullptr) return;

    float peak = 0.0f;
    modsupport::forEachPiece (n, capacity, [&] (int done, int len)
    {
        renderChunk (out + done, len, modsupport::ppqAfter (ppq, done, this->bpm, phasor.sampleRate), playing);
        peak = juce::jmax (peak, juce::FloatVectorOperations::findMaximum (out + done, len));
    });

    const double level = (double) peak + (double) this->random.nextFloat() * 0.000001;
    params.publishedLevel.store (juce::jlimit (0.0, 1.0, level), std::memory_order_relaxed);
}

template <typename SampleType>
bool KwMod_ProbLfoEngine<SampleType>::advanceBlock (float ppq, bool playing, int, bool, int numSamples)
{
    if (capacity <= 0 || numSamples <= 0)
        return true;

    modsupport::forEachPiece (numSamples, capacity, [&] (int done, int len)
    {
        renderChunk (nullptr, len, modsupport::ppqAfter (ppq, done, this->bpm, phasor.sampleRate), playing);
    });
    // The level's draw, so the generator's sequence stays the one rendering leaves.
    juce::ignoreUnused (this->random.nextFloat());
    return true;
}

template <typename SampleType>
void KwMod_ProbLfoEngine<SampleType>::renderChunk (float* out, int n, float ppq, bool playing) noexcept
{
    if (playing)
        syncToHostPpq (ppq);

    if (params.rateRangeChanged.exchange (false))
        refreshProbLfoRateRange();
    if (params.phaseRangeChanged.exchange (false))
        applyPhaseOffset (probLfoPhaseOffset());
    // Cleared before the refresh, so a change that lands during it is not lost.
    if (params.rateChanged.exchange (false))
        refreshProbLfoRate();
    if (! params.phaseRangeOn.load())
        applyPhaseOffset (params.phase.load());

    // The stages keep 0..1; the clip only guards the channel against a non-finite sample.
    // Without shaping it goes with each write, so every sample is written once.
    const bool invert = params.invert.load(), square = params.square.load(), saturate = params.saturate.load();
    const bool shaped = invert || square || saturate;
    auto written = [shaped] (float v) { return shaped ? v : modsupport::clip01 (v); };

    // The phases come before the first cycle starts (its phase offset applies from the
    // next block); once a wave runs, each phase goes straight into the table read.
    if (out == nullptr)
    {
        phasor.advance (n);
        if (currentWave < 0)
            startProbLfoCycle();
    }
    else if (currentWave >= 0)
    {
        const auto& wave = inRangeTables[(size_t) juce::jlimit (0, kNumWaves - 1, currentWave)];
        if (shaped)
            phasor.fillPhases (out, n, [&wave] (float phase) { return wave.read (phase); });
        else
            phasor.fillPhases (out, n, [&wave] (float phase) { return modsupport::clip01 (wave.read (phase)); });
    }
    else
    {
        float* phases = phaseBuffer.getWritePointer (0);
        phasor.process (phases, nullptr, n);
        startProbLfoCycle();
        const auto& table = tables[(size_t) juce::jlimit (0, kNumWaves - 1, currentWave)];
        for (int i = 0; i < n; ++i)
            out[i] = written (readWaveTable (table, phases[i]));
    }

    lastCycleStart = -1;
    if (lastPhase > phasor.phase)
    {
        const bool fromReset = lastPhase >= 1.0f;   // a real phase is always below 1
        startProbLfoCycle();

        // The new cycle takes over where the stored phase wrapped: it has run
        // m = trunc(end phase / increment) samples by the block end, so it starts at
        // n - m; the whole block after a reset, or when m >= n (a host jump).
        const float inc = phasor.invSampleRate * phasor.getTargetRate();
        int start = 0;
        if (inc > 0.0f && ! fromReset)
        {
            const float m = phasor.phase / inc;
            start = m < (float) n ? n - (int) m : 0;
        }
        start = juce::jlimit (0, n - 1, start);
        lastCycleStart = start;

        if (out == nullptr)
        {
            lastPhase = phasor.phase;
            return;
        }

        const int wave = juce::jlimit (0, kNumWaves - 1, currentWave);
        const auto& table = tables[(size_t) wave];
        const float offset = phasor.phaseOffset;
        float ph = offset;
        for (int i = start; i < n; ++i)
        {
            out[i] = written (wave == kHeldValueWave ? heldValue : readWaveTable (table, ph));
            ph += inc;
            if (ph >= 1.0f) ph -= 1.0f;
        }
    }
    lastPhase = phasor.phase;
    if (out != nullptr && shaped)
        for (int i = 0; i < n; ++i) out[i] = modsupport::clip01 (modsupport::shapeSample (out[i], invert, square, saturate));
}

template class KwMod_ProbLfoEngine<float>;
