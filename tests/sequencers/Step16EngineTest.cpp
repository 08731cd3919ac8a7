/*
 * Drives the 16-step engine call by call through a rig that joins it to its parameter block, and
 * checks what each call publishes and returns. A test stores values by ID or in the control
 * record, then sends ticks, which start steps, or idle calls without a tick, in which a divided
 * step can still sound. The engine keeps its place in the pass, its direction and a running repeat
 * between calls, so the order of calls matters and an independent case needs a new rig or a reset.
 * The expected numbers rest on a step of 6000 samples and a base note of 48.
 */
#include <gtest/gtest.h>
#include "sequencers/KwMarl2_Step16Engine.h"
#include "core/CurveTables.h"
#include "support/AllocationCounter.h"
#include "support/SeqEngineRig.h"
#include <cmath>
#include <map>

namespace
{
using Step16Rig = kwtest::SeqEngineRig<Step16ParamBlock, KwMarl2_Step16Engine>;
using Step16Engine = ::testing::Test;

constexpr int kPublishedNone = Step16Rig::kNotPublished;

// Step n (1-based, as the IDs count) set to an action.
void setAction (Step16Rig& rig, int n, float action, float repeat = 0.0f)
{
    // Actions as the tests use them: 0 plays once, 1 to 3 give two to four notes, 4 mutes, 5
    // skips, 6 reverses and 7 resets. The repeat value chooses how 1 to 3 work: 0 divides the
    // step's length, 1 plays the whole step on that many ticks.
    rig.set ("step16_stepact" + juce::String (n), action);
    rig.set ("step16_stepactdivmul" + juce::String (n), repeat);
}

// Step n plays 48 + n - 1 (the pitch reaches 12, the octave does the rest).
void step16PitchesByStep (Step16Rig& rig)
{
    for (int n = 1; n <= 16; ++n)
    {
        // Step 13 gets pitch 0 and octave 1, so 48 + 0 + 12 = 60. Sixteen different notes let a
        // test tell from the note which step played.
        rig.set ("step16_pitch" + juce::String (n), (float) ((n - 1) % 12));
        rig.set ("step16_oct" + juce::String (n), (float) ((n - 1) / 12));
    }
}

bool isStep16Rest (const SeqNoteEvent& e)
{
    return e.note == -1 && e.samplePos == -1 && e.id == -1 && e.length == 0 && e.velocity == 0.0f && ! e.tie;
}
} // namespace

TEST_F (Step16Engine, ActionsShapeThePlayOrder)
{
    struct Case
    {
        const char* what;
        std::map<int, int> actions;   // 1-based step -> action
        // The expected step for each tick counts from 0 while the actions are keyed from 1, so {
        // 6, 6 } puts the reverse on step 5. A -1 marks a tick on which nothing can be played.
        std::vector<int> steps;
    };
    // A reversing step plays once and turns the direction, and step 0 turns it forward again. Skip
    // and reset steps take no tick of their own: in the third case the tick after step 9 meets the
    // reset on step 10 and plays step 0. When step 0 is itself a reset, or no step can play, the
    // tick must still end instead of searching for ever.
    const Case cases[] = {
        { "all normal", {}, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1 } },
        { "reverse at step 5 swings back to 0", { { 6, 6 } }, { 0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4 } },
        { "skip 3, reset at 10", { { 4, 5 }, { 11, 7 } }, { 0, 1, 2, 4, 5, 6, 7, 8, 9, 0, 1, 2, 4 } },
        { "reverse at step 1", { { 2, 6 } }, { 0, 1, 0, 1, 0, 1 } },
        { "skips at both ends", { { 1, 5 }, { 16, 5 } }, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1, 2 } },
        { "reset on step 0 stays silent", { { 1, 7 } }, { -1, -1, -1 } },
        { "only skip and reset", { { 1, 5 }, { 2, 7 }, { 3, 5 }, { 4, 5 }, { 5, 7 }, { 6, 5 }, { 7, 5 }, { 8, 5 }, { 9, 5 },
                                   { 10, 5 }, { 11, 5 }, { 12, 7 }, { 13, 5 }, { 14, 5 }, { 15, 5 }, { 16, 5 } },
          { -1, -1, -1 } },
        { "an action out of range plays as normal", { { 3, 9 }, { 4, -1 } }, { 0, 1, 2, 3, 4 } },
    };
    for (const auto& c : cases)
    {
        Step16Rig rig;
        step16PitchesByStep (rig);
        for (auto [n, a] : c.actions)
            setAction (rig, n, (float) a);
        std::vector<int> played, published;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto r = rig.tick();
            published.push_back (r.published);
            played.push_back (r.event.isRest() ? -1 : r.event.note - 48);
        }
        EXPECT_EQ (published, c.steps) << c.what;
        EXPECT_EQ (played, c.steps) << c.what;   // pitch n - 1 on step n
    }
}

