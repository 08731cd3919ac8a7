/*
 * Checks, describes and converts lists of MIDI events whose positions are counted in samples.
 * Reading turns a file's ticks into samples at one fixed tempo, and writing does the reverse with
 * the tempo and time signature in a track of their own. The pairing check walks a list once,
 * matching note-offs to the notes still open, and its findings can be printed as text. Events
 * should be in time order for that check, as it does not sort them.
 */
#include "MidiTools.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace kwhost
{

NoteCheck checkNotePairs (const MidiEventList& events)
{
    NoteCheck result;
    // Start positions still sounding, per channel and note, oldest first. Note-ons at 0 and 100
    // with note-offs at 100 and 200 pair as 0-100 and 100-200, and the second note-on is also
    // listed as retriggered.
    std::map<std::pair<int, int>, std::deque<juce::int64>> open;

    for (const auto& e : events)
    {
        const auto& m = e.message;
        // A note-on with velocity 0 is not a note-on here; the test for note-offs below accepts it
        // instead, as the MIDI standard has it.
        if (m.isNoteOn())
        {
            auto& starts = open[{ m.getChannel(), m.getNoteNumber() }];
            if (! starts.empty())
                result.retriggered.push_back ({ m.getChannel(), m.getNoteNumber(), e.sample });
            starts.push_back (e.sample);
        }
        else if (m.isNoteOff (true))
        {
            auto it = open.find ({ m.getChannel(), m.getNoteNumber() });
            if (it == open.end() || it->second.empty())
            {
                result.strayNoteOffs.push_back ({ m.getChannel(), m.getNoteNumber(), e.sample });
                continue;
            }
            if (it->second.front() == e.sample)
                ++result.zeroLengthNotes;
            it->second.pop_front();
            ++result.pairedNotes;
        }
    }

    for (const auto& [key, starts] : open)
        for (auto start : starts)
            result.hanging.push_back ({ key.first, key.second, start });

    // The map yields notes by channel and number, so they are put into time order for the reader.
    std::sort (result.hanging.begin(), result.hanging.end(),
               [] (const auto& a, const auto& b) { return a.sample < b.sample; });
    return result;
}

// One line per problem, and an empty string when there is none. Zero-length notes are only
// counted, so they do not show up here.
juce::String NoteCheck::describe() const
{
    juce::StringArray lines;
    auto list = [&lines] (const char* what, const std::vector<Note>& notes)
    {
        for (const auto& n : notes)
            lines.add (juce::String (what) + ": channel " + juce::String (n.channel)
                       + " note " + juce::String (n.note) + " at sample " + juce::String (n.sample));
    };
    list ("hanging note", hanging);
    list ("stray note-off", strayNoteOffs);
    list ("retriggered while open", retriggered);
    return lines.joinIntoString ("\n");
}

juce::String hexBytes (const juce::MidiMessage& message)
{
    juce::StringArray bytes;
    const auto* data = message.getRawData();
    for (int i = 0; i < message.getRawDataSize(); ++i)
        bytes.add (juce::String::toHexString ((int) data[i]).paddedLeft ('0', 2).toUpperCase());
    return bytes.joinIntoString (" ");
}

juce::String describeEvent (const TimedMidi& event)
{
    return "sample " + juce::String (event.sample) + " : " + event.message.getDescription()
           + " [" + hexBytes (event.message) + "]";
}

bool readMidiFile (const juce::File& file, double bpm, double sampleRate,
                   juce::int64 startSample, MidiEventList& out, juce::String& error)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
    {
        error = "cannot open MIDI file " + file.getFullPathName();
        return false;
    }

    juce::MidiFile midi;
    int format = 0;
    if (! midi.readFrom (in, true, &format))
    {
        error = "not a standard MIDI file: " + file.getFullPathName();
        return false;
    }

    const short timeFormat = midi.getTimeFormat();
    // A positive value is ticks per quarter note and a negative one means SMPTE. Zero is turned
    // away too, since it is a divisor below.
    if (timeFormat <= 0)
    {
        error = "SMPTE-timed MIDI files are not supported: " + file.getFullPathName();
        return false;
    }

    // Written as a negation so that NaN also falls back to 120, as zero and negative tempos do.
    if (! (bpm > 0.0))
        bpm = 120.0;

    // At 120 bpm, 48000 Hz and 960 ticks per quarter, one tick is 25 samples, so tick 480 lands
    // 12000 samples after startSample.
    const double samplesPerTick = 60.0 / bpm * sampleRate / timeFormat;
    MidiEventList events;

    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* holder : *midi.getTrack (t))
        {
            const auto& m = holder->message;
            // Tempo changes are meta events and are dropped with the rest, so the whole file runs
            // at the given bpm.
            if (m.isMetaEvent() || m.getTimeStamp() < 0.0)
                continue;
            const auto sample = startSample + (juce::int64) std::llround (m.getTimeStamp() * samplesPerTick);
            events.push_back ({ sample, m });
        }

    // Within one position keep the file's track and event order.
    std::stable_sort (events.begin(), events.end(),
                      [] (const TimedMidi& a, const TimedMidi& b) { return a.sample < b.sample; });
    // Appends to what the caller already has; only the new events were sorted. Every failure
    // returns earlier and leaves out untouched.
    out.insert (out.end(), events.begin(), events.end());
    return true;
}

