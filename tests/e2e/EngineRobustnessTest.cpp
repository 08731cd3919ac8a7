/*
 * Plays sequencer patterns through the hosted plug-in and checks the notes that come out: that
 * their timing does not depend on the host's block size, and that no note is left hanging. The
 * block-size fixture records a run in 512-sample blocks as the reference, replays the same pattern
 * in other block sizes from a new session, and compares the two event by event. The remaining
 * tests change parameters and the transport while notes sound, then look at how note-ons and
 * note-offs pair up.
 */
#include "EngineHost.h"

#include <algorithm>
#include <functional>

namespace
{
// One note event, its sample counted from the start of play so that runs compare directly.
// Note-offs are stored with velocity 0.
struct Timed
{
    juce::int64 sample;
    int note, velocity;
    bool operator== (const Timed& o) const { return sample == o.sample && note == o.note && velocity == o.velocity; }
};

// Lists up to five events around an index for a failure message: index 7 shows 5 to 9. The test
// against 2 keeps the unsigned subtraction from wrapping near the start. Velocity is not printed,
// so two lists that look the same differ in velocity.
juce::String show (const std::vector<Timed>& v, size_t around)
{
    juce::String s;
    for (size_t i = around > 2 ? around - 2 : 0; i < std::min (v.size(), around + 3); ++i)
        s << v[i].sample << ":" << v[i].note << " ";
    return s;
}
} // namespace

// A rule for block sizes: size gets the running block number, from 0, and returns the samples to
// run. It must return at least 1, or the loop in play() would not advance, and no more than the
// 8192 the host is prepared for.
struct BlockScheme
{
    const char* what;
    std::function<int (int)> size;
};

// A pattern to compare. The params are applied after the pitches play() sets, so they can override
// them. minNotes keeps a silent or nearly silent run from passing; its default of 17 is the number
// of sixteenths starting within 100000 samples at 6000 each, at 0 to 96000.
struct PatternSetup
{
    const char* what;
    std::vector<std::pair<juce::String, double>> params;
    int mode = 4;          // seq_mode
    size_t minNotes = 17;  // across a cycle start
};

class EngineBlockSizes : public EngineHost
{
protected:
    static constexpr juce::int64 kLength = 100000;   // past the first bar line

    // Note-ons and note-offs of one run, counted from the start of play.
    void play (const PatternSetup& p, const std::function<int (int)>& sizeFor,
               std::vector<Timed>& ons, std::vector<Timed>& offs)
    {
        // The test framework has already called this once; calling it again gives each run its own
        // session, so nothing still sounding or counting from the run before can reach this one.
        SetUp();
        // As large as the biggest block a scheme asks for, and the same for each run, so that only
        // the block sizes differ.
        host().prepare (kRate, 8192);
        // Gives 5, 10, 2, 7, 12, 4, 9: seven different pitches, so a skipped or swapped step shows
        // up as a wrong note.
        for (int k = 1; k <= 7; ++k)
            set (("hexa_pitch" + juce::String (k)).toRawUTF8(), (k * 5) % 13);
        for (const auto& [id, v] : p.params)
            set (id.toRawUTF8(), v);
        sequencerMode = p.mode;
        startPlaying();

        int block = 0;
        while (host().samplePosition() - playStart < kLength)
        {
            // The last block is cut short so that each run ends at exactly kLength: blocks of 512
            // reach 99840 after 195, and the last one has 160 samples. Runs of different lengths
            // could differ in their note count for that reason alone.
            const auto left = kLength - (host().samplePosition() - playStart);
            host().runBlock ((int) std::min<juce::int64> (sizeFor (block++), left));
        }

        ons.clear();
        offs.clear();
        for (const auto& e : host().outputEvents())
        {
            // JUCE counts a note-on of velocity 0 as a note-off, so such an event lands in offs;
            // events that are neither are dropped.
            const Timed t { e.sample - playStart, e.message.getNoteNumber(), e.message.getVelocity() };
            if (e.message.isNoteOn())        ons.push_back (t);
            else if (e.message.isNoteOff())  offs.push_back ({ t.sample, t.note, 0 });
        }
        // Puts note-offs at one sample into a fixed order by note, since they are compared by
        // index. Note-ons stay as received, so the order within a chord is compared too.
        std::sort (offs.begin(), offs.end(), [] (const Timed& a, const Timed& b)
                   { return a.sample != b.sample ? a.sample < b.sample : a.note < b.note; });
    }

