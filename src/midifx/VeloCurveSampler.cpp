#include "VeloCurveSampler.h"
#include <juce_graphics/juce_graphics.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A virtual field like the editor's, large enough that its 4-pixel corner rounding and
// the flattening stay well below one MIDI velocity step.
constexpr float kFieldSize = 1000.0f;
constexpr float kCornerRadius = 4.0f;
constexpr float kFlatTolerance = 0.05f;

struct CurvePoint { float x, y; bool isBreak; };

float readFactor (const juce::ValueTree& child, const char* name)
{
    const double v = (double) child.getProperty (name, 0.0);
    return std::isfinite (v) ? (float) juce::jlimit (0.0, 1.0, v) : 0.0f;
}

juce::Path buildPath (const std::vector<CurvePoint>& pts)
{
    auto centre = [] (const CurvePoint& p) { return juce::Point<float> (p.x * kFieldSize, p.y * kFieldSize); };

    juce::Path path;
    path.startNewSubPath (centre (pts.front()));
    juce::Point<float> current = centre (pts.front());

    for (size_t i = 0; i < pts.size(); ++i)
    {
        const auto c = centre (pts[i]);
        if (pts[i].isBreak)
        {
            if (c != current)
                path.lineTo (c);
            current = c;
        }
        else
        {
            // A curve point bends the curve towards itself: quadratic with the point as
            // control, ending at the next break point or halfway to the next curve point.
            const auto next = centre (pts[i + 1]);
            const auto end = pts[i + 1].isBreak ? next : (c + next) * 0.5f;
            path.quadraticTo (c, end);
            current = end;
        }
    }

    return path.createPathWithRoundedCorners (kCornerRadius);
}
}

namespace VeloCurveSampler
{
void fillIdentity (Table& table) noexcept
{
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = (float) i / (float) (table.size() - 1);
}

juce::ValueTree findCurveTree (const juce::ValueTree& tree)
{
    if (! tree.isValid() || tree.hasType ("velocurve"))
        return tree;
    return tree.getChildWithName ("velocurve");
}

bool sampleTree (const juce::ValueTree& curveTree, Table& table)
{
    if (! curveTree.isValid() || curveTree.getNumChildren() < 2)
        return false;

    std::vector<CurvePoint> pts;
    pts.reserve ((size_t) curveTree.getNumChildren());
    for (const auto& child : curveTree)
        pts.push_back ({ readFactor (child, "xfactor"), readFactor (child, "yfactor"),
                         (int) child.getProperty ("breakflag", 0) != 0 });

    // The end points stay first and last and are always corners; inner points go in x order.
    pts.front().isBreak = true;
    pts.back().isBreak = true;
    std::stable_sort (pts.begin() + 1, pts.end() - 1,
                      [] (const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });

    struct Segment { float x1, y1, x2, y2; };
    std::vector<Segment> segments;
    const juce::Path path = buildPath (pts); // the iterator keeps a reference to it
    for (juce::PathFlatteningIterator it (path, juce::AffineTransform(), kFlatTolerance); it.next();)
        segments.push_back ({ it.x1, it.y1, it.x2, it.y2 });

    if (segments.empty())
        return false;

    // Left of the first and right of the last point the curve holds its end values.
    float minX = segments.front().x1, maxX = minX;
    for (const auto& s : segments)
    {
        minX = juce::jmin (minX, s.x1, s.x2);
        maxX = juce::jmax (maxX, s.x1, s.x2);
    }
    const float firstY = pts.front().y * kFieldSize;
    const float lastY = pts.back().y * kFieldSize;

    const int n = (int) table.size();
    for (int i = 0; i < n; ++i)
    {
        const float x = kFieldSize * (float) i / (float) (n - 1);
        float y = x <= minX ? firstY : lastY;

        if (x >= minX && x <= maxX)
        {
            for (const auto& s : segments)
            {
                const float lo = juce::jmin (s.x1, s.x2), hi = juce::jmax (s.x1, s.x2);
                if (x < lo || x > hi)
                    continue;
                y = hi > lo ? s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1) : s.y1;
                break;
            }
        }

        const float v = 1.0f - y / kFieldSize;
        table[(size_t) i] = std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
    }
    return true;
}
}

void VeloCurveSampler::writeDefaultCurve (juce::ValueTree& curve)
{
    curve.removeAllChildren (nullptr);
    curve.removeAllProperties (nullptr);
    for (int p = 0; p < 2; ++p)
    {
        juce::ValueTree point ("point" + juce::String (p + 1));
        point.setProperty ("xfactor", p == 0 ? 0.0 : 1.0, nullptr);
        point.setProperty ("yfactor", p == 0 ? 1.0 : 0.0, nullptr);
        point.setProperty ("breakflag", true, nullptr);
        curve.appendChild (point, nullptr);
    }
    curve.setProperty ("tablestr", juce::String(), nullptr);
}
