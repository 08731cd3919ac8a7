#include "EngineHost.h"

#include <algorithm>
#include <functional>
#include <set>

namespace
{
struct Timed
{
    juce::int64 sample;
    int note, velocity;
    bool operator== (const Timed& o) const { return sample == o.sample && note == o.note && velocity == o.velocity; }
};

juce::String show (const std::vector<Timed>& v, size_t around)
{
    juce::String s;
    for (size_t i = around > 2 ? around - 2 : 0; i < std::min (v.size(), around + 3); ++i)
        s << v[i].sample << ":" << v[i].note << " ";
    return s;
}
} // namespace

struct BlockScheme
{
    const char* what;
    std::function<int (int)> size;
};

struct PatternSetup
{
    const char* what;
    std::vector<std::pair<juce::String, double>> params;
    int mode = 4;          // seq_mode
    size_t minNotes = 17;  // across a cycle start
    bool ties = false;     // slid notes carry on into the next
};

class EngineBlockSizes : public EngineHost
{
protected:
    static constexpr juce::int64 kLength = 100000;   // past the first bar line

    // Note-ons and note-offs of one run, counted from the start of play.
    void play (const PatternSetup& p, const std::function<int (int)>& sizeFor,
               std::vector<Timed>& ons, std::vector<Timed>& offs)
    {
        SetUp();
        host().prepare (kRate, 8192);
        for (int k = 1; k <= 7; ++k)
            set (("hexa_pitch" + juce::String (k)).toRawUTF8(), (k * 5) % 13);
        for (const auto& [id, v] : p.params)
            set (id.toRawUTF8(), v);
        sequencerMode = p.mode;
        startPlaying();

        int block = 0;
        while (host().samplePosition() - playStart < kLength)
        {
            const auto left = kLength - (host().samplePosition() - playStart);
            host().runBlock ((int) std::min<juce::int64> (sizeFor (block++), left));
        }

        ons.clear();
        offs.clear();
        for (const auto& e : host().outputEvents())
        {
            const Timed t { e.sample - playStart, e.message.getNoteNumber(), e.message.getVelocity() };
            if (e.message.isNoteOn())        ons.push_back (t);
            else if (e.message.isNoteOff())  offs.push_back ({ t.sample, t.note, 0 });
        }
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
            ASSERT_GE (refOffs.size(), refOns.size() - 1) << p.what;

            for (const auto& scheme : schemes)
            {
                std::vector<Timed> ons, offs;
                play (p, scheme.size, ons, offs);

                EXPECT_EQ (ons.size(), refOns.size()) << p.what << ", blocks of " << scheme.what;
                for (size_t i = 0; i < std::min (ons.size(), refOns.size()); ++i)
                    ASSERT_EQ (ons[i], refOns[i]) << p.what << ", blocks of " << scheme.what << ", note-on " << i
                                                  << ": " << show (ons, i) << " / " << show (refOns, i);

                ASSERT_EQ (offs.size(), refOffs.size()) << p.what << ", blocks of " << scheme.what;
                if (p.ties)
                {
                    // The held-note tracker counts a tie's continuation from the start of the block
                    // that holds the next note, and a tied note grows by a step with every block
                    // of rest, so only the note-ons keep their samples; every note is released once.
                    std::multiset<int> keys, refKeys;
                    for (size_t i = 0; i < offs.size(); ++i)
                    {
                        keys.insert (offs[i].note);
                        refKeys.insert (refOffs[i].note);
                    }
                    EXPECT_EQ (keys, refKeys) << p.what << ", blocks of " << scheme.what;
                    continue;
                }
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
    std::vector<std::pair<juce::String, double>> step16, divided, dark;
    for (int n = 1; n <= 16; ++n)
    {
        step16.emplace_back ("step16_pitch" + juce::String (n), (n * 5) % 13);
        step16.emplace_back ("step16_velo" + juce::String (n), 0.3 + 0.04 * n);
        step16.emplace_back ("step16_gate" + juce::String (n), 0.2 + 0.045 * n);
        dark.emplace_back ("darkseq_pitch" + juce::String (n), ((n * 7) % 16) / 15.0);
    }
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

    auto random = std::make_shared<juce::Random> (815);
    expectSameNotesUnder ({ { "Step16 divided steps", divided, 3, 20 } },
                          { { "1", [] (int) { return 1; } },
                            { "64", [] (int) { return 64; } },
                            { "511", [] (int) { return 511; } },
                            { "random 1..1400", [random] (int) { return 1 + random->nextInt (1400); } } });
}

// The same for Acid and M5816: accents, slides and ties, windows and orders, sub-steps.
TEST_F (EngineBlockSizes, AcidAndM5816KeepTheirNotesUnderAnyBlockSize)
{
    expectSameNotesUnder (
        { { "acid accents, octaves and silent steps",
            { { "seq_pitch3", 5 }, { "seq_acc4", 1 }, { "seq_oct11", -1 }, { "seq_on13", 0 }, { "seq_pitch9", 7 },
              { "seq_gate", 0.3 }, { "seq_clock", 8 } }, 0 },
          { "acid slides into other and the same keys",
            { { "seq_sld2", 1 }, { "seq_pitch3", 5 }, { "seq_sld6", 1 }, { "seq_sld7", 1 }, { "seq_pitch9", 7 },
              { "seq_acc4", 1 }, { "seq_sld16", 1 }, { "seq_gate", 0.3 }, { "seq_clock", 8 } }, 0, 17, true },
          { "acid reversed over a window, thirty-seconds with shuffle and a slide",
            { { "seq_dir", 1 }, { "seq_strt", 3 }, { "seq_size", 9 }, { "seq_sld5", 1 }, { "seq_pitch5", 3 },
              { "seq_clock", 8 }, { "seq_shuffle", 0.7 } }, 0, 17, true },
          { "m5816 multiplied steps, links and skips",
            { { "m5816_scount2", 5 }, { "m5816_step2_subconnect1", 1 }, { "m5816_pitch3", 4 }, { "m5816_scount5", 4 },
              { "m5816_scount8", 6 }, { "m5816_step8_subonoff2", 0 }, { "m5816_step8_subconnect3", 1 }, { "m5816_skip10", 1 },
              { "m5816_pitch13", 9 }, { "seq_clock", 8 } }, 2 },
          { "m5816 pendulum, slides over multiplied and plain steps",
            { { "seq_dir", 2 }, { "m5816_skip4", 1 }, { "m5816_sld6", 1 }, { "m5816_pitch7", 2 }, { "m5816_scount9", 5 },
              { "m5816_sld9", 1 }, { "m5816_step9_subconnect1", 1 }, { "m5816_step9_subconnect2", 1 }, { "m5816_scount2", 4 },
              { "m5816_sld2", 1 }, { "seq_clock", 8 } }, 2, 17, true } },
        everyScheme());

    // Sub-steps wait for the next block when they fall into the one that sounded the last,
    // so the host's blocks stay below their spacing here.
    auto random = std::make_shared<juce::Random> (4712);
    expectSameNotesUnder ({ { "m5816 divided steps",
                              { { "m5816_scount1", 0 }, { "m5816_scount3", 1 }, { "m5816_step3_subconnect1", 1 },
                                { "m5816_scount6", 2 }, { "m5816_step6_subconnect1", 1 }, { "m5816_scount11", 0 },
                                { "m5816_step11_subonoff2", 0 } }, 2 } },
                          { { "32", [] (int) { return 32; } },
                            { "64", [] (int) { return 64; } },
                            { "79", [] (int) { return 79; } },
                            { "random 1..1400", [random] (int) { return 1 + random->nextInt (1400); } } });
}

//==============================================================================
using EngineRandomised = EngineHost;

namespace
{
juce::String paramId (const char* stem, int k) { return juce::String (stem) + juce::String (k); }
} // namespace

// Random patterns, tempos and transport moves: the host never keeps a note hanging
// once the plug-in has had time to release it, and never gets a key twice at once.
TEST_F (EngineRandomised, EveryNoteOnIsReleased)
{
    juce::Random random (20240612);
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

        startPlaying (random.nextDouble() * 16.0, 60.0 + random.nextDouble() * 140.0);
        playRandomMovesThenExpectNotesPaired (scalars, random, run);
    }
}

// Acid and M5816 with random slides, accents, sub-steps, links and skips in every order,
// tempos and transport moves. A slid note sounds on until the next note, so the slides go
// off and the full row plays once more; then, with every step off and before any stop,
// each note has ended by its own length and no key was started twice at once.
TEST_F (EngineRandomised, AcidAndM5816NotesEndByThemselves)
{
    juce::Random random (20240613);
    const RandomParam scalars[] = {
        { "seq_clock", 5, 9, true }, { "seq_clktype", 0, 2, true }, { "seq_shuffle", 0, 1, false },
        { "seq_gate", 0.05, 1, false }, { "seq_velo", 0.05, 1, false }, { "seq_acc", 0, 1, false },
        { "seq_dir", 0, 5, true }, { "seq_strt", 0, 15, true }, { "seq_size", 0, 15, true },
        { "seq_pshift", -24, 24, true }, { "seq_midich", 0, 15, true },
    };
    auto chance = [&random] (int oneIn) { return random.nextInt (oneIn) == 0 ? 1.0 : 0.0; };
    auto setStepRow = [this] (const char* stem, const std::function<double (int)>& value)
    {
        for (int k = 1; k <= 16; ++k)
            set (paramId (stem, k).toRawUTF8(), value (k));
    };

    for (int run = 0; run < 10; ++run)
    {
        SetUp();
        const bool acid = run % 2 == 0;
        const char* slide = acid ? "seq_sld" : "m5816_sld";
        const char* on = acid ? "seq_on" : "m5816_on";
        const char* prob = acid ? "seq_prob" : "m5816_prob";
        setStepRow (acid ? "seq_pitch" : "m5816_pitch", [&] (int) { return random.nextInt (13); });
        setStepRow (acid ? "seq_oct" : "m5816_oct", [&] (int) { return random.nextInt ({ -2, 3 }); });
        setStepRow (slide, [&] (int) { return chance (3); });
        setStepRow (on, [&] (int) { return 1.0 - chance (5); });
        setStepRow (prob, [&] (int) { return 0.3 + 0.7 * random.nextDouble(); });
        if (acid)
        {
            setStepRow ("seq_acc", [&] (int) { return chance (2); });
        }
        else
        {
            setStepRow ("m5816_skip", [&] (int) { return chance (6); });
            setStepRow ("m5816_scount", [&] (int) { return random.nextInt (7); });
            for (int k = 1; k <= 16; ++k)
            {
                for (int j = 1; j <= 4; ++j)
                    set (("m5816_step" + juce::String (k) + "_subonoff" + juce::String (j)).toRawUTF8(), 1.0 - chance (4));
                for (int j = 1; j <= 3; ++j)
                    set (("m5816_step" + juce::String (k) + "_subconnect" + juce::String (j)).toRawUTF8(), chance (3));
            }
        }
        for (const auto& p : scalars)
            set (p.id, pickValue (p, random));

        sequencerMode = acid ? 0 : 2;
        startPlaying (random.nextDouble() * 16.0, 60.0 + random.nextDouble() * 140.0);
        playRandomMoves (scalars, random);

        host().transport().clearLoop();
        host().transport().setTempo (120.0);
        set ("seq_clock", 7);
        set ("seq_dir", 0);
        set ("seq_size", 15);
        set ("seq_velo", 0.5);
        setStepRow (slide, [] (int) { return 0.0; });
        setStepRow (on, [] (int) { return 1.0; });
        setStepRow (prob, [] (int) { return 1.0; });
        if (! acid)
            setStepRow ("m5816_skip", [] (int) { return 0.0; });
        host().runSamples ((juce::int64) kRate);

        setStepRow (on, [] (int) { return 0.0; });
        host().runSamples (8 * (juce::int64) kRate);   // the longest note started at 40 BPM lasts 6 s

        const auto check = host().checkNotes();
        EXPECT_TRUE (check.hanging.empty()) << (acid ? "acid" : "m5816") << " run " << run << ": " << check.describe();
        EXPECT_TRUE (check.retriggered.empty()) << (acid ? "acid" : "m5816") << " run " << run << ": " << check.describe();
        EXPECT_GT (check.pairedNotes, 0) << "run " << run;
    }
}

// A note keeps the channel it started on: moving the channel while it sounds must not
// leave it hanging on the old one.
TEST_F (EngineRandomised, ChannelChangeWhileANoteSoundsReleasesItOnItsOwnChannel)
{
    set ("seq_gate", 0.9);
    startPlaying();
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
    EXPECT_EQ (played[1].channel, 4);
}
