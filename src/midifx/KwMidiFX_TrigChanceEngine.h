#pragma once
#include <array>
#include "KwMidiFxProcBase.h"

class MidiFxNoteChanceData;

// Target notes (inside the bounds, on a chosen pitch class) pass with a probability;
// a note that loses the draw keeps its place with velocity 0.
class KwMidiFX_TrigChanceEngine : public KwMidiFxProcBase
{
public:
    explicit KwMidiFX_TrigChanceEngine (MidiFxNoteChanceData& model);

    void processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                       std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                       double samplesPerBeat, int channel, int numSamples) override;

    // Fixes the draws for tests; otherwise seeded randomly at construction.
    void seedRandom (juce::int64 seed) noexcept override { random.setSeed (seed); }

private:
    MidiFxNoteChanceData& data;
    std::array<bool, 12> keys;
    juce::Random random;
};
