/*
 * Checks the geometry of the wave shapes: the fixed step and LFO icons, and the shapes built for a
 * given level and area. Icons are compared by their vertices, bounds and closed state, level
 * shapes by the extent of the flattened curve. The fixture holds the shared library through
 * KwShared during each test, and the last test checks that a second holder gets the same object
 * and only raises its reference count.
 */
#include "lookandfeel/KwSharedInstance.h"
#include "lookandfeel/WaveShapePathLibrary.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Collects the end points of the segments: x2, y2 for a quadratic and x3, y3 for a cubic, as the
// earlier pairs are control points the curve need not touch. Closing a sub-path adds no point.
std::vector<juce::Point<float>> vertices (const juce::Path& p)
{
    using It = juce::Path::Iterator;
    std::vector<juce::Point<float>> v;
    for (It it (p); it.next();)
    {
        if (it.elementType == It::startNewSubPath || it.elementType == It::lineTo) v.push_back ({ it.x1, it.y1 });
        if (it.elementType == It::quadraticTo)                                     v.push_back ({ it.x2, it.y2 });
        if (it.elementType == It::cubicTo)                                         v.push_back ({ it.x3, it.y3 });
    }
    return v;
}

bool isClosed (const juce::Path& p)
{
    for (juce::Path::Iterator it (p); it.next();)
        if (it.elementType == juce::Path::Iterator::closePath)
            return true;
    return false;
}

bool hasVertex (const juce::Path& p, juce::Point<float> at, float tolerance = 0.01f)
{
    for (auto v : vertices (p))
        if (v.getDistanceFrom (at) <= tolerance)
            return true;
    return false;
}

// Bounds of the drawn curve, not of its control points.
juce::Rectangle<float> curveBounds (const juce::Path& p)
{
    // The extremes start inverted so that the first point replaces them. A path without segments
    // leaves them so, which the return line turns into an empty rectangle.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Both ends of a segment count, since the start of a sub-path appears only as the first end of
    // its first segment.
    for (juce::PathFlatteningIterator it (p, {}, 0.01f); it.next();)
        for (auto pt : { juce::Point<float> (it.x1, it.y1), juce::Point<float> (it.x2, it.y2) })
        {
            x0 = juce::jmin (x0, pt.x); y0 = juce::jmin (y0, pt.y);
            x1 = juce::jmax (x1, pt.x); y1 = juce::jmax (y1, pt.y);
        }
    return x1 < x0 ? juce::Rectangle<float>() : juce::Rectangle<float>::leftTopRightBottom (x0, y0, x1, y1);
}

// Largest y of the curve near x (the dip of a wave).
float curveYAt (const juce::Path& p, float x, bool lowest)
{
    // y grows downwards, so the lowest point has the largest y. If no segment ends within 0.5 of
    // x, the start value of plus or minus 1e9 comes back and fails the caller's EXPECT_NEAR.
    float best = lowest ? -1e9f : 1e9f;
    for (juce::PathFlatteningIterator it (p, {}, 0.01f); it.next();)
        if (std::abs (it.x2 - x) < 0.5f && std::abs (it.x1 - it.x2) > 0.0f)
            best = lowest ? juce::jmax (best, it.y2) : juce::jmin (best, it.y2);
    return best;
}

void expectNear (juce::Rectangle<float> got, juce::Rectangle<float> want, float tol, const juce::String& what)
{
    EXPECT_NEAR (got.getX(), want.getX(), tol) << what;
    EXPECT_NEAR (got.getY(), want.getY(), tol) << what;
    EXPECT_NEAR (got.getRight(), want.getRight(), tol) << what;
    EXPECT_NEAR (got.getBottom(), want.getBottom(), tol) << what;
}

struct WaveShapePathLibraryTest : ::testing::Test
{
    KwShared<WaveShapePathLibrary> library;
};

