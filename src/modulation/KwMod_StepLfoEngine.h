#pragma once
#include "KwMod2_EngineBase.h"
#include "ModParamBlocks.h"
#include "SwingWarpTable.h"
#include <array>
#include <vector>

// Engine kind 2: a 16-step pattern locked to the host position. Each step has a wave,
// level, on switch and rate; speed sets the step length, start and size the loop, swing
// the timing of every step pair. Output 0..1; publishes the current step.
template <typename SampleType>
class KwMod_StepLfoEngine : public KwMod2_EngineBase<SampleType>
{
public:
    using Block = typename KwMod2_EngineBase<SampleType>::Block;
    static constexpr int kNumSteps = 16;
    static constexpr int kNumWaves = 13;
    static constexpr int kLevelWave = 12;     // constant: the step outputs its level
    static constexpr int kNumSpeeds = 25;
    static constexpr int kNumStepRates = 25;
    static constexpr int kLeadSamples = 30;   // a new step starts this far ahead of its boundary

    struct NoteRate { double stepsPerBar; double factor; };

    KwMod_StepLfoEngine (StepLfoParamBlock& params, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec&) override;
    void reset() override;
    void buildWaveTables() override;
    void syncToHostPpq (float ppq) override;
    void setBpm (float bpm) override;
    void renderBlock (const Block& channel, float ppq, bool playing,
                      int loopWrapIndex, bool loopEndNear, int numSamples) override;

    int getCurrentStep() const noexcept { return currentStep; }
    float getBaseRate() const noexcept { return baseRate; }
    double getStepRate() const noexcept { return stepPhasor.getTargetRate(); }
    double getPositionRate() const noexcept { return positionPhasor.getTargetRate(); }
    double getSwingBreakpoint() const noexcept { return swingTable.breakpoint; }
    // Sample of the last rendered block at which a new step took over (-1: none).
    int getLastChangeSample() const noexcept { return lastChangeSample; }

    static NoteRate speedEntry (int index) noexcept;
    static NoteRate stepRateEntry (int index) noexcept;

private:
    static NoteRate tripletGroupEntry (int index, double stepsPerBar) noexcept;
    void renderChunk (float* out, int n, float ppq, int loopWrapIndex, bool loopEndNear) noexcept;
    void refreshStepLfoRates (bool ramped) noexcept;
    void refreshMode1Rates() noexcept;
    double stepRateHz (int step) const noexcept;
    float stepOutput (int wave, bool on, float level, double phase) const noexcept;
    void loopResync (double endPhase, int loopWrapIndex, int n, int start, int size, int& changeSample) noexcept;

    StepLfoParamBlock& params;
    int unitIndex;
    std::array<juce::dsp::LookupTableTransform<float>, kNumWaves> tables;
    std::array<int, 64> stepOrder {};

    ModPhasor<double> positionPhasor;   // one cycle per 16 steps, follows the host
    ModPhasor<double> stepPhasor;       // the current step's rate, restarts at each step
    std::vector<double> positions, stepPhases;
    SwingWarpTable swingTable;
    int capacity = 0;

    float baseRate = 0.0f;
    int currentStep = 0;
    int lastSlot = -1;
    int wrapCounter = 0;
    double prevEndPhase = -1.0;
    int lastChangeSample = -1;
};

extern template class KwMod_StepLfoEngine<float>;
