#pragma once
#include <juce_dsp/juce_dsp.h>
#include "core/CurveTables.h"

// Base of every audio-thread processor: holds one reference to the shared depth-curve
// table for as long as the object lives.
class KwProcBase : public juce::dsp::ProcessorBase
{
public:
    KwProcBase() = default;
    ~KwProcBase() override = default;

    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    const CurveTableSet& curveTables() const noexcept { return *curves; }

protected:
    CurveTableSetRef curves;
};

// 12 channels 0..1: channel c - 1 is modulation source c (1..4 units, 5..12 macros).
using ModulationBuffer = juce::AudioBuffer<float>;
static constexpr int kNumModChannels = 12;
