/*
 * Computes the depth, shuffle and exponential curves and samples the first two into lookup tables
 * over 0..1, 512 points for depth and 128 for shuffle.
 */
#include "CurveTables.h"
#include <cmath>

float depthCurve (float x) noexcept
{
    x = juce::jlimit (0.0f, 1.0f, x);
    const float r = 3.0f * std::pow (x, 2.3f) - 2.0f * std::pow (x, 3.3f);
    // jlimit lets NaN through, so it is caught here.
    return std::isnan (r) ? 0.0f : r;
}

double depthCurveDouble (double x) noexcept
{
    x = juce::jlimit (0.0, 1.0, x);
    const double r = 3.0 * std::pow (x, 2.3) - 2.0 * std::pow (x, 3.3);
    return std::isnan (r) ? 0.0 : r;
}

double shuffleCurve (double x) noexcept
{
    x = juce::jlimit (0.0, 1.0, x);
    if (x > 0.5) { const double u = 2.0 * x - 1.0; return 0.5 + 0.5 * u * u; }
    // Mirrors the upper half: 0.25 gives 0.375 as 0.75 gives 0.625. NaN fails both tests and
    // returns 0.5.
    if (x < 0.5) { const double u = (0.5 - x) * 2.0; return 1.0 - (0.5 + 0.5 * u * u); }
    return 0.5;
}

float mapExpCurve20 (float x) noexcept
{
    if (! (x > 0.0f)) x = 0.0f; // also NaN
    if (x > 1.0f) x = 1.0f;
    const float b = x * std::log (20.0f);
    const float b2 = b * b, b3 = b2 * b, b4 = b2 * b2;
    const float e = (b4 + 20.0f * b3 + 180.0f * b2 + 840.0f * b + 1680.0f)
                  / (b4 - 20.0f * b3 + 180.0f * b2 - 840.0f * b + 1680.0f);
    // At x = 1 the approximation gives about 0.999, not exactly 1.
    return (e - 1.0f) / 19.0f;
}

CurveTableSet::CurveTableSet()
{
    depth.initialise ([] (float x) { return depthCurve (x); }, 0.0f, 1.0f, 512);
}

CurveTableSetDouble::CurveTableSetDouble()
{
    depth.initialise ([] (double x) { return depthCurveDouble (x); }, 0.0, 1.0, 512);
}

void initShuffleTable (juce::dsp::LookupTableTransform<double>& table)
{
    table.initialise ([] (double x) { return shuffleCurve (x); }, 0.0, 1.0, 128);
}
