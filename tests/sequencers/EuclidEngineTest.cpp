#include <gtest/gtest.h>
#include "sequencers/KwMarl2_EuclidEngine.h"
#include "core/SeqCtrlParamBlock.h"
#include "support/AllocationCounter.h"
#include <string>

namespace
{
constexpr int kEuclidBlock = 64;
using Track = EuclidTrackRecord;

std::string showRing (const EuclidPattern& p)
{
    std::string s;
    for (int i = 0; i < p.length; ++i)
        s += p.isPulse (i) ? 'x' : '.';
    return s;
}

// A block with its engine at the start of play, called as the main engine calls it.
struct EuclidRig
{
    EuclidRig()
    {
        block.buildParameterIds();
        mod.clear();
        engine.setModulationBlock (juce::dsp::AudioBlock<float> (mod));
        engine.reset();   // as the transport start does
        events.reserve (8);
    }

    void set (const juce::String& id, float v, int snap = 0) { ASSERT_TRUE (block.handleParameterChange (id, v, snap)) << id; }
    // Tracks 1..4 on or off.
    void tracksOn (std::initializer_list<int> on)
    {
        for (int t = 1; t <= 4; ++t)
            set ("euclid_trk" + juce::String (t) + "_onoff", std::find (on.begin(), on.end(), t) != on.end() ? 1.0f : 0.0f);
    }

    struct Call
    {
        bool tick = true;
        int counter = 0;
        int resetEvery = 0;
        int offset = 5;
        int snapshot = 0;
    };

    const std::vector<SeqNoteEvent>& step (Call c)
    {
        events.clear();
        bool held = false;
        int offset = c.offset;
        engine.generateStep (&events, c.tick, held, 0, 10.0, 0, &published, 120.0, offset,
                             c.counter, c.resetEvery, c.snapshot, &ctrl, kEuclidBlock);
        EXPECT_EQ (offset, c.offset);
        return events;
    }
    const std::vector<SeqNoteEvent>& step() { return step (Call {}); }

    // The notes of one tick, in the order appended.
    static std::vector<int> notesOf (const std::vector<SeqNoteEvent>& e)
    {
        std::vector<int> n;
        for (const auto& x : e)
            n.push_back (x.note);
        return n;
    }
    std::vector<int> notes() { return notesOf (step()); }

    EuclidPatternSet take()
    {
        EuclidPatternSet set {};
        EXPECT_TRUE (block.takePublishedPatterns (set));
        return set;
    }

    EuclidParamBlock block;
    KwMarl2_EuclidEngine engine { block };
    SeqCtrlSnapshotRecord ctrl;
    ModulationBuffer mod { kNumModChannels, kEuclidBlock };
    std::vector<SeqNoteEvent> events;
    std::atomic<int> published { -99 };
};

struct EuclidEngineTest : ::testing::Test, EuclidRig
{
};
} // namespace

// The four default tracks, read from position 0 with their rotations: each tick plays its
// chord in track order at the step's sample, with the global velocity and gate.
TEST_F (EuclidEngineTest, DefaultTracksPlayTheirPatternsAsChords)
{
    const std::string rhythms[] = { "x...x...x...x...", "..x...x.", "..x...x...x.", "xxx.xxx." };
    const int pitches[] = { 60, 64, 67, 71 };

    for (int pos = 0; pos < 48; ++pos)
    {
        std::vector<int> expected;
        for (int t = 0; t < 4; ++t)
            if (rhythms[t][(size_t) pos % rhythms[t].size()] == 'x')
                expected.push_back (pitches[t]);

        const auto& e = step();
        EXPECT_EQ (notesOf (e), expected) << "position " << pos;
        EXPECT_EQ (published.load(), pos);
        for (const auto& n : e)
        {
            EXPECT_EQ (n.samplePos, 5);
            EXPECT_EQ (n.id, -1);
            EXPECT_FALSE (n.tie);
            EXPECT_EQ (n.length, 600);   // 10 samples a tick x 120 ticks x gate 0.5
            EXPECT_EQ (n.velocity, 0.5f);
        }
    }
}

TEST_F (EuclidEngineTest, WithoutATickOnlyTheRestAndThePositionStays)
{
    step();
    Call c;
    c.tick = false;
    const auto& e = step (c);
    ASSERT_EQ (e.size(), 1u);
    EXPECT_TRUE (e[0].isRest());
    EXPECT_EQ (e[0].samplePos, -1);
    EXPECT_EQ (engine.currentPosition(), 1);
    EXPECT_EQ (published.load(), 0);
}