    // Each setup under each scheme plays the notes of 512-sample blocks: every note-on at
    // the same sample, every note-off within one.
    void expectSameNotesUnder (const std::vector<PatternSetup>& setups, const std::vector<BlockScheme>& schemes)
    {
        for (const auto& p : setups)
        {
            std::vector<Timed> refOns, refOffs;
            play (p, [] (int) { return kBlock; }, refOns, refOffs);
            ASSERT_GE (refOns.size(), p.minNotes) << p.what;
            // The last note may still be sounding when the run stops, so one note-off may be
            // missing.
            ASSERT_GE (refOffs.size(), refOns.size() - 1) << p.what;

            for (const auto& scheme : schemes)
            {
                std::vector<Timed> ons, offs;
                play (p, scheme.size, ons, offs);

                EXPECT_EQ (ons.size(), refOns.size()) << p.what << ", blocks of " << scheme.what;
                // Compares the part both runs have, even if the counts differ, and stops at the
                // first difference, as one extra or missing note would shift each later index.
                for (size_t i = 0; i < std::min (ons.size(), refOns.size()); ++i)
                    ASSERT_EQ (ons[i], refOns[i]) << p.what << ", blocks of " << scheme.what << ", note-on " << i
                                                  << ": " << show (ons, i) << " / " << show (refOns, i);

                // Must stop here on a mismatch, because the loop below indexes refOffs by the size
                // of offs.
                ASSERT_EQ (offs.size(), refOffs.size()) << p.what << ", blocks of " << scheme.what;
                for (size_t i = 0; i < offs.size(); ++i)
                {
                    EXPECT_EQ (offs[i].note, refOffs[i].note) << p.what << ", blocks of " << scheme.what << ", note-off " << i;
                    EXPECT_NEAR ((double) offs[i].sample, (double) refOffs[i].sample, 1.0)
                        << p.what << ", blocks of " << scheme.what << ", note-off " << i;
                }
            }
        }
    }

    static std::vector<BlockScheme> everyScheme()
    {
        // Shared, so that copies of the std::function go on drawing from one generator. The fixed
        // seed makes the sizes repeatable, while each setup in turn gets the next stretch of them.
        auto random = std::make_shared<juce::Random> (4711);
        return { { "32", [] (int) { return 32; } },
                 { "64", [] (int) { return 64; } },
                 { "2048", [] (int) { return 2048; } },
                 { "4096", [] (int) { return 4096; } },
                 { "random 1..8192", [random] (int) { return 1 + random->nextInt (8192); } } };
    }
};

// No note here is cut by the next one, so every note-off comes from the note's own length.
TEST_F (EngineBlockSizes, HostBlockSizeDoesNotMoveAnyNote)
{
    expectSameNotesUnder ({ { "sixteenths", {} },
                            { "thirty-seconds with shuffle", { { "seq_clock", 8 }, { "seq_shuffle", 0.8 }, { "seq_gate", 0.45 } } },
                            { "sixty-fourth triplets, long gate", { { "seq_clock", 9 }, { "seq_clktype", 1 }, { "seq_gate", 0.99 } } },
                            // Chords of up to four notes at one sample, one track relative to the first.
                            { "Euclid, four tracks", { { "euclid_trk1_steps", 11 }, { "euclid_trk1_pulse", 6 }, { "euclid_trk2_pulse", 4 },
                                                       { "euclid_trk3_prelmode", 1 }, { "euclid_trk3_pshift", 7 }, { "seq_shuffle", 0.7 } }, 5 },
                            { "Euclid, thirty-seconds, own gates", { { "seq_clock", 8 }, { "seqctrl_gate_globalstep", 1 }, { "euclid_trk1_gate", 0.3 },
                                                                     { "euclid_trk2_gate", 0.9 }, { "euclid_trk4_gate", 0.6 }, { "euclid_trk4_rot", 5 } }, 5 } },
                          everyScheme());
}

// The same for the Step16 and Dark orders. A divided step sounds at most one sub-step per
// block, so its sub-steps keep their samples only in blocks shorter than a sub-step.
TEST_F (EngineBlockSizes, Step16AndDarkKeepTheirNotesUnderAnyBlockSize)
{
    // Velocities run from 0.34 to 0.94 and gates from 0.245 to 0.92, so steps 1 and 14, which
    // share pitch 5, still differ. The Dark pitches take each of the sixteen values 0/15 to 15/15
    // once, as 7 and 16 have no common factor.
    std::vector<std::pair<juce::String, double>> step16, divided, dark;
    for (int n = 1; n <= 16; ++n)
    {
        step16.emplace_back ("step16_pitch" + juce::String (n), (n * 5) % 13);
        step16.emplace_back ("step16_velo" + juce::String (n), 0.3 + 0.04 * n);
        step16.emplace_back ("step16_gate" + juce::String (n), 0.2 + 0.045 * n);
        dark.emplace_back ("darkseq_pitch" + juce::String (n), ((n * 7) % 16) / 15.0);
    }
    // Copied before the actions are added, so each list gets only its own.
    divided = step16;
    for (auto [id, v] : std::initializer_list<std::pair<const char*, double>> {
             { "step16_stepact3", 4 }, { "step16_stepact5", 5 }, { "step16_stepact7", 1 }, { "step16_stepactdivmul7", 1 },
             { "step16_stepact12", 6 }, { "seqctrl_velo_globalstep", 1 }, { "seqctrl_gate_globalstep", 1 } })
        step16.emplace_back (id, v);
    for (auto [id, v] : std::initializer_list<std::pair<const char*, double>> {
             { "step16_stepact1", 3 }, { "step16_stepact4", 1 }, { "step16_stepact9", 2 }, { "step16_stepactdivmul9", 1 },
             { "seqctrl_gate_globalstep", 1 } })
        divided.emplace_back (id, v);
    for (auto [id, v] : std::initializer_list<std::pair<const char*, double>> {
             { "darkseq_dir1", 1 }, { "darkseq_buttonb4", 1 }, { "darkseq_buttonb13", 1 }, { "darkseq_buttona6", 1 },
             { "darkseq_buttona10", 2 }, { "darkseq_knobrng", 2 }, { "darkseq_oct2", 2 }, { "seq_gate", 0.7 } })
        dark.emplace_back (id, v);

    expectSameNotesUnder ({ { "Step16 actions", step16, 3, 12 }, { "Dark jumps", dark, 1, 12 } }, everyScheme());

    // Blocks stay at 1400 samples or fewer, and the reference's 512 has to be shorter than a
    // sub-step too. The minimum of 20 notes is more than the 17 sixteenths that start in the run,
    // so it is not met without sub-steps.
    auto random = std::make_shared<juce::Random> (815);
    expectSameNotesUnder ({ { "Step16 divided steps", divided, 3, 20 } },
                          { { "1", [] (int) { return 1; } },
                            { "64", [] (int) { return 64; } },
                            { "511", [] (int) { return 511; } },
                            { "random 1..1400", [random] (int) { return 1 + random->nextInt (1400); } } });
}

