/*
 * Checks the Prob LFO engine on its own: which wave each cycle draws, how the level is shaped,
 * where inside a block a new cycle begins, and how rate and phase are chosen. Most tests give a
 * single wave all the weight, which removes the random choice and leaves output that can be
 * calculated; only the weight test counts draws over many cycles. After a render the engine
 * reports where a cycle started in that block, or a negative number if none did, and the tests
 * rely on this to find cycle edges.
 */
#include <gtest/gtest.h>
#include "support/ModHandlerRig.h"
#include "modulation/KwMod_ProbLfoEngine.h"
#include <array>
#include <cmath>
#include <vector>

namespace
{
    struct ProbLfoRig : EngineRig<KwMod_ProbLfoEngine<float>, ProbLfoParamBlock>
    {
        ProbLfoRig() : EngineRig (&ProbLfoParamBlock::buildProbLfoParamIds, &ProbLfoParamBlock::setProbLfoParam) {}

        void weights (std::array<float, 8> w)
        {
            // Weight k + 1 belongs to wave k, so setting one entry to 1 and the others to 0 fixes
            // the wave.
            for (int k = 0; k < 8; ++k)
                set ("mod1_plfo_wp" + juce::String (k + 1), w[(size_t) k]);
        }

        // Waves of the next `cycles` cycles at the fastest free rate (20 Hz).
        std::array<int, 8> countWaves (int cycles)
        {
            // At 48 kHz a cycle now lasts 2400 samples, longer than a block of 512, so a block
            // holds at most one cycle start and counting one per block misses none.
            set ("mod1_plfo_rate", 1.0f);
            std::array<int, 8> counts {};
            for (int seen = 0; seen < cycles;)
            {
                render (512);
                if (engine.getLastCycleStart() >= 0)
                {
                    ++counts[(size_t) engine.getCurrentWave()];
                    ++seen;
                }
            }
            return counts;
        }
    };
}

TEST (ProbLfoEngine, IntegerWeightsDecideTheWaveOfEveryCycle)
{
    // The tolerance is 0 where a single wave can be drawn. For the random cases it is a little
    // over four standard deviations of 1200 draws: about 0.0136 for a share of 2/3 against the
    // 0.06 allowed.
    struct Case { const char* what; std::array<float, 8> weights; std::array<double, 8> share; double tolerance; };
    // Weights become whole hundredths, cut off: 0.5 and 0.25 count as 50 and 25 and give 2/3 and
    // 1/3, while 0.009 becomes 0 and 0.01 becomes 1. Limited to 0 and 1 first, -3 can't be drawn
    // and 7 takes it all.
    const Case cases[] = {
        { "only the fourth weight", { 0, 0, 0, 1, 0, 0, 0, 0 }, { 0, 0, 0, 1, 0, 0, 0, 0 }, 0.0 },
        { "50 against 25", { 0.5f, 0.25f, 0, 0, 0, 0, 0, 0 }, { 2.0 / 3, 1.0 / 3, 0, 0, 0, 0, 0, 0 }, 0.06 },
        { "0.009 truncates to 0", { 0.009f, 0.01f, 0, 0, 0, 0, 0, 0.009f }, { 0, 1, 0, 0, 0, 0, 0, 0 }, 0.0 },
        { "all 0 is uniform", { 0, 0, 0, 0, 0, 0, 0, 0 }, { .125, .125, .125, .125, .125, .125, .125, .125 }, 0.04 },
        { "out-of-range weights are limited", { -3.0f, 7.0f, 0, 0, 0, 0, 0, 0 }, { 0, 1, 0, 0, 0, 0, 0, 0 }, 0.0 },
    };

    for (const auto& c : cases)
    {
        ProbLfoRig rig;
        rig.weights (c.weights);
        const int cycles = 1200;
        const auto counts = rig.countWaves (cycles);
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR (counts[(size_t) k] / (double) cycles, c.share[(size_t) k], c.tolerance) << c.what << ", wave " << k;
    }
}

TEST (ProbLfoEngine, SatSwitchesSquaringAndSquSaturation)
{
    // The three-level wave held in its middle level: phase 0.5 at the slowest rate.
    struct Case { const char* invert; const char* sat; const char* squ; float expected; };
    // Squaring turns 0.5 into 0.25. Saturation is tanh (2 * x): 0.5 gives tanh (1) = 0.7616, and
    // 0.25 gives tanh (0.5) = 0.4621. In the other order the last result would be 0.58. Inversion
    // leaves the middle level where it is.
    const Case cases[] = {
        { nullptr, nullptr, nullptr, 0.5f },
        { nullptr, "mod1_plfo_sat", nullptr, 0.25f },
        { nullptr, nullptr, "mod1_plfo_squ", 0.7615942f },
        { nullptr, "mod1_plfo_sat", "mod1_plfo_squ", 0.4621172f },   // square, then saturate
        { "mod1_plfo_phinv", "mod1_plfo_sat", nullptr, 0.25f },
    };

    for (const auto& c : cases)
    {
        ProbLfoRig rig;
        rig.weights ({ 0, 0, 0, 0, 0, 0, 1, 0 });
        // The slowest rate is 0.01 Hz, so the three blocks cover only about 0.0003 of a cycle and
        // the wave stays in its middle level.
        rig.set ("mod1_plfo_rate", 0.0f);
        rig.set ("mod1_plfo_ph", 0.5f);
        for (auto* id : { c.invert, c.sat, c.squ })
            if (id != nullptr) rig.set (id, 1.0f);

        for (int b = 0; b < 3; ++b)
        {
            const float* out = rig.render (512);
            for (int i = 0; i < 512; ++i)
                ASSERT_NEAR (out[i], c.expected, 2e-4f) << c.sat << " " << c.squ << " at " << i;
            const double level = rig.params.getPublishedLevel();
            EXPECT_GE (level, (double) c.expected - 2e-4);
            EXPECT_LE (level, (double) c.expected + 2e-4);
        }
    }
}

