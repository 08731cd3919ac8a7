#pragma once
#include "KwMod2_EngineBase.h"
#include "ModParamBlocks.h"
#include <array>

// Engine kind 3: loops the unit's drawn 1024-point envelope table at a free rate
// (0.01..10 Hz) or a tempo-synced note length. Output 0..1 (0 until a table arrives);
// publishes the loop position.
template <typename SampleType>
class KwMod_PlxEngine : public KwMod2_EngineBase<SampleType>
{
public:
    using Block = typename KwMod2_EngineBase<SampleType>::Block;
    static constexpr int kTableSize = PlxEnvTableShare::kTableSize;
    static constexpr int kPublishInterval = 1000;   // samples between position publications

    KwMod_PlxEngine (PlxEnvTableShare& params, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec&) override;
    void buildWaveTables() override;
    void syncToHostPpq (float ppq) override;
    void setBpm (float bpm) override;
    void renderBlock (const Block& channel, float ppq, bool playing,
                      int loopWrapIndex, bool loopEndNear, int numSamples) override;
    bool advanceBlock (float ppq, bool playing, int loopWrapIndex, bool loopEndNear, int numSamples) override;

    float getRate() const noexcept { return phasor.getTargetRate(); }
    float getPhase() const noexcept { return phasor.phase; }
    // Loop table entry (0..1024; the last repeats the first).
    float getLoopTableEntry (int i) const noexcept { return loopTable[(size_t) juce::jlimit (0, kTableSize, i)]; }

    // Division number 0..27 (0 = 1/64 .. 26 and 27 = 16 bars) to Hz.
    float syncedDivisionToHz (float division) const noexcept;

private:
    // out null: table, rate, phase and publication move on without the samples.
    void renderInto (float* out, int n, float ppq, bool playing) noexcept;
    void takeNewTable() noexcept;
    void refreshPlexenRate() noexcept;

    PlxEnvTableShare& params;
    int unitIndex;
    ModPhasor<float> phasor;

    float freeRate = 0.5f;
    float syncedDivision = 12.0f;
    bool sync = false;

    std::array<float, kTableSize + 1> loopTable {};
    std::array<float, kTableSize> staging {};
    juce::AudioBuffer<float> phaseBlock;
    int capacity = 0;
    int publishCountdown = 0;
};

extern template class KwMod_PlxEngine<float>;
