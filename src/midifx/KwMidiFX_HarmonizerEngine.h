#pragma once
#include <vector>
#include "KwMidiFxProcBase.h"

class MidiFxHarmonizerData;

// Adds up to six voices to every note, each shifted by its interval with the velocity
// scaled by its factor. Voices keep their source's id and so end with it.
class KwMidiFX_HarmonizerEngine : public KwMidiFxProcBase
{
public:
    explicit KwMidiFX_HarmonizerEngine (MidiFxHarmonizerData& model);

    void processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                       std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                       double samplesPerBeat, int channel, int numSamples) override;

private:
    struct Voice
    {
        float factor = 1.0f;
        int interval = 0;
    };

    MidiFxHarmonizerData& data;
    std::vector<Voice> voices;
};
