/*
 * Tests the step flow and helpers that the sequencer engines share through their base class. A
 * small engine plays one call at a time through that flow: rest without a tick, reset rule, step
 * window, published step, then note or rest. The tests change the shared controls or the
 * modulation buffer between calls and look at the event, the window and the published step. The
 * second half calls the helpers directly: rounding, modulated entries, the timing of sub-steps
 * across blocks and the restarting random generator.
 */
#include <gtest/gtest.h>
#include "sequencers/KwSeqEngBase.h"
#include "core/SeqCtrlParamBlock.h"
#include <cmath>
#include <limits>

namespace
{
// An engine that plays through the base's step flow: a note of pitch 0 on every tick,
// the window's start as its pitch, and the reset-every rule counted from zero.
struct FlowEngine : KwSeqEngBase
{
    // The order matters: a call without a tick leaves before the reset rule, the window and the
    // published step, so none of them changes between ticks. Either way the call adds one event.
    void generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool&, int, double samplesPerTick, int,
                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset, int stepCounter,
                       int resetEvery, int, const SeqCtrlSnapshotRecord* seqCtrl, int numSamples) override
    {
        if (restWithoutTick (*events, stepTick))
            return;
        // The last argument makes counter 0 count as due.
        if (resetEveryDue (resetEvery, stepCounter, true))
            ++resets;
        const auto view = blockView (numSamples);
        window = readStepWindow (view, seqCtrl, sampleOffset);
        publishStep (stepValue, window.start);

        auto velo = readControl (seqCtrl, SeqCtrlSnapshotRecord::seqVelo, 0.5f);
        const auto gate = readControl (seqCtrl, SeqCtrlSnapshotRecord::seqGate, 0.5f);
        const auto acc = readControl (seqCtrl, SeqCtrlSnapshotRecord::seqAcc, 0.5f);
        // The control's value and its modulation come separately, so the sum is limited here: 0.5
        // + 0.25 gives 0.75, while 0.5 + 1.0 stops at 1.
        const float v = juce::jlimit (0.0f, 1.0f, velo.value + controlOffset (view, velo, sampleOffset));
        appendNoteOrRest (*events, sampleOffset, false, gateLength (samplesPerTick, stepLengthTicks, gate.value),
                          accentedVelocity (v, acc.value, accented), buildSeqNote (window.start, 0, 0));
    }

    // Kept after the call so that the tests can read what the base worked out.
    StepWindow window;
    int resets = 0;
    bool accented = false;
};

struct SeqEngBaseTest : ::testing::Test
{
    // The engine reads this buffer through a view, so what a test fills in later reaches it
    // without another setModulationBlock call.
    SeqEngBaseTest()
    {
        mod.clear();
        engine.setModulationBlock (juce::dsp::AudioBlock<float> (mod));
    }

    // Plays one call at offset 5 in a block of 64, with 10 samples a tick and 120 ticks a step, so
    // a full step is 1200 samples. The default counter of 1 keeps the reset rule's zero case out
    // of the way.
    SeqNoteEvent step (bool tick = true, int counter = 1, int resetEvery = 0)
    {
        events.clear();
        bool held = false;
        int offset = 5;
        engine.generateStep (&events, tick, held, 0, 10.0, 0, &published, 120.0, offset, counter, resetEvery, 0, &ctrl, 64);
        EXPECT_EQ (events.size(), 1u);
        // A failed EXPECT does not stop the call, so an empty list must not be indexed here.
        return events.empty() ? SeqNoteEvent::rest() : events[0];
    }

    FlowEngine engine;
    SeqCtrlSnapshotRecord ctrl;
    ModulationBuffer mod { kNumModChannels, 64 };
    std::vector<SeqNoteEvent> events;
    // No step has the number -1, so it stays there until a step is published.
    std::atomic<int> published { -1 };
};

using R = SeqCtrlSnapshotRecord;
} // namespace

