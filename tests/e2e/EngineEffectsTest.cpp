/*
 * Runs the plug-in in a test host with chosen MIDI effect units in its rack and compares the
 * messages that come out with expected keys, velocities, bytes and sample positions. The
 * table-driven tests repeat one sequence for each case: SetUp, placeRack, the parameters,
 * startPlaying, a fixed number of blocks, the checks, then finish. The rack goes in before the
 * parameters because placeRack restores a whole plug-in document, while parameter changes reach
 * the plug-in with the stopped block inside startPlaying. That call also records playStart, the
 * zero point of the positions compared here. A failed ASSERT in a test body ends the whole test,
 * so the remaining cases do not run.
 */
#include "EngineHost.h"

#include <algorithm>

// The effects alone in the rack (unless a case names more), through the bundle, at
// 48 kHz in 512-sample blocks and 120 BPM. The Hexa pattern plays key 48 every 6000
// samples, 2993 samples long, unless the parameters move it.
class EngineEffects : public EngineHost
{
protected:
    using Params = std::vector<std::pair<const char*, double>>;

    // Applies the pairs in list order, so a later entry for the same id wins, also over values a
    // test set before the call. The ASSERTs inside set() return from set() alone: a rejected
    // parameter marks the test failed, but the remaining ones are still applied.
    void setAll (const Params& params)
    {
        for (const auto& [id, v] : params)
            set (id, v);
    }

    // Every Hexa pitch at `pitch`: the pattern's notes are 48 + pitch + seq_pshift.
    void allPitches (int pitch)
    {
        // The temporary string lives until the end of the full expression, so the raw pointer
        // stays valid for the whole call to set().
        for (int k = 1; k <= 7; ++k)
            set (("hexa_pitch" + juce::String (k)).toRawUTF8(), pitch);
    }

    std::vector<PlayedNote> notesOf (int key) const
    {
        std::vector<PlayedNote> out;
        for (const auto& n : notes())
            if (n.note == key) out.push_back (n);
        return out;
    }

    // With every Hexa pitch equal, the pattern plays a single key, so whatever is left after
    // removing that key came from an effect. This works only while the effect's pitch offset is
    // not zero.
    std::vector<PlayedNote> notesOtherThan (int key) const
    {
        std::vector<PlayedNote> out;
        for (const auto& n : notes())
            if (n.note != key) out.push_back (n);
        return out;
    }

    // Messages other than notes, with their bytes, counted from the start of play.
    std::vector<std::pair<juce::int64, std::vector<int>>> controllers() const
    {
        // Takes anything that is not a note, pitch bend included, so an unexpected message shows
        // up as a wrong count. A message sent in the stopped block before play would get a
        // negative position and fail the tests' check for sample 0.
        std::vector<std::pair<juce::int64, std::vector<int>>> out;
        for (const auto& e : host().outputEvents())
        {
            const auto& m = e.message;
            if (m.isNoteOnOrOff())
                continue;
            const auto* d = m.getRawData();
            out.push_back ({ e.sample - playStart, std::vector<int> (d, d + m.getRawDataSize()) });
        }
        return out;
    }

    // Stops the transport and expects each sounding note to have been released. It comes after a
    // case's own checks, so that messages caused by the stop are not counted among the effect's
    // output.
    void finish()
    {
        host().transport().stop();
        // The release after a stop arrives in the third stopped block, as the playback tests
        // check, so four blocks are enough to contain it.
        host().runBlocks (4);
        EXPECT_TRUE (host().checkNotes().allNotesReleased()) << host().checkNotes().describe();
    }
};