TEST_F (Step16Engine, MutedStepIsPublishedAndRests)
{
    Step16Rig rig;
    setAction (rig, 2, 4);
    EXPECT_FALSE (rig.tick().event.isRest());
    const auto muted = rig.tick();
    // Mute differs from skip: the step keeps its tick and is published, only its note is missing.
    EXPECT_EQ (muted.published, 1);
    EXPECT_TRUE (isStep16Rest (muted.event));
    EXPECT_EQ (rig.tick().published, 2);
}

// A "/4" divided step of 6000 samples in blocks of 512: four notes of a quarter step each,
// the step's own tick and three later calls; the calls in between hold the step.
TEST_F (Step16Engine, DividedStepSoundsItsSubStepsInsideItsLength)
{
    Step16Rig rig;
    setAction (rig, 1, 3, 0);
    rig.set ("step16_pitch2", 1);

    Step16Rig::Call c;
    c.offset = 0;
    const auto first = rig.call (c);
    EXPECT_EQ (first.published, 0);
    EXPECT_EQ (first.event.samplePos, 0);
    EXPECT_EQ (first.event.length, 750);   // trunc (1500 x gate 0.5)

    std::vector<juce::int64> onsets { 0 };
    int heldCalls = 0;
    for (int b = 1; b < 12; ++b)
    {
        Step16Rig::Call idle;
        idle.tick = false;
        const auto r = rig.call (idle);
        heldCalls += r.held ? 1 : 0;
        EXPECT_EQ (r.published, kPublishedNone) << "block " << b;
        if (r.event.isRest())
        {
            EXPECT_FALSE (r.tick) << "block " << b;
            continue;
        }
        // The call came in with the tick flag false, so the engine raises it itself and sets the
        // offset to the note's position.
        EXPECT_TRUE (r.tick) << "a sounding sub-step counts as a played step";
        EXPECT_EQ (r.offset, r.event.samplePos);
        EXPECT_EQ (r.event.length, 750);
        EXPECT_EQ (r.event.note, 48);
        onsets.push_back (b * 512 + r.event.samplePos);
    }
    EXPECT_EQ (onsets, (std::vector<juce::int64> { 0, 1501, 3002, 4503 }));
    // The last sub-step falls in block 8 (8 x 512 + 407 = 4503), so blocks 1 to 8 are held and 9
    // to 11 are not.
    EXPECT_EQ (heldCalls, 8) << "every call up to the last sub-step holds the step";

    const auto next = rig.tick();
    EXPECT_EQ (next.published, 1);
    EXPECT_EQ (next.event.note, 49);
}

// Where a sub-step sounds follows the step, not the host's blocks: each comes
// subStepLength + 1 samples after the one before, also when that is a block's first sample.
TEST_F (Step16Engine, SubStepTimesDoNotDependOnTheBlockSize)
{
    // One-sample blocks serve as the reference: there each onset is its block's first sample.
    const auto reference = [] {
        Step16Rig rig;
        setAction (rig, 1, 1);   // "/2"
        setAction (rig, 3, 3);   // "/4"
        return rig.play (24000, [] (int) { return 1; });
    }();
    // 24000 samples hold four steps: two notes of step 0, one of step 1, four of step 2 and one of
    // step 3. Index 4 is therefore the second note of step 2, which starts at 12000.
    ASSERT_EQ (reference.size(), 2u + 1u + 4u + 1u);
    EXPECT_EQ (reference[1].on, 3001);
    EXPECT_EQ (reference[4].on, 12000 + 1501);

    for (int size : { 7, 64, 250, 251, 500, 512, 1000, 1499 })
    {
        Step16Rig rig;
        setAction (rig, 1, 1);
        setAction (rig, 3, 3);
        const auto notes = rig.play (24000, [size] (int) { return size; });
        ASSERT_EQ (notes.size(), reference.size()) << "blocks of " << size;
        for (size_t i = 0; i < notes.size(); ++i)
        {
            EXPECT_EQ (notes[i].on, reference[i].on) << "blocks of " << size << ", note " << i;
            EXPECT_EQ (notes[i].length, reference[i].length) << "blocks of " << size << ", note " << i;
        }
    }
}

