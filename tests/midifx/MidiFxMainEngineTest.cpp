#include "MidiFxRackFixture.h"
#include "midifx/RackOrderText.h"

TEST (MidiFxRackOrder, ParsesCheckedText)
{
    struct Case { const char* text; bool accepted; std::vector<int> order; };
    const std::vector<Case> cases = {
        { "MIDIFX:20 10 40", true, { 1, 0, 3 } },
        { "MIDIFX:91", true, { 8 } },
        { "MIDIFX:5", true, { 0 } },
        { "MIDIFX:101", true, { 8 } },
        { "MIDIFX:-50 21", true, { 0, 1 } },
        { "MIDIFX:20 abc 10 4x0", true, { 1, 0 } },  // leading integers: abc 0, 4x0 4
        { "MIDIFX:20x 40 51y", true, { 1, 3, 4 } },
        { "MIDIFX:x 20", true, { 0, 1 } },           // a token without a number is 0: Octave
        { "MIDIFX:20 21 10 20", true, { 1, 0 } },    // a unit named twice is placed once
        { "MIDIFX:20\t10\n40\r50", true, { 1, 0, 3, 4 } },
        { "MIDIFX:", true, {} },
        { "", true, {} },                             // the empty rack
        { "MIDIFX:4294967316 10", true, { 8, 0 } },  // huge codes clamp, never wrap
        { "20 10 40", false, {} },
        { "midifx:20", false, {} },
        { " MIDIFX:20", false, {} },
        { "ABCDEFG-5 105", false, {} },
    };
    for (const auto& c : cases)
    {
        std::vector<int> order { 7 };
        EXPECT_EQ (KwMidiFX_MainEngine::parseOrderText (c.text, order), c.accepted) << c.text;
        if (c.accepted)
            EXPECT_EQ (order, c.order) << c.text;
    }
}

// The editor's minimised flags: the code's last digit; what is written reads back the same.
TEST (MidiFxRackOrder, ReadsMinimisedFlagsAndWritesWhatItReads)
{
    RackOrderText::Units units { { 5, false } };
    ASSERT_TRUE (RackOrderText::read ("MIDIFX:41 10 95 -31 71", units));
    const RackOrderText::Units expected { { 3, true }, { 0, false }, { 8, true }, { 6, true } };
    EXPECT_EQ (units, expected);   // -31 is Octave again: its first place stands
    EXPECT_EQ (RackOrderText::write (units), "MIDIFX:41 10 91 71");

    EXPECT_FALSE (RackOrderText::read ("midifx:10", units));
    EXPECT_EQ (units, expected) << "a refused text leaves the units alone";
    EXPECT_TRUE (RackOrderText::read ("", units));
    EXPECT_TRUE (units.empty());
    EXPECT_EQ (RackOrderText::write (units), "");
}

TEST_F (RackFixture, RunsUnitsInRackOrder)
{
    tp.handleParameterChange ("fx_tp", 3.0f);
    oct.handleParameterChange ("fx_oct", 1.0f);

    // Nothing runs before an order text has arrived.
    EXPECT_EQ (runBlock ({ seqNote (60) })[0].note, 60);

    setOrder ("MIDIFX:20 10 40");
    EXPECT_EQ (engine.currentRackOrder(), std::vector<int>()); // taken by the next block
    EXPECT_EQ (runBlock ({ seqNote (60) })[0].note, 75);
    EXPECT_EQ (engine.currentRackOrder(), (std::vector<int> { 1, 0, 3 }));

    // Order matters: transposing before or after the scale.
    oct.handleParameterChange ("fx_oct", 0.0f);
    scale.setScaleMapText ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    setOrder ("MIDIFX:20 40");
    EXPECT_EQ (runBlock ({ seqNote (60) })[0].note, 62); // 63 -> 62
    setOrder ("MIDIFX:40 20");
    EXPECT_EQ (runBlock ({ seqNote (60) })[0].note, 63); // 60 -> 63

    // A unit switched off is skipped although placed.
    tp.handleParameterChange ("fx_tp_onoff", 0.0f);
    EXPECT_EQ (runBlock ({ seqNote (60) })[0].note, 60);
    tp.handleParameterChange ("fx_tp_onoff", 1.0f);

    // A text without its prefix keeps the order; the empty rack runs nothing.
    setOrder ("20 10");
    EXPECT_EQ (runBlock ({ seqNote (60) })[0].note, 63);
    setOrder ("");
    EXPECT_EQ (runBlock ({ seqNote (60) })[0].note, 60);
    EXPECT_TRUE (engine.currentRackOrder().empty());

    // The other units at their defaults leave the note alone.
    setOrder ("MIDIFX:30 50 60 70 80 90 20");
    EXPECT_EQ (runBlock ({ seqNote (60) })[0].note, 63);
}

TEST_F (RackFixture, AddedNotesAreSentAndReleasedWithTheirSource)
{
    auto& adder = installAdder();
    adder.voices = 3;
    setOrder ("MIDIFX:30");

    runBlock ({ seqNote (60, 20, 0.8f, 0, 700) });
    const auto ons = added (0x90);
    ASSERT_EQ (ons.size(), 4u); // three voices, then the source from the tracker
    for (int v = 0; v < 3; ++v)
    {
        EXPECT_EQ (ons[(size_t) v].note, 67 + 7 * v);
        EXPECT_EQ (ons[(size_t) v].velocity, 64);
        EXPECT_EQ (ons[(size_t) v].time, 20);
    }
    EXPECT_EQ (engine.numHeldAddedNotes(), 3);
    EXPECT_TRUE (added (0x80).empty());

    // The single note-off of the source releases all three, one sample before it.
    runBlock ({ SeqNoteEvent::rest() });
    const auto offs = added (0x80);
    ASSERT_EQ (offs.size(), 4u);
    EXPECT_EQ (offs[3].time, 512 + 202);
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ (offs[(size_t) v].time, offs[3].time - 1);
    EXPECT_EQ (engine.numHeldAddedNotes(), 0);
    expectBalanced ("three voices");
}

