#pragma once
#include "sequencers/KwSeqEngBase.h"
#include "sequencers/EuclidParamBlock.h"

// Four Euclidean tracks on one shared position: on each step every track that is on and
// has a pulse where the position falls plays its own note, so a step sounds zero to four
// notes at one sample.
class KwMarl2_EuclidEngine : public KwSeqEngBase
{
public:
    static constexpr int numTracks = EuclidParamBlock::numTracks;

    explicit KwMarl2_EuclidEngine (EuclidParamBlock& block);
    ~KwMarl2_EuclidEngine() override = default;

    void prepare (const juce::dsp::ProcessSpec& s) override { spec = s; }
    // Every track starts again from its first (rotated) step; patterns stay.
    void reset() override { position = 0; }

    void generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& stepHeld,
                       int sixteenthIndex, double samplesPerTick, int cycleCount,
                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                       int stepCounter, int resetEvery, int snapshotIndex,
                       const SeqCtrlSnapshotRecord* seqCtrl, int numSamples) override;

    int currentPosition() const noexcept { return position; }
    // Track 0..3's pattern before its rotation.
    const EuclidPattern& trackPattern (int track) const noexcept { return trackPatterns[(size_t) juce::jlimit (0, numTracks - 1, track)]; }

    // The shared position runs over this many steps, a multiple of every length 1..16, so
    // no track notices the wrap.
    static constexpr int kPositionCycle = 720720;

private:
    struct StepControls;
    void updateTrackPattern (int t, const EuclidTrackRecord& track, bool dirty,
                             const juce::dsp::AudioBlock<float>& view, int modT) noexcept;
    void playTrack (int t, const EuclidTrackRecord& track, const StepControls& step,
                    const juce::dsp::AudioBlock<float>& view, int modT, std::vector<SeqNoteEvent>& events) noexcept;

    EuclidParamBlock& params;
    kwblock::LatchedRecord<EuclidSnapshotRecord> latchedRecord;
    EuclidPatternSet trackPatterns;
    std::array<int, numTracks> builtSteps {}, builtPulses {};   // what trackPatterns were built from
    std::array<int, numTracks> appliedRotation {};
    int position = -1;
    bool publishPending = true;
    int referenceNote = 0;
};
