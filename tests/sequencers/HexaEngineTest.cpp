/*
 * Steps a KwMarl2_HexaEngine and checks the single event each step appends: its pitch, velocity,
 * length, tie and the position the walk has reached. Settings reach the engine from three sides:
 * the parameter block holds pitches, weights and probabilities per snapshot, the control record
 * holds velocity, accent, gate and shift, and the modulation buffer holds the samples that sources
 * point to. Position and random state live in the engine between steps, so a test that needs the
 * centre's pitch first calls reset(). Random choices are checked by counting many steps against
 * expected shares, with a fixed seed to keep the counts repeatable.
 */
#include <gtest/gtest.h>
#include "sequencers/KwMarl2_HexaEngine.h"
#include "core/SeqCtrlParamBlock.h"
#include "support/AllocationCounter.h"
#include <cmath>
#include <map>

namespace
{
constexpr int kHexaBlock = 64;

// The engine is built on a reference to block, so block has to be declared before it; members are
// constructed in declaration order.
struct HexaEngineTest : ::testing::Test
{
    HexaEngineTest()
    {
        block.buildParameterIds();
        mod.clear();
        // An AudioBlock is a view that does not own its samples. Later mod.setSample calls are
        // therefore seen by the engine without setting the block again, and mod must stay alive
        // while the engine steps.
        engine.setModulationBlock (juce::dsp::AudioBlock<float> (mod));
        engine.seedRandom (20240611);
        // Reserved once here because clear() keeps the capacity, so appending an event later needs
        // no allocation. StepAllocatesNothing depends on this.
        events.reserve (8);
    }

    void set (const juce::String& id, float v, int snap = 0) { ASSERT_TRUE (block.handleParameterChange (id, v, snap)) << id; }
    // Weights are numbered from 1 in their IDs, so the first value goes to stem1. A failed
    // ASSERT_TRUE leaves only set(), not the calling test.
    void setWeights (const char* stem, std::initializer_list<float> w)
    {
        int k = 1;
        for (float v : w) set (juce::String (stem) + juce::String (k++), v);
    }

    // Arguments of one step. The defaults describe a step of 10 x 120 = 1200 samples. The offset
    // of 3 is both the position the note gets and the sample at which modulation is read, which is
    // why tests write modulation at sample 3.
    struct Call
    {
        bool tick = true;
        int counter = 0;
        int resetEvery = 0;
        double samplesPerTick = 10.0;
        double stepTicks = 120.0;
        int offset = 3;
        int snapshot = 0;
    };

    SeqNoteEvent step (Call c)
    {
        events.clear();
        bool held = false;
        int offset = c.offset;
        engine.generateStep (&events, c.tick, held, 0, c.samplesPerTick, 0, &published, c.stepTicks, offset,
                             c.counter, c.resetEvery, c.snapshot, &ctrl, kHexaBlock);
        // A step appends exactly one event, a rest if nothing plays, and leaves the offset it was
        // handed unchanged.
        EXPECT_EQ (events.size(), 1u);
        EXPECT_EQ (offset, c.offset);
        // EXPECT_EQ does not stop the function, so the empty case is handled here; front() on an
        // empty vector is undefined.
        return events.empty() ? SeqNoteEvent::rest() : events.front();
    }
    SeqNoteEvent step() { return step (Call {}); }

    HexaParamBlock block;
    KwMarl2_HexaEngine engine { block };
    SeqCtrlSnapshotRecord ctrl;
    ModulationBuffer mod { kNumModChannels, kHexaBlock };
    std::vector<SeqNoteEvent> events;
    std::atomic<int> published { -1 };
};

// The walk with only "next" and, from the centre, only "to ring 1" weighted.
int nextDefaultPosition (int p) { return p < 0 ? 0 : p == 0 ? 1 : p % 6 + 1; }

// Compares each field with the rest's value, so a half-filled event, such as one with note -1 but
// a length, does not pass as a rest.
bool isRest (const SeqNoteEvent& e)
{
    return e.note == -1 && e.samplePos == -1 && e.id == -1 && e.length == 0 && e.velocity == 0.0f && ! e.tie;
}
} // namespace

