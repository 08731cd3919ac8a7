#pragma once
#include "KwMod2_EngineBase.h"
#include "ModParamBlocks.h"
#include "WaveShapes.h"
#include <array>

// Engine kind 1: an LFO that draws a new wave for every cycle from eight weighted
// shapes, optionally with a random rate and phase offset per cycle; then invert,
// square and saturate. Output 0..1; publishes the block's peak level.
template <typename SampleType>
class KwMod_ProbLfoEngine : public KwMod2_EngineBase<SampleType>
{
public:
    using Block = typename KwMod2_EngineBase<SampleType>::Block;
    static constexpr int kNumWaves = 8;

    KwMod_ProbLfoEngine (ProbLfoParamBlock& params, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec&) override;
    void reset() override;
    void buildWaveTables() override;
    void syncToHostPpq (float ppq) override;
    void setBpm (float bpm) override;
    void renderBlock (const Block& channel, float ppq, bool playing,
                      int loopWrapIndex, bool loopEndNear, int numSamples) override;
    bool advanceBlock (float ppq, bool playing, int loopWrapIndex, bool loopEndNear, int numSamples) override;

    int getCurrentWave() const noexcept { return currentWave; }
    int getIntegerWeight (int wave) const noexcept { return intWeights[(size_t) juce::jlimit (0, kNumWaves - 1, wave)]; }
    float getTargetRate() const noexcept { return phasor.getTargetRate(); }
    float getPhaseOffset() const noexcept { return phasor.phaseOffset; }
    float getPhase() const noexcept { return phasor.phase; }
    // Samples from the block start at which the last rendered cycle change took over (-1: none).
    int getLastCycleStart() const noexcept { return lastCycleStart; }

    // Weighted draw over the integer weights; uniform over the eight when all are 0.
    int chooseProbLfoWave() noexcept;

private:
    // out null: every draw and phase move of rendering, without the samples.
    void renderChunk (float* out, int n, float ppq, bool resync) noexcept;
    void refreshProbLfoRate() noexcept;
    void refreshProbLfoRateRange() noexcept;
    float probLfoPhaseOffset() noexcept;
    void applyPhaseOffset (float offset) noexcept;
    void startProbLfoCycle() noexcept;

    ProbLfoParamBlock& params;
    int unitIndex;
    std::array<juce::dsp::LookupTableTransform<float>, kNumWaves> tables;
    std::array<InRangeWaveTable, kNumWaves> inRangeTables;   // the same waves, for the per-sample passes

    int currentWave = -1;
    float heldValue = 0.0f;
    float lastPhase = 1.0f;
    int lastCycleStart = -1;
    std::array<int, kNumWaves> intWeights;

    ModPhasor<float> phasor;
    juce::AudioBuffer<float> phaseBuffer;
    int capacity = 0;
};

extern template class KwMod_ProbLfoEngine<float>;