TEST_F (RackFixture, NoteOnBytes)
{
    auto& adder = installAdder();
    setOrder ("MIDIFX:30");

    // velByte 0: a note-on of velocity 0 would be read as a note-off, so nothing is sent
    // and nothing is held for a note-off.
    struct Case { int channel; float velocity; int position; int status; int velByte; int time; };
    const Case cases[] = {
        { 1, 0.5f, -1, 0x90, 64, 10 },
        { 0, 1.2f, -1, 0x90, 127, 10 },
        { 2, 0.5f, 600, 0x91, 64, 511 },   // past the block end: its last sample
        { 3, 0.004f, -1, 0x92, 1, 10 },    // the least velocity that is sent
        { 20, 0.0039f, -1, 0x9F, 0, 10 },  // rounds to 0
        { 20, 0.0f, -1, 0x9F, 0, 10 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.velocity);
        log.clear();
        blockIndex = 0;
        adder.velocity = c.velocity;
        adder.position = c.position;
        runBlock ({ seqNote (60, 10, 0.8f, 0, 100000) }, c.channel);
        std::vector<Msg> ons;
        for (const auto& m : added (c.status))
            if (m.note == 67) ons.push_back (m);
        if (c.velByte == 0)
        {
            EXPECT_TRUE (ons.empty());
            EXPECT_EQ (engine.numHeldAddedNotes(), 0);
        }
        else
        {
            ASSERT_EQ (ons.size(), 1u) << c.channel;
            EXPECT_EQ (ons[0].velocity, c.velByte);
            EXPECT_EQ (ons[0].time, c.time);
            EXPECT_EQ (engine.numHeldAddedNotes(), 1);
        }
        engine.reset();
        tracker.clear();
    }
}

TEST_F (RackFixture, EveryAddedNoteIsReleased)
{
    auto& adder = installAdder();
    scale.setScaleMapText ("SCALE:-1 1 2 3 4 5 6 7 8 9 10 11"); // pitch class 0 is dropped

    struct Scenario
    {
        const char* what;
        const char* order;
        std::vector<std::vector<SeqNoteEvent>> blocks;
        int adderPosition = -1;
    };
    const std::vector<Scenario> scenarios = {
        { "plain notes", "MIDIFX:30",
          { { seqNote (62, 10, 0.8f, 0, 300) }, { seqNote (64, 100, 0.8f, 0, 2000) }, { seqNote (65, 5, 0.8f, 0, 50) } } },
        { "source dropped by a later unit", "MIDIFX:30 40",
          { { seqNote (60, 10, 0.8f, 0, 700) }, { seqNote (72, 400, 0.8f, 0, 100) } } },
        { "tie into the sounding note", "MIDIFX:30",
          { { seqNote (62, 10, 0.8f, 0, 600, true) }, { seqNote (62, 10, 0.8f, 0, 600, true) },
            { seqNote (62, 10, 0.8f, 0, 600, false) } } },
        { "same key twice in a step", "MIDIFX:30",
          { { seqNote (62, 10, 0.8f, 0, 800), seqNote (62, 10, 0.8f, 0, 800) } } },
        { "chord, one tone dropped", "MIDIFX:30 40",
          { { seqNote (62, 10, 0.8f, 0, 800), seqNote (60, 10, 0.8f, 0, 800) }, { seqNote (64, 30, 0.8f, 0, 100) } } },
        { "added note at the block end, source ends earlier", "MIDIFX:30",
          { { seqNote (62, 10, 0.8f, 0, 50) }, { seqNote (64, 10, 0.8f, 0, 50) } }, 600 },
        { "added note at the block end, source dropped", "MIDIFX:30 40",
          { { seqNote (60, 511, 0.8f, 0, 0) } }, 511 },
    };

    for (const auto& s : scenarios)
    {
        log.clear();
        adder.position = s.adderPosition;
        setOrder (s.order);
        for (const auto& b : s.blocks)
            runBlock (b);
        runEmptyBlocks (12);
        expectBalanced (s.what);
        EXPECT_EQ (engine.numHeldAddedNotes(), 0) << s.what;
        EXPECT_FALSE (added (0x80).empty()) << s.what;
    }
}

TEST_F (RackFixture, ResetReleasesHeldNotesAtTheNextBlock)
{
    installAdder();
    setOrder ("MIDIFX:30");
    runBlock ({ seqNote (60, 10, 0.8f, 0, 100000) });
    EXPECT_EQ (engine.numHeldAddedNotes(), 1);

    engine.reset();
    EXPECT_EQ (engine.numHeldAddedNotes(), 0);
    const auto before = added (0x80).size();
    runBlock ({ SeqNoteEvent::rest() });
    const auto offs = added (0x80);
    ASSERT_EQ (offs.size(), before + 1);
    EXPECT_EQ (offs.back().note, 67);
    EXPECT_EQ (offs.back().time, n); // sample 0 of that block
}
