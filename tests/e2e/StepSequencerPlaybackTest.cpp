#include "EngineHost.h"
#include "support/WaitUntil.h"

#include <set>

// The Acid and M5816 sequencers through the bundle, at 48 kHz in 512-sample blocks and
// 120 BPM: steps of a sixteenth fall at 0, 6000, 12001, 18002, ...
namespace
{
constexpr int kAcid = 0, kM5816 = 2;
constexpr juce::int64 kGrid[] = { 0, 6000, 12001, 18002, 24003, 30003 };

using Params = std::vector<std::pair<juce::String, double>>;

juce::String numbered (const char* stem, int n) { return juce::String (stem) + juce::String (n); }

// A note-on or note-off as (sample, on, key).
struct Edge
{
    juce::int64 at;
    bool on;
    int note;
    bool operator== (const Edge& o) const { return at == o.at && on == o.on && note == o.note; }
};

std::ostream& operator<< (std::ostream& os, const Edge& e)
{
    return os << (e.on ? "on " : "off ") << e.note << " at " << e.at;
}
} // namespace

class StepSequencerPlayback : public EngineHost
{
protected:
    void setAll (const Params& params)
    {
        for (const auto& [id, v] : params)
            set (id.toRawUTF8(), v);
    }

    // Every note-on and note-off in order, samples counted from the start of play.
    std::vector<Edge> edges() const
    {
        std::vector<Edge> out;
        for (const auto& e : host().outputEvents())
            if (e.message.isNoteOnOrOff())
                out.push_back ({ e.sample - playStart, e.message.isNoteOn(), e.message.getNoteNumber() });
        return out;
    }

    std::vector<int> playedNotes() const
    {
        std::vector<int> out;
        for (const auto& n : notes())
            out.push_back (n.note);
        return out;
    }
};

// A fresh instance plays Acid: every step a note 48 of velocity 64 with the gate of half a step.
TEST_F (StepSequencerPlayback, AcidIsTheTypeOfAFreshInstance)
{
    sequencerMode = -1;
    startPlaying();
    host().runBlocks (53);

    const auto played = notes();
    ASSERT_EQ (played.size(), 5u);
    for (size_t i = 0; i < played.size(); ++i)
    {
        EXPECT_EQ (played[i].on, kGrid[i]) << i;
        EXPECT_EQ (played[i].off - played[i].on, 2993) << i;
        EXPECT_EQ (played[i].note, 48) << i;
        EXPECT_EQ (played[i].velocity, 64) << i;
    }
}

TEST_F (StepSequencerPlayback, AcidStepsAccentChanceAndOrder)
{
    struct Case
    {
        const char* what;
        Params params;
        std::vector<juce::int64> onsets;
        std::vector<int> notes, velocities;
    };
    const Case cases[] = {
        { "accent on step 2", { { "seq_acc3", 1 } }, { 0, 6000, 12001, 18002 }, { 48, 48, 48, 48 }, { 64, 64, 95, 64 } },
        { "full accent amount", { { "seq_acc3", 1 }, { "seq_acc", 1 } }, { 0, 6000, 12001, 18002 }, { 48, 48, 48, 48 }, { 64, 64, 127, 64 } },
        { "step 1 never plays", { { "seq_prob2", 0 } }, { 0, 12001, 18002, 24003 }, { 48, 48, 48, 48 }, { 64, 64, 64, 64 } },
        { "reverse from step 16", { { "seq_dir", 1 }, { "seq_pitch16", 4 }, { "seq_pitch15", 3 }, { "seq_pitch14", 2 }, { "seq_pitch13", 1 } },
          { 0, 6000, 12001, 18002, 24003 }, { 52, 51, 50, 49, 48 }, { 64, 64, 64, 64, 64 } },
        { "octave and shift", { { "seq_oct1", -1 }, { "seq_pitch2", 12 }, { "seq_oct2", 2 }, { "seq_pshift", 5 } },
          { 0, 6000 }, { 41, 89 }, { 64, 64 } },
    };
    for (const auto& c : cases)
    {
        SetUp();
        setAll (c.params);
        sequencerMode = kAcid;
        startPlaying();
        host().runBlocks (60);

        const auto played = notes();
        ASSERT_GE (played.size(), c.onsets.size()) << c.what;
        for (size_t i = 0; i < c.onsets.size(); ++i)
        {
            EXPECT_EQ (played[i].on, c.onsets[i]) << c.what << ", note " << i;
            EXPECT_EQ (played[i].note, c.notes[i]) << c.what << ", note " << i;
            EXPECT_EQ (played[i].velocity, c.velocities[i]) << c.what << ", note " << i;
        }
    }
}

