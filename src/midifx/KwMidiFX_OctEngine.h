/*
 * Declares a rack unit that moves a block's notes by octaves. It keeps no state between blocks:
 * processNotes reads the shift from the model each time, so the model must outlive the unit.
 */
#pragma once
#include "KwMidiFxProcBase.h"

class MidiFxOctData;

// Shifts every live note by -2..2 octaves.
class KwMidiFX_OctEngine : public KwMidiFxProcBase
{
public:
    explicit KwMidiFX_OctEngine (MidiFxOctData& model) : data (model) {}

    void processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                       std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                       double samplesPerBeat, int channel, int numSamples) override;

private:
    MidiFxOctData& data;
};