TEST_F (Step16Engine, RepeatedStepPlaysOnConsecutiveTicks)
{
    Step16Rig rig;
    step16PitchesByStep (rig);
    setAction (rig, 1, 2, 1);   // "/3" repeat
    std::vector<int> published, notes;
    for (int i = 0; i < 5; ++i)
    {
        const auto r = rig.tick();
        published.push_back (r.published);
        notes.push_back (r.event.note);
        // A repeat spreads over ticks instead of holding the step between them, so the pass moves
        // on only after the third tick.
        EXPECT_FALSE (r.held);
        EXPECT_EQ (r.event.length, 3000);   // a whole step at gate 0.5
    }
    EXPECT_EQ (published, (std::vector<int> { 0, 0, 0, 1, 2 }));
    EXPECT_EQ (notes, (std::vector<int> { 48, 48, 48, 49, 50 }));

    Step16Rig::Call idle;
    idle.tick = false;
    EXPECT_TRUE (isStep16Rest (rig.call (idle).event)) << "a repeat sounds only on ticks";
}

// A divided step's one draw decides all of its sub-steps; a repeated step draws on
// every tick.
TEST_F (Step16Engine, ProbabilityIsDrawnOncePerDividedStep)
{
    Step16Rig rig;
    setAction (rig, 1, 1);   // "/2": the second sub-step 3001 samples in
    rig.set ("step16_prob1", 0.5f);
    for (int n = 2; n <= 16; ++n)
        setAction (rig, n, 7);   // back to step 0 at once: every tick plays it

    int played = 0, runs = 2000;
    for (int i = 0; i < runs; ++i)
    {
        const auto first = rig.tick();
        EXPECT_EQ (first.published, 0);
        int sounded = first.event.isRest() ? 0 : 1;
        // Together with the tick's own block, ten idle blocks of 512 cover 5632 samples, well past
        // the second sub-step, so both have had their turn before the next tick.
        for (int b = 0; b < 10; ++b)
        {
            Step16Rig::Call idle;
            idle.tick = false;
            if (! rig.call (idle).event.isRest())
                ++sounded;
        }
        // A draw per sub-step would leave exactly one sounding in about half of the runs, so 0 or
        // 2 is the sign of one shared draw.
        ASSERT_TRUE (sounded == 0 || sounded == 2) << "run " << i << ": " << sounded << " sub-steps";
        played += sounded == 2 ? 1 : 0;
    }
    // One standard deviation of this share is sqrt (0.25 / 2000), about 0.011, so 0.05 leaves room
    // for more than four.
    EXPECT_NEAR (played / (double) runs, 0.5, 0.05);

    Step16Rig repeat;
    setAction (repeat, 1, 3, 1);   // "/4" repeat
    repeat.set ("step16_prob1", 0.5f);
    for (int n = 2; n <= 16; ++n)
        setAction (repeat, n, 7);
    played = 0;
    for (int i = 0; i < 4000; ++i)
    {
        const auto r = repeat.tick();
        EXPECT_EQ (r.published, 0);
        played += r.event.isRest() ? 0 : 1;
    }
    EXPECT_NEAR (played / 4000.0, 0.5, 0.03);
}