// One track alone: steps, pulses and rotation give the positions it plays on.
TEST_F (EuclidEngineTest, TrackPatternsFromStepsPulsesAndRotation)
{
    struct Case { float steps, pulses, rot; const char* played; };
    const Case cases[] = {
        { 15, 3, 0, "x...x...x...x..." },
        { 7, 2, 0, "x..x..x.x..x..x." },
        { 7, 2, 2, "x.x..x..x.x..x.." },
        { 7, 2, 10, "x.x..x..x.x..x.." },
        { 7, 9, 0, "xxxxxxxxxxxxxxxx" },   // pulses at or above steps: all pulses
        { 7, 0, 0, "x.......x......." },   // pulses 0: one pulse
        { 7, 2, -2, "x..x..x.x..x..x." },  // negative rotation: none
        { 2.9f, 1.9f, 0, "xx.xx.xx.xx.xx.x" }, // truncated: 3 steps, 2 pulses
    };
    for (const auto& c : cases)
    {
        EuclidRig r;
        r.tracksOn ({ 1 });
        r.set ("euclid_trk1_steps", c.steps);
        r.set ("euclid_trk1_pulse", c.pulses);
        r.set ("euclid_trk1_rot", c.rot);

        std::string played;
        for (int i = 0; i < 16; ++i)
            played += r.step().empty() ? '.' : 'x';
        EXPECT_EQ (played, c.played) << c.steps << "/" << c.pulses << "/" << c.rot;
    }
}

// The positions are shared: a 16-step and a 12-step track meet again after 48 steps, a
// reset brings both back, and a shortened track wraps on the same step.
TEST_F (EuclidEngineTest, TracksShareThePosition)
{
    tracksOn ({ 1, 3 });
    set ("euclid_trk1_pulse", 15);   // every step of 16
    set ("euclid_trk3_steps", 11);
    set ("euclid_trk3_pulse", 0);    // one pulse in 12
    set ("euclid_trk3_rot", 0);
    for (int pos = 0; pos < 30; ++pos)
        EXPECT_EQ (step().size(), pos % 12 == 0 ? 2u : 1u) << pos;

    engine.reset();
    EXPECT_EQ (step().size(), 2u);
    EXPECT_EQ (published.load(), 0);

    // Position 1 onward; 5 steps from here the position is 6, which a 6-step track
    // reads as its step 0.
    for (int i = 0; i < 5; ++i)
        step();
    set ("euclid_trk3_steps", 5);
    EXPECT_EQ (step().size(), 2u);
}

TEST_F (EuclidEngineTest, ResetEveryReturnsToTheFirstStepFromCounterZero)
{
    std::vector<int> positions;
    for (int i = 0; i < 10; ++i)
    {
        Call c;
        c.counter = i;
        c.resetEvery = 4;
        step (c);
        positions.push_back (published.load());
    }
    EXPECT_EQ (positions, (std::vector<int> { 0, 1, 2, 3, 0, 1, 2, 3, 0, 1 }));

    // Chosen while the transport runs, with no reset: the first step is position 0.
    EuclidParamBlock b;
    KwMarl2_EuclidEngine fresh (b);
    fresh.setModulationBlock (juce::dsp::AudioBlock<float> (mod));
    events.clear();
    bool tick = true, held = false;
    int offset = 0;
    fresh.generateStep (&events, tick, held, 0, 10.0, 0, &published, 120.0, offset, 7, 0, 0, &ctrl, kEuclidBlock);
    EXPECT_EQ (published.load(), 0);
    EXPECT_EQ (notesOf (events), (std::vector<int> { 60, 71 }));
}

