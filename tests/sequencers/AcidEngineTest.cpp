/*
 * Drives the acid step engine one call at a time and checks the single event each call yields,
 * together with the step index it publishes. The fixture joins a parameter block, control values
 * and a modulation buffer to one engine; tests change those inputs, then call step(), which
 * advances the pattern. The position carries over between calls, so a test that needs the first
 * step again calls reset() before it. Where outcomes depend on chance, they are either forced to
 * sure or never, compared with a copy of the generator, or counted within a tolerance.
 */
#include <gtest/gtest.h>
#include "sequencers/KwMarl2_AcidEngine.h"
#include "core/SeqCtrlParamBlock.h"
#include "support/AllocationCounter.h"
#include <set>

namespace
{
constexpr int kBlock = 64;
constexpr int kMacro1 = 4;   // channel of source 5

struct AcidEngineTest : ::testing::Test
{
    AcidEngineTest()
    {
        block.buildParameterIds();
        mod.clear();
        // An AudioBlock is a view that owns nothing, so later writes to mod reach the engine
        // without setting the block again.
        engine.setModulationBlock (juce::dsp::AudioBlock<float> (mod));
        // A fixed seed makes each run draw the same chances.
        engine.seedRandom (20240611);
        // Room made in advance, so that adding a step's one event does not allocate while
        // StepsAllocateNothing is counting.
        events.reserve (8);
    }

    // The assertion leaves only this helper, not the calling test, but an unknown id still fails
    // the test and is named.
    void set (const juce::String& id, float v, int snap = 0) { ASSERT_TRUE (block.handleParameterChange (id, v, snap)) << id; }
    void control (SeqCtrlSnapshotRecord::Control c, float v) { ctrl[c].value = v; }
    void modulate (SeqCtrlSnapshotRecord::Control c, float depth)
    {
        ctrl[c].setSource (0, 5.0f);
        ctrl[c].setDepth (0, depth);
    }

    // One engine call. The defaults are a tick at offset 3 with 10 samples per tick, so a 120-tick
    // step lasts 1200 samples.
    struct Call
    {
        bool tick = true;
        int counter = 0;
        int resetEvery = 0;
        double samplesPerTick = 10.0;
        int offset = 3;
    };

    // Plays one step and returns its event. Exactly one event is expected even when there is no
    // tick, in which case it is a rest. The held flag and the offset are handed over as local
    // variables and must come back unchanged.
    SeqNoteEvent step (Call c)
    {
        events.clear();
        bool held = false;
        int offset = c.offset;
        engine.generateStep (&events, c.tick, held, 0, c.samplesPerTick, 0, &published, 120.0, offset,
                             c.counter, c.resetEvery, 0, &ctrl, kBlock);
        EXPECT_EQ (events.size(), 1u);
        EXPECT_EQ (offset, c.offset);
        EXPECT_FALSE (held);
        return events.empty() ? SeqNoteEvent::rest() : events.front();
    }
    SeqNoteEvent step() { return step (Call {}); }

    // Declared before the engine, which is constructed from it; members are built in this order
    // and destroyed in reverse.
    AcidParamBlock block;
    KwMarl2_AcidEngine engine { block };
    SeqCtrlSnapshotRecord ctrl;
    ModulationBuffer mod { kNumModChannels, kBlock };
    std::vector<SeqNoteEvent> events;
    // Starts at a value that is no step index, so a 0 read later must have come from the engine.
    std::atomic<int> published { -99 };
};
} // namespace

TEST_F (AcidEngineTest, DefaultPatternPlaysEveryStepForward)
{
    // Twenty steps run past the 16-step pattern and show the wrap: the last, i = 19, publishes 3.
    for (int i = 0; i < 20; ++i)
    {
        const auto e = step();
        EXPECT_EQ (published.load(), i % 16);
        EXPECT_EQ (e.note, 48);
        EXPECT_EQ (e.samplePos, 3);
        EXPECT_EQ (e.length, 600);   // 10 samples/tick x 120 ticks x gate 0.5
        EXPECT_FLOAT_EQ (e.velocity, 0.5f);
        EXPECT_FALSE (e.tie);
    }
    // A call without a tick gives a rest and does not advance, so the published step is still 3.
    Call idle;
    idle.tick = false;
    EXPECT_TRUE (step (idle).isRest());
    EXPECT_EQ (published.load(), 3);
}

