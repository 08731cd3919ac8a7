#pragma once
#include <array>
#include "KwMidiFxProcBase.h"
#include "MidiFxVeloData.h"

// Velocities inside the range get a random spread and go through the curve.
class KwMidiFX_VeloEngine : public KwMidiFxProcBase
{
public:
    explicit KwMidiFX_VeloEngine (MidiFxVeloData& model);

    void processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                       std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                       double samplesPerBeat, int channel, int numSamples) override;

    void seedRandom (juce::int64 seed) noexcept override { random.setSeed (seed); }

    // The curve in force, read with linear interpolation over 0..1.
    float curveAt (float v) const noexcept;

private:
    void takeCurve() noexcept;

    MidiFxVeloData& data;
    std::array<float, MidiFxVeloData::curveSize + 1> curve {};
    MidiFxVeloData::CurveTable staging {};
    juce::Random random;
};
