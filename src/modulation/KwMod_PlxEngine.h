#pragma once
#include "KwMod2_EngineBase.h"
#include "ModParamBlocks.h"

// Engine kind 3 (multi-point envelope). Not implemented yet: it keeps its record and tempo and
// renders silence (0) into its channel.
template <typename SampleType>
class KwMod_PlxEngine : public KwMod2_EngineBase<SampleType>
{
public:
    using Block = typename KwMod2_EngineBase<SampleType>::Block;

    KwMod_PlxEngine (PlxEnvTableShare& params, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec&) override;
    void setBpm (float bpm) override;
    void renderBlock (const Block& channel, float ppq, bool playing,
                      int loopWrapIndex, bool loopEndNear, int numSamples) override;

private:
    PlxEnvTableShare& params;
    int unitIndex;
};

extern template class KwMod_PlxEngine<float>;
