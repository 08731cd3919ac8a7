/*
 * Checks the parts the modulation engines are built on: the tempo-synced rate, the phasor, the
 * slew smoother and the copying of table points. The phasor tests mostly drive two or more equal
 * phasors along different paths and demand the same phases, so a faster path can't drift from the
 * plain one. A phasor is prepared, given a rate at once or by a ramp, and then stepped by process,
 * fillPhases or advance, each of which moves the stored phase on by the block length.
 */
#include <gtest/gtest.h>
#include "modulation/KwMod2_EngineBase.h"
#include <vector>

TEST (SyncedRate, DivisionsAt120And60Bpm)
{
    struct Case { float value; float hzAt120; };
    // At 120 BPM a beat lasts 0.5 s, so one bar of four beats takes 2 s, or 0.5 Hz. The range is
    // divided into steps by the factor 26.9999. Adding 1.0e-4 puts the value just inside step 8 or
    // 12, so that rounding can't drop it into the step below.
    const Case cases[] = { { 0.0f, 0.03125f }, { 0.5f, 1.5f }, { 1.0f, 32.0f },
                           { 8.0f / 26.9999f + 1.0e-4f, 0.5f },   // one bar
                           { 12.0f / 26.9999f + 1.0e-4f, 0.6666669845581055f * 4.0f / 2.0f } };
    KwMod2_EngineBase<float> base;
    for (auto c : cases)
    {
        EXPECT_NEAR (base.syncedRateToHz (c.value, 120.0f), c.hzAt120, c.hzAt120 * 1.0e-5f) << c.value;
        // Half the tempo must halve the rate for each division.
        EXPECT_NEAR (base.syncedRateToHz (c.value, 60.0f), c.hzAt120 * 0.5f, c.hzAt120 * 1.0e-5f) << c.value;
    }
}

TEST (SyncedRate, NeverSlowerForLargerValueAndBadInputsStayInTable)
{
    float previous = 0.0f;
    for (int i = 0; i <= 1000; ++i)
    {
        const float hz = kwSyncedRateToHz ((float) i / 1000.0f, 120.0f);
        // Neighbouring values may fall into the same division and give equal rates, so the test
        // asks for not slower rather than faster.
        EXPECT_GE (hz, previous);
        previous = hz;
    }
    // Values outside 0 to 1 act like the nearer end, and NaN acts like 0, so a damaged setting
    // still gives a usable rate.
    EXPECT_EQ (kwSyncedRateToHz (-0.5f, 120.0f), kwSyncedRateToHz (0.0f, 120.0f));
    EXPECT_EQ (kwSyncedRateToHz (3.0f, 120.0f), kwSyncedRateToHz (1.0f, 120.0f));
    EXPECT_EQ (kwSyncedRateToHz (std::nanf (""), 120.0f), kwSyncedRateToHz (0.0f, 120.0f));
    // Tempo below 10 BPM is taken as 10.
    EXPECT_EQ (kwSyncedRateToHz (0.5f, 2.0f), kwSyncedRateToHz (0.5f, 10.0f));
}

namespace
{
    template <typename T>
    ModPhasor<T> preparedPhasor (double sr, int maxBlock, T hz)
    {
        ModPhasor<T> p;
        p.prepare ({ sr, (juce::uint32) maxBlock, 1 });
        // Sets the rate without a ramp, so the very first sample already moves at hz and the
        // expected phases are simple products.
        p.setRateImmediate (hz);
        return p;
    }
}

TEST (ModPhasor, OneHzWrapsOnceEveryHundredBlocksOf480)
{
    auto p = preparedPhasor<double> (48000.0, 480, 1.0);
    std::vector<double> buf (480);
    std::vector<int> wrapBlocks;
    for (int b = 0; b < 1000; ++b)
    {
        const double before = p.phase;
        if (p.process (buf.data(), nullptr, 480)) wrapBlocks.push_back (b);
        // A block moves the phase by 480 / 48000 = 0.01. Adding 1 before frac keeps the difference
        // positive in a block that wraps.
        EXPECT_NEAR (ModPhasor<double>::frac (p.phase - before + 1.0), 0.01, 1.0e-9);
    }
    ASSERT_EQ (wrapBlocks.size(), 10u);
    // Only the distance between wraps is checked. Rounding in the summed phase may place the first
    // one a block earlier or later.
    for (size_t i = 1; i < wrapBlocks.size(); ++i)
        EXPECT_EQ (wrapBlocks[i] - wrapBlocks[i - 1], 100);
}