//==============================================================================
using EngineRandomised = EngineHost;

namespace
{
// Callers pass toRawUTF8() of the returned temporary, which lives until the end of the full
// expression, so the pointer is good for the call to set() but must not be kept.
juce::String paramId (const char* stem, int k) { return juce::String (stem) + juce::String (k); }
} // namespace

// Random patterns, tempos and transport moves: the host never keeps a note hanging
// once the plug-in has had time to release it, and never gets a key twice at once.
TEST_F (EngineRandomised, EveryNoteOnIsReleased)
{
    // One generator with a fixed seed feeds all eight runs, so a failing run can be repeated;
    // adding or removing a draw changes all the values after it.
    juce::Random random (20240612);
    // These ranges give the starting values and are also handed to the random moves. The velocity
    // range begins at 0.05, clear of 0, which in a MIDI note-on means a release.
    const RandomParam scalars[] = {
        { "seq_clock", 5, 9, true }, { "seq_clktype", 0, 2, true }, { "seq_shuffle", 0, 1, false },
        { "seq_gate", 0, 1, false }, { "seq_velo", 0.05, 1, false }, { "hexa_trigprob", 0, 1, false },
        { "hexa_slurprob", 0, 1, false }, { "hexa_accprob", 0, 1, false }, { "seq_pshift", -24, 24, true },
        { "seq_midich", 0, 15, true },
    };

    for (int run = 0; run < 8; ++run)
    {
        SetUp();
        for (int k = 1; k <= 7; ++k) set (paramId ("hexa_pitch", k).toRawUTF8(), random.nextInt (13));
        for (int k = 1; k <= 5; ++k) set (paramId ("hexa_stepact", k).toRawUTF8(), random.nextDouble());
        for (int k = 1; k <= 7; ++k) set (paramId ("hexa_centerstepact", k).toRawUTF8(), random.nextDouble());
        for (int k = 1; k <= 5; ++k) set (paramId ("hexa_stepoct", k).toRawUTF8(), random.nextDouble());
        for (const auto& p : scalars)
            set (p.id, pickValue (p, random));

        // Starts anywhere from 0 up to 16 quarters, so also in mid-bar, at 60 up to 200 BPM.
        startPlaying (random.nextDouble() * 16.0, 60.0 + random.nextDouble() * 140.0);
        playRandomMovesThenExpectNotesPaired (scalars, random, run);
    }
}

// A note keeps the channel it started on: moving the channel while it sounds must not
// leave it hanging on the old one.
TEST_F (EngineRandomised, ChannelChangeWhileANoteSoundsReleasesItOnItsOwnChannel)
{
    set ("seq_gate", 0.9);
    startPlaying();
    // Four blocks are 2048 samples, so the channel changes in mid-note. The twenty that follow
    // reach 12288, past the starts at 6000 and 12000, which gives the three notes expected below.
    host().runBlocks (4);   // the first note sounds until 5392
    set ("seq_midich", 3);
    host().runBlocks (20);
    host().transport().stop();
    host().runBlocks (4);

    const auto check = host().checkNotes();
    EXPECT_TRUE (check.hanging.empty()) << check.describe();
    const auto played = notes();
    ASSERT_GE (played.size(), 3u);
    EXPECT_EQ (played[0].channel, 1);
    EXPECT_EQ (played[0].off, 5392);
    // The parameter counts channels from 0 and the MIDI message from 1, so a value of 3 is channel
    // 4.
    EXPECT_EQ (played[1].channel, 4);
}
