/*
 * Checks the compiled-in icon paths against the shapes they are built from, then probes their
 * structure. The first test walks the whole icon enum, comparing each loaded path with a freshly
 * built one and its bounds with the design box. The others count sub-paths and test single points
 * inside and outside the outlines, which catches filled-in holes and swapped mirror images. Points
 * are given in each icon's own design coordinates, so their scale differs from icon to icon.
 */
#include "lookandfeel/KwIcons.h"

#include "iconbake/IconShapes.h"

#include <gtest/gtest.h>

namespace
{
// Each separate outline and each hole begins with its own start element, so counting the starts
// counts both.
int subPaths (const juce::Path& p)
{
    int n = 0;
    for (juce::Path::Iterator it (p); it.next();)
        n += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    return n;
}

// Flattens a path to seven floats per element: its type and three points. An element with fewer
// points leaves the other fields as they were, which is harmless because both paths compared are
// walked the same way. A differing element type is off by at least 1, far beyond the tolerance
// used below.
std::vector<float> coordinates (const juce::Path& p)
{
    std::vector<float> out;
    for (juce::Path::Iterator it (p); it.next();)
        for (float v : { (float) it.elementType, it.x1, it.y1, it.x2, it.y2, it.x3, it.y3 })
            out.push_back (v);
    return out;
}

TEST (IconSetTest, CompiledInDataIsWhatTheShapesBuildAndSpansTheDesignBox)
{
    for (int i = 0; i < (int) KwIcon::numIcons; ++i)
    {
        const auto icon = (KwIcon) i;
        const auto loaded = kwicons::load (icon);
        ASSERT_FALSE (loaded.isEmpty()) << kwicons::name (icon);
        // Holes depend on this rule together with their winding direction, so the flag has to
        // survive loading.
        EXPECT_TRUE (loaded.isUsingNonZeroWinding()) << kwicons::name (icon);

        // Baked data left behind a changed shape shows here: bake again.
        const auto a = coordinates (loaded), b = coordinates (iconbake::buildIcon (icon));
        // Equal lengths must be established first, because the loop indexes both lists with the
        // same k.
        ASSERT_EQ (a.size(), b.size()) << kwicons::name (icon) << ": run kw-icon-bake";
        for (size_t k = 0; k < a.size(); ++k)
            ASSERT_NEAR (a[k], b[k], 1.0e-3f) << kwicons::name (icon) << ": run kw-icon-bake";

        const auto box = iconbake::designBox (icon), bounds = loaded.getBounds();
        // The tolerance scales with the longer side: a box 500 units long may be off by 1 unit.
        const float tolerance = 0.002f * juce::jmax (box.getWidth(), box.getHeight());
        EXPECT_NEAR (bounds.getWidth(), box.getWidth(), tolerance) << kwicons::name (icon);
        EXPECT_NEAR (bounds.getHeight(), box.getHeight(), tolerance) << kwicons::name (icon);
        EXPECT_NEAR (bounds.getX(), box.getX(), tolerance) << kwicons::name (icon);
        EXPECT_NEAR (bounds.getY(), box.getY(), tolerance) << kwicons::name (icon);
    }
    // The count itself is one past the last icon and must load as an empty path.
    EXPECT_TRUE (kwicons::load (KwIcon::numIcons).isEmpty());
}

TEST (IconSetTest, SubPathCountsOfTheIconSet)
{
    // A lost or merged piece changes the count even when the bounds stay the same.
    const std::pair<KwIcon, int> cases[] = {
        { KwIcon::roundChevronLeft, 1 }, { KwIcon::roundChevronRight, 1 }, { KwIcon::undo, 1 }, { KwIcon::redo, 1 },
        { KwIcon::menu, 3 }, { KwIcon::bottomPanel, 31 }, { KwIcon::move, 1 }, { KwIcon::power, 3 },
        { KwIcon::caretDown, 1 }, { KwIcon::caretRight, 1 }, { KwIcon::pulse, 1 }, { KwIcon::camera, 7 },
        { KwIcon::stopwatch, 5 }, { KwIcon::keyboard, 5 }, { KwIcon::tick, 1 }, { KwIcon::menuBars, 3 },
    };
    for (auto [icon, n] : cases)
        EXPECT_EQ (subPaths (kwicons::load (icon)), n) << kwicons::name (icon);
}

TEST (IconSetTest, HolesAreCutAndMirrorsMirror)
{
    // Holes wind against their outline, so the non-zero rule leaves them empty.
    const auto die = kwicons::load (KwIcon::die);
    // The first point lies in a hole and the second, 100 units above it, in the body; a hole wound
    // the wrong way would make both filled.
    EXPECT_FALSE (die.contains (220, 220));
    EXPECT_TRUE (die.contains (220, 120));
    const auto keys = kwicons::load (KwIcon::keyboard);
    EXPECT_FALSE (keys.contains (60, 350)) << "a white key";
    EXPECT_TRUE (keys.contains (142, 100)) << "a black key";
    const auto info = kwicons::load (KwIcon::infoSign);
    EXPECT_FALSE (info.contains (494.7f, 220.3f)) << "the dot of the i";
    EXPECT_TRUE (info.contains (150, 461));

    // The sharp chevrons are the given hexagons: the tips.
    EXPECT_TRUE (kwicons::load (KwIcon::rightChevron).contains (410, 256));
    // The right chevron must miss the point that the left one contains, so a swapped pair fails.
    EXPECT_FALSE (kwicons::load (KwIcon::rightChevron).contains (100, 256));
    EXPECT_TRUE (kwicons::load (KwIcon::leftChevron).contains (100, 256));
    EXPECT_TRUE (kwicons::load (KwIcon::smoothChevronLeft).contains (20, 499));
    EXPECT_TRUE (kwicons::load (KwIcon::smoothChevronRight).contains (562, 499));
    // Undo points down at the left, redo at the right.
    const auto undo = kwicons::load (KwIcon::undo).getBounds(), redo = kwicons::load (KwIcon::redo).getBounds();
    // Equal bounds show that the mirroring happens in place; the probes at x = 1 and x = 7 are
    // then equally far from x = 4.
    EXPECT_EQ (undo, redo);
    EXPECT_TRUE (kwicons::load (KwIcon::undo).contains (1.0f, 4.5f));
    EXPECT_TRUE (kwicons::load (KwIcon::redo).contains (7.0f, 4.5f));
}
} // namespace
