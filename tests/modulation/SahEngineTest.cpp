/*
 * Checks an engine that takes a source's value at each clock tick and holds it, or glides towards
 * it, until the next tick. Parameters are set by id on a rig, blocks are rendered at 48 kHz, and
 * the output or the engine's getters are compared with values worked out by hand. The tests follow
 * the signal from the two rates through tick position and smoothing to the display values. Each
 * case builds a new rig, so no phase or held value carries over.
 */
#include <gtest/gtest.h>
#include "support/ModHandlerRig.h"
#include "modulation/KwMod_SahEngine.h"
#include <cmath>
#include <vector>

namespace
{
    struct SahRig : EngineRig<KwMod_SahEngine<float>, SahParamBlock>
    {
        SahRig() : EngineRig (&SahParamBlock::buildSahParamIds, &SahParamBlock::setSahParam) {}

        // Plays whole blocks of 512 until at least `samples` are collected, so the result can be
        // longer than asked: 48000 gives 94 blocks, or 48128 samples. Counts over time must
        // therefore use the vector's size.
        std::vector<float> playFor (int samples)
        {
            std::vector<float> out;
            while ((int) out.size() < samples)
            {
                const float* o = play (512);
                out.insert (out.end(), o, o + 512);
            }
            return out;
        }
    };

    // Clock rate parameter for a free clock of `hz`.
    float clockRateFor (float hz) { return std::log (hz / 0.01f) / std::log (299.0f / 0.01f); }
}

TEST (SahEngine, SourceAndClockRatesFreeAndSynced)
{
    struct Case { const char* id; float value; bool synced; bool clock; float hz; };
    // At 120 BPM a quarter note is 2 Hz, so a 1/64 is 32 Hz and a half-note triplet 1.5 Hz.
    const Case cases[] = {
        { "mod1_sah_dstrate", 1.0f, false, true, 299.0f },
        { "mod1_sah_dstrate", 0.0f, false, true, 0.01f },
        { "mod1_sah_dstrate", 0.5f, true, true, 1.5f * 1.0001f },    // 1/2 triplet, trimmed
        { "mod1_sah_dstrate", 0.0f, true, true, 0.03125f * 1.0001f },
        { "mod1_sah_srcrate", 1.0f, false, false, 20.0f },
        { "mod1_sah_srcrate", 0.0f, false, false, 0.01f },
        { "mod1_sah_srcrate", 1.0f, true, false, 32.0f * 1.0001f },
    };

    for (const auto& c : cases)
    {
        SahRig rig;
        rig.set (c.id, c.value);
        rig.set (c.clock ? "mod1_sah_dstsync" : "mod1_sah_srcsync", c.synced ? 1.0f : 0.0f);
        rig.engine.setBpm (120.0f);
        rig.render (512);
        const float hz = c.clock ? rig.engine.getClockRate() : rig.engine.getSourceRate();
        EXPECT_NEAR (hz, c.hz, c.hz * 1e-4f) << c.id << " " << c.value << (c.synced ? " synced" : "");
    }
}

// Random values in [0, 1), one per tick: a 299 Hz clock takes 299 values a second, more
// than one per block.
TEST (SahEngine, RandomWaveHoldsOneValueInZeroToOnePerTick)
{
    SahRig rig;
    rig.set ("mod1_sah_srcwave", 4.0f);
    rig.set ("mod1_sah_dstrate", 1.0f);
    const auto out = rig.playFor (48000);

    int runs = 1;
    for (size_t i = 0; i < out.size(); ++i)
    {
        ASSERT_GE (out[i], 0.0f) << i;
        ASSERT_LT (out[i], 1.0f) << i;
        if (i > 0 && out[i] != out[i - 1]) ++runs;
    }
    // Over 48128 samples this expects about 299.8 values; the margin of 2 allows for the partial
    // periods at the ends.
    EXPECT_NEAR (runs, 299.0 * (double) out.size() / 48000.0, 2.0);
}