// (step values, control values) -> the note of the first step.
TEST_F (AcidEngineTest, NoteFromPitchOctaveShiftAccentAndSlide)
{
    using C = SeqCtrlSnapshotRecord;
    struct Case
    {
        const char* what;
        // The first four go into step 1's rows, the last four into the controls that apply to the
        // whole pattern.
        float pitch, octave, accent, slide, velo, gate, acc, shift;
        int note, length;
        float velocity;
        bool tie;
    };
    // The notes are 48 + pitch + 12 x octave + shift: the highest is 48 + 12 + 24 + 24 = 108, the
    // lowest 48 - 24 - 24 = 0. An accent closes part of the gap to full velocity: at 0.5 with an
    // amount of 0.5 it gives 0.5 + 0.5 x 0.5 = 0.75, and at zero velocity the amount itself. A
    // rest shows as note -1 with length 0.
    const Case cases[] = {
        { "plain", 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0, 48, 600, 0.5f, false },
        { "highest", 12, 2, 0, 0, 0.5f, 0.5f, 0.5f, 24, 108, 600, 0.5f, false },
        { "lowest", 0, -2, 0, 0, 0.5f, 0.5f, 0.5f, -24, 0, 600, 0.5f, false },
        { "pitch truncated", 12.9f, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0, 60, 600, 0.5f, false },
        { "accent half", 3, 1, 1, 0, 0.5f, 0.5f, 0.5f, 0, 63, 600, 0.75f, false },
        { "accent full", 3, 1, 1, 0, 0.5f, 0.5f, 1.0f, 0, 63, 600, 1.0f, false },
        { "accent below a half is off", 3, 0, 0.5f, 0, 0.5f, 0.5f, 1.0f, 0, 51, 600, 0.5f, false },
        { "slide: 1.25 steps, tied, whatever the gate", 0, 0, 0, 1, 0.5f, 0.1f, 0.5f, 0, 48, 1500, 0.5f, true },
        { "full gate", 0, 0, 0, 0, 0.5f, 1.0f, 0.5f, 0, 48, 1200, 0.5f, false },
        { "no velocity", 0, 0, 0, 0, 0.0f, 0.5f, 0.5f, 0, -1, 0, 0.0f, false },
        { "accent lifts no velocity", 0, 0, 1, 0, 0.0f, 0.5f, 0.6f, 0, 48, 600, 0.6f, false },
        { "no gate", 0, 0, 0, 0, 0.5f, 0.0f, 0.5f, 0, -1, 0, 0.0f, false },
    };
    for (const auto& c : cases)
    {
        set ("seq_pitch1", c.pitch);
        set ("seq_oct1", c.octave);
        set ("seq_acc1", c.accent);
        set ("seq_sld1", c.slide);
        control (C::seqVelo, c.velo);
        control (C::seqGate, c.gate);
        control (C::seqAcc, c.acc);
        control (C::seqPShift, c.shift);
        // Back to step 1, the only step whose rows the cases change.
        engine.reset();
        const auto e = step();
        EXPECT_EQ (e.note, c.note) << c.what;
        EXPECT_EQ (e.length, c.length) << c.what;
        EXPECT_FLOAT_EQ (e.velocity, c.velocity) << c.what;
        EXPECT_EQ (e.tie, c.tie) << c.what;
    }
}

