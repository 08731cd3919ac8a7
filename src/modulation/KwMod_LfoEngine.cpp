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
    {
        buildWaveTable (tables[(size_t) w], kLfoShapes[w]);
        inRangeTables[(size_t) w].build (kLfoShapes[w]);
    }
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

    jitterBuffer.setSize (1, capacity);
    jitterPhaseBuffer.setSize (1, capacity);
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
bool KwMod_LfoEngine<SampleType>::advanceBlock (float ppq, bool playing, int, bool, int numSamples)
{
    // Jitter and smoothing carry state from every sample they shape: such blocks render.
    if (limited (params.jitter.load(), 0.0f, 1.0f, 0.0f) > 0.0f || limited (params.smooth.load(), 0.0f, 1.0f, 0.0f) > 0.0f)
        return false;

    if (capacity > 0)
        for (int done = 0; done < numSamples; done += capacity)
            renderChunk (nullptr, juce::jmin (capacity, numSamples - done), ppq, playing && done == 0);
    return true;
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

    if (out == nullptr)
    {
        // Nobody reads the output: only where the phase ends up matters.
        phasor.advance (n);
        refreshLfoRate();
        params.publishedPhase.store ((double) phasor.phase, std::memory_order_relaxed);
        return;
    }

    // 9. (prepared) Jitter: random line segments, one per jitter cycle, accumulated per
    // position. Its phasor runs on its own, so it goes first and the stages below make
    // one pass.
    const float j = limited (params.jitter.load(), 0.0f, 1.0f, 0.0f);
    const float* jp = nullptr;
    float* jb = jitterBuffer.getWritePointer (0);
    if (j > 0.0f)
    {
        const float r = juce::jmax (100.0f * std::pow (j, 2.5f), 0.0001f);
        if (r != jitterPhasor.getTargetRate())
            jitterPhasor.setRateRamped (r);
        jitterDepth = r * 0.006666599772870541f;

        float* phases = jitterPhaseBuffer.getWritePointer (0);
        jitterPhasor.process (phases, nullptr, n);
        jp = phases;

        if (lastJitterPhase > jitterPhasor.phase)
        {
            jitterFrom = jitterTo;
            jitterTo = (this->random.nextFloat() - 0.5f) * 2.0f;
        }
        lastJitterPhase = jitterPhasor.phase;
    }

    // 5. The wave (a stored wave outside 0..7 is limited to the eight tables), 6.-8. invert,
    // square, saturate, 9. jitter, 10. smoothing (3 ms .. 600 ms), 11. width towards 0.5,
    // 12. offset, 13. the channel's 0..1: per sample, in that order.
    const auto waveIndex = (size_t) juce::jlimit (0, kNumWaves - 1, params.wave.load());
    const auto& table = tables[waveIndex];
    const bool invert = params.invert.load(), square = params.square.load(), saturate = params.saturate.load();
    const float s = limited (params.smooth.load(), 0.0f, 1.0f, 0.0f);
    if (s > 0.0f)
        smoother.setTime (s * s * s * 0.597f + 0.003f);
    float smoothed = smoother.state[0];
    const float up = smoother.upCoeff, down = smoother.downCoeff;
    const float w = limited (params.width.load(), 0.0f, 1.0f, 1.0f);
    const float o = limited (params.offset.load(), -1.0f, 1.0f, 0.0f);
    const float from = jitterFrom, span = jitterTo - jitterFrom, depth = jitterDepth;

    // 3. Phases; 4. the new rate applies from the next block. Without jitter, smoothing
    // and shaping (the usual set-up) the per-sample work is the table read alone, in one
    // tight loop per case of width and offset.
    if (jp == nullptr && ! (s > 0.0f) && ! invert && ! square && ! saturate)
    {
        const auto& wave = inRangeTables[waveIndex];
        if (w == 1.0f && o == 0.0f)
            phasor.fillPhases (out, n, [&wave] (float phase) { return modsupport::clip01 (wave.read (phase)); });
        else
            phasor.fillPhases (out, n, [&wave, w, o] (float phase)
            {
                float v = wave.read (phase);
                if (w != 1.0f) v = v * w + (1.0f - w) * 0.5f;
                if (o != 0.0f) v += o;
                return modsupport::clip01 (v);
            });
    }
    else
        phasor.forEachPhase (n, [&] (int i, float phase)
        {
            float v = modsupport::shapeSample (readWaveTable (table, phase), invert, square, saturate);
            if (jp != nullptr)
            {
                float seg = from + span * jp[i];
                if (std::isnan (seg)) seg = 0.0f;
                float acc = (jb[i] + seg) * depth;
                if (! std::isfinite (acc)) acc = 0.0f;
                jb[i] = acc;
                v += acc;
            }
            if (s > 0.0f)
            {
                smoothed = smoothed + (v - smoothed) * (smoothed < v ? up : down);
                v = smoothed;
            }
            if (w != 1.0f) v = v * w + (1.0f - w) * 0.5f;
            if (o != 0.0f) v += o;
            out[i] = modsupport::clip01 (v);
        });
    refreshLfoRate();
    if (s > 0.0f)
        smoother.state[0] = std::isfinite (smoothed) ? smoothed : 0.0f;

    // 14. Published for the editor through an atomic; a message-thread timer hands it on.
    params.publishedPhase.store ((double) phasor.phase, std::memory_order_relaxed);
}

template class KwMod_LfoEngine<float>;