//==============================================================================
TEST_F (EngineEffects, NoteEchoDelay)
{
    struct Case { const char* what; Params params; double bpm; juce::int64 delay; int tolerance; };
    // At 120 BPM a sixteenth is 48000 * 60 / 120 / 4 = 6000 samples, which is synced value 0;
    // value 3 is a quarter note, 24000. Free time runs from 1440 samples (30 ms) to 48000 (1 s)
    // and is not linear, since 0.5 gives 9958. At 750 BPM a sixteenth would be 960 samples, and
    // the echo is expected at 1024 instead.
    const Case cases[] = {
        { "synced 3", { { "fx_necho_delay_stime", 3 } }, 120.0, 24000, 0 },
        { "synced 0", { { "fx_necho_delay_stime", 0 } }, 120.0, 6000, 0 },
        { "free 0", { { "fx_necho_delay_sync", 0 }, { "fx_necho_delay_ftime", 0 } }, 120.0, 1440, 0 },
        { "free 0.5", { { "fx_necho_delay_sync", 0 }, { "fx_necho_delay_ftime", 0.5 } }, 120.0, 9958, 0 },
        { "free 1", { { "fx_necho_delay_sync", 0 }, { "fx_necho_delay_ftime", 1 } }, 120.0, 48000, 10 },
        { "a sixteenth shorter than 1024 samples", { { "fx_necho_delay_stime", 0 } }, 750.0, 1024, 0 },
    };
    for (const auto& c : cases)
    {
        // GoogleTest has already run SetUp once before the body; each case runs it again to start
        // from default values. The last case needs this: it does not set fx_necho_delay_sync,
        // which the free cases before it turned off.
        SetUp();
        placeRack ("MIDIFX:71");
        set ("fx_necho_pitch", 12);
        setAll (c.params);
        startPlaying (0.0, c.bpm);
        // 110 blocks are 56320 samples, enough to reach the longest delay of 48000.
        host().runBlocks (110);

        const auto echoes = notesOf (60);
        ASSERT_FALSE (echoes.empty()) << c.what;
        // With the source at sample 0, the position of the first echo is the delay itself.
        ASSERT_EQ (notesOf (48).front().on, 0) << c.what;
        EXPECT_NEAR ((double) echoes.front().on, (double) c.delay, c.tolerance) << c.what;
        finish();
    }
}

TEST_F (EngineEffects, NoteEchoSteps)
{
    struct Echo { juce::int64 on; int note; };
    struct Case { const char* what; const char* rack; Params params; int source; std::vector<Echo> echoes; };
    const Params free0 { { "fx_necho_delay_sync", 0 }, { "fx_necho_delay_ftime", 0 } };   // 1440 samples
    // Takes the first list by value and appends to the copy, so free0 stays unchanged for the next
    // case.
    auto with = [] (Params a, const Params& b) { a.insert (a.end(), b.begin(), b.end()); return a; };

    // A repeat of n gives n + 1 echoes, each 12 semitones above the one before. With step 2 off,
    // nothing sounds at 2880 and the next echo at 4320 takes the 72 that step 2 would have had. In
    // the shift case the first echo moves from 6000 to 6999 while the second stays at 12000. In
    // the last case 120 + 12 and 120 + 24 both exceed the MIDI range and become 127.
    const std::vector<Case> cases = {
        { "repeat 3, pitch 12", "MIDIFX:71", with (free0, { { "fx_necho_repeat", 3 }, { "fx_necho_pitch", 12 } }), 48,
          { { 1440, 60 }, { 2880, 72 }, { 4320, 84 }, { 5760, 96 } } },
        { "an off step keeps its slot and its pitch", "MIDIFX:71",
          with (free0, { { "fx_necho_repeat", 3 }, { "fx_necho_pitch", 12 }, { "fx_necho_steponoff2", 0 } }), 48,
          { { 1440, 60 }, { 4320, 72 }, { 5760, 84 } } },
        { "shift 0.5 moves the first echo only", "MIDIFX:71",
          { { "fx_necho_repeat", 1 }, { "fx_necho_pitch", 12 }, { "fx_necho_stepshift1", 0.5 } }, 48,
          { { 6999, 60 }, { 12000, 72 } } },
        { "pitch 12 on note 120 clamps at 127", "MIDIFX:11 21 71",
          with (free0, { { "fx_necho_repeat", 1 }, { "fx_necho_pitch", 12 }, { "seq_pshift", 24 },
                         { "fx_oct", 2 }, { "fx_tp", 12 } }), 120,
          { { 1440, 127 }, { 2880, 127 } } },
    };

    for (const auto& c : cases)
    {
        SetUp();
        placeRack (c.rack);
        set ("seq_velo", 0.8);
        // Source key 120 is 48 + 12 from the Hexa pitches + 24 from seq_pshift + 24 from two
        // octaves + 12 from fx_tp.
        if (c.source == 120)
            allPitches (12);
        setAll (c.params);
        startPlaying();
        // 30 blocks are 15360 samples; the latest echo checked starts at 12000 and ends at 14992,
        // so its note-off is inside the run.
        host().runBlocks (30);

        const auto sources = notesOf (c.source);
        ASSERT_FALSE (sources.empty()) << c.what;
        EXPECT_EQ (sources.front().on, 0) << c.what;

        // The first source's echoes come before the second source's.
        const auto echoes = notesOtherThan (c.source);
        ASSERT_GE (echoes.size(), c.echoes.size()) << c.what;
        for (size_t i = 0; i < c.echoes.size(); ++i)
        {
            EXPECT_EQ (echoes[i].on, c.echoes[i].on) << c.what << ", echo " << i;
            EXPECT_EQ (echoes[i].note, c.echoes[i].note) << c.what << ", echo " << i;
            // 0.8 * 127 = 101.6, rounded to 102; the echoes keep the velocity of their source.
            EXPECT_EQ (echoes[i].velocity, 102) << c.what << ", echo " << i;
            // One sample shorter than the source's 2993. The two echoes on key 127 overlap (1440
            // to 4432 and 2880 to 5872), and the lengths come out right because notes() gives a
            // note-off to the oldest open note of its key.
            EXPECT_EQ (echoes[i].off - echoes[i].on, 2992) << c.what << ", echo " << i;
        }
        if (c.source == 120)   // the two clamped echoes of one key, one after the other
            EXPECT_GE (notesOf (127).size(), 2u);
        finish();
    }
}

