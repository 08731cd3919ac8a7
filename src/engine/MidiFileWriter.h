#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

// The recorder take as a standard MIDI file: format 1, one track named "MidiRec",
// 960 ticks per quarter note, the take's events in order (its tempo event first).
// Message thread; needs no editor.
namespace midirecfile
{
constexpr int kTicksPerQuarter = 960;
extern const char* const kTrackName;

// The file's single track: the take plus the track name on tick 0, after the take's own
// events on tick 0.
void buildMidiRecFile (const juce::MidiMessageSequence& take, juce::MidiFile& out);

bool writeMidiRecFile (const juce::MidiMessageSequence& take, juce::OutputStream& out);

// Writes from empty: an older file of that name is replaced, never appended to.
bool writeMidiRecFile (const juce::MidiMessageSequence& take, const juce::File& file);
}
