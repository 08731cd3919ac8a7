/*
 * Computes periodic and ramp shapes from a phase, either directly or sampled into tables for fast
 * interpolated reading. waveShapeValue holds the formulas, makeWaveShape binds an index to it, and
 * both table builders sample that bound function, so changing a formula changes direct and table
 * reads alike. Tables keep the old shape until built again.
 */
#include "WaveShapes.h"
#include <cmath>

namespace
{
    constexpr float kTwoPi = 6.2831855f;
    constexpr float kFourPi = 12.566371f;

    float clamp01 (float v) noexcept { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    // Runs from 0 at x = 0 (0.46 - 0.5 + 0.04) to 1 at x = 0.5 and back; a quarter of the way it
    // is 0.42.
    float bell (float x) noexcept
    {
        return 0.46f - 0.5f * std::cos (kTwoPi * x) + 0.04f * std::cos (kFourPi * x);
    }

    float triangle (float x) noexcept
    {
        const float y = 2.0f * x;
        return y <= 1.0f ? y : 2.0f - y;
    }

    double sCurveUp (double x) noexcept
    {
        // This factor, 0.5 to the power -1.8, makes both halves meet at exactly 0.5 in the middle.
        static const double k = std::pow (0.5, 1.0 - 2.8);
        return x < 0.5 ? std::pow (x, 2.8) * k : 1.0 - std::pow (1.0 - x, 2.8) * k;
    }
}

// The curve gives x and y in terms of t, so t is first solved from x with five Newton steps
// starting at t = x. A zero slope skips the step, and t is kept in 0..1 after each one.
float bezierEase (float x, float x1, float y1, float x2, float y2) noexcept
{
    const float cx = 3.0f * x1, bx = 3.0f * x2 - 6.0f * x1, ax = 1.0f - 3.0f * x2 + 3.0f * x1;
    const float cy = 3.0f * y1, by = 3.0f * y2 - 6.0f * y1, ay = 1.0f - 3.0f * y2 + 3.0f * y1;

    float t = x;
    for (int i = 0; i < 5; ++i)
    {
        const float fx = ((ax * t + bx) * t + cx) * t - x;
        const float d = (3.0f * ax * t + 2.0f * bx) * t + cx;
        if (d != 0.0f)
            t -= fx / d;
        t = clamp01 (t);
    }
    return ((ay * t + by) * t + cy) * t;
}

float waveShapeValue (int shapeIndex, float x) noexcept
{
    switch (shapeIndex)
    {
        case 1:  return bell (x + 0.5f);
        case 2:  return triangle (x);
        case 3:
        {
            // Half a cycle of shift puts the peak at both ends and the 0 at x = 0.5.
            float u = x + 0.5f;
            if (u >= 1.0f) u -= 1.0f;
            return triangle (u);
        }
        case 4:  return std::pow (1.0f - 2.0f * std::abs (x - 0.5f), 2.3f);
        case 5:
        {
            // The same tent height is bent differently on each side: at x = 0.25 it gives about
            // 0.14, at x = 0.75 about 0.81, a slow rise and a late fall.
            const float t = 1.0f - 2.0f * std::abs (x - 0.5f);
            return x <= 0.5f ? std::pow (t, 2.8f) : std::pow (t, 0.3f);
        }
        case 6:  return x;
        case 7:  return (float) sCurveUp ((double) x);
        // The control heights lie outside 0..1 but the curve does not: it climbs to about 0.59,
        // falls to about 0.41, then climbs to 1.
        case 8:  return bezierEase (x, 0.1f, 1.5f, 0.9f, -0.5f);
        case 9:  return 1.0f - x;
        case 10: return (float) (1.0 - sCurveUp ((double) x));
        case 11: return 1.0f - std::pow (x, 4.0f);
        case 12:
        {
            const double d = x;
            // The pieces join without a jump: both sides give 0.65 at 0.35 and 0.35 at 0.65.
            return (float) (d < 0.35 ? 1.85714 * d : (d < 0.65 ? 1.0 - d : 1.85714 * d - 0.85714));
        }
        case 13:
        {
            const double d = x;
            return (float) (d < 0.35 ? 1.0 - 1.85714 * d : (d < 0.65 ? d : 1.85714 - 1.85714 * d));
        }
        case 14: return x <= 0.5f ? 1.0f : 0.0f;
        case 15:
        case 16:
            // A square wave with slightly sloped edges, low in the first half and high in the
            // second. The levels settle near 0.003 and 0.997, as atan never quite reaches its
            // limit.
            return clamp01 (std::atan (100.0f * std::sin (kTwoPi * (x + 0.5f))) * 2.0f * 0.3183099925518036f * 0.5f + 0.5f);
        case 17: return 1.0f;
        case 19: return x <= 0.33333298563957214f ? 0.0f : (x <= 0.6666659712791443f ? 0.5f : 1.0f);
        case 20:
            if (x <= 0.25f) return 0.0f;
            if (x <= 0.5f)  return 0.33333298563957214f;
            if (x <= 0.75f) return 0.6666659712791443f;
            return 1.0f;
        case 0:
        default:
            return clamp01 (bell (x));
    }
}

WaveShapeFn makeWaveShape (int shapeIndex)
{
    const int s = (shapeIndex < 0 || shapeIndex >= kNumWaveShapes || shapeIndex == 18) ? 0 : shapeIndex;
    return [s] (float x) { return waveShapeValue (s, x); };
}

WaveShapeFn makeSRampUpWaveShape()  { return makeWaveShape (7); }
WaveShapeFn makeRampDownWaveShape() { return makeWaveShape (9); }

void buildWaveTable (juce::dsp::LookupTableTransform<float>& table, int shapeIndex)
{
    table.initialise (makeWaveShape (shapeIndex), 0.0f, 1.0f, (size_t) kWaveTablePoints);
}

void InRangeWaveTable::build (int shapeIndex)
{
    // The points as the framework's table takes them: the shape at each point's input,
    // and the last point again as the guard.
    const auto shape = makeWaveShape (shapeIndex);
    constexpr float last = (float) (kWaveTablePoints - 1);
    // Limiting the input matters because rounding past 1 would give some shapes a negative base
    // for pow, and so NaN.
    for (int i = 0; i < kWaveTablePoints; ++i)
        points[(size_t) i] = shape (juce::jlimit (0.0f, 1.0f, juce::jmap ((float) i, 0.0f, last, 0.0f, 1.0f)));
    // Reading at phase 1 gives index 127 and still touches entry 128, with weight 0.
    points[(size_t) kWaveTablePoints] = points[(size_t) kWaveTablePoints - 1];
}
