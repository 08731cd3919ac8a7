#pragma once
#include <juce_dsp/juce_dsp.h>
#include <array>

// Maps a position 0..1 across 16 steps to a swung position: within each pair of steps
// the second step starts at `breakpoint` (in steps) instead of at 1. Fixed-size storage,
// so rebuilding and warping never allocate.
struct SwingWarpTable
{
    static constexpr int kNumPoints = 512;
    static constexpr int kNumSteps = 16;

    SwingWarpTable() noexcept { initSwingWarpTable(); }

    // Resets every field; the table maps everything to 0 until the first rebuild.
    void initSwingWarpTable() noexcept;
    // Recomputes the table from `breakpoint` (set it first).
    void rebuildSwingWarpTable() noexcept;
    // Replaces the first n values of channel 0 (positions 0..1, or negative = missing)
    // by their warped positions; n is limited to the view's length.
    void applySwingWarp (const juce::dsp::AudioBlock<double>& positions, int n) const noexcept;
    void applySwingWarp (double* positions, int n) const noexcept;
    double warp (double position) const noexcept;

    // What warp gives once the table is built for breakpoint b, without building it: the
    // two table points around the position are worked out on their own.
    double warpFor (double position, double b) const noexcept;
    // Point i (0..numPoints) of the table built for breakpoint b.
    double pointFor (int i, double b) const noexcept;

    int numPoints = kNumPoints;
    int numSteps = kNumSteps;
    double breakpoint = 1.0;
    double builtBreakpoint = 0.0;   // owners record the breakpoint the table was built for
    double segStart = 0.0, segMid = 1.0, segEnd = 2.0;
    bool interpolate = true;
    std::array<double, kNumPoints + 1> table {};
    double indexScale = kNumPoints - 1;
    std::array<double, kNumPoints> buildBuffer {};
};