TEST_F (Step16Engine, VelocityAndGateComeFromTheStepOrTheControlsBySwitch)
{
    struct Case { bool stepVelo, stepGate; float velocity; int length; };
    // Length is 6000 times the gate in use: the controls' 0.5 gives 3000, the step's 0.75 gives
    // 4500. Step and control values differ, so a switch that picks the wrong source shows.
    for (auto c : { Case { false, false, 0.5f, 3000 }, Case { true, false, 0.25f, 3000 },
                    Case { false, true, 0.5f, 4500 }, Case { true, true, 0.25f, 4500 } })
    {
        Step16Rig rig;
        rig.set ("step16_velo1", 0.25f);
        rig.set ("step16_gate1", 0.75f);
        rig.ctrl[SeqCtrlSnapshotRecord::seqVelo].value = 0.5f;
        rig.ctrl[SeqCtrlSnapshotRecord::seqGate].value = 0.5f;
        rig.ctrl.veloGlobalStep = c.stepVelo;
        rig.ctrl.gateGlobalStep = c.stepGate;
        const auto e = rig.tick().event;
        EXPECT_FLOAT_EQ (e.velocity, c.velocity) << c.stepVelo << c.stepGate;
        EXPECT_EQ (e.length, c.length) << c.stepVelo << c.stepGate;
    }

    Step16Rig silent;
    silent.ctrl.veloGlobalStep = true;
    silent.set ("step16_velo1", 0.0f);
    silent.set ("step16_gate2", 0.0f);
    EXPECT_TRUE (isStep16Rest (silent.tick().event));
    // The velocity switch stays on, but step 2 has its default velocity, so the next rest is due
    // to its gate of 0 alone.
    silent.ctrl.gateGlobalStep = true;
    const auto gateless = silent.tick();
    EXPECT_EQ (gateless.published, 1);
    EXPECT_TRUE (isStep16Rest (gateless.event));
}

TEST_F (Step16Engine, NoteFromPitchOctaveAndShift)
{
    struct Case { float pitch, octave, shift; int note; };
    // The note is 48 + pitch + 12 x octave + shift, and the shift loses its fraction toward zero
    // before the sum: 48 + 5 + 12 - 7 = 58, where rounding down to -8 would give 57.
    for (auto c : { Case { 0, 0, 0, 48 }, Case { 12, 2, 24, 108 }, Case { 0, -2, -24, 0 }, Case { 7, -1, 0, 43 },
                    Case { 5, 1, -7.9f, 58 } })
    {
        Step16Rig rig;
        rig.set ("step16_pitch1", c.pitch);
        rig.set ("step16_oct1", c.octave);
        rig.ctrl[SeqCtrlSnapshotRecord::seqPShift].value = c.shift;
        EXPECT_EQ (rig.tick().event.note, c.note) << c.pitch << " " << c.octave << " " << c.shift;
    }
}

TEST_F (Step16Engine, ModulationMovesPitchOctaveVelocityAndShift)
{
    // Source numbers count from 1, with 0 for none, so source 5 reads channel 4 of the modulation
    // buffer.
    constexpr int macro1 = 5;
    const float curveHalf = applySignedDepthCurve (CurveTableSetRef().get(), 0.5f);
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, float>> params;
        bool stepVelocity;
        float channel;
        int note;
        float velocity;
    };
    // Full depth spans the 12 semitones of pitch: 0.5 x 12 adds 6, while 10 + 12 stops at 12 and
    // gives note 60.
    const Case cases[] = {
        { "pitch, full depth, half way", { { "step16_pitch1_modsrc2", macro1 }, { "step16_pitch1_moddep2", 1 } }, false, 0.5f, 48 + 6, 0.5f },
        { "pitch clamps at 12", { { "step16_pitch1", 10 }, { "step16_pitch1_modsrc1", macro1 }, { "step16_pitch1_moddep1", 1 } }, false, 1.0f, 60, 0.5f },
        { "octave down", { { "step16_oct1_modsrc1", macro1 }, { "step16_oct1_moddep1", -1 } }, false, 0.8f, 48 - 24, 0.5f },
        { "octave -1 with zero modulation stays", { { "step16_oct1", -1 }, { "step16_oct1_modsrc1", macro1 }, { "step16_oct1_moddep1", 1 } }, false, 0.0f, 36, 0.5f },
        { "step velocity by its own slot", { { "step16_velo1_modsrc1", macro1 }, { "step16_velo1_moddep1", 0.5f } }, true, 0.5f, 48, 0.63f + 0.5f * curveHalf },
        { "step velocity slot ignored without the switch", { { "step16_velo1_modsrc1", macro1 }, { "step16_velo1_moddep1", 0.5f } }, false, 1.0f, 48, 0.5f },
    };
    for (const auto& c : cases)
    {
        Step16Rig rig;
        rig.mod.clear();
        rig.mod.setSample (macro1 - 1, 0, c.channel);
        for (const auto& [id, v] : c.params)
            rig.set (id, v);
        rig.ctrl.veloGlobalStep = c.stepVelocity;
        const auto e = rig.tick().event;
        EXPECT_EQ (e.note, c.note) << c.what;
        EXPECT_NEAR (e.velocity, c.velocity, 1e-5f) << c.what;
    }

    Step16Rig shifted;
    shifted.mod.setSample (macro1 - 1, 0, 0.25f);
    auto& shift = shifted.ctrl[SeqCtrlSnapshotRecord::seqPShift];
    shift.setSource (0, (float) macro1);
    shift.setDepth (0, 1.0f);
    EXPECT_EQ (shifted.tick().event.note, 48 + 6) << "24 x 0.25";
}

