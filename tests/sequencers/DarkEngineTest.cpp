/*
 * Drives the Dark engine one clock tick at a time and checks which step it publishes and which
 * note or rest it emits. Step rows are set by id through the rig, while directions, octaves, knob
 * range, shift, velocity and gate are written straight into the shared control record. The engine
 * keeps its place in the pass between ticks, so the order of calls matters and most cases start
 * from a new Rig. Published steps count from 0, ids from 1.
 */
#include <gtest/gtest.h>
#include "sequencers/KwMarl2_DarkEngine.h"
#include "support/AllocationCounter.h"
#include "support/SeqEngineRig.h"
#include <algorithm>
#include <map>
#include <set>

namespace
{
using Rig = kwtest::SeqEngineRig<DarkParamBlock, KwMarl2_DarkEngine>;
using DarkEngine = ::testing::Test;
using C = SeqCtrlSnapshotRecord;

// Also stands for a rest in the played lists, so that one expected list serves for both published
// and played steps.
constexpr int none = Rig::kNotPublished;

// Pitch (n - 1) / 24 on step n over two octaves: step s plays 48 + s.
void pitchesByStep (Rig& rig)
{
    // Range 1 spans two octaves, 24 semitones, so a pitch of (n - 1) / 24 lands n - 1 semitones
    // above 48 and the note tells which step sounded.
    rig.ctrl[C::darkKnobRng].value = 1;
    for (int n = 1; n <= 16; ++n)
        rig.set ("darkseq_pitch" + juce::String (n), (float) (n - 1) / 24.0f);
}

std::vector<int> range (int from, int to)
{
    // Both ends are included and the list counts down when from is above to: range (7, 0) gives 7,
    // 6, ... 0.
    std::vector<int> v;
    for (int s = from; from <= to ? s <= to : s >= to; s += from <= to ? 1 : -1)
        v.push_back (s);
    return v;
}

std::vector<int> join (std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto& p : parts)
        v.insert (v.end(), p.begin(), p.end());
    return v;
}
} // namespace

TEST_F (DarkEngine, DirectionsJumpsAndStopsShapeTheOrder)
{
    struct Case
    {
        const char* what;
        int dirA, dirB;
        // Trigger states are 0 play, 1 off and 2 skip; flow states are 0 plain, 1 jump and 2 stop.
        // Steps not named in a map keep their default of 0.
        std::map<int, int> trigger, flow;   // 1-based step -> state
        std::vector<int> steps;
    };
    // A single jump sounds and then starts the pass again, so a jump at 5 gives 0 to 5 and then 0.
    // With two jumps the first is the lower bound of the loop and the last the upper. Reversing
    // works within each half: with jumps at 3 and 12 the first half runs 7 down to 3, then the
    // second 12 down to 8. Of several stops the last one holds.
    const Case cases[] = {
        { "both forward", 0, 0, {}, {}, join ({ range (0, 15), { 0, 1 } }) },
        { "first half reversed", 1, 0, {}, {}, join ({ range (7, 0), range (8, 15), { 7 } }) },
        { "both reversed", 1, 1, {}, {}, join ({ range (7, 0), range (15, 8), { 7 } }) },
        { "jump at 5", 0, 0, {}, { { 6, 1 } }, join ({ range (0, 5), range (0, 5), { 0 } }) },
        { "jump at 5, reversed: back to the start of the half", 1, 0, {}, { { 6, 1 } }, { 7, 6, 5, 7, 6, 5, 7 } },
        { "jump at 10", 0, 0, {}, { { 11, 1 } }, join ({ range (0, 10), { 0, 1 } }) },
        { "jumps at 3 and 12 bound a loop", 0, 0, {}, { { 4, 1 }, { 13, 1 } }, join ({ range (3, 12), { 3, 4 } }) },
        { "jumps at 3 and 12, both reversed", 1, 1, {}, { { 4, 1 }, { 13, 1 } },
          { 7, 6, 5, 4, 3, 12, 11, 10, 9, 8, 7, 6 } },
        { "stop at 9 sounds once, then holds", 0, 0, {}, { { 10, 2 } }, join ({ range (0, 9), { none, none, none } }) },
        { "an earlier stop is a plain step", 0, 0, {}, { { 3, 2 }, { 6, 2 } }, join ({ range (0, 5), { none } }) },
        { "skip takes no clock step", 0, 0, { { 5, 2 } }, {}, { 0, 1, 2, 3, 5, 6 } },
        { "all skipped", 0, 0, { { 1, 2 }, { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 2 }, { 6, 2 }, { 7, 2 }, { 8, 2 }, { 9, 2 },
                                 { 10, 2 }, { 11, 2 }, { 12, 2 }, { 13, 2 }, { 14, 2 }, { 15, 2 }, { 16, 2 } },
          {}, { none, none, none } },
        // Every pass skips up to the jump, which is itself skipped and starts the order over.
        { "no pass can reach a step", 1, 0, { { 4, 2 }, { 5, 2 }, { 6, 2 }, { 7, 2 }, { 8, 2 } }, { { 4, 1 } },
          { none, none, none } },
    };
    for (const auto& c : cases)
    {
        // The engine remembers its position and its stop, so each case needs its own rig to begin
        // at the start of a pass.
        Rig rig;
        pitchesByStep (rig);
        rig.ctrl[C::darkDir1].value = (float) c.dirA;
        rig.ctrl[C::darkDir2].value = (float) c.dirB;
        for (auto [n, v] : c.trigger)
            rig.set ("darkseq_buttona" + juce::String (n), (float) v);
        for (auto [n, v] : c.flow)
            rig.set ("darkseq_buttonb" + juce::String (n), (float) v);

        std::vector<int> published, played;
        // The length of the expected list sets the number of ticks, so the extra entries at the
        // end of a case are what prove the wrap or the hold.
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto r = rig.tick();
            published.push_back (r.published);
            // The rest test comes first because the note of a rest says nothing about a step. For
            // a sounding event, note - 48 is the step itself, given the pitches set above.
            played.push_back (r.event.isRest() ? none : r.event.note - 48);
        }
        EXPECT_EQ (published, c.steps) << c.what;
        EXPECT_EQ (played, c.steps) << c.what;
    }
}