// A slid step lasts 1.25 steps and is tied into the next note: a new key takes over,
// the same key carries on without a second note-on.
// The slid note ends a quarter of the next note's 2999 samples after that note starts, or
// on the same key lasts its length from there.
TEST_F (StepSequencerPlayback, AcidSlideTiesIntoTheNextNote)
{
    struct Case { const char* what; double pitch3; std::vector<Edge> edges; };
    const Case cases[] = {
        { "into another key", 2,
          { { 0, true, 48 }, { 2993, false, 48 }, { 6000, true, 48 }, { 12001, true, 50 }, { 12001 + 748, false, 48 }, { 14994, false, 50 } } },
        { "into the same key", 0, { { 0, true, 48 }, { 2993, false, 48 }, { 6000, true, 48 }, { 12001 + 2998, false, 48 } } },
    };
    for (const auto& c : cases)
    {
        SetUp();
        set ("seq_sld2", 1);
        set ("seq_pitch3", c.pitch3);
        sequencerMode = kAcid;
        startPlaying();
        host().runBlocks (30);   // up to 15360, before the fourth step
        EXPECT_EQ (edges(), c.edges) << c.what;
    }
}

// A slid note that only rests follow holds on through them, through the next bar's step 1
// of the same key, to the stop release 1024 samples after the stop; one that a note of
// another key follows ends a quarter of that note's 2999 samples after it starts. The
// host's block size moves no note-on and no note-off by more than a sample.
TEST_F (StepSequencerPlayback, SlidNoteHoldsThroughRestsAtEveryHostBlockSize)
{
    constexpr juce::int64 kStop = 12 * 8192, kRelease = kStop + 1024, kStep9 = 48006, kBar2 = 95999;
    Params acid { { "seq_sld1", 1 } }, m5816 { { "m5816_sld1", 1 } };
    for (int k = 2; k <= 16; ++k)
    {
        acid.push_back ({ numbered ("seq_on", k), 0 });
        m5816.push_back ({ numbered ("m5816_on", k), 0 });
    }
    auto intoOther = acid;
    intoOther.insert (intoOther.end(), { { "seq_on9", 1 }, { "seq_pitch9", 7 } });

    struct Case { const char* what; int mode; Params params; std::vector<Edge> edges; };
    const Case cases[] = {
        { "Acid", kAcid, acid, { { 0, true, 48 }, { kRelease, false, 48 } } },
        { "M5816", kM5816, m5816, { { 0, true, 48 }, { kRelease, false, 48 } } },
        { "Acid into another key on step 9", kAcid, intoOther,
          { { 0, true, 48 }, { kStep9, true, 55 }, { kStep9 + 748, false, 48 }, { kStep9 + 2993, false, 55 },
            { kBar2, true, 48 }, { kRelease, false, 48 } } },
    };
    const std::pair<const char*, int> schemes[] = { { "1", 1 }, { "64", 64 }, { "512", 512 }, { "8192", 8192 }, { "drawn", 0 } };

    for (const auto& c : cases)
        for (const auto& [what, size] : schemes)
        {
            SetUp();
            host().prepare (kRate, 8192);
            setAll (c.params);
            sequencerMode = c.mode;
            startPlaying();

            juce::Random sizes (5);
            auto play = [&, size = size] (juce::int64 until)
            {
                while (host().samplePosition() - playStart < until)
                {
                    const auto left = until - (host().samplePosition() - playStart);
                    host().runBlock ((int) std::min<juce::int64> (size > 0 ? size : 1 + sizes.nextInt (8192), left));
                }
            };
            play (kStop);
            host().transport().stop();
            play (kStop + 2048);

            // The stop release ends every key: only the ends of sounding notes count.
            std::vector<Edge> got;
            std::set<int> sounding;
            for (const auto& e : edges())
                if (e.on ? sounding.insert (e.note).second : sounding.erase (e.note) > 0)
                    got.push_back (e);

            bool same = got.size() == c.edges.size();
            for (size_t i = 0; same && i < got.size(); ++i)
                same = got[i].on == c.edges[i].on && got[i].note == c.edges[i].note
                       && (got[i].on ? got[i].at == c.edges[i].at : std::abs (got[i].at - c.edges[i].at) <= 1);
            EXPECT_TRUE (same) << c.what << ", blocks of " << what << ": got " << ::testing::PrintToString (got)
                               << ", wanted " << ::testing::PrintToString (c.edges);
        }
}

