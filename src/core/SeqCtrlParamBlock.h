#pragma once
#include "core/KwParamBlockUtils.h"
#include "core/KwParamOwner.h"
#include <array>

// The controls all sequencer types share, once per snapshot. Engines read the fields
// of the current record on the audio thread; the dispatcher stores from any thread.
struct SeqCtrlSnapshotRecord
{
    enum Control
    {
        seqDir, seqClkMul, seqShuffle, seqStrt, seqSize, seqVelo, seqGate, seqAcc, seqReset,
        darkDir1, darkDir2, darkOct1, darkOct2, darkKnobRng, seqPShift,
        numControls
    };

    // value, depth[0..1], source[0..1], modActive; depths are kept exactly as set, the
    // engines apply the depth curve where they use them.
    using Entry = kwblock::ModControl<2, float>;

    explicit SeqCtrlSnapshotRecord (int index = 0) noexcept;
    SeqCtrlSnapshotRecord (const SeqCtrlSnapshotRecord&) = delete;
    SeqCtrlSnapshotRecord& operator= (const SeqCtrlSnapshotRecord&) = delete;

    void resetToDefaults() noexcept;
    // Field-by-field atomic copy; snapshotIndex stays.
    void copyFrom (const SeqCtrlSnapshotRecord& other) noexcept;

    Entry& operator[] (Control c) noexcept             { return controls[c]; }
    const Entry& operator[] (Control c) const noexcept { return controls[c]; }

    static const char* controlId (int c) noexcept;
    static float defaultValue (int c) noexcept;
    // Value read when a saved snapshot lacks the property (differs for seq_clkmul).
    static float absentValue (int c) noexcept;
    static float minValue (int c) noexcept;
    static float maxValue (int c) noexcept;

    int snapshotIndex = 0;
    Entry controls[numControls];
    std::atomic<bool> veloGlobalStep { false };
    std::atomic<bool> gateGlobalStep { false };
};

class SeqCtrlParamBlock : public KwParamOwner
{
public:
    static constexpr int kNumSnapshots = kwblock::kNumSnapshots;

    SeqCtrlParamBlock();

    // Fills the 85-ID list and its lookup; called once, before any parameter arrives.
    void buildParameterIds();
    const juce::StringArray& getParameterIds() const noexcept override { return ids.list(); }

    // Stores a plain parameter value; false (nothing stored) when the ID is not this block's.
    // Per-snapshot values go to the record of routedSnapshot (clamped to 0..11).
    // Allocation- and lock-free.
    bool handleParameterChange (const juce::String& id, float value, int routedSnapshot) noexcept;
    void storeParameter (int position, float value, int snapshot) noexcept override;

    // All twelve records to their defaults; the globals stay.
    void resetSnapshots() noexcept;
    // Field-by-field atomic copy; nothing happens for target == source or a bad index.
    void copySnapshotRecord (int target, int source) noexcept;

    // Record of a snapshot, index clamped to 0..11.
    SeqCtrlSnapshotRecord& getRecord (int snapshot) noexcept             { return snapshots[(size_t) kwblock::clampSnapshot (snapshot)]; }
    const SeqCtrlSnapshotRecord& getRecord (int snapshot) const noexcept { return snapshots[(size_t) kwblock::clampSnapshot (snapshot)]; }
    int getCurrentSnapshot() const noexcept { return kwblock::clampSnapshot (currentSnapshot.load()); }

    // State: rebuilds snapshotTree ("snap1".."snap12", 92 properties each) from the records;
    // reads a saved tree back (a missing child reads defaultTree; an invalid tree changes nothing).
    void writeSnapshotTree();
    void readSnapshotTree (const juce::ValueTree& tree);
    void writeSnapshot (const SeqCtrlSnapshotRecord& record, juce::ValueTree& tree) const;
    void readSnapshot (SeqCtrlSnapshotRecord& record, const juce::ValueTree& tree) const;
    int getNumSnapshotProperties() const noexcept { return props.size(); }

    std::array<SeqCtrlSnapshotRecord, kNumSnapshots> snapshots;

    std::atomic<bool> clockChanged { true };   // cleared by the main engine
    std::atomic<int> sequencerType { 0 };      // 0 Acid, 1 Dark, 2 M5816, 3 Step16, 4 Hexa, 5 Euclid
    std::atomic<int> currentSnapshot { 0 };
    std::atomic<int> clockRate { 7 };
    std::atomic<int> clockType { 0 };          // 0 straight, 1 triplet, 2 dotted
    std::atomic<bool> hostSyncStart { false };
    std::atomic<int> midiChannel { 1 };        // 1..16
    std::atomic<bool> restartRequest { false };   // set here, cleared by the main engine
    std::atomic<bool> resyncRequest { false };

    // Counts whole-record writes, for the engine's consistent copies.
    kwblock::RecordWriteSequence recordWrites;

    juce::ValueTree snapshotTree { "SeqCtrl_Snapshot" };
    juce::ValueTree defaultTree { "DefaultTree" };

private:
    enum class Target : juce::uint8
    {
        value, source1, source2, depth1, depth2, veloGlobalStep, gateGlobalStep,
        seqMode, seqClock, clockType, snapshotSnap, hostSync, midiChannel, restart, resync
    };
    struct Slot { Target target; int control; };

    void addId (const juce::String& id, Target target, int control = -1);
    void addControlIds (int control);
    void buildSnapshotProperties();

    kwblock::ParamIdIndex ids;
    std::vector<Slot> slots;
    kwblock::SnapshotPropertyList<SeqCtrlSnapshotRecord> props;
};
