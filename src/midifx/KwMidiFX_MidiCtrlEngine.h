#pragma once
#include "KwMidiFX_SendTimer.h"
#include "KwMidiFxProcBase.h"

class MidiFxMidiCtrlData;

// Sends the channel's mod wheel (controller 1), aftertouch and pitch bend, in that
// order at one sample, only values that changed, at most once every 11 ms.
class KwMidiFX_MidiCtrlEngine : public KwMidiFxProcBase
{
public:
    explicit KwMidiFX_MidiCtrlEngine (MidiFxMidiCtrlData& model) : data (model) {}

    void prepare (const juce::dsp::ProcessSpec& s) override { timer.prepare (s.sampleRate); }
    // The wheel is sent again after a reset; aftertouch and pitch bend only when they change.
    void reset() override;

    void processNotes (juce::MidiBuffer& midiOut, std::vector<SeqNoteEvent>& notes,
                       std::vector<FxNoteEvent>&, std::vector<FxNoteEvent>&,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                       double samplesPerBeat, int channel, int numSamples) override;

    // 14-bit pitch-bend value of a bend in -1..1.
    static int pitchBendValue (float bend) noexcept;

private:
    MidiFxMidiCtrlData& data;
    float lastWheel = 0.0f, lastAftertouch = 0.0f, lastBend = 0.0f;
    KwMidiFX_SendTimer timer;
};
