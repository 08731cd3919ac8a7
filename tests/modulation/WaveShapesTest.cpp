/*
 * Checks the wave shapes as functions of a phase from 0 to 1, then the tables sampled from them.
 * An index selects a shape, which can be evaluated directly, through the framework's lookup table
 * or through a faster table copy. The direct functions are tested against known points first, the
 * framework table is then compared with them, and the fast copy is finally compared with the
 * framework table.
 */
#include <gtest/gtest.h>
#include "modulation/WaveShapes.h"
#include <cmath>
#include <vector>

TEST (WaveShapes, KnownValues)
{
    struct Case { int shape; float x; float y; float tol; };
    // Zero tolerance is used where a shape has flat levels. The edge cases fix which side a
    // boundary belongs to: shape 14 is still 1 at exactly 0.5, and shape 20 still 0 at 0.25.
    // 0.33333298563957214 is the float nearest to 0.333333, where shape 19 has not yet left 0.
    const Case cases[] = {
        { 0, 0.0f, 0.0f, 1e-6f }, { 0, 0.25f, 0.42f, 1e-5f }, { 0, 0.5f, 1.0f, 1e-6f }, { 0, 1.0f, 0.0f, 1e-6f },
        { 1, 0.0f, 1.0f, 1e-5f }, { 1, 0.5f, 0.0f, 1e-5f },
        { 2, 0.25f, 0.5f, 1e-6f }, { 2, 0.5f, 1.0f, 1e-6f }, { 2, 0.75f, 0.5f, 1e-6f },
        { 3, 0.0f, 1.0f, 1e-6f }, { 3, 0.5f, 0.0f, 1e-6f },
        { 4, 0.5f, 1.0f, 1e-6f }, { 4, 0.0f, 0.0f, 1e-6f },
        { 6, 0.3f, 0.3f, 1e-6f }, { 9, 0.3f, 0.7f, 1e-6f },
        { 7, 0.5f, 0.5f, 1e-5f }, { 10, 0.5f, 0.5f, 1e-5f }, { 7, 1.0f, 1.0f, 1e-6f }, { 10, 0.0f, 1.0f, 1e-6f },
        { 8, 0.1f, 0.4874f, 2e-4f }, { 8, 0.25f, 0.5944f, 2e-4f }, { 8, 0.5f, 0.5f, 2e-4f },
        { 8, 0.75f, 0.4056f, 2e-4f }, { 8, 0.9f, 0.5126f, 2e-4f },
        { 11, 0.5f, 0.9375f, 1e-6f },
        { 12, 0.2f, 0.371428f, 1e-5f }, { 12, 0.5f, 0.5f, 1e-6f }, { 12, 1.0f, 1.0f, 1e-5f },
        { 13, 0.2f, 0.628572f, 1e-5f }, { 13, 0.5f, 0.5f, 1e-6f },
        { 14, 0.5f, 1.0f, 0.0f }, { 14, 0.5001f, 0.0f, 0.0f },
        { 15, 0.0f, 0.5f, 1e-4f }, { 15, 0.5f, 0.5f, 1e-4f }, { 15, 0.25f, 0.0f, 0.01f }, { 15, 0.75f, 1.0f, 0.01f },
        { 17, 0.3f, 1.0f, 0.0f },
        { 19, 0.33333298563957214f, 0.0f, 0.0f }, { 19, 0.5f, 0.5f, 0.0f }, { 19, 0.9f, 1.0f, 0.0f },
        { 20, 0.25f, 0.0f, 0.0f }, { 20, 0.4f, 0.333333f, 1e-6f }, { 20, 0.7f, 0.666666f, 1e-6f }, { 20, 0.8f, 1.0f, 0.0f },
    };
    for (auto c : cases)
        EXPECT_NEAR (makeWaveShape (c.shape) (c.x), c.y, c.tol) << "shape " << c.shape << " at " << c.x;
}

TEST (WaveShapes, SCurvesMeetHalfFromBothSides)
{
    // The two phases lie just either side of the midpoint, so a gap between the halves of the
    // curve would show as a miss on one side.
    for (auto fn : { makeSRampUpWaveShape(), makeWaveShape (10) })
    {
        EXPECT_NEAR (fn (0.4999f), 0.5f, 1e-3f);
        EXPECT_NEAR (fn (0.5001f), 0.5f, 1e-3f);
    }
    EXPECT_EQ (makeRampDownWaveShape() (0.25f), 0.75f);
}