// Relative tracks sit their P-Shift above track 1's pitch; the global shift reaches every
// note once.
TEST_F (EuclidEngineTest, RelativeModeAddsTheIntervalToTrackOnesPitch)
{
    struct Case
    {
        const char* what;
        bool track1On;
        float shift, interval, track1Pitch;
        std::vector<int> notes;
    };
    const Case cases[] = {
        { "track 1 plays", true, 2, 5, 60, { 62, 67 } },
        { "no global shift", true, 0, 5, 60, { 60, 65 } },
        { "interval below", true, -3, -12, 64, { 61, 49 } },
        { "track 1 off: its stored pitch", false, 2, 5, 60, { 67 } },
        { "track 1 off, fractional pitch truncated", false, 0, 7, 61.8f, { 68 } },
        { "note kept to 127", true, 24, 100, 100, { 124, 127 } },
    };
    for (const auto& c : cases)
    {
        EuclidRig r;
        r.tracksOn ({ 1, 2 });
        r.set ("euclid_trk1_onoff", c.track1On ? 1.0f : 0.0f);
        r.set ("euclid_trk1_pitch", c.track1Pitch);
        r.set ("euclid_trk2_rot", 0);
        r.set ("euclid_trk2_prelmode", 1);
        r.set ("euclid_trk2_pshift", c.interval);
        r.ctrl[SeqCtrlSnapshotRecord::seqPShift].value.store (c.shift);
        EXPECT_EQ (r.notes(), c.notes) << c.what;
    }
}

// Track 1 ignores its own relative switch, and a relative track follows track 1's
// modulated pitch.
TEST_F (EuclidEngineTest, RelativeModeFollowsTrackOnesModulatedPitch)
{
    tracksOn ({ 1, 2 });
    set ("euclid_trk1_prelmode", 1);
    set ("euclid_trk1_pshift", 30);
    set ("euclid_trk2_rot", 0);
    set ("euclid_trk2_prelmode", 1);
    set ("euclid_trk2_pshift", 7);
    set ("euclid_trk1_pitch_modsrc1", 1);
    set ("euclid_trk1_pitch_moddep1", 1.0f);
    mod.setSample (0, 5, 0.25f);   // +3 semitones at a range of 12
    EXPECT_EQ (notes(), (std::vector<int> { 63, 70 }));

    // The interval's own modulation moves by up to 24 semitones.
    set ("euclid_trk2_pshift_modsrc1", 2);
    set ("euclid_trk2_pshift_moddep1", 1.0f);
    mod.setSample (1, 5, 0.25f);
    engine.reset();
    EXPECT_EQ (notes(), (std::vector<int> { 63, 76 }));
}

TEST_F (EuclidEngineTest, VelocityGateAndAccent)
{
    struct Case
    {
        const char* what;
        bool ownVelocity, ownGate;
        float globalVelocity, globalGate, trackVelocity, trackGate, accent;
        float velocity;   // 0: no note
        int length;
    };
    const Case cases[] = {
        { "global values", false, false, 0.8f, 0.25f, 0.3f, 0.75f, 0, 0.8f, 300 },
        { "the track's own", true, true, 0.8f, 0.25f, 0.3f, 0.75f, 0, 0.3f, 900 },
        { "global velocity 0 silences", false, true, 0.0f, 0.25f, 0.3f, 0.75f, 0, 0, 0 },
        { "own velocity 0 silences, accent too", true, true, 0.8f, 0.25f, 0.0f, 0.75f, 1, 0, 0 },
        { "gate 0 gives no note", true, false, 0.8f, 0.0f, 0.3f, 0.75f, 0, 0, 0 },
        { "accent lifts toward 1", true, true, 0.8f, 0.25f, 0.5f, 0.5f, 0.5f, 0.75f, 600 },
        { "full accent", false, false, 0.4f, 0.5f, 0.5f, 0.5f, 1, 1.0f, 600 },
    };
    for (const auto& c : cases)
    {
        tracksOn ({ 1 });
        ctrl.veloGlobalStep.store (c.ownVelocity);
        ctrl.gateGlobalStep.store (c.ownGate);
        ctrl[SeqCtrlSnapshotRecord::seqVelo].value.store (c.globalVelocity);
        ctrl[SeqCtrlSnapshotRecord::seqGate].value.store (c.globalGate);
        set ("euclid_trk1_velo", c.trackVelocity);
        set ("euclid_trk1_gate", c.trackGate);
        set ("euclid_trk1_acc", c.accent);
        engine.reset();
        const auto& e = step();
        if (c.velocity == 0)
        {
            EXPECT_TRUE (e.empty()) << c.what;
            continue;
        }
        ASSERT_EQ (e.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ (e[0].velocity, c.velocity) << c.what;
        EXPECT_EQ (e[0].length, c.length) << c.what;
    }
}

// Each modulated control moves by its own scale at the step's sample.
TEST_F (EuclidEngineTest, ModulatedControls)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, float>> params;
        float level;   // channel 0 at the step's sample; the depth is 1
        std::vector<int> notes;
        float velocity;
    };
    const Case cases[] = {
        { "pitch, range 12", { { "euclid_trk1_pitch_modsrc1", 1 } }, 0.5f, { 66 }, 0.5f },
        { "pitch, range 24", { { "euclid_trk1_pitch_modsrc1", 1 }, { "euclid_trk1_pmodrng", 1 } }, 0.5f, { 72 }, 0.5f },
        { "pitch kept to 127", { { "euclid_trk1_pitch_modsrc1", 1 }, { "euclid_trk1_pmodrng", 10 } }, 0.9f, { 127 }, 0.5f },
        { "velocity", { { "euclid_trk1_velo_modsrc2", 1 } }, 0.3f, { 60 }, 0.5f },   // the global velocity plays
        { "accent", { { "euclid_trk1_acc_modsrc1", 1 } }, 0.5f, { 60 }, 0.75f },
    };
    for (const auto& c : cases)
    {
        EuclidRig r;
        r.mod.setSample (0, 5, c.level);
        r.tracksOn ({ 1 });
        for (const auto& [id, v] : c.params)
        {
            r.set (id, v);
            const juce::String depth = juce::String (id).replace ("_modsrc", "_moddep");
            if (depth != id)
                r.set (depth, 1.0f);
        }
        const auto& e = r.step();
        EXPECT_EQ (EuclidRig::notesOf (e), c.notes) << c.what;
        if (! e.empty())
            EXPECT_FLOAT_EQ (e[0].velocity, c.velocity) << c.what;
    }
}

