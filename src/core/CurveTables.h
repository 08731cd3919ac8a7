#pragma once
#include <juce_dsp/juce_dsp.h>

// The depth curve D(x) = 3x^2.3 - 2x^3.3 is sampled once per process and shared by
// every engine; lookups are lock-free because the table never changes after build.
float depthCurve (float x) noexcept;
double depthCurveDouble (double x) noexcept;
double shuffleCurve (double x) noexcept;

// 0..1 onto 0..1 close to (20^x - 1) / 19, in single precision through a [4/4] Pade
// form of exp, so every caller gets the same bits. Input clamped to 0..1.
float mapExpCurve20 (float x) noexcept;

struct CurveTableSet
{
    CurveTableSet();
    juce::dsp::LookupTableTransform<float> depth;
};

struct CurveTableSetDouble
{
    CurveTableSetDouble();
    juce::dsp::LookupTableTransform<double> depth;
};

using CurveTableSetRef = juce::SharedResourcePointer<CurveTableSet>;
using CurveTableSetDoubleRef = juce::SharedResourcePointer<CurveTableSetDouble>;

inline float applySignedDepthCurve (const CurveTableSet& t, float x) noexcept
{
    if (x == 0.0f) return 0.0f;
    return x > 0.0f ? t.depth.processSample (x) : -t.depth.processSample (-x);
}

inline double applySignedDepthCurveDouble (const CurveTableSetDouble& t, double x) noexcept
{
    if (x == 0.0) return 0.0;
    return x > 0.0 ? t.depth.processSample (x) : -t.depth.processSample (-x);
}

// Builds the 128-point shuffle table the main engine owns.
void initShuffleTable (juce::dsp::LookupTableTransform<double>& table);
