#include "KwMod_LfoEngine.h"
#include "ModEngineSupport.h"
#include "WaveShapes.h"
#include <cmath>

namespace
{
    // Parameter values from a record, limited to their ranges (NaN gives the fallback).
    float limited (float v, float lo, float hi, float fallback) noexcept
    {
        if (std::isnan (v)) return fallback;
        return juce::jlimit (lo, hi, v);
    }

    // Shapes behind the eight LFO waves.
    constexpr int kLfoShapes[8] = { 0, 2, 6, 7, 12, 15, 19, 20 };
}

template <typename SampleType>
KwMod_LfoEngine<SampleType>::KwMod_LfoEngine (LfoParamBlock& p, int unit)
    : params (p), unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    const auto prefix = "mod" + juce::String (unitIndex + 1);
    for (auto* s : { "_lfo_wave", "_lfo_rate", "_lfo_sync", "_lfo_ph", "_lfo_inv", "_lfo_offst",
                     "_lfo_jit", "_lfo_squ", "_lfo_sat", "_lfo_wid", "_lfo_smth" })
        this->engineIds.add (prefix + s);

    buildWaveTables();
}

template <typename SampleType>
void KwMod_LfoEngine<SampleType>::buildWaveTables()
{
    for (int w = 0; w < kNumWaves; ++w)
        buildWaveTable (tables[(size_t) w], kLfoShapes[w]);
}

template <typename SampleType>
void KwMod_LfoEngine<SampleType>::setParameterById (const juce::String& id, float value)
{
    const int index = this->engineIds.indexOf (id);
    if (index >= 0 && index < (int) localValues.size())
        localValues[(size_t) index] = value;
}

template <typename SampleType>
float KwMod_LfoEngine<SampleType>::freeRateToHz (float rate) noexcept
{
    const float lo = std::log (0.01f), hi = std::log (20.0f);
    return std::exp (lo + (hi - lo) * rate);
}

template <typename SampleType>
void KwMod_LfoEngine<SampleType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    capacity = juce::jmax (16, (int) newSpec.maximumBlockSize);

    phaseBuffer.setSize (2, capacity);
    jitterBuffer.setSize (1, capacity);
    jitterPhaseBuffer.setSize (1, capacity);
    phaseBuffer.clear();
    jitterBuffer.clear();
    jitterPhaseBuffer.clear();

    jitterPhasor.prepare (newSpec);
    this->reseedRandom();
    phasor.prepare (newSpec);
    smoother.setSampleRate ((float) phasor.sampleRate);
    refreshLfoRate();
    reset();
}

template <typename SampleType>
void KwMod_LfoEngine<SampleType>::reset()
{
    phasor.phase = 0.0f;
    jitterBuffer.clear();
}

template <typename SampleType>
void KwMod_LfoEngine<SampleType>::syncToHostPpq (float ppq)
{
    if (phasor.synced)
        phasor.phase = ModPhasor<float>::frac (phasor.invSampleRate * phasor.getTargetRate() * phasor.samplesPerBeat * ppq);
}

template <typename SampleType>
void KwMod_LfoEngine<SampleType>::setBpm (float newBpm)
{
    if (! std::isfinite (newBpm)) newBpm = 120.0f;
    this->bpm = juce::jmax (newBpm, 10.0f);
    phasor.setBpm (this->bpm);
}

template <typename SampleType>
void KwMod_LfoEngine<SampleType>::refreshLfoRate() noexcept
{
    phasor.synced = params.sync.load();
    const float rate = limited (params.rate.load(), 0.0f, 1.0f, 0.5f);
    const float hz = phasor.synced ? this->syncedRateToHz (rate, phasor.bpm) * 1.000100016593933f
                                   : freeRateToHz (rate);
    phasor.setRateImmediate (std::abs (hz));
}

