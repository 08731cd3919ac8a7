#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <atomic>
#include <vector>
#include "core/KwParamBlockUtils.h"
#include "core/KwSnapshotBlock.h"
#include "sequencers/EuclidPatterns.h"

// One Euclid track of one snapshot. Every field is an atomic: the dispatcher stores from
// whichever thread delivers the change while the engine reads on the audio thread.
struct EuclidTrackRecord
{
    enum Control { steps, pulses, rotation, pitch, velocity, gate, accent, pShift, numControls };

    std::atomic<bool> onOff { true };
    std::atomic<float> pitchModRange { 0.0f };   // full modulation moves the pitch by (value + 1) x 12
    std::atomic<bool> relativeMode { false };
    kwblock::ModControl<2> controls[numControls];

    kwblock::ModControl<2>& operator[] (Control c) noexcept             { return controls[c]; }
    const kwblock::ModControl<2>& operator[] (Control c) const noexcept { return controls[c]; }
};

struct EuclidSnapshotRecord
{
    static constexpr int numTracks = 4;

    EuclidSnapshotRecord() noexcept;
    EuclidSnapshotRecord (const EuclidSnapshotRecord&) = delete;
    EuclidSnapshotRecord& operator= (const EuclidSnapshotRecord&) = delete;

    // Steps, pulses, rotation and pitch to each track's defaults and every modulation slot
    // cleared (so no control stays modulated); the switches, velocity, gate, accent and
    // P-Shift stay as they are.
    void resetToDefaults() noexcept;
    // Every field to its default.
    void setAllDefaults() noexcept;
    // Field-by-field atomic copy; snapshotIndex stays.
    void copyFrom (const EuclidSnapshotRecord& other) noexcept;

    // Track 0..3; any other index is kept to that range.
    EuclidTrackRecord& track (int t) noexcept             { return tracks[(size_t) juce::jlimit (0, numTracks - 1, t)]; }
    const EuclidTrackRecord& track (int t) const noexcept { return tracks[(size_t) juce::jlimit (0, numTracks - 1, t)]; }

    // The table's default of a control of track 0..3.
    static float defaultValue (int track, EuclidTrackRecord::Control c) noexcept;

    std::atomic<int> snapshotIndex { 0 };
    std::array<EuclidTrackRecord, numTracks> tracks;
};

// The Euclid sequencer's values, twelve snapshots of four tracks; the flags through which
// a store asks the engine to rebuild a track; and the patterns the engine publishes for
// the rhythm display.
class EuclidParamBlock : public KwSnapshotRecordBlock<EuclidSnapshotRecord>
{
public:
    static constexpr int numTracks = EuclidSnapshotRecord::numTracks;

    EuclidParamBlock();

    // Fills the 172-ID list once, on the message thread, before any change is offered.
    void buildParameterIds() override;

    // Allocates nothing and takes no lock. A store of a track's steps or pulses value or
    // slot marks the track for a rebuild, also when the value did not change.
    void storeParameter (int position, float value, int snapshot) noexcept override;

    // Engine side: true when the track (0..3) was marked since the last call; clears it.
    bool takeTrackDirty (int track) noexcept;

    // Engine side, audio thread: the four unrotated patterns, each turned by its rotation,
    // become the published set. Never waits.
    void publishEuclidPatterns (const EuclidPatternSet& patterns, const std::array<int, numTracks>& rotations) noexcept;

    // Display side, message thread: a set was published that has not been taken yet.
    bool hasNewPatterns() const noexcept { return patterns.hasNew(); }
    // Display side, message thread: the latest published set, when there is a new one
    // (true); otherwise false and `out` stays as it was.
    bool takePublishedPatterns (EuclidPatternSet& out) noexcept { return patterns.take (out); }

private:
    enum class Kind : unsigned char { onOff, pitchModRange, relativeMode, value, source, depth };
    struct Target { unsigned char track; Kind kind; unsigned char control; unsigned char slot; };

    void addId (const juce::String& id, int track, Kind kind, int control = 0, int slot = 0);
    void buildProperties();

    std::vector<Target> targets;
    std::array<std::atomic<bool>, numTracks> trackDirty {};
    EuclidPatternHandOver patterns;
};