// The chance: a sure step draws nothing; a modulated on row makes it sure or never.
TEST_F (AcidEngineTest, OnSwitchAndChance)
{
    struct Case { const char* what; float on, prob, depth, macro; int plays; };   // plays: of 200 steps
    const Case cases[] = {
        { "sure", 1, 1.0f, 0, 0, 200 },
        { "never", 1, 0.0f, 0, 0, 0 },
        { "off", 0, 1.0f, 0, 0, 0 },
        { "off, modulation cannot switch it on", 0, 1.0f, 1.0f, 1.0f, 0 },
        { "modulated down: 1 - 0.6 rounds to 0", 1, 1.0f, -1.0f, 0.6f, 0 },
        { "modulated, no offset: 0.5 rounds to 1", 1, 0.5f, 1.0f, 0.0f, 200 },
        { "modulated up: 0.2 + 0.4 rounds to 1", 1, 0.2f, 1.0f, 0.4f, 200 },
    };
    for (const auto& c : cases)
    {
        // All 16 steps get the same values, because 200 calls run through the pattern more than
        // twelve times.
        for (int s = 1; s <= 16; ++s)
        {
            const juce::String n (s);
            set ("seq_on" + n, c.on);
            set ("seq_prob" + n, c.prob);
            // Writing source 0 for an unmodulated case also removes the source an earlier case
            // left behind.
            set ("seq_on" + n + "_modsrc1", c.depth != 0.0f ? 5.0f : 0.0f);
            set ("seq_on" + n + "_moddep1", c.depth);
        }
        mod.clear();
        for (int i = 0; i < kBlock; ++i)
            mod.setSample (kMacro1, i, c.macro);
        int plays = 0;
        for (int i = 0; i < 200; ++i)
            plays += step().isRest() ? 0 : 1;
        EXPECT_EQ (plays, c.plays) << c.what;
    }

    // A sure step leaves the generator where it was; a real chance draws once.
    block.resetSnapshots();
    // After the snapshots are reset only step 1 has a real chance, so one pass should draw exactly
    // one number.
    set ("seq_prob1", 0.5f);
    engine.reset();
    // Started from the engine's current seed, the copy yields the same numbers as long as both
    // draw equally often.
    juce::Random copy (engine.random.getSeed());
    step();                 // step 0: a chance
    copy.nextFloat();
    for (int i = 0; i < 15; ++i)
        step();             // steps 1..15: sure
    // Equal only if the 16 steps drew once in total; one draw more or less would put the two
    // sequences out of line.
    EXPECT_EQ (engine.random.nextInt(), copy.nextInt());

    int plays = 0;
    // 1600 calls are 100 passes, so step 0 comes up 100 times and plays about 50 of them. The
    // margin of 25 is five standard deviations. step() stands first in the condition because it
    // both advances the pattern and sets the index read after it.
    for (int i = 0; i < 1600; ++i)
        if (! step().isRest() && published.load() == 0)
            ++plays;
    EXPECT_NEAR (plays, 50, 25);
}

TEST_F (AcidEngineTest, StepRowModulation)
{
    using C = SeqCtrlSnapshotRecord;
    for (int i = 0; i < kBlock; ++i)
        mod.setSample (kMacro1, i, 0.0f);
    mod.setSample (kMacro1, 3, 1.0f);   // read at the step's own sample

    struct Case { const char* id; float value; int note; float velocity; int length; bool tie; };
    const Case cases[] = {
        { "seq_pitch1", 0, 60, 0.5f, 600, false },   // 0 + 12 x 0.999999 rounds to 12
        { "seq_oct1", -1, 72, 0.5f, 600, false },    // -1 + 4 x 1, kept at 2
        { "seq_acc1", 0, 48, 0.75f, 600, false },    // the switch goes on
        { "seq_sld1", 0, 48, 0.5f, 1500, true },
    };
    for (const auto& c : cases)
    {
        // A new block and engine for each case, so that modulation set for one row cannot affect
        // the next. The controls are still the fixture's.
        AcidParamBlock fresh;
        fresh.buildParameterIds();
        KwMarl2_AcidEngine e (fresh);
        e.setModulationBlock (juce::dsp::AudioBlock<float> (mod));
        const juce::String id (c.id);
        fresh.handleParameterChange (id, c.value, 0);
        // Uses the second modulation slot; the other tests use the first.
        fresh.handleParameterChange (id + "_modsrc2", 5.0f, 0);
        fresh.handleParameterChange (id + "_moddep2", 1.0f, 0);
        events.clear();
        bool tick = true, held = false;
        int offset = 3;
        e.generateStep (&events, tick, held, 0, 10.0, 0, &published, 120.0, offset, 0, 0, 0, &ctrl, kBlock);
        // Asserted, because the lines below index the event.
        ASSERT_EQ (events.size(), 1u);
        EXPECT_EQ (events[0].note, c.note) << c.id;
        EXPECT_FLOAT_EQ (events[0].velocity, c.velocity) << c.id;
        EXPECT_EQ (events[0].length, c.length) << c.id;
        EXPECT_EQ (events[0].tie, c.tie) << c.id;
    }

    // An octave of -1 with its modulation active and nothing on the source stays -1.
    mod.clear();
    set ("seq_oct1", -1.0f);
    set ("seq_oct1_modsrc1", 5.0f);
    set ("seq_oct1_moddep1", 1.0f);
    // The octave keeps its own value: 48 - 12 = 36.
    EXPECT_EQ (step().note, 36);

    // The controls' accent amount follows its own modulation: 0.5 + 0.5 from the macro.
    set ("seq_acc1", 1.0f);
    modulate (C::seqAcc, 1.0f);
    mod.setSample (kMacro1, 3, 0.5f);
    // The call above moved on to step 2, while the accent is set on step 1. The octave modulation
    // is still active and follows the macro too, so only the velocity is checked.
    engine.reset();
    EXPECT_NEAR (step().velocity, 1.0f, 1e-5f);
}

