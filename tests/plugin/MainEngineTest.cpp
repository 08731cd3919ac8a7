#include "support/ProcessorTestRig.h"
#include "sequencers/KwMarl2_HexaEngine.h"
#include "sequencers/HexaParamBlock.h"

#include <cmath>
#include <set>

// Both tables describe the same 16-step cycle: 16 steps of entry i ticks fill a cycle of
// entry i bars (4 quarters of 480 ticks), and each entry halves the one before.
TEST (MainEngineClock, StepAndCycleTablesDescribeTheSameGrid)
{
    ProcessorRig rig;
    const auto& steps = rig.engine().stepLengths();
    EXPECT_EQ (steps[0], 15360.0);
    EXPECT_EQ (steps[9], 30.0);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_EQ (16.0 * steps[i], StepClock::cycleLengthBars[i] * 4.0 * 480.0) << i;
        if (i > 0)
        {
            EXPECT_EQ (steps[i] * 2.0, steps[i - 1]) << i;
            EXPECT_EQ (StepClock::cycleLengthBars[i] * 2.0, StepClock::cycleLengthBars[i - 1]) << i;
        }
    }
}

TEST (MainEngineClock, TempoAndRateGiveSamplesPerQuarterAndTick)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 512);
    rig.head.play (0.0, 120.0);
    rig.run (512);
    EXPECT_DOUBLE_EQ (rig.engine().clock().samplesPerQuarter, 24000.0);
    EXPECT_NEAR (rig.engine().clock().samplesPerTick, 49.99, 1e-9);
}

// The first note's length shows the step length in ticks: trunc(49.99 x ticks x gate 0.5).
TEST (MainEngineClock, ClockRateSelectsTheStepLength)
{
    const std::pair<int, double> cases[] = { { 0, 15360.0 }, { 7, 120.0 }, { 9, 30.0 } };
    for (const auto& [clock, ticks] : cases)
    {
        ProcessorRig rig;
        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", 4);
        rig.set ("seq_clock", (float) clock);
        rig.head.play (0.0);
        rig.run (512);
        const auto& sounding = rig.engine().heldNoteTracker().sounding();
        ASSERT_EQ (sounding.size(), 1u) << clock;
        const int length = (int) (49.99 * ticks * 0.5);
        EXPECT_EQ (sounding[0].remaining, length - 5 - 512) << clock;
    }
}

//==============================================================================
namespace
{
struct ModOffsetCase
{
    const char* what;
    int source1;
    double depth1;
    int source2;
    double depth2;
    int sampleIndex;
    double expected;
};
} // namespace

