#pragma once
#include <juce_dsp/juce_dsp.h>
#include "core/CurveTables.h"
#include "core/KwModOffset.h"

// Base of every audio-thread processor: holds one reference to the shared depth-curve
// table for as long as the object lives, and turns modulation slots into offsets with it.
class KwProcBase : public juce::dsp::ProcessorBase
{
public:
    KwProcBase() = default;
    ~KwProcBase() override = default;

    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    const CurveTableSet& curveTables() const noexcept { return *curves; }

    // Two modulation slots as one offset, clamped to just inside -1..1; sampleIndex -1
    // reads each source's block maximum.
    float modOffset (const juce::dsp::AudioBlock<float>& view, int source1, float depth1,
                     int source2, float depth2, int sampleIndex) const noexcept
    {
        return kwmod::offset (*curves, view, source1, depth1, source2, depth2, sampleIndex);
    }

    template <typename Control>
    float modOffset (const juce::dsp::AudioBlock<float>& view, const Control& control, int sampleIndex) const noexcept
    {
        return kwmod::offset (*curves, view, control, sampleIndex);
    }

protected:
    CurveTableSetRef curves;
};

// 12 channels 0..1: channel c - 1 is modulation source c (1..4 units, 5..12 macros).
using ModulationBuffer = juce::AudioBuffer<float>;
static constexpr int kNumModChannels = 12;
