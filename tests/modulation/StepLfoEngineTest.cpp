#include <gtest/gtest.h>
#include "support/ModHandlerRig.h"
#include "modulation/KwMod_StepLfoEngine.h"
#include <cmath>
#include <vector>

namespace
{
    struct StepLfoRig : EngineRig<KwMod_StepLfoEngine<float>, StepLfoParamBlock>
    {
        StepLfoRig() : EngineRig (&StepLfoParamBlock::buildStepLfoParamIds, &StepLfoParamBlock::setStepLfoParam) {}

        void everyStep (const char* suffix, float value)
        {
            for (int k = 1; k <= 16; ++k)
                set ("mod1_slfo" + juce::String (suffix) + juce::String (k), value);
        }

        void step (const char* suffix, int k, float value)
        {
            set ("mod1_slfo" + juce::String (suffix) + juce::String (k + 1), value);
        }

        // Absolute samples at which a new step took over, and the steps, over `samples`.
        void playFor (juce::int64 samples, int block = 512)
        {
            while (played < samples)
            {
                const auto at = played;
                const float* out = play (block);
                output.insert (output.end(), out, out + block);
                if (engine.getLastChangeSample() >= 0)
                {
                    changes.push_back (at + engine.getLastChangeSample());
                    steps.push_back (engine.getCurrentStep());
                }
                EXPECT_EQ (params.getPublishedStep(), engine.getCurrentStep());
            }
        }

        std::vector<juce::int64> changes;
        std::vector<int> steps;
        std::vector<float> output;
    };

    constexpr int kQuarter = 24000;   // samples per quarter note at 120 BPM and 48 kHz
}

TEST (StepLfoEngine, StartAndSizeChooseTheLoopingSteps)
{
    struct Case { int start, size; std::vector<int> steps; };
    const Case cases[] = {
        { 15, 15, { 15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2 } },
        { 0, 0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 3, 2, { 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4 } },
        // Five steps do not divide sixteen: the count runs on across the position cycle.
        { 12, 4, { 12, 13, 14, 15, 0, 12, 13, 14, 15, 0, 12, 13, 14, 15, 0, 12, 13, 14, 15, 0 } },
        // Stored values outside their ranges stay inside the step table.
        { 40, -7, { 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15 } },
    };

    for (const auto& c : cases)
    {
        StepLfoRig rig;
        rig.set ("mod1_slfo_spd", 0.0f);   // 1/32: 3000 samples a step
        rig.set ("mod1_slfo_start", (float) c.start);
        rig.set ("mod1_slfo_size", (float) c.size);
        rig.prepare (48000.0, 512);
        rig.playFor (20 * 3000 - 100);
        EXPECT_EQ (rig.steps, c.steps) << "start " << c.start << " size " << c.size;
    }
}

TEST (StepLfoEngine, StepOutputsFollowWaveLevelAndOn)
{
    struct Case { const char* what; int wave; float level; bool on; float expected; };
    const Case cases[] = {
        { "wave 12 is the level", 12, 0.6f, true, 0.6f },
        { "an off step is 0", 12, 0.6f, false, 0.0f },
        { "an off ramp is 0", 4, 1.0f, false, 0.0f },
        { "level 0 ramp", 4, 0.0f, true, 0.0f },
        { "level 0 bell", 0, 0.0f, true, 0.0f },
        { "level 0 square", 11, 0.0f, true, 0.0f },
        { "stored wave 99 is wave 12", 99, 0.3f, true, 0.3f },
    };

    for (const auto& c : cases)
    {
        StepLfoRig rig;
        rig.everyStep ("_w", (float) c.wave);
        rig.everyStep ("_vl", c.level);
        rig.everyStep ("_on", c.on ? 1.0f : 0.0f);
        rig.playFor (3 * kQuarter);
        for (size_t i = 0; i < rig.output.size(); ++i)
            ASSERT_FLOAT_EQ (rig.output[i], c.expected) << c.what << " at " << i;
    }
}

// A new step begins 30 samples ahead of its boundary, at the block start when the
// boundary lies within a block's first 30 samples.
TEST (StepLfoEngine, StepBoundaryTakesEffectThirtySamplesEarly)
{
    struct Case { int firstBlock; juce::int64 expected; };
    const Case cases[] = {
        { 512, kQuarter - 30 },   // boundary at sample 448 of its block
        { 438, kQuarter - 30 },   // blocks from 23990: the boundary lies near sample 10 ...
    };

    for (const auto& c : cases)
    {
        StepLfoRig rig;
        rig.everyStep ("_w", 12.0f);
        rig.step ("_vl", 0, 0.2f);
        rig.step ("_vl", 1, 0.8f);
        // The first block starts the first step at once.
        const float* first = rig.play (c.firstBlock);
        EXPECT_FLOAT_EQ (first[0], 0.2f);
        rig.playFor (2 * kQuarter);

        juce::int64 changedAt = -1;
        for (size_t i = 0; i < rig.output.size(); ++i)
            if (rig.output[i] == 0.8f) { changedAt = (juce::int64) i + c.firstBlock; break; }

        if (c.firstBlock == 512)
            EXPECT_NEAR ((double) changedAt, (double) c.expected, 1.0);
        else   // ... so the step changes at that block's first sample
            EXPECT_EQ (changedAt, 23990);
    }
}

TEST (StepLfoEngine, StoppedTransportLeavesTheChannelUntouched)
{
    StepLfoRig rig;
    rig.everyStep ("_w", 12.0f);
    rig.everyStep ("_vl", 0.4f);
    rig.render (512);
    const float* out = rig.render (512, 0.1f, false, -1, false, 0.7f);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (out[i], 0.7f) << i;
}