TEST_F (EuclidEngineTest, ModulatedGlobalShiftVelocityAndGate)
{
    tracksOn ({ 1 });
    auto& shift = ctrl[SeqCtrlSnapshotRecord::seqPShift];
    shift.setSource (0, 2.0f);
    shift.setDepth (0, 1.0f);
    auto& velo = ctrl[SeqCtrlSnapshotRecord::seqVelo];
    velo.setSource (0, 2.0f);
    velo.setDepth (0, 1.0f);
    auto& gate = ctrl[SeqCtrlSnapshotRecord::seqGate];
    gate.setSource (0, 2.0f);
    gate.setDepth (0, -1.0f);
    mod.setSample (1, 5, 0.25f);   // shift +6, velocity 0.75, gate 0.25

    const auto& e = step();
    ASSERT_EQ (e.size(), 1u);
    EXPECT_EQ (e[0].note, 66);
    EXPECT_FLOAT_EQ (e[0].velocity, 0.75f);
    EXPECT_EQ (e[0].length, 300);
}

// Modulated pattern controls: steps and rotation move unrounded, pulses rounded; such a
// track is rebuilt and published on every step.
TEST_F (EuclidEngineTest, ModulatedPatternControlsRebuildEveryStep)
{
    tracksOn ({ 1 });
    set ("euclid_trk1_pulse_modsrc1", 1);
    set ("euclid_trk1_pulse_moddep1", 1.0f);
    mod.setSample (0, 5, 0.2f);    // pulses 3 + 3 = 6: 7 pulses in 16
    step();
    EXPECT_EQ (showRing (engine.trackPattern (0)), showRing (makeEuclidPattern (16, 7)));
    ASSERT_TRUE (block.hasNewPatterns());
    take();

    mod.setSample (0, 5, 0.0f);
    step();
    EXPECT_EQ (showRing (engine.trackPattern (0)), "x...x...x...x...");
    EXPECT_TRUE (block.hasNewPatterns()) << "a modulated track publishes every step";
    take();

    set ("euclid_trk1_rot_modsrc1", 2);
    set ("euclid_trk1_rot_moddep1", 1.0f);
    mod.setSample (1, 5, 0.1f);    // rotation 0 + 1.5: turned by 1
    step();
    EXPECT_EQ (showRing (take()[0]), ".x...x...x...x..");
    step();
    EXPECT_TRUE (block.hasNewPatterns());
}

