/*
 * Plays the Step16 and Dark sequencers through the plug-in host and compares the notes that come
 * out with lists worked out by hand. Tests build a list of parameter values, start() applies it
 * with the mode and begins playback, and the notes are read back once a counted number of blocks
 * has run. With 512-sample blocks and a step each 6000 samples, the block count decides how many
 * steps can sound, so counts and expected lists must change together. Later tests cover stopping,
 * random order, snapshots carried through a saved state, and random patterns under transport
 * moves.
 */
#include "EngineHost.h"

#include <algorithm>
#include <set>

// Step16 (seq_mode 3) and Dark (seq_mode 1) through the bundle at 48 kHz, 512-sample
// blocks and 120 BPM: sixteenth steps 6000 samples apart.
namespace
{
using Params = std::vector<std::pair<juce::String, double>>;

juce::String nth (const char* stem, int n) { return juce::String (stem) + juce::String (n); }

// Step n plays n - 1 semitones above the base note.
Params step16Pitches()
{
    Params p;
    // The modulo keeps the value within 0 to 12. Step 13 gets 12, and step 14 starts again at 0.
    for (int n = 1; n <= 16; ++n)
        p.emplace_back (nth ("step16_pitch", n), (n - 1) % 13);
    return p;
}

// Over one octave (knob range 0) step n plays n - 1 semitones up to step 13; over two,
// every step does.
Params darkPitches (int octaves = 1)
{
    // The knob range counts from 0, so one octave is 0 and two are 1. A full knob covers the whole
    // range: over two octaves step 16 gets 15 / 24 = 0.625, while over one octave steps 14 to 16
    // would come out above 1.
    Params p { { "darkseq_knobrng", octaves - 1 } };
    for (int n = 1; n <= 16; ++n)
        p.emplace_back (nth ("darkseq_pitch", n), (n - 1) / (12.0 * octaves));
    return p;
}

// The additions go to the end and start() sets values in list order, so an id that appears twice
// is set to the added value last. base is taken by value, so the caller's list stays as it was.
Params with (Params base, const Params& more)
{
    base.insert (base.end(), more.begin(), more.end());
    return base;
}

// The first value goes to step 1, the second to step 2, and so on.
Params everyStep (const char* stem, std::initializer_list<double> values)
{
    Params p;
    int n = 1;
    for (double v : values)
        p.emplace_back (nth (stem, n++), v);
    return p;
}

std::vector<int> offsetBy (int base, std::initializer_list<int> steps)
{
    std::vector<int> v;
    for (int s : steps)
        v.push_back (base + s);
    return v;
}
} // namespace

class RowPlayback : public EngineHost
{
protected:
    // The mode and the values are in place before playback starts, so the first step already plays
    // from the pattern.
    void start (int mode, const Params& params, double ppq = 0.0, double bpm = 120.0)
    {
        sequencerMode = mode;
        for (const auto& [id, v] : params)
            set (id.toRawUTF8(), v);
        startPlaying (ppq, bpm);
    }

    std::vector<int> playedNotes() const
    {
        std::vector<int> out;
        for (const auto& n : notes())
            out.push_back (n.note);
        return out;
    }
};

struct PatternCase
{
    const char* what;
    int mode;
    Params params;
    int blocks;
    std::vector<int> notes;   // empty: nothing at all is played
    int velocity;
};

