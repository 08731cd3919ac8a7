/*
 * Builds the outlines of the modulation waves: fixed icons, and step waves shaped to a level and
 * an area. The constructor fills two icon tables and a map from step wave key to drawer function,
 * with the position in each list as the index. The getters hand out references to stored icons, or
 * to one shared empty path. makeStepWaveShape finds the drawer, runs it at the origin and moves
 * the result into place.
 */
#include "WaveShapePathLibrary.h"

#include <cmath>
#include <initializer_list>

namespace
{
using Pt = juce::Point<float>;

// The path stays open, so a stroke shows no closing line, while a fill joins the last point to the
// first.
juce::Path polyline (std::initializer_list<Pt> points)
{
    juce::Path p;
    bool first = true;
    for (auto pt : points)
    {
        if (first)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
        first = false;
    }
    return p;
}

//==============================================================================
// Icons in the 100 by 100 box: the wave's bottom at y 93, its top at y 20.
constexpr float bottom = 93.0f, top = 20.0f, span = bottom - top;

// This arch is taller than the other waves: at i = 50 it reaches x 50, y 0, not y 20. It also
// starts left of the box at x -11 and ends right of it.
juce::Path sineArch()
{
    juce::Path p;
    p.startNewSubPath (-11.0f, bottom);
    for (int i = 0; i < 100; ++i)
        p.lineTo (-11.0f + 1.22f * (float) i, bottom - bottom * std::sin (juce::MathConstants<float>::pi * (float) i / 100.0f));
    return p;
}

// Hangs from y 0 at both ends down to y 93 at i = 50.
juce::Path invertedArch()
{
    juce::Path p;
    p.startNewSubPath (-11.0f, 0.0f);
    for (int i = 1; i <= 100; ++i)
        p.lineTo (-11.0f + 1.22f * (float) i, bottom * std::sin (juce::MathConstants<float>::pi * (float) i / 100.0f));
    return p;
}

// Rises from 0 to 1 over i = 0..100, through 0.5 at the middle.
float sCurve (int i)
{
    // The factor c, about 2.83, makes both halves meet: c * 0.5^2.5 is exactly 0.5. At i = 25 the
    // result is about 0.088 and at i = 75 about 0.912.
    const double t = i / 100.0, c = std::pow (0.5, -1.5);
    return (float) (i < 50 ? c * std::pow (t, 2.5) : 1.0 - c * std::pow (1.0 - t, 2.5));
}

// y grows downwards, so the curve value is taken off the bottom: 0 gives y 93 and 1 gives y 20.
// The falling form uses one minus the same curve.
juce::Path sCurveIcon (bool up)
{
    juce::Path p;
    p.startNewSubPath (0.0f, up ? bottom : top);
    for (int i = 1; i < 100; ++i)
        p.lineTo ((float) i, bottom - span * (up ? sCurve (i) : 1.0f - sCurve (i)));
    return p;
}

juce::Path triangle()         { return polyline ({ { 0, bottom }, { 50, top }, { 100, bottom } }); }
// Mirrored about 1.5 times the triangle's height, so it spans 16.5..89.5.
juce::Path invertedTriangle() { const float m = 1.5f * span; return polyline ({ { 0, m - bottom }, { 50, m - top }, { 100, m - bottom } }); }
juce::Path rampUp()           { return polyline ({ { 0, bottom }, { 100, top } }); }
juce::Path rampDown()         { return polyline ({ { 0, top }, { 100, bottom } }); }
// The inner corners stop 17 short of the extremes, so y runs 93, 37, 76, 20: up, partly back, then
// up again. zigzagDown is the same line flipped top to bottom.
juce::Path zigzagUp()         { return polyline ({ { 0, bottom }, { 25, top + 17 }, { 75, bottom - 17 }, { 100, top } }); }
juce::Path zigzagDown()       { return polyline ({ { 0, top }, { 25, bottom - 17 }, { 75, top + 17 }, { 100, bottom } }); }
// Keeps to a smaller box, x 10..90 and y 25..85, where stepDown uses the full width and the common
// top and bottom.
juce::Path stepUp()           { return polyline ({ { 10, 85 }, { 50, 85 }, { 50, 25 }, { 90, 25 } }); }
juce::Path stepDown()         { return polyline ({ { 0, top }, { 50, top }, { 50, bottom }, { 100, bottom } }); }

juce::Path flatBar()
{
    juce::Path p;
    // addLineSegment makes an outline 30 wide and 1 high. A bare horizontal line would have no
    // height, and fitting a path to an area needs one.
    p.addLineSegment ({ 35.0f, 50.0f, 65.0f, 50.0f }, 1.0f);
    return p;
}

juce::Path threeStairs()
{
    // The treads lie at y 93, 56.5 and 20.
    const float x1 = 100.0f * 0.333333f, x2 = 100.0f * 0.666666f, mid = top + span * 0.5f;
    return polyline ({ { 0, bottom }, { x1, bottom }, { x1, mid }, { x2, mid }, { x2, top }, { 100, top } });
}

juce::Path fourStairs()
{
    // low is the lower tread on screen and so the larger y: about 68.7 against 44.3 for high.
    const float low = top + span * 0.666666f, high = top + span * 0.333333f;
    return polyline ({ { 0, bottom }, { 25, bottom }, { 25, low }, { 50, low }, { 50, high },
                       { 75, high }, { 75, top }, { 100, top } });
}

//==============================================================================
// Step waves at amount a in w by h: the level line L = (1 - a) h, a = 1 at the top edge.
struct Frame
{
    // Only the size of the area is read, never its position. With h = 80 and a = 0.25 the level
    // line L is 60.
    float w, h, a, L;
    Frame (float amount, juce::Rectangle<float> area)
        : w (area.getWidth()), h (area.getHeight()), a (amount), L ((1.0f - amount) * area.getHeight()) {}
};

juce::Path stepSin (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    juce::Path p;
    p.startNewSubPath (0.0f, f.h);
    // A quadratic curve passes halfway between its control point and the middle of its ends, so
    // the control point is set twice as high as the peak. With h = 80 and a = 0.25 it is at 40 and
    // the peak at (80 + 40) / 2 = 60, which is L.
    p.quadraticTo (f.w / 2.0f, (1.0f - 2.0f * f.a) * f.h, f.w, f.h);
    return p;
}

juce::Path stepSinRev (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    // The control point lies as far under the bottom edge as L lies above it, so the dip just
    // touches the bottom: L 60 and control 100 give 80 in the middle.
    const float below = f.h * (1.0f + f.a);
    juce::Path p;
    p.startNewSubPath (-1.0f, below);
    p.lineTo (-1.0f, f.L);
    p.quadraticTo (f.w / 2.0f, below, f.w + 1.0f, f.L);
    p.lineTo (f.w + 1.0f, below);
    return p;
}

juce::Path stepTri (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    return polyline ({ { 0, f.h }, { f.w / 2.0f, f.L }, { f.w, f.h } });
}

juce::Path stepTriRev (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    // The upright sides stand at x -1 and w + 1, one unit outside the area. They close the shape
    // for a fill, yet a stroke clipped to the area hardly shows them.
    return polyline ({ { -1, f.h }, { -1, f.L }, { f.w / 2.0f, f.h }, { f.w + 1.0f, f.L }, { f.w + 1.0f, f.h } });
}

juce::Path stepUpRamp (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    return polyline ({ { 0, f.h }, { f.w + 1.0f, f.L }, { f.w + 1.0f, f.h } });
}

juce::Path stepDownRamp (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    return polyline ({ { -1, f.h }, { -1, f.L }, { f.w, f.h } });
}

juce::Path stepUpC1 (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    juce::Path p;
    p.startNewSubPath (0.0f, f.h);
    // The first control point is level with the start and the second with the end, so the curve
    // leaves and arrives flat and makes an S.
    p.cubicTo (0.6f * f.w, f.h, 0.4f * f.w, f.L, f.w + 1.0f, f.L);
    p.lineTo (f.w + 1.0f, f.h);
    return p;
}

juce::Path stepDownC1 (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    juce::Path p;
    // Drawn from right to left, so the control points are those of stepUpC1 mirrored in x.
    p.startNewSubPath (f.w, f.h);
    p.cubicTo (0.4f * f.w, f.h, 0.6f * f.w, f.L, -1.0f, f.L);
    p.lineTo (-1.0f, f.h);
    return p;
}

juce::Path stepUpC2 (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    // Climbs to 65 percent of the level at 35 percent of the width, drops back to 35 percent, then
    // rises to L. With h = 80 and a = 1, y runs 80, 28, 52, 0.
    return polyline ({ { 0, f.h }, { 0.35f * f.w, (1.0f - 0.65f * f.a) * f.h }, { 0.65f * f.w, (1.0f - 0.35f * f.a) * f.h },
                       { f.w + 1.0f, f.L }, { f.w + 1.0f, f.h } })
        .createPathWithRoundedCorners (2.0f);
}

juce::Path stepDownC2 (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    return polyline ({ { f.w, f.h }, { 0.65f * f.w, (1.0f - 0.65f * f.a) * f.h }, { 0.35f * f.w, (1.0f - 0.35f * f.a) * f.h },
                       { -1, f.L }, { -1, f.h } })
        .createPathWithRoundedCorners (2.0f);
}

juce::Path stepRectUp (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    // The base runs at h - 1 so that its line stays inside the area instead of on the bottom edge.
    return polyline ({ { -1, f.h - 1.0f }, { f.w / 2.0f, f.h - 1.0f }, { f.w / 2.0f, f.L }, { f.w + 1.0f, f.L }, { f.w + 1.0f, f.h - 1.0f } });
}

juce::Path stepRectDown (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    return polyline ({ { -1, f.h - 1.0f }, { -1, f.L }, { f.w / 2.0f, f.L }, { f.w / 2.0f, f.h - 1.0f }, { f.w + 1.0f, f.h - 1.0f } });
}

juce::Path stepBias (float amount, juce::Rectangle<float> area)
{
    const Frame f (amount, area);
    // Both sides stand outside the area, so what shows of the outline is the level line at L.
    return polyline ({ { -1, f.h }, { -1, f.L }, { f.w + 1.0f, f.L }, { f.w + 1.0f, f.h } });
}

// The getters return references, so the empty result has to be an object that outlives the call.
const juce::Path emptyPath;
} // namespace