TEST_F (HexaEngineTest, DefaultWalkPlaysEachPositionsPitch)
{
    // Each position gets its own number as pitch: ID 1 belongs to the centre, position 0, and ID 7
    // to ring position 6. The note then shows which position was played.
    for (int k = 1; k <= 7; ++k)
        set ("hexa_pitch" + juce::String (k), (float) (k - 1));

    int expected = -1;
    // Fifteen steps visit the centre once and go round the ring twice, ending on 2, so the wrap
    // from 6 to 1 is crossed two times.
    for (int i = 0; i < 15; ++i)
    {
        expected = nextDefaultPosition (expected);
        const auto e = step();
        EXPECT_EQ (published.load(), expected) << "step " << i;
        EXPECT_EQ (e.note, 48 + expected) << "step " << i;
        EXPECT_EQ (e.samplePos, 3);
        EXPECT_EQ (e.id, -1);
        EXPECT_FALSE (e.tie);
        EXPECT_FLOAT_EQ (e.velocity, 0.5f);
        EXPECT_EQ (e.length, 600);   // 10 samples/tick x 120 ticks x gate 0.5
    }
}

TEST_F (HexaEngineTest, StepWithoutTickAppendsOnlyTheRestAndDoesNotMove)
{
    step();
    step();
    ASSERT_EQ (published.load(), 1);
    Call idle;
    idle.tick = false;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (isRest (step (idle)));
    EXPECT_EQ (published.load(), 1);
    EXPECT_EQ (engine.currentPosition(), 1);
    step();
    EXPECT_EQ (published.load(), 2);
}

TEST_F (HexaEngineTest, VelocityAccentAndShiftComeFromTheControlRecord)
{
    struct Case { float velo, acc, accProb, shift; bool plays; float velocity; int noteOffset; };
    // Both accented results fit velocity + accent x (1 - velocity): 0 + 0.6 x 1 = 0.6 and 0.5 +
    // 0.5 x 0.5 = 0.75. An accent thus moves the velocity toward 1 without passing it.
    for (auto c : { Case { 0.8f, 0.5f, 0.0f, 0.0f, true, 0.8f, 0 },
                    Case { 0.0f, 0.5f, 0.0f, 0.0f, false, 0.0f, 0 },
                    Case { 0.0f, 0.6f, 1.0f, 0.0f, true, 0.6f, 0 },     // accent lifts a silent velocity
                    Case { 0.5f, 0.5f, 1.0f, 0.0f, true, 0.75f, 0 },
                    Case { 0.5f, 0.5f, 0.0f, 7.0f, true, 0.5f, 7 },
                    Case { 0.5f, 0.5f, 0.0f, -7.9f, true, 0.5f, -7 } })  // truncated toward zero
    {
        ctrl[SeqCtrlSnapshotRecord::seqVelo].value = c.velo;
        ctrl[SeqCtrlSnapshotRecord::seqAcc].value = c.acc;
        ctrl[SeqCtrlSnapshotRecord::seqPShift].value = c.shift;
        set ("hexa_accprob", c.accProb);
        set ("hexa_pitch1", 5.0f);
        // Back to the start, so that the next step plays the centre, the only position given a
        // pitch here.
        engine.reset();
        const auto e = step();
        if (! c.plays)
        {
            EXPECT_TRUE (isRest (e)) << c.velo;
            continue;
        }
        EXPECT_NEAR (e.velocity, c.velocity, 1e-6f) << c.velo << " acc " << c.accProb;
        EXPECT_EQ (e.note, 48 + 5 + c.noteOffset) << c.shift;
    }
}