// A cycle that begins inside a block starts at phase 0 exactly where the stored phase
// wrapped, and the next block continues it.
TEST (ProbLfoEngine, ReRenderedCycleStartsWhereThePhaseWrapped)
{
    ProbLfoRig rig;
    rig.weights ({ 0, 0, 1, 0, 0, 0, 0, 0 });   // ramp up: the output is the phase
    rig.set ("mod1_plfo_rate", 1.0f);           // 20 Hz, 2400 samples a cycle
    const float inc = 20.0f / 48000.0f;

    int checked = 0;
    for (int b = 0; b < 40; ++b)
    {
        // Read before the render, which moves the phase on; the expected wrap is counted from this
        // value.
        const float p0 = rig.engine.getPhase();
        const float* out = rig.render (512);
        const int start = rig.engine.getLastCycleStart();
        if (b == 0)
        {
            EXPECT_EQ (start, 0) << "the first block after a reset is all new cycle";
            continue;
        }
        if (start < 0) continue;

        // First sample whose stored phase has passed 1.
        int wrapAt = 0;
        while (p0 + (float) wrapAt * inc < 1.0f) ++wrapAt;
        // One sample of slack covers rounding in the added-up phase. From a phase of 0.9 the wrap
        // comes about 0.1 * 2400 = 240 samples in.
        EXPECT_NEAR (start, wrapAt, 1) << "block " << b;
        // The old cycle has to run up to its end right before the new one; a start at sample 0 has
        // no earlier sample in this block to look at.
        if (start > 0)
            EXPECT_GT (out[start - 1], 0.98f) << "block " << b;
        for (int i = start; i < 512; ++i)
            ASSERT_NEAR (out[i], (float) (i - start) * inc, 1e-4f) << "block " << b << " sample " << i;

        // Taken as a value before rendering again, because the next render may write to the buffer
        // that out points into.
        const float last = out[511];
        const float* next = rig.render (512);
        EXPECT_NEAR (next[0], last + inc, 2.0f * inc) << "block " << b + 1;
        ++checked;
        // The extra render used up one of the forty blocks. It can't hide a cycle start, since the
        // next one is 2400 samples after the one just checked.
        ++b;
    }
    // Forty blocks are 20480 samples, room for eight more cycles after the first, so this fails if
    // starts go unreported and the checks above are skipped.
    EXPECT_GE (checked, 5);
}

TEST (ProbLfoEngine, RangesDrawRateAndPhaseForEveryCycle)
{
    ProbLfoRig rig;
    rig.weights ({ 0, 0, 1, 0, 0, 0, 0, 0 });
    rig.set ("mod1_plfo_raterngonoff", 1.0f);
    // Equal ends leave the draw one possible result, so a random choice can be checked against an
    // exact number.
    rig.set ("mod1_plfo_raterngmin", 0.5f);
    rig.set ("mod1_plfo_raterngmax", 0.5f);
    rig.set ("mod1_plfo_phrngonoff", 1.0f);
    rig.set ("mod1_plfo_phrngmin", 0.5f);
    rig.set ("mod1_plfo_phrngmax", 0.5f);

    for (int b = 0; b < 20; ++b) rig.render (512);
    // The drawn rate is spread evenly over 0.01 to 20 Hz, so 0.5 gives 10.005 Hz. The base rate
    // below is 0.01 * 2000^x instead, and the same 0.5 would give 0.447 Hz.
    EXPECT_NEAR (rig.engine.getTargetRate(), 0.5f * 19.99f + 0.01f, 1e-4f);   // linear in Hz
    EXPECT_NEAR (rig.engine.getPhaseOffset(), 0.5f, 1e-6f);

    // Off again: the base rate (exponential) and the phase parameter.
    rig.set ("mod1_plfo_raterngonoff", 0.0f);
    rig.set ("mod1_plfo_phrngonoff", 0.0f);
    rig.set ("mod1_plfo_ph", 0.25f);
    // One block is enough for both parameters to take over from the drawn values.
    rig.render (512);
    EXPECT_NEAR (rig.engine.getTargetRate(), 0.4472136f, 1e-4f);
    EXPECT_NEAR (rig.engine.getPhaseOffset(), 0.25f, 1e-6f);
}

TEST (ProbLfoEngine, SyncedPhaseFollowsTheHostPosition)
{
    ProbLfoRig rig;
    rig.weights ({ 0, 0, 1, 0, 0, 0, 0, 0 });
    rig.set ("mod1_plfo_sync", 1.0f);
    rig.set ("mod1_plfo_rate", 0.5f);   // 1/2 triplet, 1.5 Hz at 120 BPM
    rig.engine.setBpm (120.0f);
    rig.render (64, 0.0f);
    // At 48 kHz the glide lasts 480 samples, so together with the block before it the rate has
    // settled when the output is read.
    rig.render (480, 0.0f);             // past the 10 ms rate glide
    const float* out = rig.render (64, 2.0f);
    // The synced rate carries a factor of 1.0001, which also shows in the phase: position 2.0 is 1
    // s at 120 BPM, so 1.50015 cycles have passed and the ramp stands at 0.50015.
    EXPECT_NEAR (rig.engine.getTargetRate(), 1.5f * 1.0001f, 1e-5f);
    EXPECT_NEAR (out[0], 0.50015f, 2e-4f);

    // Half the tempo, half the rate, from the next block on.
    rig.engine.setBpm (60.0f);
    rig.render (64, 2.0f);
    EXPECT_NEAR (rig.engine.getTargetRate(), 0.75f * 1.0001f, 1e-5f);
}