// What the display takes: the four patterns turned by their rotations, published when a
// pattern was rebuilt or a rotation moved, the latest set only.
TEST_F (EuclidEngineTest, PublishedPatterns)
{
    EXPECT_FALSE (block.hasNewPatterns());
    step();
    auto set0 = take();
    EXPECT_EQ (showRing (set0[0]), "x...x...x...x...");
    EXPECT_EQ (showRing (set0[1]), "..x...x.");
    EXPECT_EQ (showRing (set0[2]), "..x...x...x.");
    EXPECT_EQ (showRing (set0[3]), "xxx.xxx.");
    EXPECT_EQ (set0[1].toVector(), (std::vector<int> { 0, 0, 1, 0, 0, 0, 1, 0 }));

    step();
    EXPECT_FALSE (block.hasNewPatterns()) << "nothing changed";

    struct Case { const char* id; float value; bool published; };
    const Case cases[] = {
        { "euclid_trk3_pulse", 2, true },    // the same value: marked and rebuilt
        { "euclid_trk3_pulse", 2, true },
        { "euclid_trk1_pitch", 50, false },
        { "euclid_trk4_onoff", 0, false },
        { "euclid_trk2_rot", 2, false },     // unchanged rotation
        { "euclid_trk2_rot", 3, true },      // shown on the next step
        { "euclid_trk4_steps_modsrc1", 4, true },
    };
    for (const auto& c : cases)
    {
        set (c.id, c.value);
        EXPECT_FALSE (block.hasNewPatterns()) << c.id << ": nothing before the step";
        step();
        EXPECT_EQ (block.hasNewPatterns(), c.published) << c.id;
        if (c.published)
            take();
    }

    // Two publications before the display takes them: it gets the second.
    set ("euclid_trk2_rot", 4);
    step();
    set ("euclid_trk2_rot", 5);
    step();
    const auto latest = take();
    EXPECT_EQ (showRing (latest[1]), ".x...x..");
    EXPECT_EQ (showRing (latest[3]), "xxx.xxx.") << "an off track still shows its pattern";
    EuclidPatternSet untouched = latest;
    EXPECT_FALSE (block.takePublishedPatterns (untouched));
    EXPECT_EQ (untouched, latest);
}

// A switch to a snapshot with other steps or pulses plays that snapshot's pattern at
// once, though no store marked the track.
TEST_F (EuclidEngineTest, SnapshotSwitchPlaysThatSnapshotsPattern)
{
    tracksOn ({ 1 });
    for (int s : { 1, 2 })
    {
        set ("euclid_trk1_steps", 7, s);
        set ("euclid_trk1_pulse", 2, s);
        for (auto* id : { "euclid_trk2_onoff", "euclid_trk3_onoff", "euclid_trk4_onoff" })
            set (id, 0, s);
    }
    step();                      // snapshot 0 takes the marks
    take();
    Call on1;
    on1.snapshot = 1;
    step (on1);
    EXPECT_EQ (showRing (engine.trackPattern (0)), "x..x..x.");
    EXPECT_EQ (showRing (take()[0]), "x..x..x.");

    // A copy and a reset change the values without a store too.
    block.copySnapshotRecord (1, 0);
    step (on1);
    EXPECT_EQ (showRing (engine.trackPattern (0)), "x...x...x...x...");
    block.copySnapshotRecord (1, 2);
    step (on1);
    EXPECT_EQ (showRing (engine.trackPattern (0)), "x..x..x.");
    block.resetSnapshots();
    step (on1);
    EXPECT_EQ (showRing (engine.trackPattern (0)), "x...x...x...x...");
}

TEST_F (EuclidEngineTest, StepAllocatesNothing)
{
    mod.setSample (0, 5, 0.4f);
    for (auto* id : { "euclid_trk1_steps_modsrc1", "euclid_trk2_pulse_modsrc2", "euclid_trk3_rot_modsrc1",
                      "euclid_trk4_pitch_modsrc1", "euclid_trk2_velo_modsrc1", "euclid_trk3_acc_modsrc1",
                      "euclid_trk4_pshift_modsrc1" })
    {
        set (id, 1.0f);
        set (juce::String (id).replace ("_modsrc", "_moddep"), 0.5f);
    }
    set ("euclid_trk4_prelmode", 1);
    ctrl.veloGlobalStep.store (true);
    const int pulse1 = block.getParameterIds().indexOf ("euclid_trk1_pulse");

    kwtest::AllocationScope scope;
    for (int i = 0; i < 500; ++i)
    {
        Call c;
        c.tick = i % 3 != 0;
        c.counter = i;
        c.resetEvery = 7;
        step (c);
        if (i % 50 == 0)
            block.storeParameter (pulse1, (float) (i % 16), 0);
    }
    EXPECT_EQ (scope.count(), 0u);
}
