/*
 * Turns an envelope's stored points into a table of levels 0..1. The factors become pixel
 * rectangles in a fixed field, are sorted by centre x and joined into one path, which is closed
 * along the bottom, flattened to line segments and read column by column. Restoring a record goes
 * down this same path through installTableFromPoints and sampleTree, and falls back to the saved
 * table text when no points can be sampled. The record's tree is read and written under
 * envelopeLock here, while the sampling itself works on a copy.
 */
#include "PlxEnvelopeCurve.h"
#include <algorithm>
#include <cmath>

namespace PlxEnvelopeCurve
{
// Truncates, so the standard field height of 191 gives 21 (21.965 cut down).
int pointSizeFor (int fieldHeight) noexcept
{
    return (int) (0.115f * (float) fieldHeight);
}

// Centres the square on the point with whole-pixel arithmetic. Width 698, factor 0.5 and size 21
// give a left edge of 349 - 10 = 339; orderX gets 349 back, while centreOf gives 349.5.
juce::Rectangle<int> placePoint (float xFactor, float yFactor, int w, int h, int s) noexcept
{
    return { (int) ((float) w * xFactor) - s / 2, (int) ((float) h * yFactor) - s / 2, s, s };
}

namespace
{
juce::Point<float> centreOf (const juce::Rectangle<int>& r)
{
    return { (float) r.getX() + (float) r.getWidth() / 2.0f, (float) r.getY() + (float) r.getHeight() / 2.0f };
}
} // namespace

juce::Path buildCurve (const std::vector<PlacedPoint>& pts, int fieldWidth, int fieldHeight)
{
    juce::Path path;
    if (pts.empty())
        return path;

    const float W = (float) fieldWidth, H = (float) fieldHeight;
    const auto& first = pts.front().bounds;
    const bool awayFromLeft = first.getX() >= 2;
    // This level is used again at the right edge, so a loop normally ends at the height it began
    // with: the bottom when the first point stands clear of the left edge, otherwise that point's
    // height.
    const float level = awayFromLeft ? H : centreOf (first).y;
    path.startNewSubPath (-10.0f, H);
    path.lineTo (awayFromLeft ? 0.0f : (float) first.getX(), level);

    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
    {
        const auto c = centreOf (pts[i].bounds);
        if (pts[i].isBreak)
        {
            path.lineTo (c);
            continue;
        }
        juce::Point<float> end (W, level);
        if (i + 1 < n)
        {
            const auto& next = pts[i + 1];
            // Between two curve points the piece ends halfway. The next piece leaves that midpoint
            // in the same direction, so the join has no corner.
            end = next.isBreak ? centreOf (next.bounds) : (c + centreOf (next.bounds)) / 2.0f;
        }
        path.quadraticTo (c, end);
    }
    // A break point centred within two pixels of the right edge keeps its own height to the end
    // instead of returning to the start level.
    if (orderX (pts.back().bounds) < fieldWidth - 2)
        path.lineTo (W, level);
    path.lineTo (W + 20.0f, H);
    return path;
}

void sampleCurve (const juce::Path& closedCurve, float W, float H, Table& table)
{
    std::vector<juce::Line<float>> segments;
    for (juce::PathFlatteningIterator it (closedCurve, {}, 1.0f); it.next();)
        segments.emplace_back (it.x1, it.y1, it.x2, it.y2);

    // For width 698 the step is about 0.678, so the columns run from about 1.36 to 695.3 and stay
    // off both edges of the field.
    const float e = W / (float) (kTableSize + 5);
    const float top = 0.0f, bottom = H, eps = 1.0e-4f;
    for (int i = 0; i < kTableSize; ++i)
    {
        const float x = 2.0f * e + (float) i * e;
        float y = 0.0f;
        for (const auto& s : segments)
        {
            const float x1 = s.getStartX(), x2 = s.getEndX();
            // The product is positive only when x lies outside the segment, whichever way the
            // segment runs.
            if ((x - x1) * (x - x2) > 0.0f)
                continue;
            const float sy = x1 == x2 ? juce::jmin (s.getStartY(), s.getEndY())
                                      : s.getStartY() + (x - x1) * (s.getEndY() - s.getStartY()) / (x2 - x1);
            // The first crossing inside the field wins, in path order, so the closing bottom edge
            // counts last. A point at y factor 1 has its centre at 191.5, below the field; its
            // line is passed over and the bottom edge at 191 gives level 0.
            if (sy >= top - eps && sy <= bottom + eps)
            {
                y = sy;
                break;
            }
        }
        const float v = juce::jlimit (0.0f, 1.0f, 1.0f - y / juce::jmax (H, 1.0f));
        table[(size_t) i] = std::isfinite (v) ? v : 0.0f;
    }
}

bool sampleTree (const juce::ValueTree& tree, Table& table)
{
    if (! tree.isValid() || tree.getNumChildren() == 0)
        return false;

    const int W = kFieldWidth, H = kFieldHeight, s = pointSizeFor (H);
    std::vector<PlacedPoint> pts;
    pts.reserve ((size_t) tree.getNumChildren());
    for (const auto& child : tree)
    {
        // Read as the editor reads a loaded document, so both place a point alike.
        const double x = child["xfactor"].toString().getDoubleValue();
        const double y = child["yfactor"].toString().getDoubleValue();
        if (! std::isfinite (x) || ! std::isfinite (y))
            continue;
        pts.push_back ({ placePoint ((float) juce::jlimit (0.0, 1.0, x), (float) juce::jlimit (0.0, 1.0, y), W, H, s),
                         child["breakflag"].toString().getIntValue() != 0 });
    }
    if (pts.empty())
        pts.push_back ({ placePoint (0.0f, 1.0f, W, H, s), true });

    // A stable sort keeps points with the same x in tree order, so a vertical step keeps its
    // direction.
    std::stable_sort (pts.begin(), pts.end(),
                      [] (const PlacedPoint& a, const PlacedPoint& b) { return orderX (a.bounds) < orderX (b.bounds); });
    auto curve = buildCurve (pts, W, H);
    curve.closeSubPath();
    sampleCurve (curve, (float) W, (float) H, table);
    return true;
}
bool installTableFromPoints (PlxEnvTableShare& record)
{
    juce::ValueTree points;
    {
        // The lock covers only the copy; building and sampling the path allocate and run after it
        // is released.
        const juce::ScopedLock sl (record.envelopeLock);
        points = record.envelopeTree.createCopy();
    }
    Table table;
    if (! sampleTree (points, table))
        return false;
    record.installTable (table.data(), (int) table.size());
    return true;
}

void restoreRecord (PlxEnvTableShare& record, const juce::ValueTree& savedPoints, const juce::String& savedTable)
{
    if (savedPoints.isValid())
    {
        const juce::ScopedLock sl (record.envelopeLock);
        record.envelopeTree.copyPropertiesAndChildrenFrom (savedPoints, nullptr);
    }
    // Without saved points the record's existing tree is neither changed nor sampled, and the text
    // is tried directly.
    if (! (savedPoints.isValid() && installTableFromPoints (record)))
        record.loadPlexenTableFromString (savedTable);
}
} // namespace PlxEnvelopeCurve
