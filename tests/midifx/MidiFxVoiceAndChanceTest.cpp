/*
 * Runs the harmonizer and the note-chance engine over hand-made note lists and checks what each
 * leaves in them. A test writes parameters into the data object with setParams, fills the
 * sequencer, added and echo lists of the run object, runs the engine for one block and reads the
 * same lists back. The harmonizer appends new notes, while the chance engine keeps the notes in
 * place and sets the velocity of the losers to 0. Parameters and lists carry over from run to run
 * within a test, so the loops write again whatever an earlier pass changed.
 */
#include <gtest/gtest.h>
#include "support/MidiFxFixtures.h"
#include "midifx/KwMidiFX_HarmonizerEngine.h"
#include "midifx/KwMidiFX_TrigChanceEngine.h"
#include "midifx/MidiFxHarmonizerData.h"
#include "midifx/MidiFxNoteChanceData.h"

namespace
{
juce::String voiceId (const char* stem, int v, const char* suffix = "")
{
    return juce::String (stem) + juce::String (v) + suffix;
}
}

//==============================================================================
using HarmonizerTest = UnitFixture<MidiFxHarmonizerData, KwMidiFX_HarmonizerEngine>;

TEST_F (HarmonizerTest, VoicesFollowIntervalAndFactor)
{
    struct Voice { float interval, factor; };
    struct Added { int note; float velocity; };
    struct Case { const char* what; std::vector<Voice> voices; int note; float velocity; std::vector<Added> added; };
    // The new velocity is source times factor, held between 0.001 and 1: 0.7 * 2 = 1.4 becomes
    // 1.0, and 0 * 0.5 becomes 0.001. The note is source plus whole semitones, so -3.7 counts as
    // -3 and gives 57, and 120 + 12 = 132 stops at 127. An interval of 0 adds nothing, which is
    // why the second of the four voices in the last case is missing from its result.
    const Case cases[] = {
        { "defaults: no voice", {}, 60, 0.8f, {} },
        { "a fifth", { { 7, 1 } }, 60, 0.8f, { { 67, 0.8f } } },
        { "factor 0 adds no voice", { { 7, 0 } }, 60, 0.8f, {} },
        { "factor 2 limited to 1", { { 7, 2 } }, 60, 0.7f, { { 67, 1.0f } } },
        { "silent source: velocity 0.001", { { 7, 0.5f } }, 60, 0.0f, { { 67, 0.001f } } },
        { "clamped at 127", { { 12, 1 } }, 120, 0.8f, { { 127, 0.8f } } },
        { "interval truncated", { { -3.7f, 1 } }, 60, 0.8f, { { 57, 0.8f } } },
        { "three voices in voice order", { { 4, 1 }, { 0, 1 }, { 7, 0.5f }, { -12, 1 } }, 60, 0.8f,
          { { 64, 0.8f }, { 67, 0.4f }, { 48, 0.8f } } },
    };

    for (const auto& c : cases)
    {
        // All six voices are written for each case. Those the case doesn't list get interval 0,
        // which silences them, or voices of the case before would still sound.
        for (int v = 1; v <= 6; ++v)
        {
            const Voice voice = v <= (int) c.voices.size() ? c.voices[(size_t) v - 1] : Voice { 0, 1 };
            setParams (data, { { voiceId ("fx_harm_pshift", v), voice.interval }, { voiceId ("fx_harm_vel", v), voice.factor } });
        }
        // Just the first entry may get voices. The second is a rest (note -1) and the third has no
        // position in the block (-1), so a voice for either would upset the size check below.
        r.notes = { seqNote (c.note, 33, c.velocity, 9), seqNote (-1, 40, 0.8f, 10), seqNote (70, -1, 0.8f, 11) };
        r.added.clear();
        r.run (engine);

        // Must stop the test on a mismatch, since the loop below indexes the expected list by the
        // size of the actual one.
        ASSERT_EQ (r.added.size(), c.added.size()) << c.what;
        for (size_t i = 0; i < r.added.size(); ++i)
        {
            EXPECT_EQ (r.added[i].note, c.added[i].note) << c.what;
            EXPECT_FLOAT_EQ (r.added[i].velocity, c.added[i].velocity) << c.what;
            EXPECT_EQ (r.added[i].id, 9) << c.what;          // the source's id: it ends with it
            EXPECT_EQ (r.added[i].samplePos, 33) << c.what;
        }
        EXPECT_EQ (r.notes[0].note, c.note) << c.what;       // the source itself is untouched
    }
}

