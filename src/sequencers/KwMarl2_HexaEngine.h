#pragma once
#include "sequencers/KwSeqEngBase.h"
#include "sequencers/HexaParamBlock.h"

// Random walk over seven positions: the centre (0) and a ring of six (1..6). Each step
// moves by weighted chance and plays the pitch of the position it lands on.
class KwMarl2_HexaEngine : public KwSeqEngBase
{
public:
    explicit KwMarl2_HexaEngine (HexaParamBlock& block);
    ~KwMarl2_HexaEngine() override = default;

    void prepare (const juce::dsp::ProcessSpec& s) override { spec = s; }
    void reset() override;

    void generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& stepHeld,
                       int sixteenthIndex, double samplesPerTick, int cycleCount,
                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                       int stepCounter, int resetEvery, int snapshotIndex,
                       const SeqCtrlSnapshotRecord* seqCtrl, int numSamples) override;

    // Fixes the walk for tests; later resets start the same sequence again.
    void seedRandom (juce::int64 seed) noexcept override;

    int currentPosition() const noexcept { return position; }

private:
    kwblock::LatchedRecord<HexaSnapshotRecord> latchedRecord;
    struct Weights
    {
        int w[7] {};
        int count = 0;
    };

    int selectNextHexaPosition (const HexaSnapshotRecord& r, const juce::dsp::AudioBlock<float>& view, int t);
    Weights modulateHexaWeights (int group, const HexaSnapshotRecord& r,
                                 const juce::dsp::AudioBlock<float>& view, int t) const noexcept;
    int pickWeighted (const Weights& w, int fallbackRange) noexcept;
    float drawChance (float q) noexcept;
    void refreshWeights (const HexaSnapshotRecord& r) noexcept;

    HexaParamBlock& paramBlock;
    RestartingRandom hexaRandom;
    int position = -1;
    int stepActWeights[HexaSnapshotRecord::numMoves] {};
    int centerWeights[HexaSnapshotRecord::numCentre] {};
    int octaveWeights[HexaSnapshotRecord::numOctaves] {};
};
