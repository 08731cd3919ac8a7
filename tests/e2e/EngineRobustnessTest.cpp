#include "EngineHost.h"

#include <algorithm>
#include <functional>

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
    std::vector<std::pair<const char*, double>> params;
    int mode = 4;   // seq_mode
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
            set (id, v);
        seqMode = p.mode;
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
};

// No note here is cut by the next one, so every note-off comes from the note's own length.
TEST_F (EngineBlockSizes, HostBlockSizeDoesNotMoveAnyNote)
{
    const PatternSetup setups[] = {
        { "sixteenths", {} },
        { "thirty-seconds with shuffle", { { "seq_clock", 8 }, { "seq_shuffle", 0.8 }, { "seq_gate", 0.45 } } },
        { "sixty-fourth triplets, long gate", { { "seq_clock", 9 }, { "seq_clktype", 1 }, { "seq_gate", 0.99 } } },
        // Chords of up to four notes at one sample, one track relative to the first.
        { "Euclid, four tracks", { { "euclid_trk1_steps", 11 }, { "euclid_trk1_pulse", 6 }, { "euclid_trk2_pulse", 4 },
                                   { "euclid_trk3_prelmode", 1 }, { "euclid_trk3_pshift", 7 }, { "seq_shuffle", 0.7 } }, 5 },
        { "Euclid, thirty-seconds, own gates", { { "seq_clock", 8 }, { "seqctrl_gate_globalstep", 1 }, { "euclid_trk1_gate", 0.3 },
                                                 { "euclid_trk2_gate", 0.9 }, { "euclid_trk4_gate", 0.6 }, { "euclid_trk4_rot", 5 } }, 5 },
    };

    auto random = std::make_shared<juce::Random> (4711);
    const BlockScheme schemes[] = {
        { "32", [] (int) { return 32; } },
        { "64", [] (int) { return 64; } },
        { "2048", [] (int) { return 2048; } },
        { "4096", [] (int) { return 4096; } },
        { "random 1..8192", [random] (int) { return 1 + random->nextInt (8192); } },
    };

    for (const auto& p : setups)
    {
        std::vector<Timed> refOns, refOffs;
        play (p, [] (int) { return kBlock; }, refOns, refOffs);
        ASSERT_GT (refOns.size(), 16u) << p.what;   // across a cycle start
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
            for (size_t i = 0; i < offs.size(); ++i)
            {
                EXPECT_EQ (offs[i].note, refOffs[i].note) << p.what << ", blocks of " << scheme.what << ", note-off " << i;
                EXPECT_NEAR ((double) offs[i].sample, (double) refOffs[i].sample, 1.0)
                    << p.what << ", blocks of " << scheme.what << ", note-off " << i;
            }
        }
    }
}

//==============================================================================
using EngineRandomised = EngineHost;

namespace
{
struct Param
{
    const char* id;
    double lo, hi;
    bool whole;
};

juce::String paramId (const char* stem, int k) { return juce::String (stem) + juce::String (k); }
} // namespace

// Random patterns, tempos and transport moves: the host never keeps a note hanging
// once the plug-in has had time to release it, and never gets a key twice at once.
TEST_F (EngineRandomised, EveryNoteOnIsReleased)
{
    juce::Random random (20240612);
    const Param scalars[] = {
        { "seq_clock", 5, 9, true }, { "seq_clktype", 0, 2, true }, { "seq_shuffle", 0, 1, false },
        { "seq_gate", 0, 1, false }, { "seq_velo", 0.05, 1, false }, { "hexa_trigprob", 0, 1, false },
        { "hexa_slurprob", 0, 1, false }, { "hexa_accprob", 0, 1, false }, { "seq_pshift", -24, 24, true },
        { "seq_midich", 0, 15, true },
    };

    for (int run = 0; run < 8; ++run)
    {
        SetUp();
        const auto pick = [&] (const Param& p)
        { return p.whole ? (double) random.nextInt ({ (int) p.lo, (int) p.hi + 1 }) : p.lo + (p.hi - p.lo) * random.nextDouble(); };

        for (int k = 1; k <= 7; ++k) set (paramId ("hexa_pitch", k).toRawUTF8(), random.nextInt (13));
        for (int k = 1; k <= 5; ++k) set (paramId ("hexa_stepact", k).toRawUTF8(), random.nextDouble());
        for (int k = 1; k <= 7; ++k) set (paramId ("hexa_centerstepact", k).toRawUTF8(), random.nextDouble());
        for (int k = 1; k <= 5; ++k) set (paramId ("hexa_stepoct", k).toRawUTF8(), random.nextDouble());
        for (const auto& p : scalars)
            set (p.id, pick (p));

        startPlaying (random.nextDouble() * 16.0, 60.0 + random.nextDouble() * 140.0);

        for (int move = 0; move < 12; ++move)
        {
            if (const int kind = random.nextInt (5); kind == 3)
            {
                const auto& p = scalars[(size_t) random.nextInt ((int) std::size (scalars))];
                set (p.id, pick (p));
            }
            else
                moveTransport (kind, random);
            host().runBlocks (5 + random.nextInt (60));
        }

        host().transport().stop();
        host().runBlocks (4);

        const auto check = host().checkNotes();
        EXPECT_TRUE (check.hanging.empty()) << "run " << run << ": " << check.describe();
        EXPECT_TRUE (check.retriggered.empty()) << "run " << run << ": " << check.describe();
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