TEST (SahEngine, TickInsideABlockChangesTheOutputAtItsSample)
{
    SahRig rig;
    rig.set ("mod1_sah_srcwave", 2.0f);   // ramp up at 0.01 Hz: each tick takes a new, higher value
    rig.set ("mod1_sah_srcrate", 0.0f);
    const float hz = 16.0f;
    // Inverts the free clock's curve, 0.01 * 29900^value: 16 Hz needs ln 1600 / ln 29900, about
    // 0.716.
    rig.set ("mod1_sah_dstrate", clockRateFor (hz));
    const auto out = rig.playFor (20 * 512);

    const double period = 48000.0 / rig.engine.getClockRate();
    EXPECT_NEAR (period, 3000.0, 1.0);
    int ticks = 0;
    // Ticks fall near samples 3000, 6000 and 9000 of 10240; the extra 3 keeps the search window
    // inside the output.
    for (int k = 1; k * period + 3.0 < (double) out.size(); ++k)
    {
        // The float phase sum may put the wrap a sample or two from the exact period.
        const auto t = (size_t) std::ceil (k * period);
        // 0 stands for "no change found", which cannot clash with a real position because the
        // search starts near sample 2998.
        size_t at = 0;
        for (size_t i = t - 2; i <= t + 2; ++i)
            if (out[i] != out[i - 1]) { EXPECT_EQ (at, 0u) << "two changes near tick " << k; at = i; }
        ASSERT_NE (at, 0u) << "tick " << k;
        for (size_t i = at - 2000; i < at; ++i) ASSERT_EQ (out[i], out[at - 1]);      // held before
        EXPECT_NEAR (out[at], (float) at * 0.01f / 48000.0f, 1e-5f) << "tick " << k;  // the source at the tick
        ++ticks;
    }
    EXPECT_GE (ticks, 3);
}

TEST (SahEngine, SmoothingTimeConstantFromThreeMillisecondsToSixTenths)
{
    struct Case { float smoothing; float seconds; };
    // The time constant is 0.597 * s^3.5 + 0.003 seconds, so 0.5 gives about 0.0558 s. The lower
    // end is approached with 1e-6 because 0 makes the output step, as the second loop checks.
    for (auto c : { Case { 1.0f, 0.6f }, Case { 1.0e-6f, 0.003f }, Case { 0.5f, 0.597f * std::pow (0.5f, 3.5f) + 0.003f } })
    {
        SahRig rig;
        rig.set ("mod1_sah_smth", c.smoothing);
        rig.render (512);
        EXPECT_NEAR (rig.engine.getSmoothingCoefficient(), 1.0f / (48000.0f * c.seconds), 1e-7f) << c.smoothing;
    }

    // A step from 0 to a held level reaches 1 - 1/e of it after one time constant.
    for (float s : { 0.0f, 1.0f })
    {
        SahRig rig;
        rig.set ("mod1_sah_srcwave", 2.0f);
        rig.set ("mod1_sah_srcrate", 0.0f);
        rig.set ("mod1_sah_srcph", 0.5f);
        rig.set ("mod1_sah_dstrate", 0.0f);   // one tick, on the first sample
        rig.set ("mod1_sah_smth", s);
        // The longest time constant, 0.6 s, is 28800 samples; the extra block keeps out[28800]
        // within range.
        const auto out = rig.playFor (28800 + 512);
        const float level = rig.engine.getHeldValue();
        EXPECT_NEAR (level, 0.5f, 1e-3f);
        if (s == 0.0f)
            EXPECT_EQ (out[0], level);   // steps
        else
            EXPECT_NEAR (out[28800], level * (1.0f - std::exp (-1.0f)), 2e-3f);
    }
}

TEST (SahEngine, DisplayValuesAreTwoOutputSamplesOfTheBlock)
{
    SahRig rig;
    rig.set ("mod1_sah_srcwave", 4.0f);
    rig.set ("mod1_sah_dstrate", 1.0f);
    int index = 0;
    for (int b = 0; b < 8; ++b)
    {
        const int n = 300 + 37 * b;
        const float* out = rig.render (n);
        // The read position runs on across blocks of different lengths. Block 0 (300 samples)
        // reads 0 and 256 and leaves 512; block 1 (337) reads 512 % 337 = 175, then 431 % 337 =
        // 94.
        index %= n;
        EXPECT_EQ (rig.params.displayValue1.load(), out[index]) << b;
        index = (index + 256) % n;
        EXPECT_EQ (rig.params.displayValue2.load(), out[index]) << b;
        index += 256;
    }
}
