/*
 * Builds and reads a piecewise linear map that shifts the middle of each step pair to the
 * breakpoint while pair boundaries stay in place. A rebuild fills the table through pointFor, and
 * warp then interpolates between neighbouring entries; warpFor calls pointFor directly for a
 * breakpoint the table was not built for. Changing the breakpoint has no effect on warp until the
 * next rebuild.
 */
#include "SwingWarpTable.h"
#include <cmath>

void SwingWarpTable::initSwingWarpTable() noexcept
{
    numPoints = kNumPoints;
    numSteps = kNumSteps;
    breakpoint = 1.0;
    builtBreakpoint = 0.0;
    segStart = 0.0; segMid = 1.0; segEnd = 2.0;
    interpolate = true;
    table.fill (0.0);
    indexScale = kNumPoints - 1;
    buildBuffer.fill (0.0);
}

namespace
{
    // The table's position limits and the breakpoint it can use (at or beyond a pair's
    // edges it would divide by zero).
    double usableBreakpoint (double b, double segEnd) noexcept
    {
        // At 1 both halves of a pair have slope 1, so a breakpoint that is not finite means no
        // swing.
        if (! std::isfinite (b)) b = 1.0;
        return juce::jlimit (1.0e-6, segEnd - 1.0e-6, b);
    }

    double limitedPosition (double x) noexcept
    {
        if (! (x > 0.0)) x = 0.0;   // negative (missing) and NaN read as 0
        return x > 1.0 ? 1.0 : x;
    }
}

// Finds the pair and the place u (0..2) inside it, bends u, then scales back to 0..1. With
// breakpoint 1.5, u = 0.75 becomes 0.5; in the second pair that gives (0.5 + 2) / 16 = 0.15625.
double SwingWarpTable::pointFor (int i, double breakpointToUse) const noexcept
{
    if (i >= numPoints)
        i = 0;   // the guard point repeats the first
    const double b = usableBreakpoint (breakpointToUse, segEnd);
    const double pairs = (double) (numSteps / 2);
    const double inv = 1.0 / (double) (numPoints - 1);

    const double p = (double) i * inv * pairs;
    const double e = p - std::floor (p);   // p >= 0: exactly p mod 1
    const double u = 2.0 * e;
    const double pairBase = 2.0 * (p - e);

    const double g = u < b ? segStart + (segMid - segStart) * (u - segStart) / (b - segStart)
                           : segMid + (segEnd - segMid) * (u - b) / (segEnd - b);
    return (g + pairBase) / (double) numSteps;
}

void SwingWarpTable::rebuildSwingWarpTable() noexcept
{
    for (int i = 0; i < numPoints; ++i)
        buildBuffer[(size_t) i] = pointFor (i, breakpoint);

    for (int i = 0; i < numPoints; ++i)
        table[(size_t) i] = buildBuffer[(size_t) i];
    table[(size_t) numPoints] = table[0];
}

double SwingWarpTable::warp (double x) const noexcept
{
    const double idx = limitedPosition (x) * indexScale;
    // Position 1 gives index 511 with fraction 0, so the guard entry is read but carries no
    // weight.
    const int i = juce::jlimit (0, numPoints - 1, (int) idx);
    const double f = idx - (double) i;
    if (! interpolate) return table[(size_t) i];
    return table[(size_t) i] + (table[(size_t) i + 1] - table[(size_t) i]) * f;
}

// Repeats warp's index arithmetic with computed points. The two must stay in step, or a previewed
// breakpoint would differ from the built table.
double SwingWarpTable::warpFor (double x, double b) const noexcept
{
    const double idx = limitedPosition (x) * indexScale;
    const int i = juce::jlimit (0, numPoints - 1, (int) idx);
    const double f = idx - (double) i;
    const double a = pointFor (i, b);
    if (! interpolate) return a;
    return a + (pointFor (i + 1, b) - a) * f;
}

void SwingWarpTable::applySwingWarp (double* positions, int n) const noexcept
{
    if (positions == nullptr) return;
    for (int i = 0; i < n; ++i)
        positions[i] = warp (positions[i]);
}

void SwingWarpTable::applySwingWarp (const juce::dsp::AudioBlock<double>& positions, int n) const noexcept
{
    if (positions.getNumChannels() == 0) return;
    applySwingWarp (positions.getChannelPointer (0), juce::jmin (n, (int) positions.getNumSamples()));
}