TEST_F (RowPlayback, Step16AndDarkPlayTheirPatterns)
{
    // Ids count steps from 1 while the expected offsets count from 0, so step16_stepact4 governs
    // offset 3, the one absent from 0, 1, 2, 4. In the clamping case the first note would be 48 +
    // 60 + 12 + 24 = 144 and is held at 127, and the second is 48 + 12 + 24 = 84. The block counts
    // match the lists: 135 blocks are 69120 samples, which holds the twelve onsets from 0 to
    // 66000.
    const PatternCase cases[] = {
        { "Step16: reverse at step 5", 3, with (step16Pitches(), { { "step16_stepact6", 6 } }), 135,
          offsetBy (48, { 0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1 }), 64 },
        { "Step16: skip at step 4, reset at step 11", 3,
          with (step16Pitches(), { { "step16_stepact4", 5 }, { "step16_stepact11", 7 } }), 145,
          offsetBy (48, { 0, 1, 2, 4, 5, 6, 7, 8, 9, 0, 1, 2, 4 }), 64 },
        { "Step16: mute on step 2", 3, with (step16Pitches(), { { "step16_stepact2", 4 } }), 55,
          offsetBy (48, { 0, 2, 3, 4 }), 64 },
        { "Step16: \"/3\" repeat, then the next step", 3,
          with (step16Pitches(), { { "step16_stepact1", 2 }, { "step16_stepactdivmul1", 1 } }), 55,
          offsetBy (48, { 0, 0, 0, 1, 2 }), 64 },
        { "Step16: the steps' own velocity", 3, { { "seqctrl_velo_globalstep", 1 } }, 30, { 48, 48, 48 }, 80 },
        { "Step16: every step Skip or Reset", 3,
          everyStep ("step16_stepact", { 5, 7, 5, 5, 5, 7, 5, 5, 5, 5, 5, 5, 5, 7, 5, 5 }), 120, {}, 0 },
        { "Dark: jump at step 5", 1, with (darkPitches(), { { "darkseq_buttonb6", 1 } }), 90,
          offsetBy (48, { 0, 1, 2, 3, 4, 5, 0, 1 }), 64 },
        { "Dark: off at step 2", 1, with (darkPitches(), { { "darkseq_buttona3", 1 } }), 55, offsetBy (48, { 0, 1, 3, 4 }), 64 },
        { "Dark: knob range 4, up an octave, shift 24 clamps", 1,
          { { "darkseq_knobrng", 4 }, { "darkseq_pitch1", 1 }, { "darkseq_oct1", 2 }, { "seq_pshift", 24 },
            { "darkseq_buttonb2", 1 } },
          30, { 127, 84, 127 }, 64 },
        { "Dark: both halves reversed, jumps at 3 and 12", 1,
          with (darkPitches(), { { "darkseq_dir1", 1 }, { "darkseq_dir2", 1 }, { "darkseq_buttonb4", 1 },
                                 { "darkseq_buttonb13", 1 } }),
          135, offsetBy (48, { 7, 6, 5, 4, 3, 12, 11, 10, 9, 8, 7, 6 }), 64 },
    };

    for (const auto& c : cases)
    {
        // GoogleTest runs SetUp once before the test body. Calling it again gives each row its own
        // start, so no parameter carries over from the row before.
        SetUp();
        start (c.mode, c.params);
        host().runBlocks (c.blocks);
        // An empty list asks for no output events of any kind, which is stricter than comparing
        // played notes.
        if (c.notes.empty())
        {
            EXPECT_TRUE (host().outputEvents().empty()) << c.what;
            continue;
        }
        EXPECT_EQ (playedNotes(), c.notes) << c.what;
        for (const auto& n : notes())
            EXPECT_EQ (n.velocity, c.velocity) << c.what;
    }
}

// "/4" divided: four notes a quarter step apart, each a quarter step at gate 0.5 (the
// step is a little short of 6000 samples: 15.998 grid steps to the cycle).
TEST_F (RowPlayback, Step16DividedStepSoundsInsideItsStep)
{
    start (3, { { "step16_stepact1", 3 }, { "step16_stepactdivmul1", 0 }, { "step16_pitch2", 1 } });
    // 15 blocks are 7680 samples, enough for the onset at 6000 but not for the end of that note,
    // so the length is checked for the first four notes alone.
    host().runBlocks (15);

    const auto played = notes();
    // Stops here on a wrong count, because the loop indexes onsets by the number of notes played.
    ASSERT_EQ (played.size(), 5u);
    const juce::int64 onsets[] = { 0, 1500, 3000, 4500, 6000 };
    for (size_t i = 0; i < played.size(); ++i)
    {
        EXPECT_EQ (played[i].on, onsets[i]) << i;
        EXPECT_EQ (played[i].note, i < 4 ? 48 : 49) << i;
        if (i < 4)
            EXPECT_EQ (played[i].off - played[i].on, 749 - 6) << i;
    }
}

