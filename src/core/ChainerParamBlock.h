#pragma once
#include "core/KwParamBlockUtils.h"
#include "core/KwParamOwner.h"
#include <array>

// The snapshot chainer and the snapshot key zone: one record of atomics, stored from any
// thread, read by the main engine and the key-zone scan on the audio thread.
struct ChainerParamBlock : KwParamOwner
{
    static constexpr int kNumSteps = 16;
    static constexpr int kNoNote = 129;   // matches no MIDI note

    ChainerParamBlock() noexcept;

    // Fills the 20-ID list and its lookup; called once, before any parameter arrives.
    void buildParameterIds();
    const juce::StringArray& getParameterIds() const noexcept override { return ids.list(); }

    // False (nothing stored) for an ID outside the list. The snapshot argument is unused:
    // the chainer has a single record. Allocation- and lock-free.
    bool handleParameterChange (const juce::String& id, float value, int routedSnapshot = 0) noexcept;
    void storeParameter (int position, float value, int snapshot) noexcept override;

    // Snapshot chosen by chainer position 0..15. Entries may hold 12..15 (the host range);
    // those select the last snapshot, so the result is always 0..11.
    int snapshotForPosition (int position) const noexcept;
    // Chainer position after `playedSteps` sequencer steps: it moves every
    // 2^(stepIncrement + 2) steps and wraps after size + 1 positions.
    int positionForPlayedSteps (juce::int64 playedSteps) const noexcept;
    int stepsPerMove() const noexcept { return 1 << (juce::jlimit (0, 4, stepIncrement.load()) + 2); }

    std::atomic<bool> enabled { false };
    std::atomic<int> size { 3 };            // positions 0..size
    std::atomic<int> stepIncrement { 2 };
    std::array<std::atomic<int>, kNumSteps> steps {};
    std::atomic<bool> snapshotMidi { false };
    std::atomic<int> snapshotBaseNote { kNoNote };   // set once from the MIDI-map notes

private:
    kwblock::ParamIdIndex ids;
};

// The MIDI trigger: switch, mode and trigger key.
struct MidiTrigParamBlock : KwParamOwner
{
    enum Mode { startStop = 0, gate = 1, step = 2 };

    MidiTrigParamBlock() noexcept = default;

    void buildParameterIds();
    const juce::StringArray& getParameterIds() const noexcept override { return ids.list(); }
    bool handleParameterChange (const juce::String& id, float value, int routedSnapshot = 0) noexcept;
    void storeParameter (int position, float value, int snapshot) noexcept override;

    // The key that triggers, ChainerParamBlock::kNoNote while the trigger is off.
    int activeTriggerNote() const noexcept { return enabled.load() ? triggerNote.load() : ChainerParamBlock::kNoNote; }

    std::atomic<bool> enabled { false };
    std::atomic<int> mode { 0 };
    std::atomic<int> triggerNote { ChainerParamBlock::kNoNote };

private:
    kwblock::ParamIdIndex ids;
};