TEST_F (DarkEngine, OffStepIsPublishedAndRests)
{
    // Off, unlike skip, uses up its clock step: the third tick publishes 2 and rests, and the
    // fourth moves on to 3.
    Rig rig;
    rig.set ("darkseq_buttona3", 1);
    EXPECT_FALSE (rig.tick().event.isRest());
    EXPECT_FALSE (rig.tick().event.isRest());
    const auto off = rig.tick();
    EXPECT_EQ (off.published, 2);
    EXPECT_TRUE (off.event.isRest());
    EXPECT_EQ (rig.tick().published, 3);
}

TEST_F (DarkEngine, StopHoldsUntilResetOrUntilItIsRemoved)
{
    Rig rig;
    rig.set ("darkseq_buttonb4", 2);
    EXPECT_EQ (rig.publishedSteps (6), (std::vector<int> { 0, 1, 2, 3, none, none }));
    rig.set ("darkseq_buttonb4", 0);
    EXPECT_EQ (rig.publishedSteps (3), (std::vector<int> { 3, 4, 5 })) << "goes on from the stop step";

    rig.set ("darkseq_buttonb4", 2);
    // From step 6 the order needs 10 ticks to reach 15 and 4 more to play 0 to 3, so 20 ticks
    // leave the engine holding at the stop before the reset.
    rig.publishedSteps (20);
    rig.engine.reset();
    EXPECT_EQ (rig.publishedSteps (5), (std::vector<int> { 0, 1, 2, 3, none }));

    // Turning the stop step to Skip lets the order pass it.
    rig.set ("darkseq_buttona4", 2);
    // The engine is holding at step 3 when that step becomes a skip. The stop on it no longer
    // holds, and the next tick gives 4 without a reset.
    EXPECT_EQ (rig.publishedSteps (2), (std::vector<int> { 4, 5 }));
}

TEST_F (DarkEngine, RandomHalvesPlayEachStepOncePerPassInChangingOrders)
{
    Rig rig;
    rig.ctrl[C::darkDir1].value = 2;
    rig.ctrl[C::darkDir2].value = 2;
    std::set<std::vector<int>> orders;
    for (int pass = 0; pass < 8; ++pass)
    {
        // A pass is 16 ticks, eight for each half. Sorting a half and comparing it with the plain
        // range proves that no step is missing or repeated, whatever the order.
        auto steps = rig.publishedSteps (16);
        std::vector<int> first (steps.begin(), steps.begin() + 8), second (steps.begin() + 8, steps.end());
        orders.insert (steps);
        std::sort (first.begin(), first.end());
        std::sort (second.begin(), second.end());
        EXPECT_EQ (first, range (0, 7)) << "pass " << pass;
        EXPECT_EQ (second, range (8, 15)) << "pass " << pass;
    }
    // There are 8! x 8! possible orders, so a repeat among eight passes is very unlikely; the
    // bound still lets one through.
    EXPECT_GE (orders.size(), 7u);

    // Only one half random: the other keeps its order.
    Rig half;
    half.ctrl[C::darkDir2].value = 2;
    const auto steps = half.publishedSteps (16);
    EXPECT_EQ (std::vector<int> (steps.begin(), steps.begin() + 8), range (0, 7));
}

