#include <gtest/gtest.h>
#include "sequencers/KwMarl2_M5816Engine.h"
#include "core/SeqCtrlParamBlock.h"
#include "support/AllocationCounter.h"
#include <map>
#include <set>

namespace
{
constexpr int kMaxBlock = 4096;
constexpr int kM5816Macro1 = 4;   // channel of source 5

// A note as the engine placed it, at a sample counted from the start.
struct Placed
{
    juce::int64 at;
    int length, note;
    bool tie;
    bool operator== (const Placed& o) const { return at == o.at && length == o.length && note == o.note && tie == o.tie; }
};

std::ostream& operator<< (std::ostream& os, const Placed& p)
{
    return os << "{" << p.at << " len " << p.length << " note " << p.note << (p.tie ? " tie" : "") << "}";
}

// Plays the engine as the main engine does: steps of 6000 samples (50 samples a tick, 120
// ticks a step), one call a block, a tick in the block that holds a step boundary, the
// step counter moved by every played step that is not held.
struct M5816EngineTest : ::testing::Test
{
    M5816EngineTest()
    {
        block.buildParameterIds();
        mod.clear();
        engine.setModulationBlock (juce::dsp::AudioBlock<float> (mod));
        engine.seedRandom (20240612);
        events.reserve (8);
    }

    void set (const juce::String& id, float v, int snap = 0) { ASSERT_TRUE (block.handleParameterChange (id, v, snap)) << id; }
    void setStep (const char* stem, int step, float v) { set (juce::String (stem) + juce::String (step), v); }
    void subStep (int step, const char* what, int j, float v)
    {
        set ("m5816_step" + juce::String (step) + "_" + what + juce::String (j), v);
    }
    void control (SeqCtrlSnapshotRecord::Control c, float v) { ctrl[c].value = v; }

    // The notes of the whole blocks of blockSize that fit into the next `samples` samples;
    // `published` gets the step each tick shows.
    std::vector<Placed> run (juce::int64 samples, int blockSize = 512)
    {
        std::vector<Placed> out;
        const auto end = position + samples;
        juce::int64 start = position;
        for (; start + blockSize <= end; start += blockSize)
        {
            const juce::int64 boundary = (start + kStep - 1) / kStep * kStep;
            bool tick = boundary < start + blockSize;
            bool held = false;
            int offset = tick ? (int) (boundary - start) : 0;
            events.clear();
            engine.generateStep (&events, tick, held, 0, 50.0, 0, &shown, 120.0, offset, counter, resetEvery, 0,
                                 &ctrl, blockSize);
            EXPECT_EQ (events.size(), 1u) << "at " << start;
            if (boundary < start + blockSize)
                published.push_back (shown.load());
            if (tick && ! held)
                ++counter;
            for (const auto& e : events)
                if (! e.isRest())
                {
                    EXPECT_EQ (e.samplePos, offset);
                    out.push_back ({ start + e.samplePos, e.length, e.note, e.tie });
                }
        }
        position = start;
        return out;
    }

    static std::vector<juce::int64> onsets (const std::vector<Placed>& notes)
    {
        std::vector<juce::int64> out;
        for (const auto& n : notes)
            out.push_back (n.at);
        return out;
    }

    static constexpr juce::int64 kStep = 6000;
    M5816ParamBlock block;
    KwMarl2_M5816Engine engine { block };
    SeqCtrlSnapshotRecord ctrl;
    ModulationBuffer mod { kNumModChannels, kMaxBlock };
    std::vector<SeqNoteEvent> events;
    std::atomic<int> shown { -99 };
    std::vector<int> published;
    juce::int64 position = 0;
    int counter = 0, resetEvery = 0;
};
} // namespace

TEST_F (M5816EngineTest, PlainStepsPlayTheirOwnValues)
{
    setStep ("m5816_pitch", 2, 5);
    setStep ("m5816_oct", 2, -1);
    setStep ("m5816_sld", 3, 1);
    const auto notes = run (3 * kStep);
    const std::vector<Placed> expected { { 0, 3000, 48, false }, { 6000, 3000, 41, false }, { 12000, 7500, 48, true } };
    EXPECT_EQ (notes, expected);
    EXPECT_EQ (published, (std::vector<int> { 0, 1, 2 }));
}