TEST_F (AcidEngineTest, WindowDirectionsAndReset)
{
    using C = SeqCtrlSnapshotRecord;
    // Pitches run 0 to 12 and start over at step 14, so the last three steps have 0, 1 and 2.
    // Backwards from the end that gives 50, 49 and 48, then 60.
    for (int s = 1; s <= 16; ++s)
        set ("seq_pitch" + juce::String (s), (float) ((s - 1) % 13));

    control (C::seqDir, 1);
    std::vector<int> notes;
    for (int i = 0; i < 5; ++i)
        notes.push_back (step().note);
    EXPECT_EQ (notes, (std::vector<int> { 50, 49, 48, 60, 59 }));   // steps 15, 14, 13, 12, 11

    // Every fourth step the order starts over, counting from the first.
    control (C::seqDir, 0);
    control (C::seqStrt, 4);
    // The size counts the steps after the first, so 2 makes a window of three: 4, 5 and 6.
    control (C::seqSize, 2);
    engine.reset();
    std::vector<int> steps;
    for (int i = 0; i < 8; ++i)
    {
        Call c;
        c.counter = i;
        c.resetEvery = 4;
        step (c);
        steps.push_back (published.load());
    }
    // The fourth call wraps to 4 by itself; the fifth is 4 again because the counter has reached a
    // multiple of four. Without the restart it would be 5.
    EXPECT_EQ (steps, (std::vector<int> { 4, 5, 6, 4, 4, 5, 6, 4 }));

    // The start follows its modulation: 0 + 15 x 0.6 gives 9.
    control (C::seqStrt, 0);
    modulate (C::seqStrt, 1.0f);
    for (int i = 0; i < kBlock; ++i)
        mod.setSample (kMacro1, i, 0.6f);
    engine.reset();
    step();
    EXPECT_EQ (published.load(), 9);
}

// The first shuffled step plays; each pass then plays every window step once.
TEST_F (AcidEngineTest, ShuffleFirstTickPlaysAndPassesCoverTheWindow)
{
    using C = SeqCtrlSnapshotRecord;
    control (C::seqDir, 5);
    // Five steps from 14 run over the end of the pattern: 14, 15, 0, 1, 2.
    control (C::seqStrt, 14);
    control (C::seqSize, 4);
    for (int pass = 0; pass < 3; ++pass)
    {
        // A multiset keeps repeats, so a step played twice in a pass fails the comparison. There
        // is no reset between passes; each must begin right where the last ended.
        std::multiset<int> seen;
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_FALSE (step().isRest()) << pass << " " << i;
            seen.insert (published.load());
        }
        EXPECT_EQ (seen, (std::multiset<int> { 0, 1, 2, 14, 15 })) << pass;
    }
}

TEST_F (AcidEngineTest, StepsAllocateNothing)
{
    using C = SeqCtrlSnapshotRecord;
    // A chance, a slide and a modulated pitch, so that these paths are counted as well as plain
    // notes.
    set ("seq_prob2", 0.5f);
    set ("seq_sld3", 1.0f);
    set ("seq_pitch4_modsrc1", 1.0f);
    set ("seq_pitch4_moddep1", 0.5f);
    // Opened after the parameters are set, so that building their id strings is not counted.
    kwtest::AllocationScope scope;
    for (int dir = 0; dir < 7; ++dir)
    {
        control (C::seqDir, (float) dir);
        // Sizes 0 to 12 give windows of 1 to 13 steps, and 40 calls go round even the longest
        // three times.
        control (C::seqSize, (float) (dir * 2));
        for (int i = 0; i < 40; ++i)
            step();
    }
    EXPECT_EQ (scope.count(), 0u);
}
