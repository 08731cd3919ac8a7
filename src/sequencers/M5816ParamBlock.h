#pragma once
#include <atomic>
#include "core/KwParamBlockUtils.h"
#include "core/KwSnapshotBlock.h"
#include "sequencers/KwSeqBlockParts.h"

// One snapshot's M5816 steps. Every field is an atomic: the dispatcher stores from whichever
// thread delivers the change while the engine reads on the audio thread.
struct M5816SnapshotRecord
{
    static constexpr int numSteps = kwseqblock::kNumSteps;
    static constexpr int numSubSteps = 4;
    static constexpr int numLinks = numSubSteps - 1;
    // "/4" "/3" "/2" "x1" "x2" "x3" "x4"
    static constexpr int maxStepCount = 6, plainStepCount = 3;

    explicit M5816SnapshotRecord (int index = 0) noexcept : snapshotIndex (index) { resetToDefaults(); }
    M5816SnapshotRecord (const M5816SnapshotRecord&) = delete;
    M5816SnapshotRecord& operator= (const M5816SnapshotRecord&) = delete;

    void resetToDefaults() noexcept;
    // Field-by-field atomic copy; snapshotIndex stays.
    void copyFrom (const M5816SnapshotRecord& other) noexcept;

    // A stored or saved step count is always one of the seven choices.
    static int toStepCount (double v) noexcept { return kwblock::truncClamped ((float) v, 0, maxStepCount); }

    std::atomic<int> snapshotIndex {};

    kwblock::ModControl<2> pitch[numSteps];     // semitones 0..12
    kwblock::ModControl<1> octave[numSteps];    // -2..2
    kwblock::ModControl<1> velocity[numSteps];  // 0..1
    kwblock::ModControl<1> gate[numSteps];      // fraction of the step
    std::atomic<int> stepCount[numSteps] {};
    std::atomic<bool> subStepOn[numSteps][numSubSteps] {};
    std::atomic<bool> subStepLink[numSteps][numLinks] {}; // link j joins sub-step j to j + 1
    std::atomic<float> slide[numSteps] {};      // switches: on above one half
    std::atomic<float> skip[numSteps] {};
    std::atomic<float> on[numSteps] {};
    std::atomic<float> probability[numSteps] {};
};

// The M5816 sequencer's steps, twelve snapshots of them.
class M5816ParamBlock : public KwSnapshotRecordBlock<M5816SnapshotRecord>
{
public:
    enum Row { pitchRow, octaveRow, velocityRow, gateRow, stepCountRow, subStepOnRow, subStepLinkRow,
               slideRow, skipRow, onRow, probabilityRow };

    M5816ParamBlock();

    void buildParameterIds() override;
    // Allocates nothing and takes no lock.
    void storeParameter (int position, float value, int snapshot) noexcept override;

private:
    void buildProperties();

    kwseqblock::TargetList targets { ids };
};