bool writeMidiFile (const juce::File& file, const MidiEventList& events, double bpm,
                    double sampleRate, int timeSigNumerator, int timeSigDenominator,
                    juce::String& error)
{
    if (! (bpm > 0.0))
        bpm = 120.0;

    juce::MidiMessageSequence tempoTrack;
    // Tempo is stored as microseconds per quarter note: 120 bpm becomes 500000.
    auto tempo = juce::MidiMessage::tempoMetaEvent ((int) std::lround (60000000.0 / bpm));
    tempo.setTimeStamp (0);
    tempoTrack.addEvent (tempo);
    // Written by hand: 24 clocks per click and 8 thirty-seconds per quarter,
    // the values readers expect.
    int powerOfTwo = 0;
    // The file stores the denominator as a power of two: 8 gives 3, while 6 is rounded down to 4
    // and gives 2. The limit of 6 stands for 64.
    while ((1 << (powerOfTwo + 1)) <= timeSigDenominator && powerOfTwo < 6)
        ++powerOfTwo;
    const juce::uint8 sigBytes[] = { 0xff, 0x58, 0x04, (juce::uint8) juce::jlimit (1, 255, timeSigNumerator),
                                     (juce::uint8) powerOfTwo, 24, 8 };
    juce::MidiMessage sig (sigBytes, (int) sizeof (sigBytes), 0.0);
    tempoTrack.addEvent (sig);

    const double ticksPerSample = bpm / 60.0 / sampleRate * midiFileTicksPerQuarter;
    juce::MidiMessageSequence track;
    double lastTick = 0.0;

    for (const auto& e : events)
    {
        auto m = e.message;
        // Positions before zero move to tick 0, since a file cannot hold negative times.
        const double tick = std::round ((double) std::max<juce::int64> (0, e.sample) * ticksPerSample);
        lastTick = std::max (lastTick, tick);
        m.setTimeStamp (tick);
        track.addEvent (m);
    }

    track.updateMatchedPairs();
    auto end = juce::MidiMessage::endOfTrack();
    // The end marker takes the latest tick; left at 0 it would be sorted in ahead of later notes.
    end.setTimeStamp (lastTick);
    track.addEvent (end);
    tempoTrack.addEvent (juce::MidiMessage::endOfTrack());

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (midiFileTicksPerQuarter);
    midi.addTrack (tempoTrack);
    midi.addTrack (track);

    // The stream would append to an existing file, so the old one is removed first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk() || ! midi.writeTo (out, 1))
    {
        error = "cannot write MIDI file " + file.getFullPathName();
        return false;
    }
    return true;
}

} // namespace kwhost