TEST (ModPhasor, PhaseOffsetLeadsWrittenValuesOnly)
{
    auto plain = preparedPhasor<float> (48000.0, 512, 3.0f);
    auto shifted = preparedPhasor<float> (48000.0, 512, 3.0f);
    shifted.phaseOffset = 0.25f;
    std::vector<float> a (512), b (512);
    bool sawWrap = false;
    for (int blk = 0; blk < 40; ++blk)
    {
        plain.process (a.data(), nullptr, 512);
        shifted.process (b.data(), nullptr, 512);
        // The offset must not reach the stored phase, or changing it would permanently shift the
        // running oscillator.
        ASSERT_EQ (plain.phase, shifted.phase);
        for (int i = 0; i < 512; ++i)
        {
            ASSERT_GE (b[i], 0.0f);
            ASSERT_LT (b[i], 1.0f);
            ASSERT_NEAR (ModPhasor<float>::frac (b[i] - a[i] + 1.0f), 0.25f, 1.0e-5f);
            // Records that the shifted output really wrapped. The 40 blocks cover 1.28 cycles at 3
            // Hz; without a wrap the check against 1.0 would prove little.
            sawWrap = sawWrap || (i > 0 && b[i] < b[i - 1]);
        }
    }
    EXPECT_TRUE (sawWrap);
}

TEST (ModPhasor, RampFromOneToTwoHzTakes480SamplesAt48k)
{
    auto p = preparedPhasor<float> (48000.0, 512, 1.0f);
    p.setRateRamped (2.0f);
    ASSERT_TRUE (p.isRamping());
    // Stops one sample short of the 10 ms ramp (480 samples at 48 kHz), so the single sample that
    // follows must be the one that ends it.
    std::vector<float> buf (479);
    p.process (buf.data(), nullptr, 479);
    EXPECT_TRUE (p.isRamping());
    p.process (buf.data(), nullptr, 1);
    EXPECT_FALSE (p.isRamping());
    // The rate has to land exactly on the target, with no remainder of the added steps.
    EXPECT_EQ (p.getCurrentRate(), 2.0f);
    // The phase kept moving during the ramp: about 480 samples at an average 1.5 Hz.
    EXPECT_NEAR (p.phase, 480.0 * 1.5 / 48000.0, 1.0e-4);
}

TEST (ModPhasor, RampInBlockLongerThanScratchStaysInBoundsAndMatchesSampleBySample)
{
    // The block is far longer than the prepared 64 samples, and the 480-sample ramp ends inside
    // it, so both the ramping and the steady part are compared.
    constexpr int n = 5000, guard = 16;
    auto whole = preparedPhasor<float> (48000.0, 64, 0.5f);
    auto single = preparedPhasor<float> (48000.0, 64, 0.5f);
    whole.setRateRamped (7.0f);
    single.setRateRamped (7.0f);

    // A phase is never negative, so -5 in the guard area shows whether anything was written past
    // the end.
    std::vector<float> out (n + guard, -5.0f);
    whole.process (out.data(), nullptr, n);
    for (int i = 0; i < n; ++i)
    {
        float v;
        single.process (&v, nullptr, 1);
        ASSERT_EQ (out[(size_t) i], v) << i;
    }
    for (int i = n; i < n + guard; ++i) EXPECT_EQ (out[(size_t) i], -5.0f);
    EXPECT_EQ (whole.phase, single.phase);
}

