#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <atomic>
#include <vector>
#include "core/KwParamBlockUtils.h"
#include "core/KwParamOwner.h"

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

    std::atomic<int> snapshotIndex;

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
class HexaParamBlock : public KwParamOwner
{
public:
    static constexpr int numSnapshots = kwblock::kNumSnapshots;

    HexaParamBlock();

    // Fills the ID list once, on the message thread, before any change is offered.
    void buildParameterIds();
    const juce::StringArray& getParameterIds() const noexcept override { return parameterIds.list(); }

    // False for an ID that is not ours. Allocates nothing and takes no lock.
    bool handleParameterChange (const juce::String& id, float value, int routedSnapshot) noexcept;
    void storeParameter (int position, float value, int snapshot) noexcept override;

    void resetSnapshots() noexcept;
    // Field-by-field atomic copy; nothing happens for target == source or a bad index.
    void copySnapshotRecord (int target, int source) noexcept;

    // Record of a snapshot, index clamped to 0..11.
    HexaSnapshotRecord& getRecord (int snapshot) noexcept             { return snapshots[(size_t) kwblock::clampSnapshot (snapshot)]; }
    const HexaSnapshotRecord& getRecord (int snapshot) const noexcept { return snapshots[(size_t) kwblock::clampSnapshot (snapshot)]; }

    // Rebuilds snapshotTree ("snap1".."snap12") from the records.
    void writeSnapshotTree();
    // An invalid tree changes nothing; a missing child reads the defaults.
    void readSnapshotTree (const juce::ValueTree& tree);

    void writeSnapshot (const HexaSnapshotRecord& r, juce::ValueTree& t) const { properties.write (r, t); }
    void readSnapshot (HexaSnapshotRecord& r, const juce::ValueTree& t) const { properties.read (r, t); }
    int getNumSnapshotProperties() const noexcept { return properties.size(); }

    std::array<HexaSnapshotRecord, numSnapshots> snapshots;
    // Counts whole-record writes, for the engine's consistent copies.
    kwblock::RecordWriteSequence recordWrites;

    juce::ValueTree snapshotTree { "Hexa_Snapshot" };
    juce::ValueTree defaultTree { "DefaultTree" };

private:
    enum class Group : unsigned char { pitch, stepAct, centre, octave, trig, slur, acc };
    enum class Kind : unsigned char { value, source, depth };
    struct Target { Group group; unsigned char entry; Kind kind; unsigned char slot; };

    void addId (const juce::String& id, Group g, int entry, Kind k, int slot);
    void store (const Target& target, float value, HexaSnapshotRecord& r) noexcept;
    void buildProperties();

    kwblock::ParamIdIndex parameterIds;
    std::vector<Target> targets;
    kwblock::SnapshotPropertyList<HexaSnapshotRecord> properties;
};
