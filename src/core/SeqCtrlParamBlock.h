#pragma once
#include "core/KwParamBlockUtils.h"
#include "core/KwSnapshotBlock.h"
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

class SeqCtrlParamBlock : public KwSnapshotRecordBlock<SeqCtrlSnapshotRecord>
{
public:
    SeqCtrlParamBlock();

    // Fills the 85-ID list and its lookup; called once, before any parameter arrives.
    void buildParameterIds() override;

    // Per-snapshot values go to the record of `snapshot` (clamped to 0..11).
    // Allocation- and lock-free.
    void storeParameter (int position, float value, int snapshot) noexcept override;

    int getCurrentSnapshot() const noexcept { return kwblock::clampSnapshot (currentSnapshot.load()); }

    std::atomic<bool> clockChanged { true };   // cleared by the main engine
    std::atomic<int> sequencerType { 0 };      // 0 Acid, 1 Dark, 2 M5816, 3 Step16, 4 Hexa, 5 Euclid
    std::atomic<int> currentSnapshot { 0 };
    std::atomic<int> clockRate { 7 };
    std::atomic<int> clockType { 0 };          // 0 straight, 1 triplet, 2 dotted
    std::atomic<bool> hostSyncStart { false };
    std::atomic<int> midiChannel { 1 };        // 1..16
    std::atomic<bool> restartRequest { false };   // set here, cleared by the main engine
    std::atomic<bool> resyncRequest { false };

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

    std::vector<Slot> slots;
};