TEST_F (StepSequencerPlayback, M5816OrdersOverTheWindow)
{
    const Params window { { "seq_strt", 14 }, { "seq_size", 3 }, { "m5816_pitch15", 3 }, { "m5816_pitch16", 4 },
                          { "m5816_pitch1", 1 }, { "m5816_pitch2", 2 } };
    struct Case { int direction; std::vector<int> notes; };
    const Case cases[] = {
        { 2, { 51, 52, 49, 50, 49, 52, 51, 52, 49, 50 } },
        { 3, { 51, 52, 49, 50, 50, 49, 52, 51, 51 } },
        { 1, { 50, 49, 52, 51, 50 } },
        { 0, { 51, 52, 49, 50, 51 } },
    };
    for (const auto& c : cases)
    {
        SetUp();
        setAll (window);
        set ("seq_dir", c.direction);
        sequencerMode = kM5816;
        startPlaying();
        host().runBlocks (115);
        auto played = playedNotes();
        ASSERT_GE (played.size(), c.notes.size()) << c.direction;
        played.resize (c.notes.size());
        EXPECT_EQ (played, c.notes) << "direction " << c.direction;
    }
}

// Step counts: "/4" plays four sub-steps of a quarter step each, links carry a note over
// the sub-steps they join, "x3" holds one tied note over three steps.
TEST_F (StepSequencerPlayback, M5816SubStepsLinksAndMultipliedSteps)
{
    struct Case
    {
        const char* what;
        Params params;
        std::vector<Edge> edges;
    };
    const Case cases[] = {
        { "/4", { { "m5816_scount1", 0 } },
          { { 0, true, 48 }, { 743, false, 48 }, { 1500, true, 48 }, { 2243, false, 48 }, { 3000, true, 48 },
            { 3743, false, 48 }, { 4500, true, 48 }, { 5243, false, 48 }, { 6000, true, 48 } } },
        { "/4 with links 1 and 2", { { "m5816_scount1", 0 }, { "m5816_step1_subconnect1", 1 }, { "m5816_step1_subconnect2", 1 } },
          { { 0, true, 48 }, { 3743, false, 48 }, { 4500, true, 48 }, { 5243, false, 48 }, { 6000, true, 48 } } },
    };
    for (const auto& c : cases)
    {
        SetUp();
        setAll (c.params);
        sequencerMode = kM5816;
        startPlaying();
        host().runBlocks (14);
        EXPECT_EQ (edges(), c.edges) << c.what;
    }

    // Two silent steps follow; the next step's key takes over from the tied one.
    SetUp();
    setAll ({ { "m5816_scount1", 5 }, { "m5816_step1_subconnect1", 1 }, { "m5816_step1_subconnect2", 1 },
              { "m5816_sld1", 1 }, { "m5816_pitch2", 2 } });
    sequencerMode = kM5816;
    startPlaying();
    host().runBlocks (40);
    const auto got = edges();
    ASSERT_EQ (got.size(), 3u);
    EXPECT_EQ (got[0], (Edge { 0, true, 48 }));
    EXPECT_EQ (got[1], (Edge { 18002, true, 50 }));
    EXPECT_FALSE (got[2].on);
    EXPECT_EQ (got[2].note, 48);
    EXPECT_GT (got[2].at, 18002);
    EXPECT_LT (got[2].at, 18002 + 1500);
}

