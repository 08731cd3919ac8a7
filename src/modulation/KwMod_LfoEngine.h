#pragma once
#include "KwMod2_EngineBase.h"
#include "ModParamBlocks.h"
#include "WaveShapes.h"
#include <array>

// Engine kind 0: eight table waves at a free or tempo-synced rate, shaped by phase,
// invert, square, saturate, jitter, smoothing, width and offset; output 0..1.
template <typename SampleType>
class KwMod_LfoEngine : public KwMod2_EngineBase<SampleType>
{
public:
    using Block = typename KwMod2_EngineBase<SampleType>::Block;
    static constexpr int kNumWaves = 8;

    KwMod_LfoEngine (LfoParamBlock& params, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec&) override;
    void reset() override;
    void buildWaveTables() override;
    void setParameterById (const juce::String& id, float value) override;
    void syncToHostPpq (float ppq) override;
    void setBpm (float bpm) override;
    void renderBlock (const Block& channel, float ppq, bool playing,
                      int loopWrapIndex, bool loopEndNear, int numSamples) override;
    bool advanceBlock (float ppq, bool playing, int loopWrapIndex, bool loopEndNear, int numSamples) override;

    // Free rate 0..1 to Hz (0.01..20, exponential).
    static float freeRateToHz (float rate) noexcept;

    double getPhase() const noexcept { return (double) phasor.phase; }
    float getTargetRate() const noexcept { return phasor.getTargetRate(); }
    int getCapacity() const noexcept { return capacity; }

private:
    void refreshLfoRate() noexcept;
    // out null: the phase and rate move on as rendering would move them (no jitter, no smoothing).
    void renderChunk (float* out, int n, float ppq, bool resync) noexcept;

    LfoParamBlock& params;
    int unitIndex;
    std::array<juce::dsp::LookupTableTransform<float>, kNumWaves> tables;
    std::array<InRangeWaveTable, kNumWaves> inRangeTables;   // the same waves, for the per-sample passes

    ModPhasor<float> phasor;   // its phases go straight into the one shaping pass

    ModPhasor<float> jitterPhasor;
    juce::AudioBuffer<float> jitterPhaseBuffer;
    juce::AudioBuffer<float> jitterBuffer;     // persists between blocks
    float lastJitterPhase = 0.0f;
    float jitterFrom = 0.0f, jitterTo = 0.0f;
    float jitterDepth = 0.0f;   // segments are drawn from the base's generator, so the seeding seam reaches them

    SlewSmoother smoother;
    int capacity = 0;

    // Engine-local copies set through setParameterById (nothing in the plug-in calls it).
    std::array<float, 11> localValues {};
};

extern template class KwMod_LfoEngine<float>;
