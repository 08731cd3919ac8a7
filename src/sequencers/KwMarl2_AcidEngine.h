#pragma once
#include "sequencers/KwSeqEngBase.h"
#include "sequencers/KwStepWalker.h"
#include "sequencers/AcidParamBlock.h"

// A 16-step bass line: every step has a pitch, an octave, an accent, a slide, an on switch
// and a chance; accented steps are louder by the controls' accent amount, slid ones are
// held into the next note. The steps are walked over the start/size window.
class KwMarl2_AcidEngine : public KwSeqEngBase
{
public:
    explicit KwMarl2_AcidEngine (AcidParamBlock& block) : params (block) {}
    ~KwMarl2_AcidEngine() override = default;

    void prepare (const juce::dsp::ProcessSpec& s) override { spec = s; }
    // The order starts over at the next step; a shuffle keeps its queue.
    void reset() override { walker.restart(); }

    void generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& stepHeld,
                       int sixteenthIndex, double samplesPerTick, int cycleCount,
                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                       int stepCounter, int resetEvery, int snapshotIndex,
                       const SeqCtrlSnapshotRecord* seqCtrl, int numSamples) override;

    static constexpr int kMaxDraws = 256;

private:
    bool stepPlays (const AcidSnapshotRecord& r, int step, const juce::dsp::AudioBlock<float>& view, int t) noexcept;

    AcidParamBlock& params;
    KwStepWalker walker;
    kwblock::LatchedRecord<AcidSnapshotRecord> latchedRecord;
};