TEST_F (SeqEngBaseTest, RestWithoutATickAndNoteOrRest)
{
    EXPECT_TRUE (step (false).isRest());
    EXPECT_EQ (published.load(), -1) << "a call without a tick publishes nothing";

    const auto n = step();
    // Start 0 with no octave and no transposition is note 48.
    EXPECT_EQ (n.note, 48);
    EXPECT_EQ (n.samplePos, 5);
    EXPECT_EQ (n.length, 600);   // 10 x 120 x 0.5
    EXPECT_FLOAT_EQ (n.velocity, 0.5f);

    engine.accented = true;
    EXPECT_FLOAT_EQ (step().velocity, 0.75f);   // 0.5 + 0.5 x 0.5
    kwblock::put (ctrl[R::seqVelo].value, 0.0f);
    engine.accented = false;
    EXPECT_TRUE (step().isRest()) << "no velocity";
    kwblock::put (ctrl[R::seqVelo].value, 0.5f);
    kwblock::put (ctrl[R::seqGate].value, 0.0f);
    EXPECT_TRUE (step().isRest()) << "no length";
}

TEST_F (SeqEngBaseTest, ResetEveryCountsFromZeroWhenAsked)
{
    for (int counter = 0; counter <= 8; ++counter)
        step (true, counter, 4);
    EXPECT_EQ (engine.resets, 3);   // 0, 4, 8
    // 12 is a multiple of 4 and would be due on a tick, so only the missing tick can hold the
    // reset back.
    step (false, 12, 4);
    EXPECT_EQ (engine.resets, 3) << "only on a tick";
}

// Direction, start and size as the walker gets them: truncated, or with modulation
// rounded halves away from zero and kept in range.
TEST_F (SeqEngBaseTest, StepWindowFromTheSharedControls)
{
    // channel is the level written to modulation channel 0, which source 1 reads. The expected
    // count is the size control plus one, so a size of 15 covers all 16 steps.
    struct Case { float dir, start, size; int source; float depth, channel; int expDir, expStart, expCount; const char* what; };
    // Modulation is scaled by the control's range, 5 for direction and 15 for start and size. At
    // 0.5 the third row gives 2 + 2.5 = 4.5, rounded to 5, and 3 + 7.5 = 10.5, rounded to 11,
    // hence a count of 12. The plain rows come first, before any source is set.
    const Case cases[] = {
        { 0, 0, 15, 0, 0.0f, 0.0f, 0, 0, 16, "defaults" },
        { 2, 14, 3, 0, 0.0f, 0.0f, 2, 14, 4, "plain values" },
        { 2, 3, 3, 1, 1.0f, 0.5f, 5, 11, 12, "modulated: 2 + 2.5 and 3 + 7.5 round up" },
        { 5, 15, 15, 1, 1.0f, 1.0f, 5, 15, 16, "kept in range" },
        { 1, 8, 8, 1, -1.0f, 0.2f, 0, 5, 6, "negative depth: 1 - 1, 8 - 3, 8 - 3" },
    };
    for (const auto& c : cases)
    {
        for (auto [control, value] : { std::pair { R::seqDir, c.dir }, std::pair { R::seqStrt, c.start }, std::pair { R::seqSize, c.size } })
        {
            ctrl[control].reset (value);
            if (c.source > 0)
            {
                ctrl[control].setSource (0, (float) c.source);
                ctrl[control].setDepth (0, c.depth);
            }
        }
        juce::FloatVectorOperations::fill (mod.getWritePointer (0), c.channel, 64);
        step();
        EXPECT_EQ (engine.window.direction, c.expDir) << c.what;
        EXPECT_EQ (engine.window.start, c.expStart) << c.what;
        EXPECT_EQ (engine.window.count, c.expCount) << c.what;
    }
}