// A shuffled pattern does not miss its first beat, and each pass plays every step of the
// window once.
TEST_F (StepSequencerPlayback, ShufflePlaysOnItsFirstTickAndEveryStepOncePerPass)
{
    for (int mode : { kAcid, kM5816 })
    {
        SetUp();
        const char* pitch = mode == kAcid ? "seq_pitch" : "m5816_pitch";
        for (int k = 3; k <= 8; ++k)
            set (numbered (pitch, k).toRawUTF8(), k - 3);
        setAll ({ { "seq_dir", 5 }, { "seq_strt", 2 }, { "seq_size", 5 } });
        sequencerMode = mode;
        startPlaying();
        host().runBlocks (215);

        const auto played = notes();
        ASSERT_GE (played.size(), 18u) << mode;
        EXPECT_EQ (played[0].on, 0) << mode;
        for (size_t pass = 0; pass < 3; ++pass)
        {
            std::multiset<int> seen;
            for (size_t i = 0; i < 6; ++i)
                seen.insert (played[pass * 6 + i].note);
            EXPECT_EQ (seen, (std::multiset<int> { 48, 49, 50, 51, 52, 53 })) << "mode " << mode << ", pass " << pass;
        }
    }
}

// The state document carries every sequencer's snapshots; a snapshot that is not the
// current one keeps its steps and sub-step switches through a save and a load.
TEST_F (StepSequencerPlayback, SnapshotsOfBothTypesTravelInTheState)
{
    // A recall runs on the message thread: under load it can take longer than one pump.
    auto waitFor = [this] (const char* id, float v)
    {
        EXPECT_TRUE (kwtest::waitUntil ([&]
        {
            if (std::abs (*host().parameterValue (id) - v) <= 1e-6f)
                return true;
            host().runBlock (kBlock);
            return false;
        })) << id;
    };
    setAndSettle ("seq_mode", kM5816);
    setAndSettle ("snapshot_snap", 3);
    setAndSettle ("m5816_step2_subonoff3", 0);
    setAndSettle ("m5816_step2_subconnect1", 1);
    setAndSettle ("m5816_scount2", 6);
    setAndSettle ("seq_acc5", 1);
    setAndSettle ("snapshot_snap", 0);
    waitFor ("m5816_step2_subonoff3", 1.0f);
    EXPECT_NEAR (*host().parameterValue ("m5816_step2_subonoff3"), 1.0f, 1e-6f);

    const auto chunk = host().getPluginChunk();
    const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);
    for (const char* tag : { "SeqCtrl_Snapshot", "Acid_Snapshot", "M5816_Snapshot", "Hexa_Snapshot" })
    {
        const auto* tree = xml->getChildByName (tag);
        ASSERT_NE (tree, nullptr) << tag;
        EXPECT_EQ (tree->getNumChildElements(), 12) << tag;
    }
    const auto* snap4 = xml->getChildByName ("M5816_Snapshot")->getChildByName ("snap4");
    ASSERT_NE (snap4, nullptr);
    EXPECT_EQ (snap4->getDoubleAttribute ("m5816_step2_subonoff3", -1.0), 0.0);
    EXPECT_EQ (snap4->getDoubleAttribute ("m5816_step2_subconnect1", -1.0), 1.0);
    EXPECT_EQ (xml->getChildByName ("Acid_Snapshot")->getChildByName ("snap4")->getDoubleAttribute ("seq_acc5", -1.0), 1.0);

    // A fresh instance from the document; its routed snapshot is the saved current one.
    session = std::make_unique<kwhost::Session> (KW_VST3_BUNDLE);
    host().prepare (kRate, kBlock);
    host().setPluginChunk (chunk);
    setAndSettle ("snapshot_snap", 3);
    waitFor ("m5816_scount2", 1.0f);
    EXPECT_NEAR (*host().parameterValue ("m5816_step2_subonoff3"), 0.0f, 1e-6f);
    EXPECT_NEAR (*host().parameterValue ("m5816_step2_subconnect1"), 1.0f, 1e-6f);
    EXPECT_NEAR (*host().parameterValue ("m5816_scount2"), 1.0f, 1e-6f);   // 6 of 0..6
}