// First sample of the given step slot when the positions are swung by `breakpoint`.
static juce::int64 firstSampleOfSlot (int slot, double breakpoint)
{
    SwingWarpTable warp;
    warp.breakpoint = breakpoint;
    warp.rebuildSwingWarpTable();
    for (juce::int64 j = 0;; ++j)
    {
        const double p = (double) j / (16.0 * kQuarter);
        const double w = breakpoint == 1.0 ? p : warp.warp (p);
        if (std::floor (w * 15.99999999) >= slot) return j;
    }
}

TEST (StepLfoEngine, SwingSetsTheBreakpointAndDelaysEverySecondStep)
{
    struct Case { float swing; double breakpoint; };
    for (auto c : { Case { 0.5f, 1.0 }, Case { 0.49f, 1.035 }, Case { 0.0f, 0.3 }, Case { 1.0f, 1.8 }, Case { 0.75f, 1.425 } })
    {
        StepLfoRig rig;
        rig.set ("mod1_slfo_swg", c.swing);
        rig.everyStep ("_w", 12.0f);
        for (int k = 0; k < 16; ++k) rig.step ("_vl", k, (float) k / 16.0f);
        rig.playFor (3 * kQuarter);
        EXPECT_NEAR (rig.engine.getSwingBreakpoint(), c.breakpoint, 1e-6) << c.swing;

        // The first step of a pair lasts about `breakpoint` steps, the second the rest of two.
        ASSERT_GE (rig.changes.size(), 3u) << c.swing;
        const auto second = firstSampleOfSlot (1, c.breakpoint), third = firstSampleOfSlot (2, c.breakpoint);
        EXPECT_NEAR ((double) second, c.breakpoint * kQuarter, 0.02 * kQuarter) << c.swing;
        EXPECT_NEAR ((double) rig.changes[1], (double) second - 30, 1.0) << c.swing;
        EXPECT_NEAR ((double) rig.changes[2], (double) third - 30, 1.0) << c.swing;
    }
}

TEST (StepLfoEngine, StepRatesFromModeOneTableAndModeTwoMultipliers)
{
    struct Case { int mode; float m1, m2; float bpm; double hz; };
    const Case cases[] = {
        { 1, 0, 0.0f, 120, 0.1 * 2 },
        { 1, 0, 0.25f, 120, 0.55 * 2 },
        { 1, 0, 0.5f, 120, 1.0 * 2 },
        { 1, 0, 0.75f, 120, 10.5 * 2 },
        { 1, 0, 1.0f, 120, 20.0 * 2 },
        { 0, 0, 0.5f, 120, 2.0 },       // mode-1 rate 0 follows the base rate
        { 0, 1, 0.5f, 120, 32.0 },      // entry 0: 1/64
        { 0, 25, 0.5f, 120, 0.125 },    // entry 24: 4 bars
        { 0, 1, 0.5f, 60, 16.0 },       // a tempo change re-derives the mode-1 rates
        { 1, 0, 1.0f, 60, 20.0 },       // and the base rate
        { 0, 99, 0.5f, 120, 0.125 },    // a stored index beyond the table is its last entry
    };

    for (const auto& c : cases)
    {
        StepLfoRig rig;
        rig.set ("mod1_slfo_stepratemode", (float) c.mode);
        rig.everyStep ("_m1_r", c.m1);
        rig.everyStep ("_m2_r", c.m2);
        rig.render (512);
        rig.engine.setBpm (c.bpm);
        rig.render (512);
        EXPECT_NEAR (rig.engine.getStepRate(), c.hz, c.hz * 1e-5) << "mode " << c.mode << " m1 " << c.m1 << " m2 " << c.m2;
    }
}

TEST (StepLfoEngine, SpeedNineIsOneStepAndOneCyclePerQuarterNote)
{
    StepLfoRig rig;
    rig.everyStep ("_w", 4.0f);   // ramp up: the output is the step's phase
    rig.everyStep ("_vl", 1.0f);
    rig.playFor (5 * kQuarter);

    EXPECT_NEAR (rig.engine.getBaseRate(), 2.0f, 1e-6f);
    ASSERT_GE (rig.changes.size(), 5u);
    EXPECT_EQ (rig.changes[0], 0);
    for (size_t k = 1; k < 5; ++k)
    {
        EXPECT_NEAR ((double) rig.changes[k], (double) (k * kQuarter) - 30, 1.0) << k;
        const auto c = (size_t) rig.changes[k];
        EXPECT_NEAR (rig.output[c], 0.0f, 1e-3f) << k;
        EXPECT_NEAR (rig.output[c + kQuarter / 2], 0.5f, 1e-3f) << k;
        EXPECT_GT (rig.output[c - 1], 0.99f) << k;
    }
}

TEST (StepLfoEngine, LoopEndNearHoldsTheStepUntilTheLoopReturns)
{
    StepLfoRig rig;
    rig.everyStep ("_w", 12.0f);
    for (int k = 0; k < 16; ++k) rig.step ("_vl", k, (float) k / 16.0f);
    rig.render (512, 0.0f);
    EXPECT_EQ (rig.engine.getCurrentStep(), 0);
    // Across the first boundary, but the loop end is near: no change.
    rig.render (512, 1.0f - 100.0f / kQuarter, true, -1, true);
    EXPECT_EQ (rig.engine.getCurrentStep(), 0);
    EXPECT_EQ (rig.engine.getLastChangeSample(), -1);
    // The loop returns to 0 at sample 200: resync to the step at the block end's position.
    rig.render (512, 0.0f, true, 200, false);
    EXPECT_EQ (rig.engine.getCurrentStep(), 0);
    EXPECT_EQ (rig.engine.getLastChangeSample(), 190);   // ten samples ahead of the return
}