TEST_F (HexaEngineTest, NoteLengthIsTheTruncatedGatedStep)
{
    struct Case { double samplesPerTick, ticks; float gate, slur; int length; bool tie; };
    // A full step is 49.99 x 120 = 5998.8 samples. The capped gate gives 5998.8 x 0.99 = 5938.8
    // and the slur 5998.8 x 1.25 = 7498.5, both cut down to whole samples. Rounding would give
    // 5939 in the capped case.
    for (auto c : { Case { 49.99, 120.0, 0.5f, 0.0f, 2999, false },   // 2999.4
                    Case { 49.99, 120.0, 1.0f, 0.0f, 5938, false },   // gate caps at 0.99: never a full step
                    Case { 49.99, 120.0, 0.2f, 1.0f, 7498, true },    // slurred: 1.25 steps whatever the gate
                    Case { 10.0, 240.0, 0.25f, 0.0f, 600, false },
                    Case { 10.0, 120.0, 0.0f, 0.0f, 0, false } })                                      // no length: rest
    {
        ctrl[SeqCtrlSnapshotRecord::seqGate].value = c.gate;
        set ("hexa_slurprob", c.slur);
        Call call;
        call.samplesPerTick = c.samplesPerTick;
        call.stepTicks = c.ticks;
        const auto e = step (call);
        if (c.length == 0)
        {
            EXPECT_TRUE (isRest (e));
            continue;
        }
        EXPECT_EQ (e.length, c.length) << c.gate;
        EXPECT_EQ (e.tie, c.tie) << c.gate;
    }
}

TEST_F (HexaEngineTest, NotesStayInsideTheMidiRange)
{
    struct Case { float pitch; int octaveWeight; float shift; int note; };
    // The note is 48 + octave + pitch + shift, with the pitch kept to 0..12 and the shift to
    // -24..24. The highest sum is 48 + 24 + 12 + 24 = 108 and the lowest 48 - 24 + 0 - 24 = 0. A
    // pitch of 40 with a shift of 60 therefore gives the same 108.
    for (auto c : { Case { 12.0f, 5, 24.0f, 108 }, Case { 0.0f, 1, -24.0f, 0 }, Case { 12.9f, 3, 0.0f, 60 },
                    Case { -0.5f, 3, 0.0f, 48 }, Case { 40.0f, 5, 60.0f, 108 }, Case { -9.0f, 1, -60.0f, 0 } })
    {
        setWeights ("hexa_stepoct", { 0, 0, 0, 0, 0 });
        // One weight has to be above zero, since a group of zeros draws evenly from the five
        // octaves. Weight 1 stands for two octaves down, 3 for none and 5 for two up.
        set ("hexa_stepoct" + juce::String (c.octaveWeight), 1.0f);
        set ("hexa_pitch1", c.pitch);
        ctrl[SeqCtrlSnapshotRecord::seqPShift].value = c.shift;
        engine.reset();
        EXPECT_EQ (step().note, c.note) << c.pitch << " " << c.shift;
    }
}

