#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "sequencers/HeldNoteTracker.h"
#include "core/KeyZoneEvent.h"
#include "midifx/KwMidiFxProcBase.h"
#include "midifx/MidiFxRegistry.h"
#include "midifx/MidiFxType.h"
#include "sequencers/KwSeqEngBase.h"

class KwMidiFX_NoteEchoEngine;

// The MIDI-effect rack as the audio thread runs it. The sequencer's own notes are changed
// in place; notes the units add are sent here and released when their source ends.
class KwMidiFX_MainEngine : private juce::Value::Listener
{
public:
    // One unit engine per model that has one (midiFxUnitTypes); orderValue is the
    // processor's rack-order text (midiFxOrderValue), listened to on the message thread.
    KwMidiFX_MainEngine (MidiFxModels& models, juce::Value& orderValue);
    ~KwMidiFX_MainEngine() override;

    void prepare (const juce::dsp::ProcessSpec& spec);

    // Fixes the units' random draws (seed + effect type each).
    void seedRandom (juce::int64 seed) noexcept;

    // Resets the units. Notes still held are released (note-off at sample 0) at the start
    // of the next processMidiFxBlock.
    void reset();

    // Audio thread, after reset() in a stopped or all-notes-off block: the notes reset()
    // let go get their note-offs at sample 0 now rather than at the next playing block,
    // which may never come. The block's all-notes-off covers one note per key of its own
    // channel only, not a second one of the same key nor another channel.
    void flushPendingReleases (juce::MidiBuffer& midiOut, int numSamples);

    // Audio thread, playing blocks only: runs the placed units over the block's notes in
    // rack order and sends the note-ons of the notes they added.
    void processMidiFxBlock (const juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                             HeldNoteTracker& tracker, std::vector<SeqNoteEvent>& notes,
                             const juce::dsp::AudioBlock<float>& modBlock,
                             const std::vector<KeyZoneEvent>& keyZoneEvents,
                             int channel, double samplesPerBeat, int numSamples);

    // Audio thread, after the tracker's note-ons and advanceHeldNotes: sends the note-offs of
    // added notes whose source ended (one sample before the source's own note-off), of
    // added notes whose source will not sound, and of echo notes that end.
    void releaseEndedNotes (juce::MidiBuffer& midiOut, const std::vector<NoteOffEvent>& noteOffs,
                            std::vector<EchoNoteEnd>& echoEnds, int channel, int numSamples);

    // Message thread, before processing starts: puts a unit engine into the slot of its
    // effect type (the units not built in yet arrive this way). The engine owns it.
    void installUnit (MidiFxType type, std::unique_ptr<KwMidiFxProcBase> unit);

    // Message thread: the rack-order text as RackOrderText reads it. Returns false (nothing
    // changes) for a text it refuses.
    bool setOrderText (const juce::String& text);

    // The effect types of a rack-order text, as RackOrderText::read gives them.
    static bool parseOrderText (const juce::String& text, std::vector<int>& order);

    // Audio thread / tests: the order in force.
    const std::vector<int>& currentRackOrder() const noexcept { return currentOrder; }
    int numHeldAddedNotes() const noexcept { return (int) heldAddedNotes.size(); }
    int numHeldEchoNotes() const noexcept { return (int) heldEchoNotes.size(); }

    static constexpr int kMaxHeldNotes = 1024;
    static constexpr int kMaxAddedPerBlock = 1024;

private:
    void valueChanged (juce::Value& v) override;

    struct HeldAdded
    {
        int id = -1;          // source id (re-keyed when the tracker merges the source)
        int note = 0;
        int channel = 0;      // status nibble it was started on
        int onPos = -1;       // note-on sample in the current block, -1 afterwards
        int remaining = -1;   // >= 0: timed by itself (its source never sounded)
        bool checked = false; // the source's fate has been looked up in the tracker
        int sourceNote = -1;  // the source's final note as the tracker saw it
        bool done = false;    // released this block, removed at its end
    };

    bool isSounding (int id) const noexcept;
    void timeBySelf (HeldAdded& h, const std::vector<SeqNoteEvent>& notes, int numSamples) const noexcept;

    void sendNoteOff (juce::MidiBuffer& midiOut, int note, int channel, int pos, int numSamples);

    // Indexed by effect type; empty while a unit has no engine.
    std::array<std::unique_ptr<KwMidiFxProcBase>, kNumMidiFxTypes> unitEngines;
    KwMidiFX_NoteEchoEngine* noteEcho = nullptr; // the built-in echo unit while it is installed

    std::vector<FxNoteEvent> addedNotes, echoNotes;
    std::vector<HeldAdded> heldAddedNotes;
    std::vector<HeldFxNote> heldEchoNotes;
    std::vector<HeldFxNote> pendingReleases; // from reset, sent at the next block start

    const HeldNoteTracker* tracker = nullptr;
    int channelNibble = 0;

    juce::Value orderValue;
    std::vector<int> currentOrder;  // audio thread only
    std::vector<int> pendingOrder;  // guarded by orderLock
    std::atomic<bool> orderChanged { false };
    juce::CriticalSection orderLock;

    JUCE_DECLARE_NON_COPYABLE (KwMidiFX_MainEngine)
};
