#include "EngineHost.h"

#include <cmath>
#include <map>

// The Euclid sequencer through the bundle: 48 kHz, 512-sample blocks, 120 BPM, so a grid
// step lasts 6000 samples.
class EuclidPlayback : public EngineHost
{
protected:
    EuclidPlayback() { sequencerMode = 5; }

    using Params = std::vector<std::pair<const char*, double>>;

    void setAll (const Params& params)
    {
        for (const auto& [id, v] : params)
            set (id, v);
    }

    static int gridStep (juce::int64 sample) { return (int) std::lround ((double) sample / 6000.0); }

    // The note-ons of each grid step, in the order the host received them.
    std::map<int, std::vector<int>> chords() const
    {
        std::map<int, std::vector<int>> out;
        for (const auto& n : notes())
            out[gridStep (n.on)].push_back (n.note);
        return out;
    }

    static constexpr int kSixteenSteps = 187;   // steps 0..15, up to just before the next cycle
};

TEST_F (EuclidPlayback, OneTrackPlaysItsPattern)
{
    struct Case
    {
        const char* what;
        Params params;
        std::vector<int> steps;
    };
    const Case cases[] = {
        { "16 steps, 4 pulses", {}, { 0, 4, 8, 12 } },
        { "8 steps, 3 pulses", { { "euclid_trk1_steps", 7 }, { "euclid_trk1_pulse", 2 } }, { 0, 3, 6, 8, 11, 14 } },
        { "turned by 2", { { "euclid_trk1_steps", 7 }, { "euclid_trk1_pulse", 2 }, { "euclid_trk1_rot", 2 } },
          { 0, 2, 5, 8, 10, 13 } },
    };
    for (const auto& c : cases)
    {
        SetUp();
        setAll ({ { "euclid_trk2_onoff", 0 }, { "euclid_trk3_onoff", 0 }, { "euclid_trk4_onoff", 0 } });
        setAll (c.params);
        startPlaying();
        host().runBlocks (kSixteenSteps);

        std::vector<int> steps;
        for (const auto& n : notes())
        {
            steps.push_back (gridStep (n.on));
            EXPECT_EQ (n.note, 60) << c.what;
            EXPECT_EQ (n.velocity, 64) << c.what;
            EXPECT_NEAR ((double) (n.on - 6000 * gridStep (n.on)), 0.0, 16.0) << c.what << ": on the grid";
        }
        EXPECT_EQ (steps, c.steps) << c.what;
    }
}

// All four default tracks: each step's chord at one sample, in track order, and every
// note of it released after its own start.
TEST_F (EuclidPlayback, DefaultTracksPlayChordsInTrackOrder)
{
    startPlaying();
    host().runBlocks (46);   // steps 0..3, up to just before step 4

    const std::map<int, std::vector<int>> expected { { 0, { 60, 71 } }, { 1, { 71 } }, { 2, { 64, 67, 71 } } };
    EXPECT_EQ (chords(), expected);

    std::map<int, juce::int64> chordSample;
    for (const auto& n : notes())
    {
        const auto [it, first] = chordSample.emplace (gridStep (n.on), n.on);
        EXPECT_EQ (n.on, it->second) << "note " << n.note << " shares its chord's sample";
        ASSERT_GE (n.off, 0) << "note " << n.note << " at " << n.on << " has no note-off";
        EXPECT_EQ (n.off - n.on, 2993) << "note " << n.note << " at " << n.on;   // half a step, as every sequencer's
    }
    const auto check = host().checkNotes();
    EXPECT_TRUE (check.hanging.empty() && check.strayNoteOffs.empty() && check.retriggered.empty()) << check.describe();

    host().clearOutputEvents();
    host().runBlocks (12);   // step 4 at 24003
    const std::map<int, std::vector<int>> step4 { { 4, { 60, 71 } } };
    EXPECT_EQ (chords(), step4);
}

// A relative track sits its P-Shift above track 1's pitch, and the global shift reaches
// each note once: 60 + 2, then 60 + 5 + 2.
TEST_F (EuclidPlayback, RelativeTrackFollowsTrackOne)
{
    setAll ({ { "euclid_trk3_onoff", 0 }, { "euclid_trk4_onoff", 0 }, { "euclid_trk2_rot", 0 },
              { "euclid_trk2_prelmode", 1 }, { "euclid_trk2_pshift", 5 }, { "seq_pshift", 2 } });
    startPlaying();
    host().runBlocks (12);

    const auto played = notes();
    ASSERT_EQ (played.size(), 2u);
    EXPECT_EQ (played[0].note, 62);
    EXPECT_EQ (played[1].note, 67);
    EXPECT_EQ (played[0].on, 0);
    EXPECT_EQ (played[1].on, 0);
}

