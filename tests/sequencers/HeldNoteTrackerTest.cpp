/*
 * Feeds note events into a HeldNoteTracker and checks which MIDI messages come out and when each
 * sounding note ends. A block takes two calls in a fixed order: startHeldNotes writes the note-ons
 * and updates the list of sounding notes, then advanceHeldNotes moves that list forward by the
 * block length and reports the notes that end inside it. The tracker keeps its list between
 * blocks, so consecutive run() calls in one test form a continuous timeline. Tests that loop over
 * cases assign a new tracker, or notes of one case would sound into the next.
 */
#include <gtest/gtest.h>
#include "sequencers/HeldNoteTracker.h"

#include <vector>

namespace
{
constexpr int kTrackerBlock = 512;

// The braces fill SeqNoteEvent in its declaration order, which differs from the parameter order
// here: tie comes before length, and the key goes last.
SeqNoteEvent note (int pos, int key, int length, float velocity = 0.5f, bool tie = false)
{
    return { 1, pos, tie, length, velocity, key };
}

// What one block produced. Note-ons arrive as MIDI messages, while the ends of notes come back as
// a separate list and are not part of messages.
struct Block
{
    std::vector<juce::MidiMessage> messages;   // with their sample positions as timestamps
    std::vector<NoteOffEvent> noteOffs;

    int count (bool on) const
    {
        int n = 0;
        // By status byte: a note-on whose velocity byte came out 0 still counts as one here.
        for (const auto& m : messages) n += (m.getRawData()[0] & 0xF0) == (on ? 0x90 : 0x80);
        return n;
    }
};

class HeldNoteTrackerTest : public ::testing::Test
{
protected:
    // Ten samples is far below the lengths of 1000 and more that many tests use, so the minimum
    // does not shape where those notes end.
    HeldNoteTrackerTest() { tracker.minimumLength = 10; }

    // One block: the events' note-ons, then the block's note-offs.
    Block run (std::vector<SeqNoteEvent> events = { SeqNoteEvent::rest() }, int n = kTrackerBlock)
    {
        juce::MidiBuffer midi;
        // Starting has to come before advancing: a note that begins in this block must already be
        // in the list to be counted down by the same block.
        tracker.startHeldNotes (midi, events, false, 0, false, n);
        Block b;
        tracker.advanceHeldNotes (b.noteOffs, n);
        for (const auto m : midi)
        {
            auto msg = m.getMessage();
            msg.setTimeStamp (m.samplePosition);
            b.messages.push_back (msg);
        }
        return b;
    }

    HeldNoteTracker tracker;
};
} // namespace

TEST_F (HeldNoteTrackerTest, NoteCountsDownOverBlocksAndEndsAtItsLastSample)
{
    juce::MidiBuffer midi;
    std::vector<SeqNoteEvent> events { note (100, 60, 1000) };
    tracker.startHeldNotes (midi, events, false, 0, false, kTrackerBlock);
    ASSERT_EQ (tracker.sounding().size(), 1u);
    // The count runs from the start of the block, not from the note-on, and a note ends slightly
    // early: 100 + 1000 - 5 = 1095.
    EXPECT_EQ (tracker.sounding()[0].remaining, 1095);

    std::vector<NoteOffEvent> offs;
    tracker.advanceHeldNotes (offs, kTrackerBlock);
    EXPECT_EQ (tracker.sounding()[0].remaining, 583);
    EXPECT_TRUE (offs.empty());

    EXPECT_TRUE (run().noteOffs.empty());
    EXPECT_EQ (tracker.sounding()[0].remaining, 71);

    // 71 samples remain, fewer than the block's 512, so the note ends here on the last counted
    // sample, 71 - 1 = 70. Over the whole run that is 2 x 512 + 70 = 1094.
    const auto third = run();
    ASSERT_EQ (third.noteOffs.size(), 1u);
    EXPECT_EQ (third.noteOffs[0].sampleOffset, 70);
    EXPECT_EQ (third.noteOffs[0].note, 60);
    EXPECT_TRUE (tracker.sounding().empty());
}