TEST_F (HexaEngineTest, MovesFollowTheirWeights)
{
    // Outcome of a move from a ring position, counted by where it lands.
    enum Outcome { next, prev, same, centre, otherRing };
    struct Case { std::initializer_list<float> weights; std::map<int, double> expected; };
    // A jump can also land on the next, the previous or the same position, so each of these gets
    // 0.2 + 0.2 / 6 = 0.233. The three remaining ring positions share 0.2 x 3 / 6 = 0.1, and with
    // 0.2 for the centre the shares add up to 1.
    const double jump = 1.0 / 6.0;
    const Case cases[] = {
        // Equal weights, or none at all, pick each move a fifth of the time; a jump lands anywhere on the ring.
        { { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }, { { next, 0.2 + 0.2 * jump }, { prev, 0.2 + 0.2 * jump }, { same, 0.2 + 0.2 * jump }, { centre, 0.2 }, { otherRing, 0.2 * 3 * jump } } },
        { { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f }, { { next, 0.2 + 0.2 * jump }, { prev, 0.2 + 0.2 * jump }, { same, 0.2 + 0.2 * jump }, { centre, 0.2 }, { otherRing, 0.2 * 3 * jump } } },
        { { 0.0f, 1.0f, 0.0f, 0.0f, 0.0f }, { { prev, 1.0 } } },
        { { 0.75f, 0.25f, 0.0f, 0.0f, 0.0f }, { { next, 0.75 }, { prev, 0.25 } } },
        { { 1.0f, 0.0f, 0.004f, 0.0f, 0.0f }, { { next, 1.0 } } },   // under half a percent is never picked
    };

    for (const auto& c : cases)
    {
        setWeights ("hexa_stepact", c.weights);
        engine.reset();
        std::map<int, int> counts;
        int moves = 0, prevPos = -1;
        for (int i = 0; i < 30000; ++i)
        {
            step();
            const int p = published.load();
            // Moves out of the centre use a different group of weights, so they are left out of
            // the count, as is the first step, which has no earlier position.
            if (prevPos >= 1)
            {
                // The previous position is (p + 4) % 6 + 1, which stays in 1..6 without a negative
                // remainder: 3 gives 2, and 1 gives 6.
                const int o = p == 0 ? centre : p == prevPos % 6 + 1 ? next : p == (prevPos + 4) % 6 + 1 ? prev
                              : p == prevPos ? same : otherRing;
                ++counts[o];
                ++moves;
            }
            prevPos = p;
        }
        for (int o = next; o <= otherRing; ++o)
        {
            const double want = c.expected.count (o) ? c.expected.at (o) : 0.0;
            // With equal weights about 25000 of the 30000 steps start on the ring. A share of
            // 0.233 then has a standard deviation near 0.0027, so 0.015 leaves more than five of
            // them as room.
            EXPECT_NEAR ((double) counts[o] / moves, want, 0.015) << "outcome " << o << ", first weight " << *c.weights.begin();
        }
    }
}

TEST_F (HexaEngineTest, CentreWithoutWeightsGoesToAnyRingPositionNeverBackToItself)
{
    setWeights ("hexa_stepact", { 0, 0, 0, 0, 1 });        // always back to the centre
    setWeights ("hexa_centerstepact", { 0, 0, 0, 0, 0, 0, 0 });
    std::map<int, int> landed;
    int fromCentre = 0, prevPos = -1;
    // The walk alternates between the centre and the ring, so about half of the steps, 12000, are
    // moves out of the centre.
    for (int i = 0; i < 24000; ++i)
    {
        step();
        const int p = published.load();
        if (prevPos == 0)
        {
            ++landed[p];
            ++fromCentre;
        }
        else if (prevPos > 0)
        {
            EXPECT_EQ (p, 0);
        }
        prevPos = p;
    }
    EXPECT_EQ (landed[0], 0);
    for (int r = 1; r <= 6; ++r)
        EXPECT_NEAR ((double) landed[r] / fromCentre, 1.0 / 6.0, 0.015) << "ring " << r;
}

TEST_F (HexaEngineTest, OctaveDrawFollowsItsWeights)
{
    struct Case { std::initializer_list<float> weights; double expected[5]; };
    const Case cases[] = { { { 0, 0, 0, 0, 0 }, { 0.2, 0.2, 0.2, 0.2, 0.2 } },
                           { { 1, 1, 1, 1, 1 }, { 0.2, 0.2, 0.2, 0.2, 0.2 } },
                           { { 0.5f, 0, 0, 0, 0.5f }, { 0.5, 0, 0, 0, 0.5 } },
                           { { 0, 0, 0, 1, 0 }, { 0, 0, 0, 1, 0 } } };
    for (const auto& c : cases)
    {
        setWeights ("hexa_stepoct", c.weights);
        int counts[5] {};
        const int n = 20000;
        for (int i = 0; i < n; ++i)
        {
            // The pitches are 0, so the difference from 48 is an exact multiple of 12 and the
            // division is exact for negative octaves too: 24 - 48 = -24 gives -2.
            const int octave = (step().note - 48) / 12;
            // An ASSERT rather than an EXPECT, because the octave is used as an array index right
            // after.
            ASSERT_TRUE (octave >= -2 && octave <= 2);
            ++counts[octave + 2];
        }
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR ((double) counts[k] / n, c.expected[k], 0.015) << "octave " << k - 2;
    }
}

