#pragma once
#include <atomic>
#include "core/KwParamBlockUtils.h"
#include "core/KwSnapshotBlock.h"
#include "sequencers/KwSeqBlockParts.h"

// One snapshot's Acid steps. Every field is an atomic: the dispatcher stores from whichever
// thread delivers the change while the engine reads on the audio thread.
struct AcidSnapshotRecord
{
    static constexpr int numSteps = kwseqblock::kNumSteps;
    using Row = kwblock::ModControl<2>;

    explicit AcidSnapshotRecord (int index = 0) noexcept : snapshotIndex (index) { resetToDefaults(); }
    AcidSnapshotRecord (const AcidSnapshotRecord&) = delete;
    AcidSnapshotRecord& operator= (const AcidSnapshotRecord&) = delete;

    void resetToDefaults() noexcept;
    // Field-by-field atomic copy; snapshotIndex stays.
    void copyFrom (const AcidSnapshotRecord& other) noexcept;

    std::atomic<int> snapshotIndex {};

    Row pitch[numSteps];    // semitones 0..12
    Row octave[numSteps];   // -2..2
    Row accent[numSteps];   // switches: on above one half
    Row slide[numSteps];
    Row on[numSteps];       // 1 or 0; its slots move the step's chance
    std::atomic<float> probability[numSteps] {};
};

// The Acid sequencer's steps, twelve snapshots of them.
class AcidParamBlock : public KwSnapshotRecordBlock<AcidSnapshotRecord>
{
public:
    enum Row { pitchRow, octaveRow, accentRow, slideRow, onRow, probabilityRow };

    AcidParamBlock();

    void buildParameterIds() override;
    // Allocates nothing and takes no lock.
    void storeParameter (int position, float value, int snapshot) noexcept override;

private:
    void buildProperties();

    kwseqblock::TargetList targets { ids };
};
