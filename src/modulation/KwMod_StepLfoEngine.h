#pragma once
#include "KwMod2_EngineBase.h"
#include "ModParamBlocks.h"

// Engine kind 2 (Step LFO). Not implemented yet: it keeps its record and tempo and
// renders silence (0) into its channel.
template <typename SampleType>
class KwMod_StepLfoEngine : public KwMod2_EngineBase<SampleType>
{
public:
    using Block = typename KwMod2_EngineBase<SampleType>::Block;

    KwMod_StepLfoEngine (StepLfoParamBlock& params, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec&) override;
    void setBpm (float bpm) override;
    void renderBlock (const Block& channel, float ppq, bool playing,
                      int loopWrapIndex, bool loopEndNear, int numSamples) override;

private:
    StepLfoParamBlock& params;
    int unitIndex;
};

extern template class KwMod_StepLfoEngine<float>;