//==============================================================================
WaveShapePathLibrary::WaveShapePathLibrary()
    : lfoWaveIcons { sineArch(), triangle(), rampUp(), sCurveIcon (true),
                     zigzagUp(), stepUp(), threeStairs(), fourStairs() },
      stepWaveIcons { sineArch(), invertedArch(), triangle(), invertedTriangle(), rampUp(), rampDown(),
                      sCurveIcon (true), sCurveIcon (false), zigzagUp(), zigzagDown(), stepUp(), stepDown(), flatBar() }
{
    // The place in this list becomes the map key, 0 for stepSin up to 12 for stepBias, and must
    // match the order of stepWaveIcons so that one index picks both icon and drawer. Raising
    // numStepWaves without adding a drawer would leave a null pointer here, which
    // makeStepWaveShape would call.
    const StepWaveShapeDrawer drawers[numStepWaves] = { stepSin, stepSinRev, stepTri, stepTriRev, stepUpRamp, stepDownRamp,
                                                        stepUpC1, stepDownC1, stepUpC2, stepDownC2, stepRectUp, stepRectDown,
                                                        stepBias };
    for (int key = 0; key < numStepWaves; ++key)
        stepWaveShapeDrawers.emplace (key, drawers[key]);
}

const juce::Path& WaveShapePathLibrary::getLfoWaveIcon (int index) const noexcept
{
    // The test covers both ends: -1 and 8 each give the empty path.
    return juce::isPositiveAndBelow (index, numLfoWaves) ? lfoWaveIcons[(size_t) index] : emptyPath;
}

const juce::Path& WaveShapePathLibrary::getStepWaveIcon (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, numStepWaves) ? stepWaveIcons[(size_t) index] : emptyPath;
}

juce::Path WaveShapePathLibrary::makeStepWaveShape (int key, float amount, juce::Rectangle<float> area) const
{
    const auto drawer = stepWaveShapeDrawers.find (key);
    if (drawer == stepWaveShapeDrawers.end())
        return {};
    // The drawers build from (0, 0), so the shape is shifted to the area's corner afterwards.
    // amount is not clamped: above 1 the level line would leave the area at the top.
    auto shape = drawer->second (amount, area.withZeroOrigin());
    shape.applyTransform (juce::AffineTransform::translation (area.getX(), area.getY()));
    return shape;
}
