#include <gtest/gtest.h>
#include "sequencers/KwSeqEngBase.h"
#include "core/SeqCtrlParamBlock.h"

namespace
{
// An engine that plays through the base's step flow: a note of pitch 0 on every tick,
// the window's start as its pitch, and the reset-every rule counted from zero.
struct FlowEngine : KwSeqEngBase
{
    void generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool&, int, double samplesPerTick, int,
                       std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset, int stepCounter,
                       int resetEvery, int, const SeqCtrlSnapshotRecord* seqCtrl, int numSamples) override
    {
        if (restWithoutTick (*events, stepTick))
            return;
        if (resetEveryDue (resetEvery, stepCounter, true))
            ++resets;
        const auto view = blockView (numSamples);
        window = readStepWindow (view, seqCtrl, sampleOffset);
        publishStep (stepValue, window.start);

        auto velo = readControl (seqCtrl, SeqCtrlSnapshotRecord::seqVelo, 0.5f);
        const auto gate = readControl (seqCtrl, SeqCtrlSnapshotRecord::seqGate, 0.5f);
        const auto acc = readControl (seqCtrl, SeqCtrlSnapshotRecord::seqAcc, 0.5f);
        const float v = juce::jlimit (0.0f, 1.0f, velo.value + controlOffset (view, velo, sampleOffset));
        appendNoteOrRest (*events, sampleOffset, false, gateLength (samplesPerTick, stepLengthTicks, gate.value),
                          accentedVelocity (v, acc.value, accented), buildSeqNote (window.start, 0, 0));
    }

    StepWindow window;
    int resets = 0;
    bool accented = false;
};

struct SeqEngBaseTest : ::testing::Test
{
    SeqEngBaseTest()
    {
        mod.clear();
        engine.setModulationBlock (juce::dsp::AudioBlock<float> (mod));
    }

    SeqNoteEvent step (bool tick = true, int counter = 1, int resetEvery = 0)
    {
        events.clear();
        bool held = false;
        int offset = 5;
        engine.generateStep (&events, tick, held, 0, 10.0, 0, &published, 120.0, offset, counter, resetEvery, 0, &ctrl, 64);
        EXPECT_EQ (events.size(), 1u);
        return events.empty() ? SeqNoteEvent::rest() : events[0];
    }

    FlowEngine engine;
    SeqCtrlSnapshotRecord ctrl;
    ModulationBuffer mod { kNumModChannels, 64 };
    std::vector<SeqNoteEvent> events;
    std::atomic<int> published { -1 };
};

using R = SeqCtrlSnapshotRecord;
} // namespace

TEST_F (SeqEngBaseTest, RestWithoutATickAndNoteOrRest)
{
    EXPECT_TRUE (step (false).isRest());
    EXPECT_EQ (published.load(), -1) << "a call without a tick publishes nothing";

    const auto n = step();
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
    step (false, 12, 4);
    EXPECT_EQ (engine.resets, 3) << "only on a tick";
}

// Direction, start and size as the walker gets them: truncated, or with modulation
// rounded halves away from zero and kept in range.
TEST_F (SeqEngBaseTest, StepWindowFromTheSharedControls)
{
    struct Case { float dir, start, size; int source; float depth, channel; int expDir, expStart, expCount; const char* what; };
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
    juce::FloatVectorOperations::fill (mod.getWritePointer (4), 0.25f, 64);
    EXPECT_FLOAT_EQ (step().velocity, 0.75f);
    juce::FloatVectorOperations::fill (mod.getWritePointer (4), 1.0f, 64);
    EXPECT_FLOAT_EQ (step().velocity, 1.0f) << "clamped";
}
