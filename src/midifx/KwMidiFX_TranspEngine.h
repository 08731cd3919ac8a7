/*
 * Declares a rack unit that transposes a block's notes by semitones. It holds just a reference to
 * its model, which must outlive it, and a transpose key found in the block can override the
 * model's amount.
 */
#pragma once
#include "KwMidiFxProcBase.h"

class MidiFxTranspData;

// Shifts every live note by -12..12 semitones (knob, modulation or transpose key zone).
class KwMidiFX_TranspEngine : public KwMidiFxProcBase
{
public:
    explicit KwMidiFX_TranspEngine (MidiFxTranspData& model) : data (model) {}

    void processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                       std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>& keyZoneEvents,
                       double samplesPerBeat, int channel, int numSamples) override;

private:
    MidiFxTranspData& data;
};
