/*
 * Tests the note echo from its delay curve up to the whole effect rack. EchoUnit asks the engine
 * alone for its delay and echo count; EchoRack plays notes through the rack and compares the
 * logged note-ons and note-offs. A source note enters in one block and its echoes fall due in
 * later ones, so rack tests follow it with enough empty blocks for the echoes to start and end.
 * The central rule is that every echo sent gets its note-off, even when the source is dropped, the
 * unit is switched off or the rack changes. The last test runs all units without heap allocation.
 */
#include "MidiFxRackFixture.h"
#include "core/CurveTables.h"
#include "midifx/KwMidiFX_NoteEchoEngine.h"
#include "support/AllocationCounter.h"
#include <cmath>
#include <limits>

TEST (MapExpCurve20, FollowsTwentyToThePower)
{
    struct Case { float x, y, tol; };
    // Inputs are limited to 0..1, so 7 reads the same end value as 1, and NaN gives 0. The value
    // at 1 is 0.99896, slightly below the exact 1.
    for (const auto c : { Case { 0.0f, 0.0f, 0.0f }, Case { 0.25f, 0.0587f, 2e-4f }, Case { 0.5f, 0.1827f, 2e-4f },
                          Case { 1.0f, 0.99896f, 2e-5f }, Case { -1.0f, 0.0f, 0.0f }, Case { 7.0f, 0.99896f, 2e-5f } })
        EXPECT_NEAR (mapExpCurve20 (c.x), c.y, c.tol) << c.x;
    // The tolerance has to admit that end value, which is about 0.001 off the formula.
    for (int i = 1; i <= 100; ++i)
        EXPECT_NEAR (mapExpCurve20 (i / 100.0f), (std::pow (20.0, i / 100.0) - 1.0) / 19.0, 2e-3) << i;
    EXPECT_EQ (mapExpCurve20 (std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

namespace
{
struct EchoUnit : ::testing::Test
{
    EchoUnit()
    {
        // The IDs must exist before any test sets a parameter.
        data.buildFxIdsAndTree();
        unit.prepare ({ 48000.0, 512, 2 });
    }

    void set (std::initializer_list<std::pair<juce::String, float>> values) { setParams (data, values); }

    MidiFxNoteEchoData data;
    // Declared after data because members are built in that order and the engine refers to it.
    KwMidiFX_NoteEchoEngine unit { data };
};
}

TEST_F (EchoUnit, DelayInSamples)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case { const char* what; float sync, stime, offset, ftime; double samplesPerBeat; int delay; };
    // Synced times count from a sixteenth: 0 is 6000 samples, 1 is 12000, 3 is 24000. Offset 1
    // adds a third to 12000, and the result lands just under 16000. Unusable tempos and short
    // results give the floor of 1024. Free time ignores both offset and tempo and follows the
    // curve, so 0.5 is about 0.207 s.
    const Case cases[] = {
        { "synced 3: a quarter note", 1, 3, 0, 0, 24000.0, 24000 },
        { "synced 0: a sixteenth", 1, 0, 0, 0, 24000.0, 6000 },
        { "offset 1 lengthens by a third", 1, 1, 1, 0, 24000.0, 15999 },
        { "a sixteenth under 1024 samples", 1, 0, 0, 0, 2000.0, 1024 },
        { "no tempo", 1, 3, 0, 0, 0.0, 1024 },
        { "negative beat", 1, 3, 0, 0, -24000.0, 1024 },
        { "not finite", 1, 3, 0, 0, nan, 1024 },
        { "infinite", 1, 3, 0, 0, inf, 1024 },
        { "free 0: 0.03 s", 0, 3, 1, 0, 24000.0, 1440 },
        { "free 0.5", 0, 0, 0, 0.5f, 0.0, 9958 },
    };
    for (const auto& c : cases)
    {
        // All four parameters are set because the unit keeps its values from case to case.
        set ({ { "fx_necho_delay_sync", c.sync }, { "fx_necho_delay_stime", c.stime },
               { "fx_necho_offset", c.offset }, { "fx_necho_delay_ftime", c.ftime } });
        EXPECT_EQ (unit.delaySamples (c.samplesPerBeat), c.delay) << c.what;
    }

    set ({ { "fx_necho_delay_sync", 0 }, { "fx_necho_delay_ftime", 1 } });
    EXPECT_NEAR (unit.delaySamples (24000.0), 48000, 10); // about a second
}

TEST_F (EchoUnit, RepeatStaysWithinTheEightEchoEntries)
{
    // The count is the whole part of the value plus one, held to 1..8: 3.9 gives 4, 12 gives 8 and
    // -3 gives 1.
    const std::pair<float, int> cases[] = { { 0, 1 }, { 3, 4 }, { 3.9f, 4 }, { 7, 8 }, { 12, 8 }, { -3, 1 } };
    for (auto [repeat, count] : cases)
    {
        set ({ { "fx_necho_repeat", repeat } });
        EXPECT_EQ (unit.echoCount(), count) << repeat;
    }
}

//==============================================================================
namespace
{
struct EchoRack : RackFixture
{
    EchoRack()
    {
        // Prepared for the longest blocks used below, since some tests raise n to 4096 or 8192.
        engine.prepare ({ 48000.0, 8192, 2 });
        samplesPerBeat = 4096.0; // a sixteenth of 1024 samples: the shortest delay
        setOrder ("MIDIFX:70");
    }

    void setEcho (std::initializer_list<std::pair<juce::String, float>> values) { setParams (echo, values); }

    // An off time of -1 marks a note that has not been released yet.
    struct Played { juce::int64 on, off; int note, velocity; };

    // Note-ons paired with the next note-off of their key.
    std::vector<Played> played() const
    {
        std::vector<Played> out;
        for (const auto& m : log)
        {
            // Masking with 0xF0 drops the channel. When several notes of one key are open, the
            // note-off goes to the one that started first.
            if ((m.status & 0xF0) == 0x90)
                out.push_back ({ m.time, -1, m.note, m.velocity });
            else if ((m.status & 0xF0) == 0x80)
                for (auto& p : out)
                    if (p.off < 0 && p.note == m.note) { p.off = m.time; break; }
        }
        return out;
    }

    // The echoes: every note-on other than the source's (the first of key `sourceNote`).
    std::vector<Played> echoes (int sourceNote) const
    {
        auto all = played();
        std::vector<Played> out;
        bool sourceSeen = false;
        for (const auto& p : all)
        {
            // Skips one note-on of the source key, so an echo that repeats the same key is still
            // returned.
            if (p.note == sourceNote && ! sourceSeen) { sourceSeen = true; continue; }
            out.push_back (p);
        }
        return out;
    }
};
}

// The source: note 60 at 0.8 at sample 100; its note-off comes at 2094, 1994 samples on.
TEST_F (EchoRack, EchoStepsTimePitchAndVelocity)
{
    struct Echo { juce::int64 on; int note, velocity; };
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, float>> params;
        int sourceNote;
        std::vector<Echo> echoes;
    };
    // Echo k starts at 100 + 1024 * k, and velocity 0.8 * 127 = 101.6 is sent as 102. With step 2
    // off, nothing starts at 2148 and echo 3 plays 84, which is 60 + 2 * 12. With step 2 at
    // velocity 0, 2148 is empty as well, but echo 3 plays 63, which is 60 + 3 * 1.
    const std::vector<Case> cases = {
        { "repeat 3, pitch 12", { { "fx_necho_repeat", 3 }, { "fx_necho_pitch", 12 } }, 60,
          { { 1124, 72, 102 }, { 2148, 84, 102 }, { 3172, 96, 102 }, { 4196, 108, 102 } } },
        { "repeat 0: one echo", { { "fx_necho_pitch", 12 } }, 60, { { 1124, 72, 102 } } },
        { "an off step keeps its slot and its pitch", { { "fx_necho_repeat", 3 }, { "fx_necho_pitch", 12 }, { "fx_necho_steponoff2", 0 } }, 60,
          { { 1124, 72, 102 }, { 3172, 84, 102 }, { 4196, 96, 102 } } },
        { "pitch clamps at 127", { { "fx_necho_repeat", 1 }, { "fx_necho_pitch", 12 } }, 120, { { 1124, 127, 102 }, { 2148, 127, 102 } } },
        { "pitch down clamps at 0", { { "fx_necho_repeat", 1 }, { "fx_necho_pitch", -40 } }, 60, { { 1124, 20, 102 }, { 2148, 0, 102 } } },
        // Factor 0 gives velocity 0.001, byte 0: that echo is not sent, since a note-on of
        // velocity 0 would end the sounding key. Like an off step it keeps its slot and pitch.
        { "step velocities", { { "fx_necho_repeat", 2 }, { "fx_necho_pitch", 1 }, { "fx_necho_stepvel1", 0.5f }, { "fx_necho_stepvel2", 0 } }, 60,
          { { 1124, 61, 51 }, { 3172, 63, 102 } } },
        { "repeat 12 is eight echoes", { { "fx_necho_repeat", 12 }, { "fx_necho_pitch", 1 } }, 60,
          { { 1124, 61, 102 }, { 2148, 62, 102 }, { 3172, 63, 102 }, { 4196, 64, 102 },
            { 5220, 65, 102 }, { 6244, 66, 102 }, { 7268, 67, 102 }, { 8292, 68, 102 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        engine.reset();
        tracker.clear();
        log.clear();
        // Times are worked out from the block index, so restarting it lets all cases use the same
        // expected samples.
        blockIndex = 0;
        // Step switches, step velocities and repeat go back to a known state. Pitch does not, so
        // each case has to set it.
        for (int k = 1; k <= 8; ++k)
            setEcho ({ { "fx_necho_steponoff" + juce::String (k), 1 }, { "fx_necho_stepvel" + juce::String (k), 1 } });
        setEcho ({ { "fx_necho_repeat", 0 } });
        for (const auto& [id, v] : c.params)
            setEcho ({ { id, v } });

        runBlock ({ seqNote (c.sourceNote, 100, 0.8f, 0, 2000) });
        // 25 blocks are 12800 samples, past the end of the last possible echo at 8292 + 1993.
        runEmptyBlocks (24);

        const auto got = echoes (c.sourceNote);
        ASSERT_EQ (got.size(), c.echoes.size());
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ (got[i].on, c.echoes[i].on) << i;
            EXPECT_EQ (got[i].note, c.echoes[i].note) << i;
            EXPECT_EQ (got[i].velocity, c.echoes[i].velocity) << i;
            EXPECT_EQ (got[i].off - got[i].on, 1993) << i; // as long as the source, released a sample early
        }
        expectBalanced (c.what);
        EXPECT_EQ (engine.numHeldEchoNotes(), 0);
    }
}

TEST_F (EchoRack, StepShiftMovesOnlyItsOwnEcho)
{
    samplesPerBeat = 24000.0;   // synced 0: 6000 samples
    setEcho ({ { "fx_necho_repeat", 1 }, { "fx_necho_pitch", 12 }, { "fx_necho_stepshift1", 0.5f } });
    runBlock ({ seqNote (60, 100, 0.8f, 0, 2000) });
    runEmptyBlocks (30);

    const auto got = echoes (60);
    ASSERT_EQ (got.size(), 2u);
    // The shift delays echo 1 by 999 samples. Echo 2 still comes at twice the plain delay, so
    // shifts do not add up along the chain.
    EXPECT_EQ (got[0].on, 100 + 6999);
    EXPECT_EQ (got[1].on, 100 + 12000);
    expectBalanced ("shifted echo");
}

// In blocks longer than the delay several echoes fall due at once, each at its own sample.
TEST_F (EchoRack, LongBlocksPlayEveryDueEchoAtItsSample)
{
    // All four echoes start inside the first block, and the source also ends there, at 2094.
    n = 8192;
    setEcho ({ { "fx_necho_repeat", 3 }, { "fx_necho_pitch", 12 } });
    runBlock ({ seqNote (60, 100, 0.8f, 0, 2000) });
    runEmptyBlocks (2);

    const auto got = echoes (60);
    ASSERT_EQ (got.size(), 4u);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ (got[i].on, 1124 + 1024 * (juce::int64) i) << i;
    expectBalanced ("long blocks");
}

TEST_F (EchoRack, SwitchingOffEndsSoundingEchoesAtTheNextBlockStart)
{
    setEcho ({ { "fx_necho_repeat", 7 }, { "fx_necho_pitch", 1 } });
    runBlock ({ seqNote (60, 100, 0.8f, 0, 4000) });
    runEmptyBlocks (4);                 // to 2560: echoes 61 (1124) and 62 (2148) sound
    EXPECT_EQ (engine.numHeldEchoNotes(), 2);

    setEcho ({ { "fx_necho_onoff", 0 } });
    // Marks the end of the log, so that just the messages of the next block are examined.
    const auto before = log.size();
    runEmptyBlocks (1);
    std::vector<Msg> offs (log.begin() + (long) before, log.end());
    // Two, not three: the source lasts 4000 samples and is still sounding, and switching the echo
    // off must not end it.
    ASSERT_EQ (offs.size(), 2u);
    for (const auto& m : offs)
    {
        EXPECT_EQ (m.status, 0x80);
        EXPECT_EQ (m.time, 5 * 512);
    }
    EXPECT_EQ (engine.numHeldEchoNotes(), 0);

    // Off, the unit adds nothing.
    runBlock ({ seqNote (50, 10, 0.8f, 0, 400) });
    runEmptyBlocks (12);
    // With pitch 1 an echo of note 50 would appear as 51.
    for (const auto& p : played())
        EXPECT_TRUE (p.note == 60 || p.note == 61 || p.note == 62 || p.note == 50) << p.note;
    expectBalanced ("switched off");
}

// Whatever becomes of the source, each echo ends.
TEST_F (EchoRack, EveryEchoIsReleased)
{
    scale.setScaleMapText ("SCALE:-1 1 2 3 4 5 6 7 8 9 10 11"); // pitch class 0 is dropped
    // Chance silences D only: a silenced note is not sent at all, so the echoes of the
    // silenced source are moved off D (pitch 2) to be heard ending.
    chance.handleParameterChange ("fx_chance_ch", 0.0f);
    for (int k = 1; k <= 12; ++k)
        chance.handleParameterChange ("fx_chance_tarkey" + juce::String (k), k == 3 ? 1.0f : 0.0f);
    harm.handleParameterChange ("fx_harm_pshift1", 7.0f);
    harm.handleParameterChange ("fx_harm_pshift2", 12.0f);

    using Block = std::vector<SeqNoteEvent>;
    struct Scenario
    {
        const char* what;
        const char* order;
        std::vector<Block> blocks;
        // The defaults suit most scenarios. A null orderAfter keeps the rack as it is, whereas an
        // empty string empties it, so the two must not be mixed up.
        int blockSize = 512;
        const char* orderAfter = nullptr;   // set after the blocks, while echoes sound
        float pitch = 0;
    };
    // Scenarios whose source is dropped or silenced use pitch 2. Without it the echoes would have
    // the same key as the source and be dropped or silenced too, leaving no echo to check.
    const std::vector<Scenario> scenarios = {
        { "plain", "MIDIFX:70", { { seqNote (62, 10, 0.8f, 0, 300) }, { seqNote (64, 100, 0.8f, 0, 2000) } } },
        { "same key as the echoes", "MIDIFX:70", { { seqNote (62, 10, 0.8f, 0, 3000) }, { seqNote (62, 10, 0.8f, 0, 3000) } } },
        { "source tied into the sounding note", "MIDIFX:70",
          { { seqNote (62, 10, 0.8f, 0, 600, true) }, { seqNote (62, 10, 0.8f, 0, 600, true) }, { seqNote (62, 10, 0.8f, 0, 600) } } },
        { "same key twice in a step", "MIDIFX:70", { { seqNote (62, 10, 0.8f, 0, 800), seqNote (62, 10, 0.8f, 0, 800) } } },
        { "source dropped by a later unit", "MIDIFX:70 40", { { seqNote (60, 10, 0.8f, 0, 700) }, { seqNote (72, 400, 0.8f, 0, 100) } },
          512, nullptr, 2 },
        { "source silenced by a later unit", "MIDIFX:70 60", { { seqNote (62, 10, 0.8f, 0, 700) } }, 512, nullptr, 2 },
        { "voices of the echoes", "MIDIFX:70 30", { { seqNote (62, 10, 0.8f, 0, 700) }, { seqNote (65, 30, 0.8f, 0, 700) } } },
        { "voices echoed, their source dropped first", "MIDIFX:30 40 70", { { seqNote (60, 10, 0.8f, 0, 700) } } },
        { "blocks of 4096", "MIDIFX:30 70", { { seqNote (62, 10, 0.8f, 0, 3000), seqNote (66, 3000, 0.8f, 0, 300) } }, 4096 },
        { "unit leaves the rack while echoes sound", "MIDIFX:70", { { seqNote (62, 10, 0.8f, 0, 3000) }, {}, {} }, 512, "MIDIFX:20" },
        { "rack emptied while echoes sound", "MIDIFX:70 30", { { seqNote (62, 10, 0.8f, 0, 3000) }, {}, {} }, 512, "" },
    };

    for (const auto& s : scenarios)
    {
        SCOPED_TRACE (s.what);
        engine.reset();
        tracker.clear();
        log.clear();
        blockIndex = 0;
        n = s.blockSize;
        setEcho ({ { "fx_necho_repeat", 3 }, { "fx_necho_pitch", s.pitch } });
        setOrder (s.order);
        // An empty block in the table stands for a rest event, which is what the rack is given.
        for (const auto& b : s.blocks)
            runBlock (b.empty() ? Block { SeqNoteEvent::rest() } : b);
        if (s.orderAfter != nullptr)
        {
            // Makes sure an echo is sounding at the change; otherwise the scenario would pass
            // without testing anything.
            EXPECT_GT (engine.numHeldEchoNotes(), 0);
            setOrder (s.orderAfter);
        }
        runEmptyBlocks (40);

        expectBalanced (s.what);
        EXPECT_EQ (engine.numHeldEchoNotes(), 0);
        EXPECT_EQ (engine.numHeldAddedNotes(), 0);
        // A run that sent nothing would also be balanced, so at least one release is required.
        EXPECT_FALSE (added (0x80).empty());
    }
}

TEST_F (EchoRack, ResetForgetsSourcesAndReleasesSoundingEchoes)
{
    setEcho ({ { "fx_necho_repeat", 7 }, { "fx_necho_pitch", 1 } });
    runBlock ({ seqNote (60, 100, 0.8f, 0, 4000) });
    runEmptyBlocks (2);                 // echo 61 sounds
    ASSERT_EQ (engine.numHeldEchoNotes(), 1);

    engine.reset();
    runBlock ({ SeqNoteEvent::rest() });
    // The source is still held in the tracker at this point; clearing it leaves just the echo
    // under test.
    tracker.clear();
    runEmptyBlocks (20);
    const auto got = echoes (60);
    ASSERT_EQ (got.size(), 1u);         // no echo after the reset
    // Three blocks were played before the reset, so the next one starts at 1536.
    EXPECT_EQ (got[0].off, 3 * 512);    // released at the next block's start
}

// The whole rack on the audio thread: every unit placed and busy, nothing allocated.
TEST_F (EchoRack, AllNineUnitsAllocateNothing)
{
    setOrder ("MIDIFX:30 70 10 20 40 50 60 80 90");
    // Repeat 7 gives eight echoes per source, the most the unit keeps.
    setEcho ({ { "fx_necho_repeat", 7 }, { "fx_necho_pitch", 3 } });
    harm.handleParameterChange ("fx_harm_pshift1", 7.0f);
    harm.handleParameterChange ("fx_harm_pshift2", -5.0f);
    harm.handleParameterChange ("fx_harm_pshift1_modsrc1", 1.0f);
    harm.handleParameterChange ("fx_harm_pshift1_moddep1", 0.5f);
    chance.handleParameterChange ("fx_chance_ch", 0.7f);
    for (int k = 1; k <= 12; ++k)
        chance.handleParameterChange ("fx_chance_tarkey" + juce::String (k), 1.0f);
    cc.handleParameterChange ("fx_ccctrl_target1", 7.0f);
    cc.handleParameterChange ("fx_ccctrl_val1_modsrc1", 1.0f);
    cc.handleParameterChange ("fx_ccctrl_val1_moddep1", 1.0f);
    ctrl.handleParameterChange ("fx_midictrl_pb_modsrc1", 1.0f);
    ctrl.handleParameterChange ("fx_midictrl_pb_moddep1", 1.0f);
    scale.setScaleMapText ("SCALE:-1 1 2 3 4 5 6 7 8 9 10 11");

    std::vector<std::vector<SeqNoteEvent>> pattern;
    // Two notes every fourth block and rests between them, so starts, echoes and releases overlap.
    for (int k = 0; k < 16; ++k)
        pattern.push_back (k % 4 == 0 ? std::vector<SeqNoteEvent> { seqNote (48 + k, 37, 0.8f, 0, 1500), seqNote (60 + k, 37, 0.6f, 0, 900) }
                                      : std::vector<SeqNoteEvent> { SeqNoteEvent::rest() });
    std::vector<SeqNoteEvent> events;
    // Copying a pattern entry into events reuses this storage. A vector that had to grow would
    // count as an allocation.
    events.reserve (8);
    juce::MidiBuffer out;
    // Reserved up front for the same reason; clearing the buffer in each block keeps its storage.
    out.ensureSize (64 * 1024);

    auto block = [&] (int k)
    {
        // A ramp of 5000 samples on source 1 keeps the modulated controller and pitch bend
        // changing, so those units go on sending.
        for (int s = 0; s < n; ++s)
            mod.buffer.setSample (0, s, (float) ((k * n + s) % 5000) / 5000.0f);
        events = pattern[(size_t) k % pattern.size()];
        // Every event gets a fresh ID, since the pattern entries are reused again and again.
        for (auto& e : events)
            e.id = ++idCounter;
        out.clear();
        const auto view = mod.block().getSubBlock (0, (size_t) n);
        // The order matters: the rack works on the events first, the tracker then starts what is
        // left of them and reports which notes end in this block, and those ends let the engine
        // release the added notes and echoes that belong to them.
        engine.processMidiFxBlock ({}, out, tracker, events, view, keys, 1, samplesPerBeat, n);
        tracker.startHeldNotes (out, events, false, 0, false, n);
        noteOffs.clear();
        echoEnds.clear();
        tracker.advanceHeldNotes (noteOffs, n);
        engine.releaseEndedNotes (out, noteOffs, echoEnds, 1, n);
    };

    for (int k = 0; k < 64; ++k)   // lists and vectors reach their working size
        block (k);

    int sent = 0;
    // Opened after the warm-up, so the growth of lists during the first 64 blocks is not counted.
    kwtest::AllocationScope scope;
    for (int k = 64; k < 2000; ++k)
    {
        block (k);
        sent += out.getNumEvents();
    }
    EXPECT_EQ (scope.count(), 0u);
    // Shows that the units really were busy; a silent rack would pass the allocation check as
    // well.
    EXPECT_GT (sent, 1000);
}