TEST_F (EngineEffects, NoteEchoSwitchedOffReleasesItsEchoesAtTheNextBlock)
{
    placeRack ("MIDIFX:71");
    setAll ({ { "fx_necho_delay_sync", 0 }, { "fx_necho_delay_ftime", 0 }, { "fx_necho_repeat", 7 }, { "fx_necho_pitch", 1 } });
    startPlaying();
    host().runBlocks (4);                  // the first echo (49, from 1440) sounds
    ASSERT_EQ (notesOf (49).size(), 1u);
    EXPECT_LT (notesOf (49).front().off, 0);

    set ("fx_necho_onoff", 0);
    host().runBlocks (1);
    // The change takes effect at the start of the fifth block, sample 2048, long before the echo's
    // regular end at 1440 + 2992 = 4432.
    EXPECT_EQ (notesOf (49).front().off, 4 * kBlock);

    host().runBlocks (30);
    EXPECT_EQ (notesOtherThan (48).size(), 1u);   // no echo while off
    finish();
}

//==============================================================================
TEST_F (EngineEffects, HarmonizerVoices)
{
    struct Voice { int note, velocity; };
    struct Case { const char* what; const char* rack; Params params; int source, sourceVelocity; std::vector<Voice> voices; };
    // Voices are listed in the order they are sent. A voice's velocity is the source's times its
    // factor, capped at 127: 0.7 gives 89, and twice that is 178, so 127; 64 * 0.5 gives 32. Keys
    // are capped too, so 120 + 12 becomes 127.
    const std::vector<Case> cases = {
        { "a fifth", "MIDIFX:31", { { "fx_harm_pshift1", 7 }, { "seq_velo", 0.8 }, { "seq_pshift", 12 } }, 60, 102, { { 67, 102 } } },
        { "factor 2 on 0.7", "MIDIFX:31", { { "fx_harm_pshift1", 7 }, { "fx_harm_vel1", 2 }, { "seq_velo", 0.7 }, { "seq_pshift", 12 } },
          60, 89, { { 67, 127 } } },
        { "interval 12 on note 120", "MIDIFX:11 21 31",
          { { "fx_harm_pshift1", 12 }, { "seq_pshift", 24 }, { "fx_oct", 2 }, { "fx_tp", 12 } }, 120, 64, { { 127, 64 } } },
        { "three voices", "MIDIFX:31",
          { { "fx_harm_pshift1", 4 }, { "fx_harm_pshift2", 7 }, { "fx_harm_vel2", 0.5 }, { "fx_harm_pshift6", -12 } }, 48, 64,
          { { 52, 64 }, { 55, 32 }, { 36, 64 } } },
    };

    for (const auto& c : cases)
    {
        SetUp();
        placeRack (c.rack);
        if (c.source == 120)
            allPitches (12);
        setAll (c.params);
        startPlaying();
        host().runBlocks (20);

        // The first step: the voices, then the source, all at sample 0.
        const auto played = notes();
        ASSERT_GE (played.size(), c.voices.size() + 1) << c.what;
        // The voices precede their source in the output, so the source's index equals the number
        // of voices.
        const auto& source = played[c.voices.size()];
        EXPECT_EQ (source.note, c.source) << c.what;
        EXPECT_EQ (source.velocity, c.sourceVelocity) << c.what;
        EXPECT_EQ (source.on, 0) << c.what;
        for (size_t i = 0; i < c.voices.size(); ++i)
        {
            EXPECT_EQ (played[i].note, c.voices[i].note) << c.what;
            EXPECT_EQ (played[i].velocity, c.voices[i].velocity) << c.what;
            EXPECT_EQ (played[i].on, 0) << c.what;
            EXPECT_EQ (played[i].off, source.off - 1) << c.what;   // one sample before the source
        }
        finish();
    }
}

