#include "MidiFileWriter.h"

namespace midirecfile
{
const char* const kTrackName = "MidiRec";

void buildMidiRecFile (const juce::MidiMessageSequence& take, juce::MidiFile& out)
{
    juce::MidiMessageSequence track (take);
    track.addEvent (juce::MidiMessage::textMetaEvent (3, kTrackName).withTimeStamp (0.0));

    out.clear();
    out.setTicksPerQuarterNote (kTicksPerQuarter);
    out.addTrack (track);
}

bool writeMidiRecFile (const juce::MidiMessageSequence& take, juce::OutputStream& out)
{
    juce::MidiFile file;
    buildMidiRecFile (take, file);
    return file.writeTo (out, 1);
}

bool writeMidiRecFile (const juce::MidiMessageSequence& take, const juce::File& file)
{
    juce::MemoryOutputStream bytes;
    if (file.isDirectory() || ! writeMidiRecFile (take, static_cast<juce::OutputStream&> (bytes)))
        return false;

    // The stream opens at the end of an existing file; a file the host still holds open
    // may not delete, so it is cut back to empty instead.
    if (file.existsAsFile())
        file.deleteFile();

    {
        juce::FileOutputStream stream (file, 32768);
        if (stream.failedToOpen())
            return false;
        if (! stream.setPosition (0) || stream.truncate().failed())
            return false;
        if (! stream.write (bytes.getData(), bytes.getDataSize()))
            return false;
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    // Closed: what is on disk is what a reader gets.
    return file.getSize() == (juce::int64) bytes.getDataSize();
}
}