TEST (WaveShapes, UnknownIndicesGiveTheBellAndSoftSquaresAgree)
{
    const auto bell = makeWaveShape (0);
    // 18 lies between indices that have shapes of their own, so a plain range check on the index
    // would not be enough to give the bell here.
    for (int index : { 18, 21, 100, -1 })
        for (int i = 0; i <= 100; ++i)
            ASSERT_EQ (makeWaveShape (index) (i / 100.0f), bell (i / 100.0f)) << index;
    for (int i = 0; i <= 100; ++i)
        ASSERT_EQ (makeWaveShape (15) (i / 100.0f), makeWaveShape (16) (i / 100.0f));
}

TEST (WaveShapes, EveryClampedShapeStaysInZeroToOne)
{
    for (int s = 0; s < kNumWaveShapes; ++s)
    {
        if (s == 1) continue;   // the shifted bell is not clamped
        for (int i = 0; i <= 1000; ++i)
        {
            const float y = waveShapeValue (s, i / 1000.0f);
            ASSERT_GE (y, -1e-6f) << s;
            ASSERT_LE (y, 1.0f + 1e-6f) << s;
        }
    }
}

TEST (WaveTables, HundredTwentyEightPointsInterpolated)
{
    juce::dsp::LookupTableTransform<float> ramp;
    buildWaveTable (ramp, 6);
    // 128 points make 127 intervals, so phase 0.5 reads position 63.5, midway between two points.
    // A ramp is straight, so interpolation adds no error beyond rounding.
    EXPECT_NEAR (readWaveTable (ramp, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR (readWaveTable (ramp, 1.0f), 1.0f, 1e-6f);

    juce::dsp::LookupTableTransform<float> bell;
    buildWaveTable (bell, 0);
    // Phases of i / 127 land on the table points, where the curved bell has no interpolation error
    // to allow for.
    for (int i = 0; i < kWaveTablePoints; ++i)
        EXPECT_NEAR (readWaveTable (bell, (float) i / 127.0f), waveShapeValue (0, (float) i / 127.0f), 1e-5f);

    // Out-of-range and NaN phases read the end points, never outside the table.
    EXPECT_EQ (readWaveTable (ramp, -3.0f), readWaveTable (ramp, 0.0f));
    EXPECT_EQ (readWaveTable (ramp, 7.0f), readWaveTable (ramp, 1.0f));
    EXPECT_EQ (readWaveTable (ramp, std::nanf ("")), readWaveTable (ramp, 0.0f));
}

// The engines' per-sample passes read the in-range copy: it must give the framework
// table's value to the bit, for every shape, at the points, between them and at the ends.
TEST (InRangeWaveTable, ReadsExactlyWhatTheTableReads)
{
    // The fixed seed makes a failing phase repeatable. The generator is shared by the loop, so
    // each shape gets a different stretch of the sequence.
    juce::Random random (99);
    for (int shape = 0; shape < kNumWaveShapes; ++shape)
    {
        juce::dsp::LookupTableTransform<float> table;
        buildWaveTable (table, shape);
        InRangeWaveTable fast;
        fast.build (shape);

        // At phase 1 the position is the last point, where interpolating with a following point
        // would run past the table; the float just below 1 still belongs to the last interval.
        std::vector<float> phases { 0.0f, 1.0f, std::nextafter (1.0f, 0.0f), 1.0e-30f };
        for (int k = 0; k < kWaveTablePoints; ++k)
        {
            const float p = (float) k / (float) (kWaveTablePoints - 1);
            // The neighbouring floats on each side of a point test whether both readers choose the
            // same interval when rounding could tip the position over the point.
            phases.insert (phases.end(), { p, std::nextafter (p, 0.0f), std::nextafter (p, 1.0f) });
        }
        for (int k = 0; k < 20000; ++k)
            phases.push_back (random.nextFloat());

        // Only phases from 0 to 1 are compared; the handling of others is checked on readWaveTable
        // above.
        for (const float p : phases)
            if (p >= 0.0f && p <= 1.0f)
                ASSERT_EQ (fast.read (p), readWaveTable (table, p)) << "shape " << shape << " phase " << p;
    }
}