TEST_F (HarmonizerTest, EchoNotesGetTheirVoicesOnce)
{
    setParams (data, { { "fx_harm_pshift1", 7 }, { "fx_harm_pshift2", 12 } });
    // The fields are id, sample position, velocity and note. The middle entry has note -1 and must
    // get no voices.
    r.echo = { { 5, 100, 0.5f, 60 }, { 6, 200, 0.5f, -1 }, { 7, 300, 0.25f, 50 } };

    // Also in a block whose sequencer list is empty.
    for (bool withSequencerNote : { true, false })
    {
        r.notes.clear();
        if (withSequencerNote)
            r.notes = { SeqNoteEvent::rest() };
        // Cuts off the four voices the first pass appended and keeps the three original echoes, so
        // both passes start from the same list.
        r.echo.resize (3);
        r.added.clear();
        r.run (engine);

        // Three originals plus two voices for each of the two sounding echoes make 7. If the
        // appended voices were harmonized in turn, 67 would bring 74 and 79 and the list would be
        // longer.
        ASSERT_EQ (r.echo.size(), 7u) << withSequencerNote;
        const std::vector<std::pair<int, int>> expected { { 5, 67 }, { 5, 72 }, { 7, 57 }, { 7, 62 } };
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ (r.echo[3 + i].id, expected[i].first);
            EXPECT_EQ (r.echo[3 + i].note, expected[i].second);
        }
        EXPECT_EQ (r.echo[5].samplePos, 300);
        EXPECT_FLOAT_EQ (r.echo[5].velocity, 0.25f);
        EXPECT_TRUE (r.added.empty());
    }
}

TEST_F (HarmonizerTest, ModulationMovesIntervalAndFactor)
{
    struct Case { const char* what; float channel, depth, interval, factor; bool onFactor; int note; float velocity; };
    // A full offset of 1 moves the interval by 36 semitones, so 0.25 gives 9 and 60 becomes 69.
    // From -12 a full negative offset would reach about -48; the limit of -36 gives 60 - 36 = 24.
    // On the factor the offset is added as it is: 1 + 0.5 = 1.5, times velocity 0.5 is 0.75.
    const Case cases[] = {
        { "offset 0.25 on interval 0: 9 semitones", 0.25f, 1, 0, 1, false, 69, 0.5f },
        { "offset -0.999999 on -12: limited to -36", 1.0f, -1, -12, 1, false, 24, 0.5f },
        { "offset 0.5 on factor 1", 0.5f, 1, 7, 1, true, 67, 0.75f },
        { "factor limited to 2", 1.0f, 1, 7, 1.5f, true, 67, 1.0f },
    };
    for (const auto& c : cases)
    {
        r.mod.setSource (3, c.channel);
        // Source number 0 means no modulation, so in each case one of the two targets stays at its
        // set value although both get the depth. The interval uses slot 1 and the factor slot 2,
        // which covers both slots.
        setParams (data, { { "fx_harm_pshift1", c.interval }, { "fx_harm_vel1", c.factor },
                     { "fx_harm_pshift1_modsrc1", c.onFactor ? 0.0f : 3.0f }, { "fx_harm_pshift1_moddep1", c.depth },
                     { "fx_harm_vel1_modsrc2", c.onFactor ? 3.0f : 0.0f }, { "fx_harm_vel1_moddep2", c.depth } });
        r.notes = { seqNote (60, 10, 0.5f, 1) };
        r.added.clear();
        r.run (engine);
        ASSERT_EQ (r.added.size(), 1u) << c.what;
        EXPECT_EQ (r.added[0].note, c.note) << c.what;
        EXPECT_FLOAT_EQ (r.added[0].velocity, c.velocity) << c.what;
    }
}