TEST_F (HeldNoteTrackerTest, ShortNoteLastsTheMinimumLength)
{
    tracker.minimumLength = 50;
    const auto b = run ({ note (100, 60, 10) });
    ASSERT_EQ (b.noteOffs.size(), 1u);
    // The length of 10 is raised to the minimum of 50, so the last sample is 100 + 50 - 1 = 149.
    EXPECT_EQ (b.noteOffs[0].sampleOffset, 149);
}

// Two overlapping notes with different keys; expectedOff is the offset at which the first one
// ends, counted in the block where the second starts.
struct CutCase
{
    const char* what;
    int firstPos;
    bool firstInEarlierBlock;
    int secondPos;
    int expectedOff;
};

TEST_F (HeldNoteTrackerTest, NewNoteCutsTheSoundingOneShortlyBeforeItself)
{
    // The cut lies 9 samples before the new note: 300 - 9 = 291. With the new note at 5 that would
    // be -4, so it is held at 0, or at 1 when the old note itself starts at 0. That last note ends
    // after one sample, so the minimum length of 10 does not delay a cut.
    const CutCase cases[] = {
        { "same block", 100, false, 300, 291 },
        { "earlier block, new note near the block start", 300, true, 5, 0 },
        { "same block, both near its start: the cut stays after its own note-on", 0, false, 5, 1 },
    };
    for (const auto& c : cases)
    {
        // A new tracker also drops the minimum length set by the fixture, so it is set again.
        tracker = HeldNoteTracker();
        tracker.minimumLength = 10;
        Block b;
        if (c.firstInEarlierBlock)
        {
            EXPECT_TRUE (run ({ note (c.firstPos, 60, 5000) }).noteOffs.empty()) << c.what;
            b = run ({ note (c.secondPos, 62, 5000) });
        }
        else
        {
            b = run ({ note (c.firstPos, 60, 5000), note (c.secondPos, 62, 5000) });
        }
        ASSERT_EQ (b.noteOffs.size(), 1u) << c.what;
        EXPECT_EQ (b.noteOffs[0].note, 60) << c.what;
        EXPECT_EQ (b.noteOffs[0].sampleOffset, c.expectedOff) << c.what;
        ASSERT_EQ (tracker.sounding().size(), 1u) << c.what;
        EXPECT_EQ (tracker.sounding()[0].note, 62) << c.what;
    }
}

TEST_F (HeldNoteTrackerTest, TiedNoteCarriesIntoTheSameNoteWithoutANewNoteOn)
{
    EXPECT_EQ (run ({ note (0, 60, 1000, 0.5f, true) }).count (true), 1);
    const auto b = run ({ note (100, 60, 2000, 0.5f, false) });
    EXPECT_EQ (b.count (true), 0);
    EXPECT_TRUE (b.noteOffs.empty());
    ASSERT_EQ (tracker.sounding().size(), 1u);
    // The tied note takes over the new length as it is: 2000 replaces the old count, without
    // adding position 100, and the block then takes off 512.
    EXPECT_EQ (tracker.sounding()[0].remaining, 2000 - kTrackerBlock);
    EXPECT_FALSE (tracker.sounding()[0].tie);
}

TEST_F (HeldNoteTrackerTest, VelocityBecomesAByteRoundedToEven)
{
    // The scale is 127: 0.5 gives 63.5, which becomes 64, and 0.8 gives 101.6, which becomes 102.
    // A velocity of 1.7 is held at 127, the largest value a MIDI data byte can carry.
    const std::pair<float, int> cases[] = { { 1.0f, 127 }, { 0.5f, 64 }, { 0.8f, 102 }, { 1.7f, 127 } };
    for (const auto& [velocity, expected] : cases)
    {
        tracker = HeldNoteTracker();
        const auto b = run ({ note (0, 60, 100, velocity) });
        ASSERT_EQ (b.count (true), 1) << velocity;
        EXPECT_EQ (b.messages[0].getRawData()[2], expected) << velocity;
    }
}