//==============================================================================
TEST_F (EngineEffects, NoteChance)
{
    struct Case { const char* what; Params params; bool keysOn; int pitch, shift; bool plays; };
    // Chances of 0 and 1 only, so no result depends on a random draw. On a 0..127 scale the bounds
    // 0.5 and 0.6 are 63.5 and 76.2, and the four cases around them pin the affected keys to 63
    // through 76, both included. Keys outside play despite chance 0. The played key is 48 + pitch
    // + shift, for example 48 + 12 + 2 = 62.
    const Case cases[] = {
        { "chance 1", { { "fx_chance_ch", 1 } }, true, 0, 0, true },
        { "no target keys", { { "fx_chance_ch", 0 } }, false, 0, 0, true },
        { "chance 0 on every key", { { "fx_chance_ch", 0 } }, true, 0, 0, false },
        { "bounds 0.5 / 0.6: 62 plays", { { "fx_chance_ch", 0 }, { "fx_chance_tarlo", 0.5 }, { "fx_chance_tarhi", 0.6 } }, true, 12, 2, true },
        { "bounds 0.5 / 0.6: 63 is silenced", { { "fx_chance_ch", 0 }, { "fx_chance_tarlo", 0.5 }, { "fx_chance_tarhi", 0.6 } }, true, 12, 3, false },
        { "bounds 0.5 / 0.6: 76 is silenced", { { "fx_chance_ch", 0 }, { "fx_chance_tarlo", 0.5 }, { "fx_chance_tarhi", 0.6 } }, true, 12, 16, false },
        { "bounds 0.5 / 0.6: 77 plays", { { "fx_chance_ch", 0 }, { "fx_chance_tarlo", 0.5 }, { "fx_chance_tarhi", 0.6 } }, true, 12, 17, true },
    };
    for (const auto& c : cases)
    {
        SetUp();
        placeRack ("MIDIFX:61");
        allPitches (c.pitch);
        set ("seq_pshift", c.shift);
        for (int k = 1; k <= 12; ++k)
            set (("fx_chance_tarkey" + juce::String (k)).toRawUTF8(), c.keysOn ? 1 : 0);
        setAll (c.params);
        startPlaying();
        // 53 blocks are 27136 samples: the fifth note starts at 24003 and has ended by then, and
        // the sixth would start at 30003.
        host().runBlocks (53);   // five steps

        const auto played = notes();
        if (c.plays)
        {
            ASSERT_EQ (played.size(), 5u) << c.what;
            for (const auto& n : played)
                EXPECT_EQ (n.note, 48 + c.pitch + c.shift) << c.what;
        }
        else
            EXPECT_TRUE (played.empty()) << c.what;
        finish();
    }
}