TEST_F (SeqEngBaseTest, ModulatedSharedControl)
{
    ctrl[R::seqVelo].setSource (0, 5.0f);
    ctrl[R::seqVelo].setDepth (0, 1.0f);
    // Source 5 reads channel 4: sources count from 1 because 0 means none.
    juce::FloatVectorOperations::fill (mod.getWritePointer (4), 0.25f, 64);
    EXPECT_FLOAT_EQ (step().velocity, 0.75f);
    juce::FloatVectorOperations::fill (mod.getWritePointer (4), 1.0f, 64);
    EXPECT_FLOAT_EQ (step().velocity, 1.0f) << "clamped";
}

namespace
{
// The row engines' helpers, opened up.
struct RowHelpers : KwSeqEngBase
{
    // Does nothing, as these tests call the helpers and never play a step.
    void generateStep (std::vector<SeqNoteEvent>*, bool&, bool&, int, double, int, std::atomic<int>*, double, int&,
                       int, int, int, const SeqCtrlSnapshotRecord*, int) override {}
    using KwSeqEngBase::modulatedEntry;
    using KwSeqEngBase::RestartingRandom;
    using KwSeqEngBase::roundedWhole;
    using KwSeqEngBase::SubStepRun;
};
using SubSteps = RowHelpers::SubStepRun;
} // namespace

TEST (SeqEngBaseHelpers, WholeValuesRoundHalvesAwayFromZeroWithinTheirRange)
{
    // The limits must hold even for a value no int can carry, such as -1.0e300. A NaN also has to
    // end inside the range: 0 for 0 to 12, but 1 for 1 to 5.
    struct Case { double v; int lo, hi, expected; };
    for (auto c : { Case { 2.5, 0, 12, 3 }, Case { -2.5, -24, 24, -3 }, Case { -1.0, -2, 2, -1 }, Case { 1.49, 0, 2, 1 },
                    Case { 30.0, -24, 24, 24 }, Case { -1.0e300, 0, 4, 0 }, Case { std::nan (""), 0, 12, 0 },
                    Case { std::nan (""), 1, 5, 1 } })
        EXPECT_EQ (RowHelpers::roundedWhole (c.v, c.lo, c.hi), c.expected) << c.v;
}

// The buffer is silent and the entry has no source, so the result is the stored value after its
// limits. A NaN counts as 0 and is then limited too: 0 within -2 to 2, but 1 within 1 to 4.
TEST (SeqEngBaseHelpers, ModulatedEntryKeepsItsRangeAndReplacesBrokenValues)
{
    RowHelpers engine;
    ModulationBuffer mod (kNumModChannels, 8);
    mod.clear();
    const juce::dsp::AudioBlock<float> view (mod);
    kwblock::ModControl<1> e;
    struct Case { float value; double lo, hi; double expected; };
    for (auto c : { Case { 0.5f, 0, 1, 0.5 }, Case { 7.0f, 0, 1, 1.0 }, Case { -3.0f, -2, 2, -2.0 },
                    Case { std::numeric_limits<float>::quiet_NaN(), -2, 2, 0.0 },
                    Case { std::numeric_limits<float>::quiet_NaN(), 1, 4, 1.0 } })
    {
        e.reset (c.value);
        EXPECT_EQ (engine.modulatedEntry (view, e, 0, 12.0, c.lo, c.hi, true), c.expected) << c.value;
    }
}