template <typename SampleType>
void KwMod_LfoEngine<SampleType>::renderBlock (const Block& channel, float ppq, bool playing,
                                               int, bool, int numSamples)
{
    if (channel.getNumChannels() == 0) return;
    const int n = juce::jmin (numSamples, (int) channel.getNumSamples());
    if (n <= 0) return;

    auto* out = channel.getChannelPointer (0);
    if (capacity <= 0)
    {
        // Not prepared: nothing to render with.
        juce::FloatVectorOperations::clear (out, n);
        return;
    }

    for (int done = 0; done < n; done += capacity)
        renderChunk (out + done, juce::jmin (capacity, n - done), ppq, playing && done == 0);
}

template <typename SampleType>
void KwMod_LfoEngine<SampleType>::renderChunk (float* out, int n, float ppq, bool resync) noexcept
{
    // 1. A synced LFO re-aligns to the host position at the block start.
    if (resync && params.sync.load())
        syncToHostPpq (ppq);

    // 2. Phase offset.
    const float ph = limited (params.phase.load(), 0.0f, 0.9999f, 0.0f);
    if (ph != phasor.phaseOffset)
        phasor.phaseOffset = ph;

    // 3. Phases; 4. the new rate applies from the next block.
    float* phases = phaseBuffer.getWritePointer (0);
    phasor.process (phases, phaseBuffer.getWritePointer (1), n);
    refreshLfoRate();

    // 5. Wave lookup; a stored wave outside 0..7 is limited to the eight tables.
    const int wave = juce::jlimit (0, kNumWaves - 1, params.wave.load());
    const auto& table = tables[(size_t) wave];
    for (int i = 0; i < n; ++i)
        out[i] = readWaveTable (table, phases[i]);

    modsupport::invertSquareSaturate (out, n, params.invert.load(), params.square.load(), params.saturate.load());

    // 9. Jitter: random line segments, one per jitter cycle, accumulated per position.
    const float j = limited (params.jitter.load(), 0.0f, 1.0f, 0.0f);
    if (j > 0.0f)
    {
        const float r = juce::jmax (100.0f * std::pow (j, 2.5f), 0.0001f);
        if (r != jitterPhasor.getTargetRate())
            jitterPhasor.setRateRamped (r);
        jitterDepth = r * 0.006666599772870541f;

        float* jp = jitterPhaseBuffer.getWritePointer (0);
        float* jb = jitterBuffer.getWritePointer (0);
        jitterPhasor.process (jp, nullptr, n);

        if (lastJitterPhase > jitterPhasor.phase)
        {
            jitterFrom = jitterTo;
            jitterTo = (this->random.nextFloat() - 0.5f) * 2.0f;
        }

        for (int i = 0; i < n; ++i)
        {
            float v = jitterFrom + (jitterTo - jitterFrom) * jp[i];
            if (std::isnan (v)) v = 0.0f;
            jb[i] += v;
        }
        for (int i = 0; i < n; ++i)
        {
            jb[i] *= jitterDepth;
            if (! std::isfinite (jb[i])) jb[i] = 0.0f;
        }
        lastJitterPhase = jitterPhasor.phase;
        for (int i = 0; i < n; ++i) out[i] += jb[i];
    }

    // 10. Smoothing, 3 ms .. 600 ms.
    const float s = limited (params.smooth.load(), 0.0f, 1.0f, 0.0f);
    if (s > 0.0f)
    {
        smoother.setTime (s * s * s * 0.597f + 0.003f);
        smoother.process (out, 0, n);
    }

    // 11. Width scales towards 0.5; 12. offset.
    const float w = limited (params.width.load(), 0.0f, 1.0f, 1.0f);
    if (w != 1.0f)
        for (int i = 0; i < n; ++i) out[i] = out[i] * w + (1.0f - w) * 0.5f;

    const float o = limited (params.offset.load(), -1.0f, 1.0f, 0.0f);
    if (o != 0.0f)
        for (int i = 0; i < n; ++i) out[i] += o;

    // 13. The channel contract is 0..1.
    for (int i = 0; i < n; ++i)
    {
        const float v = out[i];
        out[i] = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    }

    // 14. Published for the editor through an atomic; a message-thread timer hands it on.
    params.publishedPhase.store ((double) phasor.phase, std::memory_order_relaxed);
}

template class KwMod_LfoEngine<float>;