TEST_F (HexaEngineTest, ModulationShiftsPitchThroughTheDepthCurveOnce)
{
    // Sources are numbered from 1, with 0 for none, so source 5 reads buffer channel 4.
    constexpr int channelOfMacro1 = 4;   // source 5
    mod.setSample (channelOfMacro1, 3, 1.0f);
    set ("hexa_pitch1", 0.0f);
    set ("hexa_pitch1_modsrc1", 5.0f);

    struct Case { float depth, channel; };
    for (auto c : { Case { 1.0f, 1.0f }, Case { 0.5f, 1.0f }, Case { 0.75f, 0.5f }, Case { -1.0f, 1.0f } })
    {
        set ("hexa_pitch1_moddep1", c.depth);
        mod.setSample (channelOfMacro1, 3, c.channel);
        engine.reset();
        // The depth goes through the curve once and is then multiplied by the sample. For depth
        // 0.5 and a sample of 1 the offset is about 0.41, so the pitch is round(12 x 0.41) = 5 and
        // the note 53. A depth of -1 leads below 0 and is held at pitch 0.
        const float offset = juce::jlimit (-0.999999f, 0.999999f, applySignedDepthCurve (CurveTableSetRef().get(), c.depth) * c.channel);
        const int pitch = juce::jlimit (0, 12, (int) std::round (12.0f * offset));
        EXPECT_EQ (step().note, 48 + pitch) << "depth " << c.depth;
    }
    // No reset before this step: the walk goes on from the centre to ring 1, which plays
    // hexa_pitch2.
    set ("hexa_pitch2", 1.0f);
    EXPECT_EQ (step().note, 49);   // ring 1 has no modulation
}

TEST_F (HexaEngineTest, ModulatedControlsAndShift)
{
    mod.setSample (4, 3, 1.0f);
    auto& shift = ctrl[SeqCtrlSnapshotRecord::seqPShift];
    shift.setSource (0, 5.0f);
    shift.setDepth (0, 1.0f);
    EXPECT_EQ (step().note, 48 + 24);   // floor(48.5 x 0.999999) clamps to 24

    // The shift's depth goes back to 0, so the checks below depend on the velocity alone. The
    // default velocity of 0.5 plus nearly 1 is held at 1, and minus nearly 1 is held at 0, which
    // makes a rest.
    shift.setDepth (0, 0.0f);
    auto& velo = ctrl[SeqCtrlSnapshotRecord::seqVelo];
    velo.setSource (1, 5.0f);
    velo.setDepth (1, 1.0f);
    EXPECT_FLOAT_EQ (step().velocity, 1.0f);
    velo.setDepth (1, -1.0f);
    EXPECT_TRUE (isRest (step()));
}

TEST_F (HexaEngineTest, TriggerProbability)
{
    set ("hexa_trigprob", 0.0f);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE (isRest (step()));
    EXPECT_GE (published.load(), 0);   // the walk still moves

    // A modulated trigger looks at the source's peak over the block, not the step's sample.
    set ("hexa_trigprob", 0.3f);
    // The peak sits at sample 40 while the step reads sample 3, where the buffer is still 0.
    // Reading the step's own sample would leave the probability at 0.3, and 100 notes in a row
    // would be next to impossible.
    mod.setSample (0, 40, 0.9f);
    set ("hexa_trigprob_modsrc2", 1.0f);
    set ("hexa_trigprob_moddep2", 1.0f);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE (isRest (step())) << i;

    // Without depth the source has no effect, and the plain probability of 0.3 is drawn again at
    // each step.
    set ("hexa_trigprob_moddep2", 0.0f);
    int played = 0;
    for (int i = 0; i < 10000; ++i)
        played += isRest (step()) ? 0 : 1;
    EXPECT_NEAR (played / 10000.0, 0.3, 0.02);
}

