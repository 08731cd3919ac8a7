#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <atomic>
#include <vector>
#include "core/KwModControlProps.h"
#include "core/KwParamBlockUtils.h"
#include "core/KwSnapshotBlock.h"

// One snapshot's Dark row: per step a pitch knob (0..1) with two modulation slots, a
// trigger state and a flow state, and the jump and stop steps derived from the flow row.
struct DarkSnapshotRecord
{
    static constexpr int numSteps = 16;
    enum Trigger { on = 0, off = 1, skip = 2 };
    enum Flow { cont = 0, jump = 1, stop = 2 };

    explicit DarkSnapshotRecord (int index = 0) noexcept : snapshotIndex (index) { resetToDefaults(); }
    DarkSnapshotRecord (const DarkSnapshotRecord&) = delete;
    DarkSnapshotRecord& operator= (const DarkSnapshotRecord&) = delete;

    void resetToDefaults() noexcept;
    // Field-by-field atomic copy; snapshotIndex stays and the derived fields are worked
    // out from the copied flow row, so a copy never pairs a row with another's jumps.
    void copyFrom (const DarkSnapshotRecord& other) noexcept;
    // numbjumps, firstjump, lastjumps and stoppos from the flow row as it is now.
    void updateDerived() noexcept;

    static int clampStep (int s) noexcept { return juce::jlimit (0, numSteps - 1, s); }
    int triggerOf (int s) const noexcept { return buttonA[clampStep (s)].load(); }
    int flowOf (int s) const noexcept { return buttonB[clampStep (s)].load(); }

    std::atomic<int> snapshotIndex {};

    kwblock::ModControl<2> pitch[numSteps];
    std::atomic<int> buttonA[numSteps] {}; // Trigger
    std::atomic<int> buttonB[numSteps] {}; // Flow

    std::atomic<int> numbjumps { 0 };     // steps set to Jump
    std::atomic<int> firstjump { -1 };    // the first Jump step, -1 without one
    std::atomic<int> lastjumps { -1 };    // the last Jump step when there are two or more, else -1
    std::atomic<int> stoppos { -1 };      // the last Stop step, -1 without one
};

// The Dark sequencer's steps, twelve snapshots of them. Its row controls (directions,
// octaves, knob range) belong to the sequencer controls.
class DarkParamBlock : public KwSnapshotRecordBlock<DarkSnapshotRecord>
{
public:
    DarkParamBlock();

    // Fills the 112-ID list once, on the message thread, before any change is offered.
    void buildParameterIds() override;

    // Allocates nothing and takes no lock.
    void storeParameter (int position, float value, int snapshot) noexcept override;

    // The derived fields of a loaded record always come from its flow row, never from
    // the document.
    void recordsRead() noexcept override;

private:
    enum class Row : unsigned char { pitch, trigger, flow };
    struct Target { Row row; unsigned char step; kwblock::ControlPart part; unsigned char slot; };

    void addId (const juce::String& id, Row row, int step, kwblock::ControlPart part, int slot);
    void buildProperties();

    std::vector<Target> targets;
};
