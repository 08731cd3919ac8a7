#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include "../core/KwLazyPages.h"
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// The recorder's settings and flags, shared between the audio thread, the editor and the
// processor's message-thread poll. Kept free of the plug-in's other types so the headless host
// can run the same recorder over the plug-in's output.
struct MidiRecFlags
{
    std::atomic<int> recordLength { 0 };      // bars, 0 = 128
    std::atomic<bool> armed { false };
    std::atomic<bool> takeReady { false };
    // What recordingStateValue should show; a message-thread timer hands it on.
    std::atomic<int> recordingState { 0 };
};

// Captures the MIDI a block sends out into a take of whole bars at 960 ticks per quarter.
//
// Audio thread: the setters, startRecordingTake, recordMidiBlock, recordStoppedBlock and
// finishRecordingTake. They allocate nothing: both takes live in storage reserved at
// construction, and a finished take is handed over by swapping the two buffers under
// takeLock, entered with a try-lock (a busy lock is retried on the next block).
// Message thread: copyFinishedTake, which enters takeLock and may allocate.
class MidiRecorder
{
public:
    static constexpr double kTicksPerQuarter = 960.0;
    static constexpr double kTicksPerBar = 4.0 * kTicksPerQuarter;
    static constexpr int kDefaultCapacity = 1 << 16;
    // Samples the transport must stand before a take it interrupted is published.
    static constexpr int kStopPublishSamples = 1024;

    // Bytes of the take's messages too long to sit in their event (system exclusive).
    static constexpr int kLongMessageBytes = 1 << 16;

    struct Event
    {
        double tick = 0.0;
        std::uint8_t data[6] {};
        std::uint32_t size = 0;
        std::uint32_t longOffset = 0;   // where a message longer than data starts in its take's bytes
    };

    // Both takes' event storage, reserved for a whole take; its pages cost memory only once
    // a take writes them.
    using EventStore = std::vector<Event, KwLazyPageAllocator<Event>>;

    explicit MidiRecorder (MidiRecFlags& flags, int capacity = kDefaultCapacity);

    void setRecorderSampleRate (double hz) noexcept;
    void setRecorderTempo (double bpm) noexcept;

    void startRecordingTake() noexcept;
    // midiOut is the block's final output; phase holds one clock phase per sample
    // (negative before the clock starts), or is null for a clock running all block.
    void recordMidiBlock (const juce::MidiBuffer& midiOut, const double* phase, double ppq, int numSamples) noexcept;
    // Called for every block in which the transport stands.
    void recordStoppedBlock (int numSamples) noexcept;
    void finishRecordingTake() noexcept;

    // Message thread: the last published take, tempo event first, ticks as timestamps.
    void copyFinishedTake (juce::MidiMessageSequence& out) const;

    bool isActive() const noexcept { return active; }
    bool isPublishPending() const noexcept { return publishPending; }
    double ticksPerSample() const noexcept { return tps; }
    double noteOnCutoff() const noexcept { return cutoff; }
    double endTime() const noexcept { return endTick; }
    int capacity() const noexcept { return maxEvents; }
    // Audio-thread view for tests that drive the recorder on one thread.
    const EventStore& workingTake() const noexcept { return working; }

    static void takeTiming (int recordLength, double& noteOnCutoff, double& endTime) noexcept;

    mutable juce::CriticalSection takeLock;

private:
    void updateTicksPerSample() noexcept;
    void openTake() noexcept;
    void writeTempoEvent() noexcept;
    double tickAt (double samples) const noexcept { return samples * tps + tickOffset; }
    void closeOpenNotes (double tick) noexcept;
    void closeAtLength() noexcept;
    void tryPublish() noexcept;
    void serviceHandOver() noexcept;
    bool push (double tick, const std::uint8_t* data, int size) noexcept;
    int openSlot (int channel, int key) const noexcept { return (channel << 7) | key; }

    MidiRecFlags& flags;
    const int maxEvents;

    double sampleRate = 1000.0;
    double tempo = 10.0;
    double tps = 0.0;
    double tickOffset = 0.0;     // keeps the tick position continuous across tempo changes
    bool active = false;
    bool recorded = false;       // the take has seen a running block
    bool publishPending = false;
    bool clearFinishedPending = false;
    bool periodFresh = false;    // no running block since the last take start
    bool takeInWorking = false;  // the working buffer holds a take opened by startRecordingTake
    juce::int64 sampleCounter = 0;
    int stoppedSamples = 0;
    double cutoff = 0.0;
    double endTick = 0.0;

    EventStore working, finished;
    std::vector<std::uint8_t> workingBytes, finishedBytes;
    // Sounding notes of the take by channel and key: count and latest start.
    std::array<std::uint8_t, 16 * 128> openCount {};
    std::array<double, 16 * 128> openTick {};
    int openTotal = 0;
};
