/*
 * Checks the table that maps real time within a cycle of sixteen steps to swung grid positions.
 * Each pair of steps keeps its total length while the breakpoint, in steps, sets where its second
 * step begins. Values come from linear interpolation between table points, so results near a kink
 * differ slightly from the exact curve.
 */
#include <gtest/gtest.h>
#include "modulation/SwingWarpTable.h"
#include <cmath>

namespace
{
    SwingWarpTable builtFor (double breakpoint)
    {
        SwingWarpTable t;
        t.breakpoint = breakpoint;
        t.rebuildSwingWarpTable();
        return t;
    }
}

TEST (SwingWarpTable, MapsEverythingToZeroUntilBuilt)
{
    SwingWarpTable t;
    EXPECT_EQ (t.builtBreakpoint, 0.0);
    EXPECT_EQ (t.warp (0.5), 0.0);
}

TEST (SwingWarpTable, KnownPositions)
{
    struct Case { double b, in, out; };
    // With b = 1.5, 0.0625 gives 0.0625 / 1.5 = 0.041667. 0.25 gives 0.249511 instead of 0.25
    // because it lies between table points 127/511 and 128/511, on either side of a kink.
    const Case cases[] = {
        { 1.0, 0.0625, 0.0625 }, { 1.0, 0.25, 0.25 }, { 1.0, 0.5, 0.5 },
        { 1.5, 0.0625, 0.041667 }, { 1.5, 0.09375, 0.062722 }, { 1.5, 0.25, 0.249511 },
        { 0.5, 0.0625, 0.083333 }, { 0.5, 0.25, 0.250489 },
    };
    for (auto c : cases)
        EXPECT_NEAR (builtFor (c.b).warp (c.in), c.out, 2e-6) << c.b << " " << c.in;
}

TEST (SwingWarpTable, BreakpointOneIsTheIdentity)
{
    const auto t = builtFor (1.0);
    for (int i = 0; i <= 2000; ++i)
        ASSERT_NEAR (t.warp (i / 2000.0), i / 2000.0, 1e-12);
}

TEST (SwingWarpTable, SecondStepOfEveryPairStartsAtTheBreakpoint)
{
    for (double b : { 0.3, 0.5, 1.5, 1.8 })
    {
        const auto t = builtFor (b);
        // The lookup interpolates across the kink: allow one table interval at the steeper slope.
        const double tol = juce::jmax (1.0 / b, 1.0 / (2.0 - b)) / 511.0;
        for (int pair = 0; pair < 8; ++pair)
        {
            // Real time at the breakpoint lands on the grid start of the pair's second step.
            const double realTime = (2.0 * pair + b) / 16.0;
            EXPECT_NEAR (t.warp (realTime), (2.0 * pair + 1.0) / 16.0, tol) << b << " pair " << pair;
            // Pair boundaries stay where they are (up to the table's interpolation).
            EXPECT_NEAR (t.warp (2.0 * pair / 16.0), 2.0 * pair / 16.0, tol);
        }
    }
}

TEST (SwingWarpTable, NegativeIsZeroOneIsOneAndEdgeBreakpointsStayFinite)
{
    // At 0 and 2 one step of the pair has no length, so a slope of 1 / b or 1 / (2 - b) would
    // divide by zero.
    for (double b : { 0.0, 0.3, 1.0, 1.8, 2.0, std::nan ("") })
    {
        const auto t = builtFor (b);
        EXPECT_EQ (t.warp (-1.0), 0.0);
        EXPECT_NEAR (t.warp (1.0), 1.0, 1e-12);
        for (int i = 0; i <= 100; ++i)
            ASSERT_TRUE (std::isfinite (t.warp (i / 100.0))) << b;
    }
}

TEST (SwingWarpTable, ApplyWarpsInPlaceWithinTheView)
{
    const auto t = builtFor (1.5);
    juce::AudioBuffer<double> buf (1, 4);
    double* d = buf.getWritePointer (0);
    d[0] = -1.0; d[1] = 0.0625; d[2] = 1.0; d[3] = 0.25;
    juce::dsp::AudioBlock<double> view (buf);
    t.applySwingWarp (view.getSubBlock (0, 3), 100);   // count larger than the view
    EXPECT_EQ (d[0], 0.0);
    EXPECT_NEAR (d[1], 0.041667, 2e-6);
    EXPECT_NEAR (d[2], 1.0, 1e-12);
    // Warping this sample would have given 0.249511, so the exact comparison reveals a write past
    // the view.
    EXPECT_EQ (d[3], 0.25);   // outside the view: untouched
}
