#pragma once
#include "KwMod2_EngineBase.h"
#include "ModParamBlocks.h"
#include <array>

// Renders the eight macros into eight channels: knobs 1..4 glide linearly over 10 ms,
// buttons 5..8 switch at the block start. Values are limited to 0..1.
template <typename SampleType>
class KwMod_MacroEngine : public KwMod2_EngineBase<SampleType>
{
public:
    using Block = typename KwMod2_EngineBase<SampleType>::Block;

    explicit KwMod_MacroEngine (MacroParamBlock& params);

    void prepare (const juce::dsp::ProcessSpec&) override;
    // channel = view of the eight macro channels.
    void renderBlock (const Block& channels, float ppq, bool playing,
                      int loopWrapIndex, bool loopEndNear, int numSamples) override;
    // Only the macros in `readers` (bit m for macro m + 1) are written; a knob nobody reads
    // still glides, so it reads right once it is read.
    void renderMacros (const Block& channels, int numSamples, juce::uint32 readers) noexcept;

    int getRampLength() const noexcept { return rampLength; }

private:
    MacroParamBlock& params;
    std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>, 4> knobs;
    int rampLength = 0;
};

extern template class KwMod_MacroEngine<float>;
