#include "EngineHost.h"

// A state load ends the notes of the old sound without costing the new one its notes: the
// all-notes-off goes out first, then the block's own notes, and it reaches every channel a
// note sounds on.
class StateLoadNotes : public EngineHost
{
protected:
    // Restores the plug-in's own state until the restore period has passed, so the next
    // restore is a load like a preset's, which asks for the all-notes-off.
    void endCompleteRestorePeriod()
    {
        set ("seq_mode", 4);
        host().runBlock (kBlock);
        saved = host().getPluginChunk();
        ASSERT_TRUE (waitForLaterLoads (host(), saved)) << "the restore period did not end";
    }

    juce::MemoryBlock saved;
};

TEST_F (StateLoadNotes, FirstBlockAfterLoadsKeepsItsNoteBehindTheNoteOffs)
{
    endCompleteRestorePeriod();
    host().setPluginChunk (saved);
    host().setPluginChunk (saved);

    startPlaying();
    host().runBlock (kBlock);
    const auto& out = host().outputEvents();
    int offs = 0, ons = 0;
    bool onAfterItsOff = false;
    for (const auto& e : out)
    {
        if (e.message.isNoteOff())
            ++offs;
        if (e.message.isNoteOn())
        {
            ++ons;
            EXPECT_EQ (e.sample, playStart);
            EXPECT_EQ (e.message.getNoteNumber(), 48);
            onAfterItsOff = offs == 128;
        }
    }
    EXPECT_EQ (offs, 128);
    EXPECT_EQ (ons, 1);
    EXPECT_TRUE (onAfterItsOff) << "the note-on must follow the all-notes-off";

    host().runBlocks (30);
    const auto played = notes();
    ASSERT_GE (played.size(), 3u);
    EXPECT_EQ (played[0].on, 0);
    EXPECT_EQ (played[1].on, 6000);
}

// The note on channel 1 ends inside the block that serves the load's all-notes-off, in which
// the channel has become 2: it is released on channel 1 all the same.
TEST_F (StateLoadNotes, NoteOnTheOldChannelIsReleasedWhenTheChannelChangesWithTheLoad)
{
    endCompleteRestorePeriod();
    startPlaying();
    host().runBlocks (5);   // the first note (0 .. 2993) sounds into the sixth block
    host().setPluginChunk (saved);
    set ("seq_midich", 1);
    host().runBlocks (20);
    host().transport().stop();
    host().runBlocks (4);

    const auto check = host().checkNotes();
    EXPECT_TRUE (check.allNotesReleased()) << check.describe();
    bool releasedOnOne = false;
    for (const auto& e : host().outputEvents())
        releasedOnOne |= e.sample >= playStart + 5 * kBlock && e.message.isNoteOff() && e.message.getChannel() == 1
                         && e.message.getNoteNumber() == 48;
    EXPECT_TRUE (releasedOnOne);
    const auto played = notes();
    ASSERT_GE (played.size(), 2u);
    EXPECT_EQ (played.back().channel, 2);
}
