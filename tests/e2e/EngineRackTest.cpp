#include "EngineHost.h"

#include <algorithm>

class EngineRack : public EngineHost {};

// One block's road: the Hexa step's note passes Transpose, Scale and Velocity in rack
// order and leaves at its sample with its note-off a gate's length later.
TEST_F (EngineRack, StepNotePassesTheRackInOrder)
{
    placeRack ("MIDIFX:20 40 50");

    set ("fx_tp_onoff", 1);
    set ("fx_tp", 3);
    set ("fx_scale_onoff", 1);
    set ("fx_vel_onoff", 1);
    startPlaying();
    host().runBlocks (30);

    const auto played = notes();
    ASSERT_GE (played.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ (played[i].note, 51) << i;       // 48 + 3, the identity scale keeps it
        EXPECT_EQ (played[i].velocity, 64) << i;   // the identity curve keeps it
        EXPECT_EQ (played[i].off - played[i].on, 2993) << i;
    }
    // The first document after construction is a complete restore, which sends no
    // all-notes-off, so the grid plays from its first step.
    EXPECT_EQ (played[0].on, 0);
    EXPECT_EQ (played[1].on, 6000);
    EXPECT_TRUE (host().checkNotes().allNotesReleased()) << host().checkNotes().describe();
}

// With an empty rack the same settings leave the note as the sequencer made it.
TEST_F (EngineRack, EmptyRackRunsNoEffect)
{
    placeRack ("MIDIFX:");

    set ("fx_tp_onoff", 1);
    set ("fx_tp", 3);
    startPlaying();
    host().runBlocks (16);

    const auto played = notes();
    ASSERT_FALSE (played.empty());
    EXPECT_EQ (played[0].note, 48);
}

// The rack order in force runs from the first block after construction, not only once the
// plug-in's one-second timer has run. That timer runs on the plug-in's own message thread
// whether or not the host runs its loop: the test holds only while the first bar is played
// within that second, so a slow machine can make it miss the fault but never fail.
TEST_F (EngineRack, DefaultRackRunsFromTheFirstBlock)
{
    set ("fx_tp", 3);
    startPlaying();
    host().runBlocks (4 * 24000 / kBlock);   // the first bar

    const auto played = notes();
    ASSERT_GE (played.size(), 15u);
    for (const auto& n : played)
        EXPECT_EQ (n.note, 51) << "at " << n.on;
}

// A loaded rack order is in force from the first block after the load.
TEST_F (EngineRack, LoadedRackRunsFromTheFirstBlockAfterTheLoad)
{
    set ("fx_tp", 3);
    set ("fx_oct", 1);
    host().runBlock (kBlock);

    auto chunk = host().getPluginChunk();
    auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);
    auto* rack = xml->getChildByName ("midifx");
    ASSERT_NE (rack, nullptr);
    rack->setAttribute ("midifx_order", "MIDIFX:11");   // Octave alone
    juce::MemoryBlock out;
    juce::AudioProcessor::copyXmlToBinary (*xml, out);
    host().setPluginChunk (out);

    startPlaying();
    host().runBlocks (8);
    const auto played = notes();
    ASSERT_GE (played.size(), 1u);
    for (const auto& n : played)
        EXPECT_EQ (n.note, 60) << "at " << n.on;
}

// Rack notes whose velocity byte comes out 0 are not sent: hosts read such a note-on as the
// note-off of its key, which cut the Acid note 48 at the first echo (sample 6000), and its
// own note-off was then a stray.
TEST_F (EngineRack, NotesOfVelocityByteZeroAreNotSent)
{
    struct Case { const char* what; const char* order; std::vector<std::pair<const char*, double>> params; };
    const Case cases[] = {
        { "echo of step velocity 0", "MIDIFX:71", { { "fx_necho_stepvel1", 0 } } },
        { "voice of that echo", "MIDIFX:71 31", { { "fx_necho_stepvel1", 0 }, { "fx_harm_pshift1", 12 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SetUp();
        placeRack (c.order);
        set ("seq_clock", 5);
        for (const auto& [id, value] : c.params)
            set (id, value);
        sequencerMode = 0;   // Acid: note 48 from sample 0, 11991 samples long
        startPlaying();
        host().runBlocks (188);   // two bars

        int silentOns = 0;
        for (const auto& e : host().outputEvents())
            silentOns += (e.message.getRawData()[0] & 0xF0) == 0x90 && e.message.getRawData()[2] == 0 ? 1 : 0;
        EXPECT_EQ (silentOns, 0);
        const auto check = host().checkNotes();
        EXPECT_TRUE (check.strayNoteOffs.empty()) << check.describe();
        const auto played = notes();
        const auto source = std::find_if (played.begin(), played.end(), [] (const PlayedNote& n) { return n.note == 48; });
        ASSERT_NE (source, played.end());
        EXPECT_EQ (source->on, 0);
        EXPECT_EQ (source->off, 11991);   // its own length, not cut by an echo

        host().transport().stop();
        host().runBlocks (4);
        EXPECT_TRUE (host().checkNotes().allNotesReleased()) << host().checkNotes().describe();
    }
}
