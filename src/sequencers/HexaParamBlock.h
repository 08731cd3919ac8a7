#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <atomic>
#include <vector>
#include "core/KwModControlProps.h"
#include "core/KwParamBlockUtils.h"
#include "core/KwSnapshotBlock.h"

// One snapshot's Hexa values. Every field is an atomic: the dispatcher stores from
// whichever thread delivers the change while the engine reads on the audio thread.
struct HexaSnapshotRecord
{
    static constexpr int numPitches = 7;   // centre first, then ring positions 1..6
    static constexpr int numMoves = 5;     // next, previous, stay, jump, centre
    static constexpr int numCentre = 7;    // stay at the centre, ring 1..6
    static constexpr int numOctaves = 5;   // octave shift -2..+2

    explicit HexaSnapshotRecord (int index = 0) noexcept : snapshotIndex (index) { resetToDefaults(); }
    HexaSnapshotRecord (const HexaSnapshotRecord&) = delete;
    HexaSnapshotRecord& operator= (const HexaSnapshotRecord&) = delete;

    void resetToDefaults() noexcept;
    // Field-by-field atomic copy; snapshotIndex stays.
    void copyFrom (const HexaSnapshotRecord& other) noexcept;

    void updateGroupFlags() noexcept;

    std::atomic<int> snapshotIndex {};

    kwblock::ModControl<2> pitch[numPitches];
    kwblock::ModControl<1> stepAct[numMoves];
    kwblock::ModControl<1> centerStepAct[numCentre];
    kwblock::ModControl<1> stepOct[numOctaves];
    kwblock::ModControl<2, double> trigProb;
    kwblock::ModControl<2> slurProb;
    kwblock::ModControl<2> accProb;

    // True while any weight of the group has a live modulation slot.
    std::atomic<bool> stepActGroupActive { false };
    std::atomic<bool> centerStepActGroupActive { false };
    std::atomic<bool> stepOctGroupActive { false };
};

// The Hexa sequencer's values, twelve snapshots of them.
class HexaParamBlock : public KwSnapshotRecordBlock<HexaSnapshotRecord>
{
public:
    static constexpr int numSnapshots = kNumSnapshots;

    HexaParamBlock();

    // Fills the ID list once, on the message thread, before any change is offered.
    void buildParameterIds() override;

    // Allocates nothing and takes no lock.
    void storeParameter (int position, float value, int snapshot) noexcept override;

private:
    enum class Group : unsigned char { pitch, stepAct, centre, octave, trig, slur, acc };
    using Kind = kwblock::ControlPart;
    struct Target { Group group; unsigned char entry; Kind kind; unsigned char slot; };

    void addId (const juce::String& id, Group g, int entry, Kind k, int slot);
    void store (const Target& target, float value, HexaSnapshotRecord& r) noexcept;
    void buildProperties();

    std::vector<Target> targets;
};