TEST_F (Step16Engine, ResetEveryStartsThePassAgainIncludingAtZero)
{
    Step16Rig rig;
    std::vector<int> published;
    // The pass starts again when the counter is a multiple of 3. The second 0 comes straight after
    // 6, and only a start at 0 itself explains step 0 being published twice there.
    for (int counter : { 0, 1, 2, 3, 4, 5, 6, 0, 1 })
    {
        Step16Rig::Call c;
        c.counter = counter;
        c.resetEvery = 3;
        published.push_back (rig.call (c).published);
    }
    EXPECT_EQ (published, (std::vector<int> { 0, 1, 2, 0, 1, 2, 0, 0, 1 }));

    // A reset drops a repeat that is still running.
    Step16Rig repeat;
    setAction (repeat, 2, 3, 1);
    // Step 2 is set to sound on four ticks. The second tick plays the first of them, so three are
    // still due when the reset comes.
    repeat.tick();
    repeat.tick();
    repeat.engine.reset();
    EXPECT_EQ (repeat.tick().published, 0);
}

TEST_F (Step16Engine, PlaysTheRecordOfItsSnapshot)
{
    Step16Rig rig;
    rig.set ("step16_pitch1", 4, 3);
    rig.set ("step16_pitch1", 9, 11);
    Step16Rig::Call c;
    c.snapshot = 3;
    EXPECT_EQ (rig.call (c).event.note, 52);
    // Without this the next tick would go on to step 1, whose pitch is not set in either snapshot.
    rig.engine.reset();
    // An index past the end is held to the last record, 11, so the note is 48 + 9 = 57.
    c.snapshot = 99;
    EXPECT_EQ (rig.call (c).event.note, 57);
}

TEST_F (Step16Engine, SeededDrawsRepeatAndStepsAllocateNothing)
{
    auto run = [] (juce::int64 seed, bool countAllocations)
    {
        Step16Rig rig;
        for (int n = 1; n <= 16; ++n)
        {
            rig.set ("step16_stepact" + juce::String (n), (float) (n * 5 % 8));
            rig.set ("step16_stepactdivmul" + juce::String (n), (float) (n % 2));
            rig.set ("step16_prob" + juce::String (n), 0.6f);
            rig.set ("step16_pitch" + juce::String (n) + "_modsrc1", 2.0f);
            rig.set ("step16_pitch" + juce::String (n) + "_moddep1", 0.4f);
        }
        // Source 2 reads channel 1, and the value lies at sample 3, the offset the calls below
        // use.
        rig.mod.setSample (1, 3, 0.7f);
        rig.engine.seedRandom (seed);
        std::vector<int> out;
        // Room for all results is taken before the counting scope opens; otherwise the vector's
        // own growth would be counted.
        out.reserve (1200);
        const kwtest::AllocationScope scope;
        for (int i = 0; i < 1200; ++i)
        {
            Step16Rig::Call c;
            c.tick = i % 12 == 0;
            c.offset = 3;
            c.counter = i / 12;
            c.resetEvery = 7;
            const auto r = rig.call (c);
            // Packs note and position into one number, so runs compare as plain lists; a full rest
            // gives -10000 - 1 = -10001.
            out.push_back (r.event.note * 10000 + r.event.samplePos);
        }
        if (countAllocations)
            EXPECT_EQ (scope.count(), 0u);
        return out;
    };
    const auto a = run (7, true);
    EXPECT_EQ (run (7, false), a);
    EXPECT_NE (run (8, false), a);
}