// "/4": four equal sub-steps inside the step, each with the gate of its own length; links
// carry one note over the next sub-steps, which stay silent.
TEST_F (M5816EngineTest, DividedStepsSoundTheirSubStepsInsideTheStep)
{
    struct Case
    {
        const char* what;
        int count;
        std::vector<std::pair<const char*, int>> switches;   // "subonoff3", "subconnect1", ...
        int blockSize;
        std::vector<Placed> notes;
    };
    // A sub-step lasts its truncated share of the step, and each starts one sample more after
    // the one before.
    const std::vector<Placed> quarters { { 0, 750, 48, false }, { 1501, 750, 48, false }, { 3002, 750, 48, false },
                                         { 4503, 750, 48, false } };
    const Case cases[] = {
        { "/4", 0, {}, 512, quarters },
        { "/4 in blocks of 64", 0, {}, 64, quarters },
        { "/4 in blocks of 1000", 0, {}, 1000, quarters },
        // 1501 = 19 x 79: every sub-step falls on the first sample of a block.
        { "/4 in blocks of 79", 0, {}, 79, quarters },
        // One sub-step a call: the second waits for the next block, where the third must wait too.
        { "/4 in blocks of 2048", 0, {}, 2048, { { 0, 750, 48, false }, { 2048, 750, 48, false } } },
        // A third of 50 samples a tick falls just short in floating point: 999.99... is 999.
        { "/3", 1, {}, 512, { { 0, 999, 48, false }, { 2001, 999, 48, false }, { 4002, 999, 48, false } } },
        { "/2", 2, {}, 512, { { 0, 1500, 48, false }, { 3001, 1500, 48, false } } },
        { "/4 linked 1 and 2", 0, { { "subconnect", 1 }, { "subconnect", 2 } }, 512, { { 0, 3750, 48, false }, { 4503, 750, 48, false } } },
        { "/4 second off", 0, { { "subonoff", 2 } }, 512, { { 0, 750, 48, false }, { 3002, 750, 48, false }, { 4503, 750, 48, false } } },
        { "/2 linked, the slide holds on", 2, { { "subconnect", 1 }, { "sld", 0 } }, 512, { { 0, 6750, 48, true } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        block.resetSnapshots();
        engine.reset();
        position = 0;
        set ("m5816_scount1", (float) c.count);
        for (int s = 2; s <= 16; ++s)
            setStep ("m5816_skip", s, 1);   // the next step is this one again
        for (const auto& [what, j] : c.switches)
        {
            if (juce::String (what) == "sld")
                setStep ("m5816_sld", 1, 1);
            else
                subStep (1, what, j, juce::String (what) == "subonoff" ? 0.0f : 1.0f);
        }
        EXPECT_EQ (run (kStep, c.blockSize), c.notes);
    }
}

// "x2".."x4" hold the pattern on the step for its clock steps; a linked sub-step is covered
// by the note before it and shows as step -1.
TEST_F (M5816EngineTest, MultipliedStepsSpanClockSteps)
{
    struct Case
    {
        const char* what;
        int count;
        std::vector<int> links;
        bool slide;
        std::vector<Placed> notes;
        std::vector<int> published;
    };
    const Case cases[] = {
        { "x2", 4, {}, false, { { 0, 3000, 48, false }, { 6000, 3000, 48, false }, { 12000, 3000, 49, false } }, { 0, 0, 1 } },
        { "x3 linked 1 and 2 with slide: one tied note", 5, { 1, 2 }, true,
          { { 0, 19500, 48, true }, { 18000, 3000, 49, false } }, { 0, -1, -1, 1 } },
        { "x2 slid, not linked: the first gives way to the second", 4, {}, true,
          { { 0, 3000, 48, false }, { 6000, 7500, 48, true }, { 12000, 3000, 49, false } }, { 0, 0, 1 } },
        { "x4 linked 3", 6, { 3 }, false,
          { { 0, 3000, 48, false }, { 6000, 3000, 48, false }, { 12000, 9000, 48, false }, { 24000, 3000, 49, false } },
          { 0, 0, 0, -1, 1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        block.resetSnapshots();
        engine.reset();
        position = 0;
        published.clear();
        set ("m5816_scount1", (float) c.count);
        setStep ("m5816_pitch", 2, 1);
        for (int j : c.links)
            subStep (1, "subconnect", j, 1);
        setStep ("m5816_sld", 1, c.slide ? 1.0f : 0.0f);
        const auto notes = run ((juce::int64) c.published.size() * kStep);
        EXPECT_EQ (notes, c.notes);
        EXPECT_EQ (published, c.published);
    }
}

TEST_F (M5816EngineTest, OffStepsAndSkippedSteps)
{
    // An off divided step shows itself and rests, none of its sub-steps sounding; an off
    // multiplied one rests its clock steps.
    set ("m5816_scount1", 0);
    setStep ("m5816_on", 1, 0);
    set ("m5816_scount2", 5);
    setStep ("m5816_on", 2, 0);
    setStep ("m5816_on", 3, 0);
    setStep ("m5816_skip", 4, 1);
    EXPECT_EQ (run (6 * kStep), (std::vector<Placed> { { 30000, 3000, 48, false } }));
    EXPECT_EQ (published, (std::vector<int> { 0, 1, 1, 1, 2, 4 }));
    EXPECT_EQ (engine.subStepsLeft(), 0);

    // A window of skipped steps shows -1 and rests on every step.
    for (int s = 1; s <= 16; ++s)
        setStep ("m5816_skip", s, 1);
    published.clear();
    EXPECT_TRUE (run (3 * kStep).empty());
    EXPECT_EQ (published, (std::vector<int> { -1, -1, -1 }));
}

// A divided step draws its chance once: its sub-steps all sound or none does.
TEST_F (M5816EngineTest, DividedStepDrawsItsChanceOnce)
{
    for (int s = 1; s <= 16; ++s)
    {
        set ("m5816_scount" + juce::String (s), 0);
        setStep ("m5816_prob", s, 0.5f);
    }
    std::map<juce::int64, int> perStep;
    for (const auto& n : run (200 * kStep))
        ++perStep[n.at / kStep];
    for (const auto& [step, count] : perStep)
        EXPECT_EQ (count, 4) << "step " << step;
    EXPECT_GT (perStep.size(), 60u);
    EXPECT_LT (perStep.size(), 140u);
}

TEST_F (M5816EngineTest, VelocityAndGateFromStepOrControls)
{
    using C = SeqCtrlSnapshotRecord;
    setStep ("m5816_velo", 1, 0.8f);
    setStep ("m5816_gate", 1, 0.25f);
    control (C::seqVelo, 0.4f);
    control (C::seqGate, 0.75f);
    for (bool velo : { false, true })
        for (bool gate : { false, true })
        {
            ctrl.veloGlobalStep = velo;
            ctrl.gateGlobalStep = gate;
            engine.reset();
            events.clear();
            bool tick = true, held = false;
            int offset = 0;
            engine.generateStep (&events, tick, held, 0, 50.0, 0, &shown, 120.0, offset, 1, 0, 0, &ctrl, 512);
            ASSERT_EQ (events.size(), 1u);
            EXPECT_FLOAT_EQ (events[0].velocity, velo ? 0.8f : 0.4f);
            EXPECT_EQ (events[0].length, gate ? 1500 : 4500);
        }
}

TEST_F (M5816EngineTest, StepModulation)
{
    for (int i = 0; i < kMaxBlock; ++i)
        mod.setSample (kM5816Macro1, i, 0.5f);
    struct Case { const char* what; const char* id; float value; int slot; float depth; int note; float velocity; };
    const Case cases[] = {
        { "pitch + 12 x 0.5", "m5816_pitch1", 0, 2, 1.0f, 54, 0.63f },
        { "octave -1 + 2 x 0.5 rounds to 0", "m5816_oct1", -1, 1, 1.0f, 48, 0.63f },
        { "octave -1, no depth on the slot", "m5816_oct1", -1, 1, 0.0f, 36, 0.63f },
        { "step velocity 0.63 - 0.5", "m5816_velo1", 0.63f, 1, -1.0f, 48, 0.13f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        block.resetSnapshots();
        engine.reset();
        ctrl.veloGlobalStep = true;
        const juce::String id (c.id);
        set (id, c.value);
        set (id + "_modsrc" + juce::String (c.slot), 5);
        set (id + "_moddep" + juce::String (c.slot), c.depth);
        events.clear();
        bool tick = true, held = false;
        int offset = 10;
        engine.generateStep (&events, tick, held, 0, 50.0, 0, &shown, 120.0, offset, 1, 0, 0, &ctrl, 512);
        ASSERT_EQ (events.size(), 1u);
        EXPECT_EQ (events[0].note, c.note);
        EXPECT_NEAR (events[0].velocity, c.velocity, 1e-5f);
    }
}

TEST_F (M5816EngineTest, OrdersOverTheWindowAndReset)
{
    using C = SeqCtrlSnapshotRecord;
    control (C::seqStrt, 14);
    control (C::seqSize, 3);
    struct Case { int direction; std::vector<int> steps; };
    for (const auto& c : { Case { 1, { 1, 0, 15, 14, 1 } }, Case { 2, { 14, 15, 0, 1, 0, 15, 14, 15 } },
                           Case { 3, { 14, 15, 0, 1, 1, 0, 15, 14, 14 } } })
    {
        control (C::seqDir, (float) c.direction);
        engine.reset();
        published.clear();
        run ((juce::int64) c.steps.size() * kStep);
        EXPECT_EQ (published, c.steps) << c.direction;
    }

    // A reset drops what is left of a divided step.
    control (C::seqDir, 0);
    set ("m5816_scount15", 0);
    engine.reset();
    position = 0;
    bool tick = true, held = false;
    int offset = 0;
    events.clear();
    engine.generateStep (&events, tick, held, 0, 50.0, 0, &shown, 120.0, offset, 0, 0, 0, &ctrl, 512);
    EXPECT_EQ (engine.subStepsLeft(), 3);
    engine.reset();
    EXPECT_EQ (engine.subStepsLeft(), 0);
}

TEST_F (M5816EngineTest, ShuffleFirstTickPlaysAndPassesCoverTheWindow)
{
    using C = SeqCtrlSnapshotRecord;
    control (C::seqDir, 5);
    control (C::seqStrt, 3);
    control (C::seqSize, 5);
    const auto notes = run (18 * kStep);
    ASSERT_EQ (notes.size(), 18u);
    EXPECT_EQ (notes.front().at, 0);
    for (int pass = 0; pass < 3; ++pass)
    {
        const std::multiset<int> seen (published.begin() + pass * 6, published.begin() + pass * 6 + 6);
        EXPECT_EQ (seen, (std::multiset<int> { 3, 4, 5, 6, 7, 8 })) << pass;
    }
}

TEST_F (M5816EngineTest, StepsAllocateNothing)
{
    using C = SeqCtrlSnapshotRecord;
    for (int s = 1; s <= 16; ++s)
        set ("m5816_scount" + juce::String (s), (float) (s % 7));
    setStep ("m5816_prob", 3, 0.5f);
    subStep (5, "subconnect", 1, 1);
    kwtest::AllocationScope scope;
    for (int dir = 0; dir < 7; ++dir)
    {
        control (C::seqDir, (float) dir);
        control (C::seqSize, (float) (dir * 2));
        for (int b = 0; b < 100; ++b)
        {
            bool tick = b % 9 == 0, held = false;
            int offset = tick ? b % 512 : 0;
            events.clear();
            engine.generateStep (&events, tick, held, 0, 50.0, 0, &shown, 120.0, offset, b, 5, 0, &ctrl, 512);
        }
    }
    EXPECT_EQ (scope.count(), 0u);
}
