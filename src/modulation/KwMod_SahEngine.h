#pragma once
#include "KwMod2_EngineBase.h"
#include "ModParamBlocks.h"
#include <array>

// Engine kind 4: sample-and-hold. A clock samples a source (bell, triangle, ramp up,
// ramp down or random values) and holds each sample until the next tick, optionally
// smoothed. Both rates are free or tempo-synced. Output 0..1; publishes two output
// samples per block for the panel's display.
template <typename SampleType>
class KwMod_SahEngine : public KwMod2_EngineBase<SampleType>
{
public:
    using Block = typename KwMod2_EngineBase<SampleType>::Block;
    static constexpr int kNumTableWaves = 4;
    static constexpr int kRandomWave = 4;
    static constexpr int kDisplaySpacing = 256;

    KwMod_SahEngine (SahParamBlock& params, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec&) override;
    void reset() override;
    void buildWaveTables() override;
    void syncToHostPpq (float ppq) override;
    void setBpm (float bpm) override;
    void renderBlock (const Block& channel, float ppq, bool playing,
                      int loopWrapIndex, bool loopEndNear, int numSamples) override;

    float getSourceRate() const noexcept { return sourcePhasor.getTargetRate(); }
    float getClockRate() const noexcept { return clockPhasor.getTargetRate(); }
    float getHeldValue() const noexcept { return heldValue; }
    float getSmoothingCoefficient() const noexcept { return smoother.upCoeff; }

    float sourceFrequency() const noexcept;
    float clockFrequency() const noexcept;

private:
    void refreshSourceRate() noexcept;
    void refreshSahRates() noexcept;
    void renderChunk (float* out, int n, float ppq, bool playing) noexcept;

    SahParamBlock& params;
    int unitIndex;
    std::array<juce::dsp::LookupTableTransform<float>, kNumTableWaves> tables;

    ModPhasor<float> sourcePhasor, clockPhasor;
    juce::AudioBuffer<float> sourcePhases;
    int capacity = 0;

    float heldValue = 0.0f;
    float lastClockPhase = 1.0f;   // last written clock phase of the previous block
    SlewSmoother smoother;
    int displayIndex = 0;
};

extern template class KwMod_SahEngine<float>;