TEST_F (WaveShapePathLibraryTest, IconsSpanTheirBoxAndPassTheirMarkedPoints)
{
    const auto& lib = *library;
    // The sine arch's top is (50, 0); both S-curves cross the middle at (50, 56.5).
    EXPECT_TRUE (hasVertex (lib.getStepWaveIcon (0), { 50.0f, 0.0f }, 0.001f));
    EXPECT_TRUE (hasVertex (lib.getLfoWaveIcon (0), { 50.0f, 0.0f }, 0.001f));
    // 56.5 is halfway between 20 and 93, the top and bottom that the table below gives for icon 6.
    for (int i : { 6, 7 })
        EXPECT_TRUE (hasVertex (lib.getStepWaveIcon (i), { 50.0f, 56.5f }, 0.001f)) << i;
    EXPECT_TRUE (hasVertex (lib.getLfoWaveIcon (3), { 50.0f, 56.5f }, 0.001f));

    struct Case { bool lfo; int index; juce::Rectangle<float> bounds; };
    // The sine's range is 122 wide, so 100 steps of 1.22 end at 111. The arch stops one step
    // earlier, at -11 + 99 × 1.22 = 109.78.
    const Case cases[] = {
        // Sine from -11 to 111 in steps of 1.22: its last point is i = 99 for the arch.
        { false, 0, juce::Rectangle<float>::leftTopRightBottom (-11.0f, 0.0f, 109.78f, 93.0f) },
        { false, 1, juce::Rectangle<float>::leftTopRightBottom (-11.0f, 0.0f, 111.0f, 93.0f) },
        { false, 2, juce::Rectangle<float>::leftTopRightBottom (0, 20, 100, 93) },
        { false, 3, juce::Rectangle<float>::leftTopRightBottom (0, 16.5f, 100, 89.5f) },
        { false, 4, juce::Rectangle<float>::leftTopRightBottom (0, 20, 100, 93) },
        { false, 5, juce::Rectangle<float>::leftTopRightBottom (0, 20, 100, 93) },
        { false, 6, juce::Rectangle<float>::leftTopRightBottom (0, 20, 99, 93) },
        { false, 8, juce::Rectangle<float>::leftTopRightBottom (0, 20, 100, 93) },
        { false, 10, juce::Rectangle<float>::leftTopRightBottom (10, 25, 90, 85) },
        { false, 11, juce::Rectangle<float>::leftTopRightBottom (0, 20, 100, 93) },
        { false, 12, juce::Rectangle<float>::leftTopRightBottom (35, 49.5f, 65, 50.5f) },
        { true, 1, juce::Rectangle<float>::leftTopRightBottom (0, 20, 100, 93) },
        { true, 6, juce::Rectangle<float>::leftTopRightBottom (0, 20, 100, 93) },
        { true, 7, juce::Rectangle<float>::leftTopRightBottom (0, 20, 100, 93) },
    };
    for (const auto& c : cases)
    {
        const auto& icon = c.lfo ? lib.getLfoWaveIcon (c.index) : lib.getStepWaveIcon (c.index);
        expectNear (icon.getBounds(), c.bounds, 0.06f, (c.lfo ? "lfo " : "step ") + juce::String (c.index));
    }

    // The stairs stop at 20 + 73 k.
    EXPECT_TRUE (hasVertex (lib.getLfoWaveIcon (6), { 33.3333f, 56.5f }));
    // For icon 7, k is 1/3 here, 20 + 73 / 3 = 44.3333, and 2/3 on the next line, about 68.6667.
    // For icon 6 above, k = 1/2 gives 56.5.
    EXPECT_TRUE (hasVertex (lib.getLfoWaveIcon (7), { 50.0f, 44.3333f }));
    EXPECT_TRUE (hasVertex (lib.getLfoWaveIcon (7), { 25.0f, 68.6666f }));
    // Only the flat bar is closed.
    for (int i = 0; i < WaveShapePathLibrary::numStepWaves; ++i)
        EXPECT_EQ (isClosed (lib.getStepWaveIcon (i)), i == 12) << i;
    for (int i = 0; i < WaveShapePathLibrary::numLfoWaves; ++i)
        EXPECT_FALSE (isClosed (lib.getLfoWaveIcon (i))) << i;
}

TEST_F (WaveShapePathLibraryTest, TheLfoTableFollowsItsNameListAndUnknownIndicesGiveNothing)
{
    const auto& lib = *library;
    // "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" against the step icons of the same shape.
    const int sameAsStep[] = { 0, 2, 4, 6, 8, 10 };
    // LFO icon i equals step icon 2i for the first six names; the last two are not compared.
    // toString() writes out the path elements, so the paths have to agree in their segments and
    // coordinates, not just in their bounds.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (lib.getLfoWaveIcon (i).toString(), lib.getStepWaveIcon (sameAsStep[i]).toString()) << i;

    // 8 here and 13 below are the first indices past the two tables, so they catch a limit that is
    // off by one.
    for (int bad : { -1, 8, 1000 })
        EXPECT_TRUE (lib.getLfoWaveIcon (bad).isEmpty()) << bad;
    for (int bad : { -1, 13, 1000 })
    {
        EXPECT_TRUE (lib.getStepWaveIcon (bad).isEmpty()) << bad;
        EXPECT_TRUE (lib.makeStepWaveShape (bad, 0.5f, { 0, 0, 40, 20 }).isEmpty()) << bad;
    }
    // With ordered, unique keys, 13 entries running from 0 to 12 leave no gap.
    ASSERT_EQ (lib.getStepWaveShapeDrawers().size(), 13u);
    EXPECT_EQ (lib.getStepWaveShapeDrawers().begin()->first, 0);
    EXPECT_EQ (lib.getStepWaveShapeDrawers().rbegin()->first, 12);
}