// Random track set-ups, tempos and transport moves with all four tracks playing: no note
// is left sounding once the pattern has had time to end, and no key is struck twice.
TEST_F (EuclidPlayback, EveryChordNoteIsReleased)
{
    juce::Random random (20240617);
    for (int run = 0; run < 6; ++run)
    {
        SetUp();
        host().prepare (kRate, 4096);
        for (int t = 1; t <= 4; ++t)
        {
            const juce::String stem = "euclid_trk" + juce::String (t);
            set ((stem + "_steps").toRawUTF8(), random.nextInt (16));
            set ((stem + "_pulse").toRawUTF8(), random.nextInt (16));
            set ((stem + "_rot").toRawUTF8(), random.nextInt (16));
            set ((stem + "_pitch").toRawUTF8(), 36 + random.nextInt (48));
            set ((stem + "_gate").toRawUTF8(), random.nextDouble());
            set ((stem + "_velo").toRawUTF8(), 0.1 + 0.9 * random.nextDouble());
            if (t > 1)
            {
                set ((stem + "_prelmode").toRawUTF8(), random.nextInt (2));
                set ((stem + "_pshift").toRawUTF8(), random.nextInt ({ -12, 13 }));
            }
        }
        set ("seq_clock", 5 + random.nextInt (5));
        set ("seq_gate", random.nextDouble());
        set ("seq_shuffle", random.nextDouble());
        set ("seq_pshift", random.nextInt ({ -12, 13 }));
        set ("seqctrl_gate_globalstep", random.nextInt (2));
        set ("seqctrl_velo_globalstep", random.nextInt (2));
        startPlaying (random.nextDouble() * 16.0, 60.0 + random.nextDouble() * 140.0);

        const bool oddBlocks = run % 2 == 1;
        auto blockSize = [&random, oddBlocks] (int) { return oddBlocks ? 1 + random.nextInt (4096) : kBlock; };
        for (int move = 0; move < 12; ++move)
        {
            const int kind = random.nextInt (5);
            if (kind == 3)
                set (("euclid_trk" + juce::String (1 + random.nextInt (4)) + "_steps").toRawUTF8(), random.nextInt (16));
            else if (kind == 4)
                set (("euclid_trk" + juce::String (1 + random.nextInt (4)) + "_rot").toRawUTF8(), random.nextInt (16));
            else
                moveTransport (kind, random);
            host().runBlocks (5 + random.nextInt (60), blockSize);
        }

        // No new notes; what sounds runs out.
        for (int t = 1; t <= 4; ++t)
            set (("euclid_trk" + juce::String (t) + "_onoff").toRawUTF8(), 0);
        host().transport().clearLoop();
        host().runSamples (4 * (juce::int64) kRate);

        const auto check = host().checkNotes();
        EXPECT_TRUE (check.hanging.empty()) << "run " << run << ": " << check.describe();
        EXPECT_TRUE (check.retriggered.empty()) << "run " << run << ": " << check.describe();
        EXPECT_GT (check.pairedNotes, 0) << "run " << run;
    }
}

// The twelve records travel in the plug-in's document: a fresh instance given a document
// whose Euclid records differ in every snapshot hands the same records back, and plays
// the first one's pattern.
TEST_F (EuclidPlayback, SnapshotRecordsTravelInTheStateDocument)
{
    set ("seq_mode", 5);
    host().runBlock (kBlock);

    auto chunk = host().getPluginChunk();
    auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);
    auto* tree = xml->getChildByName ("Euclid_Snapshot");
    ASSERT_NE (tree, nullptr);
    ASSERT_EQ (tree->getNumChildElements(), 12);
    for (int n = 1; n <= 12; ++n)
    {
        auto* snap = tree->getChildByName ("snap" + juce::String (n));
        ASSERT_NE (snap, nullptr) << n;
        snap->setAttribute ("euclid_trk1_pitch", 40 + n);
        snap->setAttribute ("euclid_trk3_rot_modsrc2", n);
        snap->setAttribute ("euclid_trk4_gate_moddep1", -0.5 + n / 24.0);
    }
    auto* first = tree->getChildByName ("snap1");
    first->setAttribute ("euclid_trk1_steps", 7);
    first->setAttribute ("euclid_trk1_pulse", 2);
    for (auto* id : { "euclid_trk2_onoff", "euclid_trk3_onoff", "euclid_trk4_onoff" })
        first->setAttribute (id, 0);
    const juce::XmlElement sent (*tree);
    juce::MemoryBlock modified;
    juce::AudioProcessor::copyXmlToBinary (*xml, modified);

    SetUp();
    host().setPluginChunk (modified);
    waitForPluginTimerRound();   // nothing the load started rewrites the records

    const auto back = host().getPluginChunk();
    const auto backXml = juce::AudioProcessor::getXmlFromBinary (back.getData(), (int) back.getSize());
    ASSERT_NE (backXml, nullptr);
    auto* backTree = backXml->getChildByName ("Euclid_Snapshot");
    ASSERT_NE (backTree, nullptr);
    ASSERT_EQ (backTree->getNumChildElements(), 12);
    for (auto* snap : sent.getChildIterator())
    {
        auto* got = backTree->getChildByName (snap->getTagName());
        ASSERT_NE (got, nullptr) << snap->getTagName();
        EXPECT_EQ (got->getNumAttributes(), snap->getNumAttributes()) << snap->getTagName();
        for (int i = 0; i < snap->getNumAttributes(); ++i)
        {
            const auto& name = snap->getAttributeName (i);
            EXPECT_FLOAT_EQ ((float) got->getDoubleAttribute (name, -999.0), (float) snap->getDoubleAttribute (name))
                << snap->getTagName() << " " << name;
        }
    }

    startPlaying();
    host().runBlocks (kSixteenSteps);
    std::vector<int> steps;
    for (const auto& n : notes())
    {
        steps.push_back (gridStep (n.on));
        EXPECT_EQ (n.note, 41);
    }
    EXPECT_EQ (steps, (std::vector<int> { 0, 3, 6, 8, 11, 14 }));
}