TEST_F (RowPlayback, DarkStopHoldsUntilTheTransportStartsAgain)
{
    // darkseq_buttonb10 belongs to offset 9, so ten notes sound and then nothing, although 200
    // blocks are 102400 samples, time for more than seventeen steps.
    start (1, with (darkPitches(), { { "darkseq_buttonb10", 2 } }));
    host().runBlocks (200);   // twenty steps' time
    EXPECT_EQ (playedNotes(), offsetBy (48, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));

    host().transport().stop();
    // Lets the releases after the stop go by before the log is cleared, so the second playback
    // starts from an empty list.
    host().runBlocks (10);
    host().clearOutputEvents();
    host().transport().play (0.0, 120.0);
    // play is called directly here, so the start position that startPlaying would have set has to
    // be renewed by hand.
    playStart = host().samplePosition();
    host().runBlocks (30);
    EXPECT_EQ (playedNotes(), offsetBy (48, { 0, 1, 2 }));
}

// Random halves: each pass plays each step of a half once, in an order that changes.
TEST_F (RowPlayback, DarkRandomHalvesChangeTheirOrderEveryPass)
{
    // Two octaves give the sixteen steps sixteen different notes, so a sorted half shows whether
    // each of its steps was played once.
    start (1, with (darkPitches (2), { { "darkseq_dir1", 2 }, { "darkseq_dir2", 2 } }));
    // Four passes of 16 steps are 384000 samples, or 750 blocks. The extra 8 allow for the end of
    // the last pass.
    host().runBlocks (4 * 16 * 6000 / kBlock + 8);
    const auto played = playedNotes();
    ASSERT_GE (played.size(), 64u);

    std::set<std::vector<int>> passes;
    for (size_t p = 0; p < 4; ++p)
    {
        std::vector<int> first (played.begin() + (long) (p * 16), played.begin() + (long) (p * 16 + 8));
        std::vector<int> second (played.begin() + (long) (p * 16 + 8), played.begin() + (long) (p * 16 + 16));
        // Stored before the sort below, which would make the passes look alike.
        passes.insert (first);
        std::sort (first.begin(), first.end());
        std::sort (second.begin(), second.end());
        EXPECT_EQ (first, offsetBy (48, { 0, 1, 2, 3, 4, 5, 6, 7 })) << "pass " << p;
        EXPECT_EQ (second, offsetBy (48, { 8, 9, 10, 11, 12, 13, 14, 15 })) << "pass " << p;
    }
    // Chance may repeat an order, so one repeat among the four passes is allowed.
    EXPECT_GE (passes.size(), 3u);
}

TEST_F (RowPlayback, SnapshotsOfBothTypesSurviveTheStateIntoAFreshInstance)
{
    // One block each, so the snapshot is routed before the values arrive (a block hands
    // its changes over in index order).
    const auto inBlock = [this] (const Params& params) { setAndSettle (params); };
    // Snapshot 2 is chosen, filled and left again before the state is saved. The test must
    // therefore select it once more after loading, which shows that its values came from the saved
    // state.
    inBlock ({ { "snapshot_snap", 2 } });
    inBlock ({ { "step16_pitch1", 5 }, { "step16_stepact2", 7 },   // back to the start after step 1
               { "darkseq_pitch1", 0.25 }, { "darkseq_buttonb2", 1 } });
    inBlock ({ { "snapshot_snap", 0 } });
    const auto state = host().getState();

    const auto xml = [&] {
        auto chunk = host().getPluginChunk();
        return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    }();
    ASSERT_NE (xml, nullptr);
    for (const char* tag : { "Step16_Snapshot", "Dark_Snapshot" })
    {
        ASSERT_NE (xml->getChildByName (tag), nullptr) << tag;
        EXPECT_EQ (xml->getChildByName (tag)->getNumChildElements(), 12) << tag;
    }

    for (int mode : { 3, 1 })
    {
        SetUp();
        host().setState (state);
        sequencerMode = mode;
        set ("snapshot_snap", 2);
        startPlaying();
        host().runBlocks (30);
        // For Step16, pitch 5 gives 48 + 5 = 53 and step 2 sends the sequence back without
        // sounding, so 53 repeats. For Dark, a quarter of an octave is 3 semitones, giving 51.
        // Step 2 sounds at 48 and then jumps back.
        const std::vector<int> expected = mode == 3 ? std::vector<int> { 53, 53, 53 } : std::vector<int> { 51, 48, 51 };
        EXPECT_EQ (playedNotes(), expected) << "mode " << mode;
    }
}