TEST_F (HarmonizerTest, SwitchedOffAddsNothing)
{
    setParams (data, { { "fx_harm_pshift1", 7 }, { "fx_harm_onoff", 0 } });
    r.notes = { seqNote (60) };
    r.echo = { { 5, 100, 0.5f, 60 } };
    r.run (engine);
    EXPECT_TRUE (r.added.empty());
    EXPECT_EQ (r.echo.size(), 1u);
}

//==============================================================================
struct NoteChanceTest : ::testing::Test
{
    NoteChanceTest()
    {
        data.buildFxIdsAndTree();
        // A fixed seed makes the draws, and with them the statistical checks below, the same on
        // every run.
        engine.seedRandom (77);
    }

    void allKeys (float on)
    {
        for (int k = 1; k <= 12; ++k)
            setParams (data, { { "fx_chance_tarkey" + juce::String (k), on } });
    }

    // Plays every note 0..127 once (velocity 0.8) and returns which kept their velocity.
    std::vector<int> survivors()
    {
        r.notes.clear();
        for (int note = 0; note < 128; ++note)
            r.notes.push_back (seqNote (note, 10, 0.8f, note + 1));
        // One call is one block and takes new draws, so two calls at a chance between 0 and 1 may
        // differ unless the engine is seeded again in between.
        r.run (engine);
        std::vector<int> out;
        for (const auto& e : r.notes)
            if (e.velocity > 0.0f)
                out.push_back (e.note);
        return out;
    }

    static std::vector<int> range (int lo, int hi, std::vector<int> except = {})
    {
        std::vector<int> out;
        for (int k = lo; k <= hi; ++k)
            if (std::find (except.begin(), except.end(), k) == except.end())
                out.push_back (k);
        return out;
    }

    MidiFxNoteChanceData data;
    KwMidiFX_TrigChanceEngine engine { data };
    UnitRun r;
};

TEST_F (NoteChanceTest, ChanceActsOnTargetKeysWithinTheBounds)
{
    struct Case { const char* what; float chance, hi, lo; bool keysOn; std::vector<int> silenced; };
    // A bound becomes a note number as 127 times its value, cut to a whole number, and both ends
    // belong to the range: 0.5 gives 63 and 0.6 gives 76. With the bounds crossed no note lies at
    // or above 76 and at or below 63, so nothing is silenced.
    const std::vector<Case> cases = {
        { "chance 1 changes nothing", 1, 1, 0, true, {} },
        { "all keys off changes nothing", 0, 1, 0, false, {} },
        { "chance 0, all keys: every note", 0, 1, 0, true, range (0, 127) },
        { "bounds 0.5 / 0.6: notes 63 to 76", 0, 0.6f, 0.5f, true, range (63, 76) },
        { "bounds crossed: nothing", 0, 0.5f, 0.6f, true, {} },
    };
    for (const auto& c : cases)
    {
        allKeys (c.keysOn ? 1.0f : 0.0f);
        setParams (data, { { "fx_chance_ch", c.chance }, { "fx_chance_tarhi", c.hi }, { "fx_chance_tarlo", c.lo } });
        std::vector<int> expected;
        for (int k = 0; k < 128; ++k)
            if (std::find (c.silenced.begin(), c.silenced.end(), k) == c.silenced.end())
                expected.push_back (k);
        EXPECT_EQ (survivors(), expected) << c.what;
    }

    // Only the chosen pitch classes: C and G.
    allKeys (0.0f);
    setParams (data, { { "fx_chance_ch", 0 }, { "fx_chance_tarhi", 1 }, { "fx_chance_tarlo", 0 },
                 { "fx_chance_tarkey1", 1 }, { "fx_chance_tarkey8", 1 } });
    for (int note : survivors())
        EXPECT_TRUE (note % 12 != 0 && note % 12 != 7) << note;
    // Key k stands for pitch class k - 1. From 0 to 127 there are 11 Cs (0 to 120) and 11 Gs (7 to
    // 127), which leaves 106 notes.
    EXPECT_EQ (survivors().size(), 128u - 11 - 11);
}

