#pragma once
#include "KwProcBase.h"
#include "KwMod2_EngineBase.h"
#include "ModParamBlocks.h"
#include <array>
#include <memory>

template <typename SampleType> class KwMod_LfoEngine;
template <typename SampleType> class KwMod_ProbLfoEngine;
template <typename SampleType> class KwMod_StepLfoEngine;
template <typename SampleType> class KwMod_PlxEngine;
template <typename SampleType> class KwMod_SahEngine;

// One modulation unit: owns one engine of every kind for its whole life; the unit's
// type picks which one renders.
template <typename SampleType>
class KwMarl2_ModUnitEngine : public KwProcBase
{
public:
    using EngineBase = KwMod2_EngineBase<SampleType>;

    KwMarl2_ModUnitEngine (int unitIndex, ModUnitParamBlock& unitParams,
                           LfoParamBlock& lfo, ProbLfoParamBlock& probLfo,
                           StepLfoParamBlock& stepLfo, PlxEnvTableShare& envelope,
                           SahParamBlock& sah);
    ~KwMarl2_ModUnitEngine() override;

    void prepare (const juce::dsp::ProcessSpec&) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override;   // resets the Step LFO engine only

    void setBpm (float bpm);
    void seedRandom (juce::int64 seed) noexcept;

    // Engine of the given kind; the index is clamped to 0..4.
    EngineBase& getEngine (int type) noexcept;

    // A block of the selected engine that nobody reads: its state moves on as if it had
    // been rendered, so once read its output is what it would have been.
    void advanceUnread (int type, float ppq, bool playing, int loopWrapIndex, bool loopEndNear, int numSamples) noexcept;
    KwMod_LfoEngine<SampleType>& getLfoEngine() noexcept;

    int getUnitIndex() const noexcept { return unitIndex; }

private:
    int unitIndex;
    ModUnitParamBlock& unitParams;
    std::array<std::unique_ptr<EngineBase>, kNumModUnitTypes> engines;
    juce::AudioBuffer<SampleType> unreadChannel;   // what an engine that cannot skip renders into
};

extern template class KwMarl2_ModUnitEngine<float>;