TEST_F (DarkEngine, RandomLoopDrawsInsideTheJumpsAndTheLastJumpClosesThePass)
{
    // The jumps sit at 10 and 13. The eight first-half entries all give 10, the start of the loop,
    // because no first-half step lies inside it. Entries 8 to 12 draw from 10 to 12, and five
    // draws from three steps must repeat some. Step 13 then closes the pass, which makes 8 + 5 + 1
    // = 14 ticks.
    Rig rig;
    rig.ctrl[C::darkDir1].value = 2;
    rig.ctrl[C::darkDir2].value = 2;
    rig.set ("darkseq_buttonb11", 1);
    rig.set ("darkseq_buttonb14", 1);
    for (int pass = 0; pass < 4; ++pass)
    {
        const auto steps = rig.publishedSteps (14);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (steps[(size_t) i], 10) << "pass " << pass << ", first-half entry " << i;
        for (int i = 8; i < 13; ++i)
            EXPECT_TRUE (steps[(size_t) i] >= 10 && steps[(size_t) i] <= 12) << "pass " << pass << ": " << steps[(size_t) i];
        EXPECT_EQ (steps[13], 13) << "pass " << pass;
    }

    // A single jump: random steps come from before it; reaching it starts over.
    Rig one;
    one.ctrl[C::darkDir1].value = 2;
    one.set ("darkseq_buttonb5", 1);
    for (int i = 0; i < 60; ++i)
        EXPECT_LE (one.tick().published, 4);
}

TEST_F (DarkEngine, NoteFromKnobRangeOctaveAndShift)
{
    struct Case { const char* what; int step; float pitch; float range, oct1, oct2, shift; int note; };
    // The note is 48 plus trunc (octaves x pitch x 12 + 0.9999), plus the half's octave and the
    // shift, kept to 127. Pitch 0.01 over one octave gives trunc (1.1199) = 1, so 49. The clamped
    // case would reach 48 + 60 + 12 + 24 = 144. An octave control of 1 is neutral, 0 is down and 2
    // is up.
    const Case cases[] = {
        { "knob at 0", 0, 0.0f, 0, 1, 1, 0, 48 },
        { "knob at 1, one octave", 0, 1.0f, 0, 1, 1, 0, 60 },
        { "knob half way over two octaves", 0, 0.5f, 1, 1, 1, 0, 60 },
        { "a touch of the knob is a semitone", 0, 0.01f, 0, 1, 1, 0, 49 },
        { "five octaves, up an octave, shift 24: clamped", 0, 1.0f, 4, 2, 1, 24, 127 },
        { "down an octave and down 24", 0, 0.0f, 0, 0, 1, -24, 12 },
        { "the second half takes the second octave", 8, 0.0f, 0, 0, 2, 0, 60 },
        { "shift truncated", 0, 0.0f, 0, 1, 1, -7.9f, 41 },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        // Skipping the steps before the one under test makes the first tick land on it; for step 8
        // that passes over the whole first half.
        for (int s = 0; s < c.step; ++s)
            rig.set ("darkseq_buttona" + juce::String (s + 1), 2);
        rig.set ("darkseq_pitch" + juce::String (c.step + 1), c.pitch);
        rig.ctrl[C::darkKnobRng].value = c.range;
        rig.ctrl[C::darkOct1].value = c.oct1;
        rig.ctrl[C::darkOct2].value = c.oct2;
        rig.ctrl[C::seqPShift].value = c.shift;
        const auto r = rig.tick();
        EXPECT_EQ (r.published, c.step) << c.what;
        EXPECT_EQ (r.event.note, c.note) << c.what;
    }
}

TEST_F (DarkEngine, VelocityAndGateAreTheSharedControls)
{
    Rig rig;
    rig.ctrl[C::seqVelo].value = 0.8f;
    rig.ctrl[C::seqGate].value = 0.25f;
    auto e = rig.tick().event;
    EXPECT_FLOAT_EQ (e.velocity, 0.8f);
    EXPECT_EQ (e.length, 1500);
    EXPECT_EQ (e.samplePos, 0);
    EXPECT_FALSE (e.tie);

    // Velocity 0 rests but still uses up the step, and so does gate 0, which is why the third tick
    // publishes 2. Velocity goes back to 0.5 first so that the gate alone causes the second rest.
    rig.ctrl[C::seqVelo].value = 0.0f;
    EXPECT_TRUE (rig.tick().event.isRest());
    rig.ctrl[C::seqVelo].value = 0.5f;
    rig.ctrl[C::seqGate].value = 0.0f;
    const auto gateless = rig.tick();
    EXPECT_EQ (gateless.published, 2);
    EXPECT_TRUE (gateless.event.isRest());
}

