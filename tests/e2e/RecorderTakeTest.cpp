// The host's recorder option: the take of what the bundle plays, written as its MIDI file.

#include "EngineHost.h"

#include <kwhost/TakeRecorder.h>

namespace
{
// Counts the notes still sounding when the sequence ends. The tally is kept per channel and key,
// so a note-off for a key that isn't open is ignored instead of cancelling a note elsewhere, and
// two note-ons on one key need two note-offs.
int openNotes (const juce::MidiMessageSequence& take)
{
    int open[16][128] {};
    int total = 0;
    for (int i = 0; i < take.getNumEvents(); ++i)
    {
        const auto& m = take.getEventPointer (i)->message;
        // Channels run from 1 to 16 for note messages, hence the - 1. Meta events such as the
        // tempo have no channel and fail both tests before an index is formed. JUCE treats a
        // note-on with velocity 0 as a note-off.
        if (m.isNoteOn()) { ++open[m.getChannel() - 1][m.getNoteNumber()]; ++total; }
        else if (m.isNoteOff() && open[m.getChannel() - 1][m.getNoteNumber()] > 0) { --open[m.getChannel() - 1][m.getNoteNumber()]; --total; }
    }
    return total;
}

std::vector<double> noteOnTicks (const juce::MidiMessageSequence& take)
{
    std::vector<double> out;
    for (int i = 0; i < take.getNumEvents(); ++i)
        if (take.getEventPointer (i)->message.isNoteOn())
            out.push_back (take.getEventPointer (i)->message.getTimeStamp());
    return out;
}
} // namespace

class RecorderTake : public EngineHost
{
protected:
    // Armed in a stopped block that also carries the settings, then played from 0.
    void armAndPlay (kwhost::TakeRecorder& rec)
    {
        set ("seq_mode", 4);
        rec.runBlock (kBlock);
        host().transport().play (0.0, 120.0);
    }

    void run (kwhost::TakeRecorder& rec, int blocks)
    {
        for (int i = 0; i < blocks; ++i)
            rec.runBlock (kBlock);
    }
};

TEST_F (RecorderTake, OneBarOfTheDefaultPatternWrittenAsTheRecorderFile)
{
    kwhost::TakeRecorder rec (host(), 1);
    armAndPlay (rec);
    run (rec, 190);   // past one bar (96000 samples)
    ASSERT_TRUE (rec.takeReady());
    EXPECT_FALSE (rec.armed());
    EXPECT_EQ (host().parameterText ("record_leng").getIntValue(), 1);

    const auto take = rec.take();
    ASSERT_GT (take.getNumEvents(), 1);
    const auto& tempo = take.getEventPointer (0)->message;
    // A set-tempo meta event: 0x07A120 is 500000 microseconds per quarter note, which is 120 BPM.
    const juce::uint8 tempoBytes[] = { 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20 };
    ASSERT_EQ (tempo.getRawDataSize(), 6);
    EXPECT_EQ (std::memcmp (tempo.getRawData(), tempoBytes, 6), 0);
    EXPECT_EQ (tempo.getTimeStamp(), 0.0);

    const auto ons = noteOnTicks (take);
    ASSERT_GE (ons.size(), 3u);
    // At 960 ticks per quarter note a sixteenth is 240 ticks, so the first three notes belong at
    // 0, 240 and 480.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR (ons[k], 240.0 * (double) k, 1.0) << k;
    EXPECT_EQ (openNotes (take), 0);
    // The bar is 4 * 960 = 3840 ticks long. The last event, releases included, must fall before
    // about 3838.85, just short of the bar line.
    EXPECT_LT (take.getEndTime(), 0.9997 * 3840.0);

    const auto file = juce::File::createTempFile (".mid");
    juce::String error;
    ASSERT_TRUE (rec.write (file, error)) << error;
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    // After the chunk length of 6 come format 1, one track and 0x03C0, which is 960 ticks per
    // quarter note.
    const juce::uint8 header[] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xC0 };
    ASSERT_GE (bytes.getSize(), sizeof (header));
    EXPECT_EQ (std::memcmp (bytes.getData(), header, sizeof (header)), 0);

    juce::MidiFile midi;
    juce::FileInputStream in (file);
    ASSERT_TRUE (midi.readFrom (in));
    file.deleteFile();
    EXPECT_EQ (midi.getTimeFormat(), 960);
    ASSERT_EQ (midi.getNumTracks(), 1);
    const auto& track = *midi.getTrack (0);
    EXPECT_TRUE (track.getEventPointer (0)->message.isTempoMetaEvent());
    bool named = false;
    for (int i = 0; i < track.getNumEvents(); ++i)
        if (const auto& m = track.getEventPointer (i)->message; m.isTrackNameEvent())
            named = m.getTextFromTextMetaEvent() == "MidiRec";
    EXPECT_TRUE (named);
    EXPECT_EQ (noteOnTicks (track).size(), ons.size());
    EXPECT_EQ (openNotes (track), 0);
}

TEST_F (RecorderTake, StopPublishesTheTakeInTheThirdStoppedBlock)
{
    kwhost::TakeRecorder rec (host(), 4);
    armAndPlay (rec);
    // Forty blocks of 512 samples are 20480 samples, which leaves room for the sixteenths at 0,
    // 6000, 12000 and 18000.
    run (rec, 40);
    host().transport().stop();
    run (rec, 2);
    EXPECT_FALSE (rec.takeReady());
    run (rec, 1);
    ASSERT_TRUE (rec.takeReady());

    const auto take = rec.take();
    EXPECT_GE (noteOnTicks (take).size(), 3u);
    EXPECT_EQ (openNotes (take), 0);
    // A quarter note is 960 ticks and 24000 samples, so one sample is 0.04 ticks. The forty played
    // blocks end at 819.2 ticks, and no event may be stamped later than that, the closing
    // note-offs included.
    EXPECT_LE (take.getEndTime(), 40 * kBlock * 0.04 + 1e-9);
    // The bundle itself released everything after the stop, too.
    EXPECT_TRUE (host().checkNotes().allNotesReleased()) << host().checkNotes().describe();
}

// A take started half a beat in: its first note sits half a beat into the take, where the
// host's beat puts it, not at its start.
TEST_F (RecorderTake, TakeStartedOffTheBeatKeepsItsPlaceInTheBeat)
{
    kwhost::TakeRecorder rec (host(), 1);
    set ("seq_mode", 4);
    rec.runBlock (kBlock);
    host().transport().play (0.5, 120.0);
    run (rec, 190);
    ASSERT_TRUE (rec.takeReady());

    const auto ons = noteOnTicks (rec.take());
    ASSERT_GE (ons.size(), 3u);
    // Ticks count from the beat before the start: 0.5 * 960 = 480, with the next sixteenths at 720
    // and 960.
    EXPECT_NEAR (ons[0], 480.0, 1.0);
    EXPECT_NEAR (ons[1], 720.0, 1.0);
    EXPECT_NEAR (ons[2], 960.0, 1.0);
}
