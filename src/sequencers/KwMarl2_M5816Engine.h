#pragma once
#include "sequencers/KwSeqEngBase.h"
#include "sequencers/KwStepWalker.h"
#include "sequencers/M5816ParamBlock.h"

// A 16-step pattern whose steps can be cut into two to four sub-steps inside their own
// length ("/2".."/4") or stretched over two to four clock steps ("x2".."x4"). Each sub-step
// has its own on switch, and a link carries one note over the next sub-step. The steps are
// walked over the start/size window; skipped steps are passed over.
class KwMarl2_M5816Engine : public KwSeqEngBase
{
public:
    explicit KwMarl2_M5816Engine (M5816ParamBlock& block) : params (block) {}
    ~KwMarl2_M5816Engine() override = default;

    void prepare (const juce::dsp::ProcessSpec& s) override { spec = s; }
    // Drops the sub-steps still to play and starts the order over; a shuffle keeps its queue.
    void reset() override;

    void generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& stepHeld,
                       int sixteenthIndex, double samplesPerTick, int cycleCount,
                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                       int stepCounter, int resetEvery, int snapshotIndex,
                       const SeqCtrlSnapshotRecord* seqCtrl, int numSamples) override;

    static constexpr int kMaxDraws = 128;
    // Sub-steps of each step count 0..6.
    static constexpr int kStepCountTable[M5816SnapshotRecord::maxStepCount + 1] { 4, 3, 2, 1, 2, 3, 4 };

    // For tests: sub-steps of the current step still to play.
    int subStepsLeft() const noexcept { return sub.size(); }

private:
    using Record = M5816SnapshotRecord;
    using View = juce::dsp::AudioBlock<float>;

    void continueDividedStep (std::vector<SeqNoteEvent>& events, bool& stepTick, bool& stepHeld,
                              double samplesPerTick, double stepLengthTicks, int& sampleOffset,
                              int snapshotIndex, const SeqCtrlSnapshotRecord* seqCtrl, int numSamples);
    int selectNextStep (const Record& r, const StepWindow& w, int offset, double samplesPerTick,
                        double stepLengthTicks, int numSamples);
    void buildSubSteps (const Record& r, int mode, int n, int step, int offset, double samplesPerTick,
                        double stepLengthTicks, int numSamples) noexcept;
    int takeMultipliedSubStep() noexcept;
    int takeSubStepLength (double samplesPerTick, double stepLengthTicks, float gate, bool& slide) noexcept;
    void appendNote (std::vector<SeqNoteEvent>& events, bool& stepTick, const Record& r, const View& view,
                     const SeqCtrlSnapshotRecord* seqCtrl, int step, double samplesPerTick, double stepLengthTicks,
                     int offset, bool chanceDrawn);

    M5816ParamBlock& params;
    KwStepWalker walker;
    kwblock::LatchedRecord<Record> latchedRecord;
    SubStepRun sub;   // the sub-steps of the step that is playing
};