TEST_F (DarkEngine, ModulationTurnsDirectionsAndMovesPitchAndOctave)
{
    constexpr int macro1 = 5;
    // Source numbers start at 1 because 0 means no source, so source 5 reads channel 4. With depth
    // 1 the channel level goes in at full and is multiplied by the control's own scale.
    auto modulated = [] (C::Control control, float value, float channel)
    {
        auto rig = std::make_unique<Rig>();
        rig->mod.setSample (macro1 - 1, 0, channel);
        auto& e = rig->ctrl[control];
        e.value = value;
        e.setSource (0, (float) macro1);
        e.setDepth (0, 1.0f);
        return rig;
    };

    // 0 + 3.33 x 0.3 rounds to 1: reverse.
    EXPECT_EQ (modulated (C::darkDir1, 0, 0.3f)->tick().published, 7);
    // 1 + 3.33 x 0.3 rounds to 2: random (the half's order is no longer 7, 6, 5, ...).
    {
        auto rig = modulated (C::darkDir1, 1, 0.3f);
        std::set<std::vector<int>> orders;
        for (int pass = 0; pass < 4; ++pass)
        {
            const auto steps = rig->publishedSteps (16);
            orders.insert (std::vector<int> (steps.begin(), steps.begin() + 8));
        }
        // A half that was still reversed would give the same eight steps in all four passes, and
        // the set would hold one order.
        EXPECT_GT (orders.size(), 1u);
    }
    EXPECT_EQ (modulated (C::darkOct1, 1, 0.5f)->tick().event.note, 60) << "1 + 2 x 0.5";
    // The range does move, by 4 x 0.5 to three octaves, but it multiplies a pitch of 0.
    EXPECT_EQ (modulated (C::darkKnobRng, 0, 0.5f)->tick().event.note, 48) << "pitch 0 stays at the base note";

    auto pitched = modulated (C::darkKnobRng, 0, 0.25f);
    pitched->set ("darkseq_pitch1", 0.5f);
    EXPECT_EQ (pitched->tick().event.note, 60) << "range 0 + 4 x 0.25: trunc (2 x 0.5 x 12 + 0.9999)";

    // Here the step's own pitch is modulated, through its second slot: 0.5 + 0.25 = 0.75, and
    // trunc (0.75 x 12 + 0.9999) = 9.
    Rig knob;
    knob.mod.setSample (macro1 - 1, 0, 0.25f);
    knob.set ("darkseq_pitch1", 0.5f);
    knob.set ("darkseq_pitch1_modsrc2", (float) macro1);
    knob.set ("darkseq_pitch1_moddep2", 1.0f);
    EXPECT_EQ (knob.tick().event.note, 48 + 9) << "0.75 of an octave";
}

TEST_F (DarkEngine, ResetEveryStartsThePassAgainIncludingAtZero)
{
    Rig rig;
    std::vector<int> published;
    // With resetEvery 3 the pass restarts when the counter is a multiple of 3: counter 3 gives
    // step 0 and 4 gives step 1. The later 0 restarts too, although only two steps have played
    // since.
    for (int counter : { 0, 1, 2, 3, 4, 0, 1 })
    {
        Rig::Call c;
        c.counter = counter;
        c.resetEvery = 3;
        published.push_back (rig.call (c).published);
    }
    EXPECT_EQ (published, (std::vector<int> { 0, 1, 2, 0, 1, 0, 1 }));

    // A call without a tick must leave a rest, publish nothing and hold nothing.
    Rig::Call idle;
    idle.tick = false;
    const auto r = rig.call (idle);
    EXPECT_TRUE (r.event.isRest());
    EXPECT_EQ (r.published, none);
    EXPECT_FALSE (r.held);
}

TEST_F (DarkEngine, SeededOrdersRepeatAndStepsAllocateNothing)
{
    auto run = [] (juce::int64 seed, bool countAllocations)
    {
        Rig rig;
        rig.ctrl[C::darkDir1].value = 2;
        rig.ctrl[C::darkDir2].value = 2;
        rig.set ("darkseq_buttonb6", 1);
        rig.set ("darkseq_buttonb12", 1);
        rig.set ("darkseq_buttona8", 2);
        rig.engine.seedRandom (seed);
        std::vector<int> out;
        // Room for all 600 results is taken before the scope opens; otherwise the growth of this
        // vector would be counted as the engine's allocations.
        out.reserve (600);
        const kwtest::AllocationScope scope;
        for (int i = 0; i < 600; ++i)
        {
            // Resetting half way puts reset under the allocation count and under the comparison of
            // seeded runs.
            if (i == 300)
                rig.engine.reset();
            out.push_back (rig.tick().published);
        }
        if (countAllocations)
            EXPECT_EQ (scope.count(), 0u);
        return out;
    };
    const auto a = run (7, true);
    EXPECT_EQ (run (7, false), a);
    EXPECT_NE (run (8, false), a);
}
