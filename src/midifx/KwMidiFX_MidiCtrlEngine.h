#pragma once
#include "KwMidiFX_TimedSender.h"

class MidiFxMidiCtrlData;

// Sends the channel's mod wheel (controller 1), aftertouch and pitch bend, in that order
// at one sample.
class KwMidiFX_MidiCtrlEngine : public KwMidiFX_TimedSender
{
public:
    explicit KwMidiFX_MidiCtrlEngine (MidiFxMidiCtrlData& model);
    // The wheel is sent again after a reset; aftertouch and pitch bend only when they change.
    void reset() override;

    // 14-bit pitch-bend value of a bend in -1..1.
    static int pitchBendValue (float bend) noexcept;

private:
    void send (juce::MidiBuffer& midiOut, const juce::dsp::AudioBlock<float>& modBlock,
               int modIndex, int nibble, int pos) override;

    MidiFxMidiCtrlData& data;
    float lastWheel = 0.0f, lastAftertouch = 0.0f, lastBend = 0.0f;
};
