#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace kwhost
{

// One MIDI message at an absolute sample position of the session
// (sample 0 is the first sample of the first block after prepare).
struct TimedMidi
{
    juce::int64 sample = 0;
    juce::MidiMessage message;
};

using MidiEventList = std::vector<TimedMidi>;

// Result of pairing note-ons with note-offs (same channel and note; a
// note-on with velocity 0 counts as a note-off). Each note-off closes the
// oldest open note of its key.
struct NoteCheck
{
    struct Note
    {
        int channel = 0;        // 1..16
        int note = 0;
        juce::int64 sample = 0; // where the unmatched message sits
    };

    std::vector<Note> hanging;        // note-ons never released
    std::vector<Note> strayNoteOffs;  // note-offs with no open note
    std::vector<Note> retriggered;    // note-ons while the same key was still open
    int zeroLengthNotes = 0;          // released at the sample they started
    int pairedNotes = 0;

    bool allNotesReleased() const     { return hanging.empty(); }
    juce::String describe() const;    // empty when nothing is wrong
};

NoteCheck checkNotePairs (const MidiEventList& events);

// "sample <abs> : <description> [hex bytes]"
juce::String describeEvent (const TimedMidi& event);
juce::String hexBytes (const juce::MidiMessage& message);

// Converts a standard MIDI file to session sample positions at a fixed tempo
// (the file's own tempo map is ignored: the play head's tempo rules), all
// tracks merged, meta events dropped, starting at startSample.
bool readMidiFile (const juce::File& file, double bpm, double sampleRate,
                   juce::int64 startSample, MidiEventList& out, juce::String& error);

// Writes events as a format 1 file at 960 ticks per quarter note: a tempo
// track, then one track with the messages (ticks from samples at bpm).
bool writeMidiFile (const juce::File& file, const MidiEventList& events, double bpm,
                    double sampleRate, int timeSigNumerator, int timeSigDenominator,
                    juce::String& error);

constexpr int midiFileTicksPerQuarter = 960;

} // namespace kwhost
