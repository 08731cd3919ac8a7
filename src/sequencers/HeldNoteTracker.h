#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>
#include "sequencers/KwSeqEngBase.h"

class MidiTrigParamBlock;

struct NoteOffEvent
{
    int note = 0;
    int sampleOffset = 0;
    int id = 0;
    int channel = 1;   // the channel the note was started on
};

struct SoundingNote
{
    int note = 0;
    float velocity = 0.0f;
    int remaining = 0;
    bool tie = false;
    int channel = 1;
    int id = 0;
    int startPos = -1; // sample of its note-on when started in the current block, else -1
    bool held = false; // a tied note that rests followed: it sounds until a note takes it over
};

// Turns a block's note events into note-ons and yields each note's note-off when its
// length runs out. New notes cut older untied ones; ties carry a note into the next.
class HeldNoteTracker
{
public:
    HeldNoteTracker();

    // triggerEnabled / triggerMode describe the MIDI trigger (mode 2 = step).
    void startHeldNotes (juce::MidiBuffer& midiOut, std::vector<SeqNoteEvent>& events,
                         bool triggerEnabled, int triggerMode, bool triggerGateOpen, int numSamples);
    void advanceHeldNotes (std::vector<NoteOffEvent>& noteOffs, int numSamples);
    // Tied notes end at the start of the coming block, and nothing carries them on.
    void endTiedNotes() noexcept;
    // All 128 keys, at samplePosition, on the current channel and on every channel a
    // sounding note was started on.
    void sendAllNotesOff (juce::MidiBuffer& midiOut, int samplePosition = 0) const;
    // One note-off per sounding note, on its own channel, at sample 0.
    void sendNoteOffsOfSoundingNotes (juce::MidiBuffer& midiOut) const;
    void clear() noexcept { soundingNotes.clear(); idCounter = 0; }

    const std::vector<SoundingNote>& sounding() const noexcept { return soundingNotes; }

    int channel = 1;
    int idCounter = 0;
    int minimumLength = 0;

    static constexpr int kCapacity = 64;

private:
    void makeRoomForNote (int& note, int length, int position, bool tie, int numSamples);
    std::vector<SoundingNote> soundingNotes;
};

juce::uint8 velocityToByte (float v) noexcept;