// Random Step16 and Dark patterns, tempos and transport moves: the host never keeps a
// note hanging once the plug-in has had time to release it, and never gets a key twice
// at once.
TEST_F (RowPlayback, RandomPatternsAndTransportMovesLeaveNoNoteHanging)
{
    juce::Random random (20240613);
    // Each row holds an id, its lowest and highest value, and whether it takes whole numbers.
    // seq_velo starts at 0.05 because in MIDI a note-on with velocity 0 means a note-off.
    const RandomParam scalars[] = {
        { "seq_clock", 5, 9, true }, { "seq_clktype", 0, 2, true }, { "seq_shuffle", 0, 1, false },
        { "seq_gate", 0, 1, false }, { "seq_velo", 0.05, 1, false }, { "seq_pshift", -24, 24, true },
        { "seqctrl_velo_globalstep", 0, 1, true }, { "seqctrl_gate_globalstep", 0, 1, true },
        { "darkseq_dir1", 0, 2, true }, { "darkseq_dir2", 0, 2, true }, { "darkseq_knobrng", 0, 4, true },
        { "darkseq_oct1", 0, 2, true }, { "darkseq_oct2", 0, 2, true },
    };
    // Mostly plain steps, so every pattern plays something.
    const auto mostly = [&random] (int plain, int states) { return random.nextInt (3) < 2 ? plain : random.nextInt (states); };

    for (int run = 0; run < 8; ++run)
    {
        SetUp();
        // Even runs play Step16 and odd runs Dark, four of each.
        const int mode = run % 2 == 0 ? 3 : 1;
        Params p;
        for (int n = 1; n <= 16; ++n)
        {
            if (mode == 3)
            {
                p.emplace_back (nth ("step16_pitch", n), random.nextInt (13));
                // The end of the range is exclusive, so octaves go from -2 to 2.
                p.emplace_back (nth ("step16_oct", n), random.nextInt ({ -2, 3 }));
                p.emplace_back (nth ("step16_velo", n), 0.05 + 0.95 * random.nextDouble());
                p.emplace_back (nth ("step16_gate", n), random.nextDouble());
                // Step 1 draws from 0 to 4, which leaves out the skip (5) and reset (7) used in
                // the pattern table, so a pattern can't consist of those alone. The other steps
                // are plain in about 17 of 24 draws: 2/3 outright, plus 1/8 of the remaining
                // third.
                p.emplace_back (nth ("step16_stepact", n), n == 1 ? random.nextInt (5) : mostly (0, 8));
                p.emplace_back (nth ("step16_stepactdivmul", n), random.nextInt (2));
                p.emplace_back (nth ("step16_prob", n), 0.3 + 0.7 * random.nextDouble());
            }
            else
            {
                p.emplace_back (nth ("darkseq_pitch", n), random.nextDouble());
                p.emplace_back (nth ("darkseq_buttona", n), mostly (0, 3));
                p.emplace_back (nth ("darkseq_buttonb", n), mostly (0, 3));
            }
        }
        for (const auto& s : scalars)
            p.emplace_back (s.id, pickValue (s, random));
        start (mode, p, random.nextDouble() * 16.0, 60.0 + random.nextDouble() * 140.0);
        // The moves draw on from the same generator, so a change to the pattern draws above
        // changes the moves as well.
        playRandomMovesThenExpectNotesPaired (scalars, random, run);
    }
}
