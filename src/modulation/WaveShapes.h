#pragma once
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <functional>

// The 21 wave shapes of the periodic engines: phase 0..1 to a level (0..1 except
// shape 1, which is unclamped). Unknown indices give shape 0.
static constexpr int kNumWaveShapes = 21;
static constexpr int kWaveTablePoints = 128;

using WaveShapeFn = std::function<float (float)>;

float waveShapeValue (int shapeIndex, float x) noexcept;
WaveShapeFn makeWaveShape (int shapeIndex);
WaveShapeFn makeSRampUpWaveShape();
WaveShapeFn makeRampDownWaveShape();

// Cubic Bezier ease from (0,0) to (1,1) with control points (x1,y1) and (x2,y2).
float bezierEase (float x, float x1, float y1, float x2, float y2) noexcept;

// 128-point table over 0..1 of the given shape.
void buildWaveTable (juce::dsp::LookupTableTransform<float>& table, int shapeIndex);

// Table read at a phase; the phase is limited to 0..1 (NaN reads as 0) so no read
// leaves the table.
inline float readWaveTable (const juce::dsp::LookupTableTransform<float>& table, float phase) noexcept
{
    if (! (phase >= 0.0f)) phase = 0.0f;
    if (phase > 1.0f) phase = 1.0f;
    return table.processSampleUnchecked (phase);
}

// The same 128 points and interpolation as buildWaveTable's table, held where a loop can
// keep them in registers, for phases already known to lie in 0..1: the per-sample passes
// of the periodic engines. Gives readWaveTable's value to the bit.
class InRangeWaveTable
{
public:
    void build (int shapeIndex);

    float read (float phase) const noexcept
    {
        const float index = kScale * phase;
        const int i = (int) index;
        const float f = index - (float) i;
        const float x0 = points[(size_t) i];
        return x0 + f * (points[(size_t) i + 1] - x0);
    }

private:
    static constexpr float kScale = (float) (kWaveTablePoints - 1);
    std::array<float, kWaveTablePoints + 1> points {};
};