// The engines' shortcuts stand for process exactly: fillPhases writes fn of the very
// phases process writes, and advance leaves the same phase, steady or ramping, with or
// without an offset, over blocks that wrap.
TEST (ModPhasor, FillPhasesAndAdvanceMatchProcessBitForBit)
{
    struct Case { float rate, rampTo, offset; };
    // A rampTo of 0 means a steady rate. The 60 blocks of 300 samples last 0.375 s, so even at 3.3
    // Hz the phase wraps, and a ramp ends in the second block.
    for (const auto c : { Case { 3.3f, 0.0f, 0.0f }, Case { 3.3f, 0.0f, 0.4f },
                          Case { 0.7f, 11.0f, 0.0f }, Case { 0.7f, 11.0f, 0.9f } })
    {
        auto ref = preparedPhasor<float> (48000.0, 512, c.rate);
        auto filled = preparedPhasor<float> (48000.0, 512, c.rate);
        auto advanced = preparedPhasor<float> (48000.0, 512, c.rate);
        for (auto* p : { &ref, &filled, &advanced })
        {
            p->phaseOffset = c.offset;
            if (c.rampTo > 0.0f) p->setRateRamped (c.rampTo);
        }
        std::vector<float> a (300), b (300);
        for (int blk = 0; blk < 60; ++blk)
        {
            ref.process (a.data(), nullptr, 300);
            // Doubling a float is exact, so the comparison with twice the reference needs no
            // tolerance.
            filled.fillPhases (b.data(), 300, [] (float ph) { return ph * 2.0f; });
            advanced.advance (300);
            for (int i = 0; i < 300; ++i)
                ASSERT_EQ (b[(size_t) i], a[(size_t) i] * 2.0f) << c.rate << " block " << blk << " sample " << i;
            ASSERT_EQ (filled.phase, ref.phase) << c.rate << " block " << blk;
            ASSERT_EQ (advanced.phase, ref.phase) << c.rate << " block " << blk;
        }
    }
}

TEST (ModPhasor, SampleRateBelow1000IsTakenAs1000)
{
    for (double sr : { 0.0, 500.0, -48000.0 })
    {
        auto p = preparedPhasor<float> (sr, 128, 1.0f);
        std::vector<float> buf (100);
        p.process (buf.data(), nullptr, 100);
        // At 1000 samples per second, 100 samples of a 1 Hz phasor cover 0.1 of a cycle, whatever
        // the unusable rate passed in. Dividing by the given 0 would have no finite result.
        EXPECT_NEAR (p.phase, 0.1f, 1.0e-6f) << sr;
    }
}

TEST (ModPhasor, EmptyOrNegativeBlockWritesNothing)
{
    auto p = preparedPhasor<float> (48000.0, 128, 1.0f);
    float v = -1.0f;
    EXPECT_FALSE (p.process (&v, nullptr, 0));
    EXPECT_FALSE (p.process (&v, nullptr, -4));
    // The marker and the starting phase must both survive: an empty block is no step in time.
    EXPECT_EQ (v, -1.0f);
    EXPECT_EQ (p.phase, 0.0f);
}

TEST (SlewSmoother, CoefficientNeverAboveOneTenthAndConverges)
{
    SlewSmoother s;
    s.setSampleRate (48000.0f);
    s.setTime (0.0f);
    // A time of 0 would call for an endless coefficient, so the limit of 0.1 applies. At 10 ms the
    // coefficient is 1 / (0.01 * 48000) = 1/480.
    EXPECT_FLOAT_EQ (s.upCoeff, 0.1f);
    s.setTime (0.01f);
    EXPECT_FLOAT_EQ (s.upCoeff, 1.0f / 480.0f);

    std::vector<float> x (48000, 1.0f);
    s.process (x.data(), 0, (int) x.size());
    // The smoother starts at 0 and works in place, so the first sample moves by just 1/480 of the
    // way, about 0.002. After 100 time constants the rest is rounding.
    EXPECT_LT (x[0], 0.01f);
    EXPECT_NEAR (x.back(), 1.0f, 1.0e-4f);
}

TEST (SetTablePoints, CopiesPointsAndRepeatsTheFirstAsGuard)
{
    std::vector<float> table { 9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f };
    const float pts[] = { 0.2f, 0.4f, 0.8f };
    // The table shrinks from six entries to the point count plus one. The extra entry lets a
    // reader interpolate from the last point to the next index and arrive at the first point.
    setTablePoints (table, pts, 3);
    EXPECT_EQ (table, (std::vector<float> { 0.2f, 0.4f, 0.8f, 0.2f }));
}
