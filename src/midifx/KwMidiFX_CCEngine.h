#pragma once
#include <array>
#include "KwMidiFX_TimedSender.h"

class MidiFxCcData;

// Sends up to eight controllers following their knobs and modulation.
class KwMidiFX_CCEngine : public KwMidiFX_TimedSender
{
public:
    explicit KwMidiFX_CCEngine (MidiFxCcData& model);
    void reset() override;

private:
    void send (juce::MidiBuffer& midiOut, const juce::dsp::AudioBlock<float>& modBlock,
               int modIndex, int nibble, int pos) override;

    MidiFxCcData& data;
    std::array<float, 8> lastSent {};
};
