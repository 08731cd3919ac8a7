/*
 * Checks the bytes the MIDI file writer produces for a recorded take, first into memory and then
 * onto disk. A take is built with a tempo event in front, written, cut down to its track events
 * and compared with an expected list joined from named pieces. The disk test uses the memory
 * output as its reference, so it relies on the byte tests for the content and only checks how the
 * file is replaced.
 */
#include "engine/MidiFileWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using juce::MidiMessage;

std::vector<juce::uint8> fileBytes (const juce::MidiMessageSequence& take)
{
    // The returned vector copies the bytes, as the stream's buffer ends with this function.
    juce::MemoryOutputStream out;
    EXPECT_TRUE (midirecfile::writeMidiRecFile (take, out));
    const auto* p = static_cast<const juce::uint8*> (out.getData());
    return { p, p + out.getDataSize() };
}

// The track's event bytes, after the 14-byte header and the 8-byte track chunk header.
std::vector<juce::uint8> trackBytes (const juce::MidiMessageSequence& take)
{
    auto b = fileBytes (take);
    EXPECT_GE (b.size(), 22u);
    // The chunk length is stored with its highest byte first, at offsets 18 to 21. The check below
    // demands that the file ends exactly where that length says, with nothing after the single
    // track.
    const size_t length = ((size_t) b[18] << 24) | ((size_t) b[19] << 16) | ((size_t) b[20] << 8) | b[21];
    EXPECT_EQ (b.size(), 22 + length);
    return { b.begin() + 22, b.end() };
}

// Each take starts with a tempo of 500000 microseconds per quarter note, 120 BPM, at time 0, which
// is why the expected lists begin with the tempo piece.
juce::MidiMessageSequence takeWith (std::initializer_list<MidiMessage> events)
{
    juce::MidiMessageSequence s;
    s.addEvent (MidiMessage::tempoMetaEvent (500000));
    for (const auto& m : events)
        s.addEvent (m);
    return s;
}

const std::vector<juce::uint8> tempo = { 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20 };
const std::vector<juce::uint8> name = { 0x00, 0xFF, 0x03, 0x07, 'M', 'i', 'd', 'i', 'R', 'e', 'c' };
const std::vector<juce::uint8> endOfTrack = { 0x00, 0xFF, 0x2F, 0x00 };

std::vector<juce::uint8> concat (std::initializer_list<std::vector<juce::uint8>> parts)
{
    std::vector<juce::uint8> out;
    for (const auto& p : parts)
        out.insert (out.end(), p.begin(), p.end());
    return out;
}
} // namespace

TEST (MidiRecorderFile, TrackBytesOfTypicalTakes)
{
    struct Case
    {
        const char* what;
        juce::MidiMessageSequence take;
        std::vector<juce::uint8> expected;
    };
    // Times are written as deltas to the event before, in groups of seven bits: 240 ticks are 1 *
    // 128 + 112, hence 0x81, 0x70. In the last case the note-off at 480 comes 240 after the second
    // note-on, so the same two bytes appear again.
    const Case cases[] = {
        { "tempo only", takeWith ({}), concat ({ tempo, name, endOfTrack }) },
        // The name follows everything already on tick 0.
        { "note on tick 0", takeWith ({ MidiMessage::noteOn (1, 60, (juce::uint8) 100).withTimeStamp (0) }),
          concat ({ tempo, { 0x00, 0x90, 60, 100 }, name, endOfTrack }) },
        // Halves go to the even tick: 1.5 -> 2, 2.5 -> 2 (delta 0).
        { "rounding", takeWith ({ MidiMessage::noteOn (1, 60, (juce::uint8) 1).withTimeStamp (1.5),
                                  MidiMessage::noteOn (1, 62, (juce::uint8) 2).withTimeStamp (2.5) }),
          concat ({ tempo, name, { 0x02, 0x90, 60, 1, 0x00, 62, 2 }, endOfTrack }) },
        // Running status for the second note-on, not for the note-off after it.
        { "running status", takeWith ({ MidiMessage::noteOn (2, 40, (juce::uint8) 90).withTimeStamp (240),
                                        MidiMessage::noteOn (2, 41, (juce::uint8) 90).withTimeStamp (240),
                                        MidiMessage::noteOff (2, 40, (juce::uint8) 0).withTimeStamp (480) }),
          concat ({ tempo, name, { 0x81, 0x70, 0x91, 40, 90, 0x00, 41, 90, 0x81, 0x70, 0x81, 40, 0 }, endOfTrack }) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (trackBytes (c.take), c.expected) << c.what;

    const auto b = fileBytes (takeWith ({}));
    const std::vector<juce::uint8> header = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xC0, 'M', 'T', 'r', 'k' };
    // Only the first 18 bytes are compared; the length that follows depends on the take and is
    // checked in trackBytes.
    EXPECT_EQ (std::vector<juce::uint8> (b.begin(), b.begin() + 18), header);
}

// The stream of a file output opens at the end of an existing file: a second write must
// replace the first, not follow it.
TEST (MidiRecorderFile, SecondWriteReplacesTheFile)
{
    const auto file = juce::File::createTempFile (".mid");
    // The longer take goes first, so bytes left over from it would make the file bigger than the
    // short take.
    const auto longTake = takeWith ({ MidiMessage::noteOn (1, 60, (juce::uint8) 100).withTimeStamp (10),
                                      MidiMessage::noteOff (1, 60, (juce::uint8) 0).withTimeStamp (20) });
    const auto shortTake = takeWith ({});
    ASSERT_TRUE (midirecfile::writeMidiRecFile (longTake, file));
    ASSERT_TRUE (midirecfile::writeMidiRecFile (shortTake, file));

    juce::MemoryBlock data;
    ASSERT_TRUE (file.loadFileAsData (data));
    // Deleted before the comparisons, so a mismatch does not leave the file behind.
    file.deleteFile();
    const auto expected = fileBytes (shortTake);
    // The sizes must match before memcmp, which reads that many bytes from both buffers.
    ASSERT_EQ (data.getSize(), expected.size());
    EXPECT_EQ (std::memcmp (data.getData(), expected.data(), expected.size()), 0);

    // A directory cannot be opened as a file for writing, so the writer has to report failure.
    EXPECT_FALSE (midirecfile::writeMidiRecFile (shortTake, juce::File::getSpecialLocation (juce::File::tempDirectory)));
}