TEST_F (NoteChanceTest, AddedAndEchoNotesDrawToo)
{
    allKeys (1.0f);
    setParams (data, { { "fx_chance_ch", 0 } });
    // With chance 0 and all keys on, a note that takes part in the draw is sure to lose. An entry
    // that keeps exactly 0.8 was therefore passed over, for lack of a note, a position or an id.
    r.notes = { seqNote (-1, 10), seqNote (60, -1) };
    r.added = { { 1, 10, 0.8f, 64 }, { -1, 10, 0.8f, 65 } };
    r.echo = { { 3, 10, 0.8f, 67 }, { 4, 10, 0.8f, -1 } };
    r.run (engine);
    EXPECT_EQ (r.notes[1].velocity, 0.8f);    // no position: not in the block
    EXPECT_EQ (r.added[0].velocity, 0.0f);
    EXPECT_EQ (r.added[1].velocity, 0.8f);    // no id
    EXPECT_EQ (r.echo[0].velocity, 0.0f);
    EXPECT_EQ (r.echo[1].velocity, 0.8f);
}

TEST_F (NoteChanceTest, ModulationMovesChanceAndBounds)
{
    allKeys (1.0f);

    // Chance 0.8 less 0.5: about three notes in ten pass.
    r.mod.setSource (1, 0.5f);
    setParams (data, { { "fx_chance_ch", 0.8f }, { "fx_chance_ch_modsrc1", 1 }, { "fx_chance_ch_moddep1", -1 } });
    int passed = 0;
    for (int k = 0; k < 20; ++k)
        passed += (int) survivors().size();
    // These are 2560 draws at 0.3, whose share has a standard deviation of about 0.009, so 0.04
    // leaves more than four deviations of room.
    EXPECT_NEAR (passed / (20.0 * 128.0), 0.3, 0.04);

    // The bounds move from where they are set, by the block maximum.
    setParams (data, { { "fx_chance_ch", 0 }, { "fx_chance_ch_moddep1", 0 }, { "fx_chance_tarhi", 0.5f },
                 { "fx_chance_tarhi_modsrc2", 2 }, { "fx_chance_tarhi_moddep2", 1 } });
    r.mod.setSource (2, 0.1f);
    // Source 2 lives in channel 1. A single sample raises its maximum from 0.1 to 0.2, so the
    // upper bound becomes 0.7, or note 88, and notes from 89 up survive. Taking the first sample
    // instead would give 0.6 and note 76.
    r.mod.buffer.setSample (1, 300, 0.2f);
    EXPECT_EQ (survivors(), range (1 + (int) (127 * 0.7f), 127));

    // The lower bound now falls by the same maximum, 0.5 - 0.2 = 0.3, which is note 38, so 0 to 37
    // survive.
    setParams (data, { { "fx_chance_tarhi_moddep2", 0 }, { "fx_chance_tarhi", 1 }, { "fx_chance_tarlo", 0.5f },
                 { "fx_chance_tarlo_modsrc1", 2 }, { "fx_chance_tarlo_moddep1", -1 } });
    EXPECT_EQ (survivors(), range (0, (int) (127 * 0.3f) - 1));
}

TEST_F (NoteChanceTest, KeysAreTakenOverEvenWhileSwitchedOff)
{
    setParams (data, { { "fx_chance_ch", 0 }, { "fx_chance_onoff", 0 } });
    allKeys (1.0f);
    EXPECT_EQ (survivors().size(), 128u);     // off: nothing changes
    // The keys were set while the effect was off and are not sent again, so silence here shows
    // that they were kept.
    setParams (data, { { "fx_chance_onoff", 1 } });
    EXPECT_TRUE (survivors().empty());
}

TEST_F (NoteChanceTest, SeededDrawsRepeat)
{
    allKeys (1.0f);
    setParams (data, { { "fx_chance_ch", 0.5f } });
    engine.seedRandom (5);
    const auto first = survivors();
    engine.seedRandom (5);
    EXPECT_EQ (survivors(), first);
    // About 64 of 128 should pass, with a deviation near 6. The wide limits only rule out that
    // nearly all or nearly none get through.
    EXPECT_GT (first.size(), 30u);
    EXPECT_LT (first.size(), 98u);
}