TEST_F (HexaEngineTest, ModulatedAccentProbabilitySnapsToCertainOrNever)
{
    mod.setSample (4, 3, 1.0f);
    set ("hexa_accprob", 0.3f);
    set ("hexa_accprob_modsrc1", 5.0f);
    struct Case { float depth; int accentedOf1000Min, accentedOf1000Max; };
    // Depth 0.5 gives an offset of about +0.41 (0.71 rounds to 1); 0.25 about +0.10 (0.40 rounds to 0).
    for (auto c : { Case { 0.5f, 1000, 1000 }, Case { 0.25f, 0, 0 } })
    {
        set ("hexa_accprob_moddep1", c.depth);
        int accented = 0;
        // An unaccented note has the default velocity of 0.5, so a higher value means the accent
        // was applied.
        for (int i = 0; i < 1000; ++i)
            accented += step().velocity > 0.5f ? 1 : 0;
        EXPECT_GE (accented, c.accentedOf1000Min) << c.depth;
        EXPECT_LE (accented, c.accentedOf1000Max) << c.depth;
    }
}

TEST_F (HexaEngineTest, ResetEveryRestartsAtTheCentreOnCountedSteps)
{
    struct Case { int counter, position; };
    Call call;
    call.resetEvery = 4;
    // Counter 1 reaches the centre because it is the first step; 4 and 8 do so because they are
    // multiples of 4. The two cases with counter 0 follow the restart at 8 and simply walk on to 1
    // and 2.
    for (auto c : { Case { 1, 0 }, Case { 2, 1 }, Case { 3, 2 }, Case { 4, 0 }, Case { 5, 1 }, Case { 6, 2 },
                    Case { 7, 3 }, Case { 8, 0 }, Case { 0, 1 }, Case { 0, 2 } })   // a count of 0 never restarts
    {
        call.counter = c.counter;
        step (call);
        EXPECT_EQ (published.load(), c.position) << "counter " << c.counter;
    }
}

TEST_F (HexaEngineTest, PlaysTheRecordOfItsSnapshot)
{
    set ("hexa_pitch1", 4.0f, 3);
    set ("hexa_pitch1", 9.0f, 11);
    Call call;
    call.snapshot = 3;
    EXPECT_EQ (step (call).note, 52);
    engine.reset();
    // Index 99 is held at 11, the record that received pitch 9, so the note is 48 + 9 = 57.
    call.snapshot = 99;   // out of range: the last record, not past the array
    EXPECT_EQ (step (call).note, 57);
    engine.reset();
    EXPECT_EQ (step().note, 48);
}