TEST_F (WaveShapePathLibraryTest, DrawersAtNoLevelLieOnTheBottomAndAtFullLevelReachTheTop)
{
    const float w = 40, h = 20;
    const juce::Rectangle<float> area (0, 0, w, h);
    using R = juce::Rectangle<float>;
    struct Case { int key; R atZero, atOne; float tol; };
    // Rectangles are x, y, width and height, and y = h = 20 is the bottom. Key 1 leaves the area
    // at full level: its bounds reach 2h = 40, though its dip in the middle stays at 20. Keys 10
    // and 11 keep a height of 1 at level 0, from 19 to 20, and span 0 to 19 at level 1.
    const Case cases[] = {
        { 0, R (0, h, w, 0), R (0, 0, w, h), 0.05f },
        { 1, R (-1, h, w + 2, 0), R (-1, 0, w + 2, 2 * h), 0.05f },
        { 2, R (0, h, w, 0), R (0, 0, w, h), 0.01f },
        { 3, R (-1, h, w + 2, 0), R (-1, 0, w + 2, h), 0.01f },
        { 4, R (0, h, w + 1, 0), R (0, 0, w + 1, h), 0.01f },
        { 5, R (-1, h, w + 1, 0), R (-1, 0, w + 1, h), 0.01f },
        { 6, R (0, h, w + 1, 0), R (0, 0, w + 1, h), 0.05f },
        { 7, R (-1, h, w + 1, 0), R (-1, 0, w + 1, h), 0.05f },
        // Rounded corners keep clear of the very corner points.
        { 8, R (0, h, w + 1, 0), R (0, 0, w + 1, h), 1.5f },
        { 9, R (-1, h, w + 1, 0), R (-1, 0, w + 1, h), 1.5f },
        { 10, R (-1, h - 1, w + 2, 1), R (-1, 0, w + 2, h - 1), 0.01f },
        { 11, R (-1, h - 1, w + 2, 1), R (-1, 0, w + 2, h - 1), 0.01f },
        { 12, R (-1, h, w + 2, 0), R (-1, 0, w + 2, h), 0.01f },
    };
    for (const auto& c : cases)
    {
        expectNear (curveBounds (library->makeStepWaveShape (c.key, 0.0f, area)), c.atZero, c.tol, "amount 0, key " + juce::String (c.key));
        expectNear (curveBounds (library->makeStepWaveShape (c.key, 1.0f, area)), c.atOne, c.tol, "amount 1, key " + juce::String (c.key));
    }

    // "Sin" at full level touches the top with its apex; "SinRev"'s dip still reaches the bottom edge.
    EXPECT_NEAR (curveYAt (library->makeStepWaveShape (0, 1.0f, area), w / 2, false), 0.0f, 0.05f);
    EXPECT_NEAR (curveYAt (library->makeStepWaveShape (1, 1.0f, area), w / 2, true), h, 0.05f);
    // The dip is at the same 20 at half level, so the level does not lift it.
    EXPECT_NEAR (curveYAt (library->makeStepWaveShape (1, 0.5f, area), w / 2, true), h, 0.05f);
    // The wave is built in the area given.
    expectNear (curveBounds (library->makeStepWaveShape (2, 1.0f, { 5, 7, w, h })), R (5, 7, w, h), 0.01f, "moved area");
}

TEST_F (WaveShapePathLibraryTest, OneLibraryForAllHoldersUntilTheLastGoes)
{
    juce::WeakReference<WaveShapePathLibrary> weak (&library.get());
    // The count is compared with this start value and not with 1, so the test does not depend on
    // how many other holders exist.
    const int before = library.getReferenceCount();
    {
        KwShared<WaveShapePathLibrary> second;
        EXPECT_EQ (&second.get(), &library.get());
        EXPECT_EQ (library.getReferenceCount(), before + 1);
    }
    EXPECT_EQ (library.getReferenceCount(), before);
    // The fixture's own holder remains, so the library has to outlive the second one.
    EXPECT_NE (weak.get(), nullptr);
}
} // namespace