//==============================================================================
TEST_F (EngineEffects, MidiCc)
{
    struct Case { const char* what; Params params; std::vector<std::vector<int>> sent; };
    // Target n sends controller n - 1 and target 0 sends nothing. Value 0.5 gives 0x40, which is
    // 64. The 76 in the second case is about 0.6 of 127, so the maximum of 0.5 does not act as a
    // plain ceiling, which would give 64.
    const std::vector<Case> cases = {
        { "target 8, value 0.5", { { "fx_ccctrl_target1", 8 }, { "fx_ccctrl_val1", 0.5 } }, { { 0xB0, 7, 0x40 } } },
        { "minimum 0.2, maximum 0.5, value 1",
          { { "fx_ccctrl_target1", 8 }, { "fx_ccctrl_val1", 1 }, { "fx_ccctrl_val1min", 0.2 }, { "fx_ccctrl_val1max", 0.5 } },
          { { 0xB0, 7, 76 } } },
        { "target 0", { { "fx_ccctrl_target1", 0 }, { "fx_ccctrl_val1", 0.5 } }, {} },
    };
    for (const auto& c : cases)
    {
        SetUp();
        placeRack ("MIDIFX:91");
        setAll (c.params);
        startPlaying();
        host().runBlocks (40);

        const auto got = controllers();
        ASSERT_EQ (got.size(), c.sent.size()) << c.what;   // once, nothing more while the value stays
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ (got[i].first, 0) << c.what;
            EXPECT_EQ (got[i].second, c.sent[i]) << c.what;
        }
        finish();
    }
}

TEST_F (EngineEffects, MidiCtrl)
{
    struct Case { const char* what; Params params; std::vector<std::vector<int>> sent; };
    // Pitch bend is a 14-bit value sent low seven bits first, with its centre at 8192. The last
    // case reads 0x50 * 128 = 10240, which is 8192 + 0.25 * 8192: the bend of 0.5 is scaled by the
    // maximum of 0.5.
    const std::vector<Case> cases = {
        { "defaults send nothing", {}, {} },
        { "mod wheel 1", { { "fx_midictrl_mw", 1 } }, { { 0xB0, 1, 0x7F } } },
        { "pitch bend 1", { { "fx_midictrl_pb", 1 } }, { { 0xE0, 0x7F, 0x7F } } },
        { "pitch bend -1", { { "fx_midictrl_pb", -1 } }, { { 0xE0, 0, 0 } } },
        { "pitch bend 0.5, maximum 0.5", { { "fx_midictrl_pb", 0.5 }, { "fx_midictrl_pbmax", 0.5 } }, { { 0xE0, 0, 0x50 } } },
    };
    for (const auto& c : cases)
    {
        SetUp();
        placeRack ("MIDIFX:81");
        setAll (c.params);
        startPlaying();
        host().runBlocks (40);

        const auto got = controllers();
        ASSERT_EQ (got.size(), c.sent.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ (got[i].first, 0) << c.what;
            EXPECT_EQ (got[i].second, c.sent[i]) << c.what;
        }
        finish();
    }
}

// A stop long enough for the release resets the rack; the wheel is sent again on the restart.
TEST_F (EngineEffects, MidiCtrlSendsTheWheelAgainAfterAReset)
{
    placeRack ("MIDIFX:81");
    set ("fx_midictrl_mw", 0.5);
    startPlaying();
    host().runBlocks (10);
    host().transport().stop();
    host().runBlocks (5);
    // Calls play() directly instead of startPlaying(), so no parameter is set again and a second
    // wheel message can only come from the plug-in's own restart.
    host().transport().play (0.0, 120.0);
    host().runBlocks (10);

    int wheels = 0;
    // The recording is not cleared between the two runs, so this counts both: one wheel message
    // for each start, with 0.5 sent as 64.
    for (const auto& [at, bytes] : controllers())
        if (bytes == std::vector<int> { 0xB0, 1, 64 })
            ++wheels;
    EXPECT_EQ (wheels, 2);
    finish();
}
