#pragma once
#include <random>
#include "sequencers/DarkParamBlock.h"
#include "sequencers/KwSeqEngBase.h"

// Two rows of eight steps, the first half then the second, each forward, reverse or in a
// random order that changes every pass. Jump steps bend the order back or bound a loop,
// the Stop step halts it; a step's pitch knob spans one to five octaves.
class KwMarl2_DarkEngine : public KwSeqEngBase
{
public:
    explicit KwMarl2_DarkEngine (DarkParamBlock& block);
    ~KwMarl2_DarkEngine() override = default;

    void prepare (const juce::dsp::ProcessSpec& s) override { spec = s; }
    void reset() override;

    void generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& stepHeld,
                       int sixteenthIndex, double samplesPerTick, int cycleCount,
                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                       int stepCounter, int resetEvery, int snapshotIndex,
                       const SeqCtrlSnapshotRecord* seqCtrl, int numSamples) override;

    // Fixes the shuffles for tests; later resets start the same sequence again.
    void seedRandom (juce::int64 seed) noexcept override;

    // A selection that finds no step to play in this many passes rests.
    static constexpr int maxPasses = 64;
    // How far a random pick looks for a step inside the jump loop.
    static constexpr int maxRandomMoves = 32;

private:
    using Record = DarkSnapshotRecord;
    static constexpr int halfSize = 8;

    int selectNextDarkStep (const Record& r, int dirA, int dirB) noexcept;
    int pickRandomCandidate (const Record& r, int f, bool firstHalf) const noexcept;
    void reshuffleDarkOrder() noexcept;
    static bool isDarkRangeSkipped (const Record& r, int first, int count) noexcept;

    DarkParamBlock& params;
    kwblock::LatchedRecord<Record> latchedRecord;
    bool reshuffleRequested = false;
    StepQueue<halfSize> firstHalfQueue, secondHalfQueue;   // entries 0..7 and 8..15 still to visit
    int firstHalfShuffle[halfSize] { 0, 1, 2, 3, 4, 5, 6, 7 };
    int secondHalfShuffle[halfSize] { 8, 9, 10, 11, 12, 13, 14, 15 };
    int currentStep = -1;
    RestartingRandom orderRandom;
    std::mt19937 shuffler;
};