// A divided run of four over a 6000-sample step: each later sub-step subStepLength + 1
// samples after the one before, waiting for the block it falls in.
TEST (SeqEngBaseHelpers, DividedRunTimesItsSubStepsAcrossBlocks)
{
    SubSteps run;
    // Starts at sample 100 of a 512-sample block. The step is 50 x 120 = 6000 samples, so each of
    // the four sub-steps gets 1500.
    run.start (SubSteps::divided, 4, 3, 100, 50.0, 120.0, 512);
    EXPECT_EQ (run.subStepLength, 1500);
    EXPECT_EQ (run.size(), 4);
    EXPECT_DOUBLE_EQ (run.lengthFactor, 0.25);
    run.popFront();   // the first sub-step sounds with the step itself

    std::vector<juce::int64> at;
    // The block in which the run started is already accounted for, so the first advance covers
    // samples 512 to 1023.
    juce::int64 blockStart = 512;
    // The limit of 20 blocks, well past the last sub-step at 4603, keeps a run that never ends
    // from hanging the test.
    for (int b = 0; b < 20 && run.isRunning (SubSteps::divided); ++b, blockStart += 512)
    {
        int offset = -1;
        const auto due = run.advance (512, offset);
        if (due == SubSteps::Due::sound)
        {
            // The offset counts from the start of the current block: the sub-step at 1601 falls in
            // the block from 1536, at offset 65. The caller takes the entry off itself once it has
            // sounded.
            at.push_back (blockStart + offset);
            run.popFront();
        }
        else
        {
            EXPECT_EQ (due, SubSteps::Due::wait);
        }
    }
    EXPECT_EQ (at, (std::vector<juce::int64> { 100 + 1501, 100 + 3002, 100 + 4503 }));
    EXPECT_EQ (run.mode, (int) SubSteps::none) << "the last sub-step ends the run";

    // Due exactly at a block's first sample: it waits for that block.
    run.start (SubSteps::divided, 2, 0, 1, 10.0, 100.0, 251);   // sub-step of 500, due 502 = 251 + 251
    // The first call covers samples 251 to 501, one short of the due sample 502; the second starts
    // right on it. As -1 is no valid offset, the 0 below has to come from advance.
    int offset = -1;
    EXPECT_EQ (run.advance (251, offset), SubSteps::Due::wait);
    EXPECT_EQ (run.advance (251, offset), SubSteps::Due::sound);
    EXPECT_EQ (offset, 0);

    // An entry that is off is dropped silently; a repeated run never sounds between ticks.
    run.start (SubSteps::divided, 2, 0, 0, 10.0, 100.0, 64);
    run.popFront();
    // Entries are numbered from the front of what is left, so after popFront entry 0 is the second
    // sub-step.
    run.entry (0).on = false;
    // The sub-step is due at sample 501, in the block from 448, which is the seventh call. If it
    // never came due, the entry would remain and the check after the loop would fail.
    for (int b = 0; b < 10; ++b)
        if (const auto due = run.advance (64, offset); due != SubSteps::Due::wait)
        {
            EXPECT_EQ (due, SubSteps::Due::silent);
            break;
        }
    EXPECT_FALSE (run.hasEntries());
    // The sub-steps of a repeated run fall on clock ticks of their own, so advance has nothing to
    // time between them.
    run.start (SubSteps::repeated, 3, 0, 0, 10.0, 100.0, 64);
    EXPECT_EQ (run.advance (64, offset), SubSteps::Due::nothing);
    // Links on the first two entries in a row join all three sub-steps into one note; the result
    // counts the links, not the sub-steps.
    run.entry (0).connect = run.entry (1).connect = true;
    EXPECT_EQ (run.linkedFromFront(), 2);
}

TEST (SeqEngBaseHelpers, SeededGeneratorRestartsItsSequenceAnUnseededOneGoesOn)
{
    RowHelpers::RestartingRandom seeded, unseeded;
    seeded.seed (42);
    // Two draws are compared, so a restart has to bring back the sequence and not just its first
    // number.
    const int a = seeded.nextInt (1 << 30), b = seeded.nextInt (1 << 30);
    seeded.restart();
    EXPECT_EQ (seeded.nextInt (1 << 30), a);
    EXPECT_EQ (seeded.nextInt (1 << 30), b);

    const int c = unseeded.nextInt (1 << 30);
    unseeded.restart();
    // With 2^30 possible values, an equal draw by chance is too rare to matter.
    EXPECT_NE (unseeded.nextInt (1 << 30), c);
}
