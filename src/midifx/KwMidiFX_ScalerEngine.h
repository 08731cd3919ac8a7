#pragma once
#include <array>
#include "KwMidiFxProcBase.h"

class MidiFxScaleData;

// Maps every live note through the scale map around the root, or drops it (note -1).
class KwMidiFX_ScalerEngine : public KwMidiFxProcBase
{
public:
    explicit KwMidiFX_ScalerEngine (MidiFxScaleData& model);

    void processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                       std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                       double samplesPerBeat, int channel, int numSamples) override;

    // Maps one note (-1 = dropped) with a given map, root 0..11 and mode.
    static int mapNote (int note, const std::array<int, 12>& map, int root, bool rootShift) noexcept;

private:
    MidiFxScaleData& data;
    std::array<int, 12> workingMap;
};