// A velocity that comes out as byte 0 would read as a note-off: such a note is not sent,
// nothing is tracked for it, and it cuts no sounding note.
TEST_F (HeldNoteTrackerTest, SilentNoteIsNotSent)
{
    run ({ note (0, 50, 5000, 0.8f) });
    for (const float velocity : { -0.3f, 0.001f, 0.0f })
    {
        const auto b = run ({ note (100, 60, 300, velocity) });
        EXPECT_EQ (b.count (true), 0) << velocity;
        EXPECT_EQ (b.count (false), 0) << velocity;
    }
    // Key 50 lasts 5000 samples and four blocks cover 2048, so it is still listed unless one of
    // the silent notes cut it.
    ASSERT_EQ (tracker.sounding().size(), 1u);
    EXPECT_EQ (tracker.sounding()[0].note, 50);
}

TEST_F (HeldNoteTrackerTest, AllNotesOffReleasesEveryKeyAndNotesOfAnEarlierChannel)
{
    juce::MidiBuffer midi;
    tracker.sendAllNotesOff (midi);
    ASSERT_EQ (midi.getNumEvents(), 128);
    int key = 0;
    for (const auto m : midi)
    {
        EXPECT_EQ (m.samplePosition, 0);
        EXPECT_EQ (m.data[0], 0x80);
        EXPECT_EQ (m.data[1], key++);
        EXPECT_EQ (m.data[2], 0);
    }

    // A note started on channel 3 still sounds after the channel moved to 1: channel 3
    // gets every key too.
    tracker.channel = 3;
    // The low half of the status byte holds the channel minus one, so channel 3 appears as 0x82
    // below and channel 1 as 0x80.
    run ({ note (0, 60, 5000) });
    tracker.channel = 1;
    midi.clear();
    tracker.sendAllNotesOff (midi);
    ASSERT_EQ (midi.getNumEvents(), 256);
    int onOne = 0, onThree = 0;
    for (const auto m : midi)
    {
        onOne += m.data[0] == 0x80;
        onThree += m.data[0] == 0x82;
    }
    EXPECT_EQ (onOne, 128);
    EXPECT_EQ (onThree, 128);

    // Its own end also goes to channel 3.
    std::vector<NoteOffEvent> offs;
    // One long advance covers what is left of the note, 4995 - 512 = 4483 samples. It still ends
    // here because sendAllNotesOff leaves the list of sounding notes as it was.
    tracker.advanceHeldNotes (offs, 8192);
    ASSERT_EQ (offs.size(), 1u);
    EXPECT_EQ (offs[0].channel, 3);
}

TEST_F (HeldNoteTrackerTest, ChordNotesAtOnePositionEachEndOnceAfterTheirNoteOn)
{
    const int chord[] = { 60, 64, 67 };
    // The positions cover the middle, the first and the last sample of a block, where an
    // off-by-one in the count would show.
    for (int pos : { 100, 0, kTrackerBlock - 1 })
    {
        tracker = HeldNoteTracker();
        tracker.minimumLength = 10;
        std::vector<SeqNoteEvent> events;
        for (int k : chord)
            events.push_back (note (pos, k, 1000));

        auto b = run (events);
        EXPECT_EQ (b.count (true), 3) << pos;
        std::vector<NoteOffEvent> offs = b.noteOffs;
        juce::int64 start = kTrackerBlock;
        // Three more blocks reach sample 2047, past the latest expected end at 511 + 1000 - 6 =
        // 1505. Adding start turns each block offset into a position on the whole timeline.
        for (int i = 0; i < 3; ++i, start += kTrackerBlock)
            for (const auto& o : run().noteOffs)
                offs.push_back ({ o.note, (int) (o.sampleOffset + start), o.id, o.channel });

        ASSERT_EQ (offs.size(), 3u) << pos;
        // Had the notes of the chord cut each other, some would end close to pos instead of after
        // their full length.
        for (const auto& o : offs)
            EXPECT_EQ (o.sampleOffset, pos + 1000 - 6) << "note " << o.note << " of the chord at " << pos;
    }
}

TEST_F (HeldNoteTrackerTest, RepeatedKeyInOneChordPlaysOnce)
{
    const auto b = run ({ note (100, 60, 1000), note (100, 60, 1000) });
    EXPECT_EQ (b.count (true), 1);
    EXPECT_EQ (tracker.sounding().size(), 1u);
}