TEST_F (HexaEngineTest, BrokenValuesGiveSafeNotes)
{
    // A NaN fails every ordered comparison, so the range checks below, written as conditions that
    // must be true, also reject a NaN velocity.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto* id : { "hexa_pitch1", "hexa_pitch2", "hexa_stepact1", "hexa_stepact2", "hexa_centerstepact2",
                      "hexa_stepoct3", "hexa_accprob", "hexa_slurprob" })
        set (id, nan);
    set ("hexa_stepact3", -5.0f);   // a negative weight must not make the group total negative
    set ("hexa_stepoct1", 1.0e30f);
    ctrl[SeqCtrlSnapshotRecord::seqPShift].value = nan;
    ctrl[SeqCtrlSnapshotRecord::seqVelo].value = nan;
    for (int i = 0; i < 200; ++i)
    {
        const auto e = step();
        EXPECT_GE (published.load(), 0);
        EXPECT_LE (published.load(), 6);
        if (! isRest (e))
        {
            EXPECT_TRUE (e.note >= 0 && e.note <= 127) << e.note;
            EXPECT_TRUE (e.velocity > 0.0f && e.velocity <= 1.0f);
        }
    }

    // No control record: the controls' defaults play. No event list: nothing happens.
    block.resetSnapshots();
    engine.reset();
    events.clear();
    bool tick = true, held = false;
    int offset = 0;
    engine.generateStep (&events, tick, held, 0, 10.0, 0, &published, 120.0, offset, 0, 0, 0, nullptr, kHexaBlock);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_FLOAT_EQ (events[0].velocity, 0.5f);
    EXPECT_EQ (events[0].length, 600);
    // Both the event list and the published position are null here. Nothing is left to compare, so
    // the check is that the call returns.
    engine.generateStep (nullptr, tick, held, 0, 10.0, 0, nullptr, 120.0, offset, 0, 0, 0, &ctrl, kHexaBlock);
}

TEST_F (HexaEngineTest, SeededWalksRepeat)
{
    setWeights ("hexa_stepact", { 0.3f, 0.2f, 0.1f, 0.3f, 0.1f });
    setWeights ("hexa_centerstepact", { 0.2f, 0.1f, 0.1f, 0.2f, 0.1f, 0.2f, 0.1f });
    setWeights ("hexa_stepoct", { 0.1f, 0.2f, 0.4f, 0.2f, 0.1f });
    set ("hexa_trigprob", 0.7f);
    set ("hexa_slurprob", 0.4f);
    set ("hexa_accprob", 0.4f);

    auto run = [this] (juce::int64 seed)
    {
        // Both calls are needed for a repeat: the seed fixes the draws, and reset() brings the
        // walk back to its start.
        engine.seedRandom (seed);
        engine.reset();
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < 200; ++i)
        {
            const auto e = step();
            // Packs note, length and tie into one number. Note 48 gives 48600 when plain, and
            // 48000 + 1500 + 1 = 49501 when slurred; a rest gives -1000.
            out.emplace_back (published.load(), e.note * 1000 + e.length + (e.tie ? 1 : 0));
        }
        return out;
    };
    const auto a = run (7);
    EXPECT_EQ (run (7), a);
    EXPECT_NE (run (8), a);
}

TEST_F (HexaEngineTest, StepAllocatesNothing)
{
    // Modulated weights, pitch and controls exercise every path of the step.
    mod.setSample (2, 3, 0.7f);
    set ("hexa_stepact2_modsrc1", 3.0f);
    set ("hexa_stepact2_moddep1", 0.6f);
    set ("hexa_centerstepact3_modsrc1", 3.0f);
    set ("hexa_centerstepact3_moddep1", 0.6f);
    set ("hexa_stepoct1_modsrc1", 3.0f);
    set ("hexa_stepoct1_moddep1", 0.6f);
    set ("hexa_pitch2_modsrc2", 3.0f);
    set ("hexa_pitch2_moddep2", 0.6f);
    set ("hexa_trigprob", 0.8f);
    set ("hexa_slurprob", 0.5f);
    ctrl[SeqCtrlSnapshotRecord::seqGate].setSource (0, 3.0f);
    ctrl[SeqCtrlSnapshotRecord::seqGate].setDepth (0, 0.3f);

    // Counting starts after the set() calls, which build strings and may allocate. From here on
    // step() is counted along with the engine, so the helper must not allocate either.
    kwtest::AllocationScope scope;
    for (int i = 0; i < 500; ++i)
    {
        Call c;
        // Every third step has no tick, and the counter restarts the walk at multiples of 16, so
        // the idle and restart paths are counted as well.
        c.tick = i % 3 != 0;
        c.counter = i;
        c.resetEvery = 16;
        step (c);
    }
    EXPECT_EQ (scope.count(), 0u);
}