TEST (SeqEngineModOffset, SlotsAddThroughTheDepthCurveAndClamp)
{
    HexaParamBlock block;
    KwMarl2_HexaEngine engine (block);

    juce::AudioBuffer<float> mod (12, 64);
    mod.clear();
    juce::FloatVectorOperations::fill (mod.getWritePointer (0), 1.0f, 64);   // source 1: full
    juce::FloatVectorOperations::fill (mod.getWritePointer (1), 0.5f, 64);   // source 2: half
    mod.setSample (4, 17, 0.8f);                                            // source 5: one peak
    const juce::dsp::AudioBlock<float> view (mod);

    const ModOffsetCase cases[] = {
        { "two full slots clamp", 1, 1.0, 1, 1.0, 3, 0.999999f },
        { "two full negative slots clamp", 1, -1.0, 1, -1.0, 3, -0.999999f },
        { "full depth passes the value", 2, 1.0, 0, 0.0, 3, 0.5 },
        { "negative depth inverts it", 2, -1.0, 0, 0.0, 3, -0.5 },
        { "index -1 takes the block maximum", 5, 1.0, 0, 0.0, -1, 0.8f },
        { "another index reads its own sample", 5, 1.0, 0, 0.0, 3, 0.0 },
        { "source 0 adds nothing", 0, 1.0, 0, 1.0, 3, 0.0 },
        { "depth 0 adds nothing", 1, 0.0, 2, 0.0, 3, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (KwSeqEngBase::computeModOffset (engine, view, c.source1, c.depth1, c.source2, c.depth2,
                                                     c.sampleIndex),
                     c.expected, 1e-6)
            << c.what;

    // The depth curve is not linear: half depth gives about 0.4061 of the value.
    EXPECT_NEAR (KwSeqEngBase::computeModOffset (engine, view, 1, 0.5, 0, 0.0, 3), 0.4061, 5e-4);
    EXPECT_NEAR (KwSeqEngBase::computeModOffset (engine, view, 2, 0.5, 0, 0.0, 3), 0.5 * 0.4061, 5e-4);
}

//==============================================================================
// A slide ties a note into the next step's note; a rest is no note, so a slid note that only
// rests follow ends where the first rest begins, whatever the host's block size. A link is
// no rest: an "x3" step linked over its three clock steps holds its slid note through them,
// and the note ends where the rest after them begins. Quarter steps (clock rate 5) at
// 120 BPM start at 0, 24003, 48006 and 72009 on the clock's grid.
TEST (MainEngineNotes, SlidNoteEndsWhereTheRestAfterItBegins)
{
    using Params = std::vector<std::pair<juce::String, float>>;
    struct Case { const char* what; Params params; juce::int64 end; };
    Params acid { { "seq_mode", 0 }, { "seq_sld1", 1 } }, plain { { "seq_mode", 2 }, { "m5816_sld1", 1 } };
    for (int k = 2; k <= 16; ++k)
    {
        acid.push_back ({ "seq_on" + juce::String (k), 0 });
        plain.push_back ({ "m5816_on" + juce::String (k), 0 });
    }
    auto linked = plain;
    linked.insert (linked.end(), { { "m5816_scount1", 5 }, { "m5816_step1_subconnect1", 1 }, { "m5816_step1_subconnect2", 1 } });
    const Case cases[] = {
        { "Acid slide", acid, 24003 },
        { "M5816 slide", plain, 24003 },
        { "M5816 x3 linked slide", linked, 72009 },
    };

    for (const auto& c : cases)
        for (const int blockSize : { 64, 441, 512, 4096 })
        {
            ProcessorRig rig;
            rig.proc().prepareToPlay (48000.0, blockSize);
            rig.set ("seq_clock", 5);
            for (const auto& [id, v] : c.params)
                rig.set (id.toRawUTF8(), v);
            rig.head.play (0.0);

            std::vector<std::pair<bool, juce::int64>> notes;
            while (rig.position < 96000)   // two bars
                for (const auto& e : rig.run (blockSize))
                    if (e.message.isNoteOnOrOff())
                        notes.push_back ({ e.message.isNoteOn(), e.sample });
            const std::vector<std::pair<bool, juce::int64>> expected { { true, 0 }, { false, c.end } };
            EXPECT_EQ (notes, expected) << c.what << ", block size " << blockSize;
        }
}

// Stopped, no step plays: the sequencer's step is published as none, as the chainer's is,
// for every sequencer type.
TEST (MainEngineNotes, StopPublishesNoStep)
{
    for (int type = 0; type < 6; ++type)
    {
        ProcessorRig rig;
        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", (float) type);
        rig.head.play (0.0);
        rig.runBlocks (40, 512);
        rig.proc().runPendingMessageThreadWork();
        const int playing = rig.engine().publishedSequencerStep.load();
        EXPECT_GE (playing, 0) << "type " << type;
        EXPECT_EQ ((int) rig.proc().getEditorModel().published().sequencerStepValue.getValue(), playing) << "type " << type;

        rig.head.stop();
        rig.run (512);
        rig.proc().runPendingMessageThreadWork();
        EXPECT_EQ (rig.engine().publishedSequencerStep.load(), -1) << "type " << type;
        EXPECT_EQ ((int) rig.proc().getEditorModel().published().sequencerStepValue.getValue(), -1) << "type " << type;
    }
}

// A type switched away from in the middle of a divided step, and switched back in the middle
// of a later step, plays nothing of that step's left-over sub-steps: every note-on after the
// switch back lands on the grid. Quarter steps (clock rate 5) at 120 BPM: the clock's cycle
// of 4 bars (384000 samples) holds 15.998 grid steps, and a step starts on the first sample
// past its grid line. A step divided in four sounds every quarter of its 480 ticks of 49.99
// samples (5998 samples) plus one.
TEST (MainEngineNotes, SequencerSwitchedBackPlaysOnTheGrid)
{
    const auto stepStart = [] (int k) { return k == 0 ? juce::int64 { 0 } : (juce::int64) std::ceil (k * 384000.0 / 15.998) - 1; };
    constexpr juce::int64 subStepSpacing = 5998 + 1;
    std::set<juce::int64> grid;
    for (int k = 0; k < 16; ++k)
        for (int j = 0; j < 4; ++j)
            grid.insert (stepStart (k) + j * subStepSpacing);

    struct Case { const char* what; int type; const char* divideId; float divideInFour; };
    const Case cases[] = {
        { "Step16", 3, "step16_stepact1", 3 },
        { "M5816", 2, "m5816_scount1", 0 },
    };
    constexpr int hexa = 4;

    for (const auto& c : cases)
        for (const int blockSize : { 441, 512 })
        {
            ProcessorRig rig;
            rig.proc().prepareToPlay (48000.0, blockSize);
            rig.set ("seq_clock", 5);
            rig.set ("seq_mode", (float) c.type);
            rig.set (c.divideId, c.divideInFour);
            rig.head.play (0.0);

            // Away after the first sub-step, before the second (due at 5999).
            std::vector<juce::int64> before;
            while (rig.position < 3000)
                for (const auto& e : ProcessorRig::noteOns (rig.run (blockSize)))
                    before.push_back (e.sample);
            ASSERT_EQ (before, std::vector<juce::int64> { 0 }) << c.what << ", block size " << blockSize;

            // The other type for a while; back in the middle of step 3.
            rig.set ("seq_mode", (float) hexa);
            while (rig.position < stepStart (2) + 2000)
                rig.run (blockSize);
            rig.set ("seq_mode", (float) c.type);

            std::vector<juce::int64> ons;
            while (rig.position < stepStart (8))
                for (const auto& e : ProcessorRig::noteOns (rig.run (blockSize)))
                    ons.push_back (e.sample);

            const auto where = juce::String (c.what) + ", block size " + juce::String (blockSize);
            ASSERT_FALSE (ons.empty()) << where;
            EXPECT_EQ (ons.front(), stepStart (3)) << where << ": nothing before the next step";
            for (const auto at : ons)
                EXPECT_EQ (grid.count (at), 1u) << where << ": note-on at " << at;
        }
}
