#pragma once
#include "sequencers/KwSeqEngBase.h"
#include "sequencers/Step16ParamBlock.h"

// Sixteen steps played 0..15 and over again, as their actions alter the order: a step
// divided into 2..4 notes inside its length or repeated over 2..4 clock steps, muted,
// skipped, a turn back towards step 0, or a return to the start.
class KwMarl2_Step16Engine : public KwSeqEngBase
{
public:
    explicit KwMarl2_Step16Engine (Step16ParamBlock& block);
    ~KwMarl2_Step16Engine() override = default;

    void prepare (const juce::dsp::ProcessSpec& s) override { spec = s; }
    void reset() override;

    void generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& stepHeld,
                       int sixteenthIndex, double samplesPerTick, int cycleCount,
                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                       int stepCounter, int resetEvery, int snapshotIndex,
                       const SeqCtrlSnapshotRecord* seqCtrl, int numSamples) override;

    // A selection gives up after examining this many play-order entries.
    static constexpr int maxSearch = 128;

private:
    using Record = Step16SnapshotRecord;

    int selectNextStep16Step (const Record& r, int offset, double samplesPerTick, double stepLengthTicks,
                              int numSamples) noexcept;
    // The step's note, or the rest; `decided` when a passed draw of a divided step already
    // stands for it. Sets stepTick when a note plays.
    SeqNoteEvent buildStep16Note (const Record& r, int step, double samplesPerTick, double stepLengthTicks,
                                  int offset, bool decided, const juce::dsp::AudioBlock<float>& view,
                                  const SeqCtrlSnapshotRecord* seqCtrl, bool& stepTick) noexcept;
    // A repeated step still running: its step, or -1 for a silent entry (dropped).
    int takeRepeatedStep() noexcept;

    Step16ParamBlock& params;
    kwblock::LatchedRecord<Record> latchedRecord;
    StepQueue<Record::numSteps> playOrder;
    static constexpr int divisionTable[3] { 2, 3, 4 };
    int searchCount = 0;
    bool reverseTaken = false;
    SubStepRun subSteps;
};
