#pragma once
#include <array>
#include "KwMidiFX_SendTimer.h"
#include "KwMidiFxProcBase.h"

class MidiFxCcData;

// Sends up to eight controllers following their knobs and modulation, only values that
// changed, at most once every 11 ms. Leaves the notes alone.
class KwMidiFX_CCEngine : public KwMidiFxProcBase
{
public:
    explicit KwMidiFX_CCEngine (MidiFxCcData& model) : data (model) {}

    void prepare (const juce::dsp::ProcessSpec& s) override { timer.prepare (s.sampleRate); }
    void reset() override;

    void processNotes (juce::MidiBuffer& midiOut, std::vector<SeqNoteEvent>& notes,
                       std::vector<FxNoteEvent>&, std::vector<FxNoteEvent>&,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                       double samplesPerBeat, int channel, int numSamples) override;

private:
    MidiFxCcData& data;
    std::array<float, 8> lastSent {};
    KwMidiFX_SendTimer timer;
};
