/*
 * Tests the point editor for a velocity curve and the panel around it. The curve is a ValueTree
 * whose children hold xfactor, yfactor and breakflag, with y growing downwards, so a sampled value
 * is 1 - y. Mouse edits write to the tree; a paint then sorts the points and leaves a timer
 * running, whose callback fills the curve table. Changes made straight in the tree, undo included,
 * reach the points only through rebuildPointsFromTree(), so tests call it before painting and
 * sampling.
 */
#include "FxMouseKit.h"
#include "lookandfeel/KwColourShades.h"
#include "editor/midifx/KwEnvPointsControlField.h"
#include "editor/midifx/VeloShapePanel.h"
#include "midifx/VeloCurveSampler.h"
#include "support/gui/ComponentRender.h"

#include <algorithm>
#include <cmath>

namespace
{
// A 200 x 200 field: points 21 px, half 10.
constexpr int kSize = 200;

// Builds one curve node. The type name is the same for each node, so callers set the order by
// where they insert it. A break point is a corner the curve passes through; with isBreak false the
// point only bends the curve between its neighbours.
juce::ValueTree pointTree (double x, double y, bool isBreak)
{
    juce::ValueTree p ("point1");
    p.setProperty ("xfactor", x, nullptr);
    p.setProperty ("yfactor", y, nullptr);
    p.setProperty ("breakflag", isBreak, nullptr);
    return p;
}

struct CurveFieldFixture : ::testing::Test
{
    CurveFieldFixture()
    {
        VeloCurveSampler::writeDefaultCurve (curve);
        field = std::make_unique<KwEnvPointsControlField> (curve, &undo);
        field->setBounds (0, 0, kSize, kSize);
    }

    // What the user sees: paint (sorts and draws), then the sampling the timer would run.
    void paintAndSample()
    {
        // The order matters: the render has to come first, as the timer is expected to be running
        // once the field has been painted.
        kwtest::render (*field);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE (field->isTimerRunning (KwEnvPointsControlField::samplingTimer));
        EXPECT_EQ (field->getTimerInterval (KwEnvPointsControlField::samplingTimer), 300);
        // Calling the callback directly saves waiting out the 300 ms. It must also stop its own
        // timer, so one paint leads to one sampling.
        field->timerCallback (KwEnvPointsControlField::samplingTimer);
        EXPECT_FALSE (field->isTimerRunning (KwEnvPointsControlField::samplingTimer));
    }

    // Read from the point's current bounds. An end point 21 pixels wide at x -10 has its centre at
    // -10 + 10 = 0, exactly on the field's edge.
    juce::Point<int> centreOf (int index) const { return field->getPoint (index)->getBounds().getCentre(); }
    // The index is the child's place in the tree. A missing child reads as 0 instead of failing,
    // so tests check the number of children first.
    double childX (int i) const { return curve.getChild (i).getProperty ("xfactor"); }
    double childY (int i) const { return curve.getChild (i).getProperty ("yfactor"); }
    bool childBreak (int i) const { return curve.getChild (i).getProperty ("breakflag"); }

    void addInnerPoint (juce::Point<int> at)
    {
        // A right-click on a free spot adds a break point; the render that follows lets the paint
        // sort the points before a test reads them by index.
        fxmouse::rightClick (*field, at);
        kwtest::render (*field);
    }

    // Members are destroyed in reverse order, so the field goes first, while the curve, the undo
    // manager and the look it uses still exist.
    kwtest::DefaultLook look;
    juce::UndoManager undo;
    juce::ValueTree curve { "velocurve" };
    std::unique_ptr<KwEnvPointsControlField> field;
};
} // namespace

TEST_F (CurveFieldFixture, NewFieldSamplesTheIdentityLine)
{
    ASSERT_EQ (field->getNumPoints(), 2);
    EXPECT_EQ (field->getPointSize(), 21);
    paintAndSample();
    const auto& t = field->getCurveTable();
    // 31 divides 1023, so the loop checks both the first and the last entry. The expected line
    // runs from 2 / 1029, about 0.002, to 1025 / 1029, about 0.996.
    for (int i = 0; i < 1024; i += 31)
        EXPECT_NEAR (t[(size_t) i], (float) (i + 2) / 1029.0f, 0.01f) << i;
}

TEST_F (CurveFieldFixture, EndPointsMoveOnlyVertically)
{
    kwtest::render (*field);
    // The 80 pixels sideways must be dropped, while 50 pixels up on a height of 200 take y from
    // 1.0 to 0.75.
    fxmouse::drag (*field, centreOf (0), centreOf (0) + juce::Point<int> (80, -50));
    EXPECT_EQ (field->getPoint (0)->getX(), -10);
    EXPECT_DOUBLE_EQ (childX (0), 0.0);
    EXPECT_NEAR (childY (0), 0.75, 0.01);

    fxmouse::drag (*field, centreOf (1), centreOf (1) + juce::Point<int> (-120, 400)); // far below the field
    EXPECT_EQ (field->getPoint (1)->getX(), kSize - 10);
    EXPECT_DOUBLE_EQ (childX (1), 1.0);
    EXPECT_DOUBLE_EQ (childY (1), 1.0);   // the centre stays inside

    paintAndSample();
    // Table values are turned upside down against y: 1 - 0.75 = 0.25 on the left, and 1 - 1 = 0 on
    // the right.
    EXPECT_NEAR (field->getCurveTable()[0], 0.25f, 0.01f);
    EXPECT_NEAR (field->getCurveTable()[1023], 0.0f, 0.01f);
}

TEST_F (CurveFieldFixture, RightClickAddsThenCyclesBreakCurveDeleted)
{
    // On a 200-pixel field (100, 40) becomes x 100 / 200 = 0.5 and y 40 / 200 = 0.2.
    addInnerPoint ({ 100, 40 });
    ASSERT_EQ (curve.getNumChildren(), 3);
    EXPECT_NEAR (childX (1), 0.5, 1e-6);
    EXPECT_NEAR (childY (1), 0.2, 1e-6);
    EXPECT_TRUE (childBreak (1));
    EXPECT_EQ (field->getPoint (1)->getTooltip(), "Break point, right-click > becomes a curve point");

    fxmouse::rightClick (*field, { 100, 40 });
    EXPECT_FALSE (childBreak (1));
    EXPECT_FALSE (field->getPoint (1)->isBreakPoint());
    EXPECT_EQ (field->getPoint (1)->getTooltip(), "Curve point, right-click > delete");

    fxmouse::rightClick (*field, { 100, 40 });
    EXPECT_EQ (curve.getNumChildren(), 2);
    EXPECT_EQ (field->getNumPoints(), 2);

    // End points stay break points and stay.
    fxmouse::rightClick (*field, centreOf (0));
    fxmouse::rightClick (*field, centreOf (1));
    EXPECT_EQ (curve.getNumChildren(), 2);
    EXPECT_TRUE (field->getPoint (0)->isBreakPoint() && field->getPoint (1)->isBreakPoint());
}

TEST_F (CurveFieldFixture, PointsKeepTheTreeInXOrder)
{
    addInnerPoint ({ 140, 60 });
    addInnerPoint ({ 60, 120 });     // left of the first inner point: stored before it
    ASSERT_EQ (curve.getNumChildren(), 4);
    EXPECT_NEAR (childX (1), 0.3, 1e-6);
    EXPECT_NEAR (childX (2), 0.7, 1e-6);

    // Dragging the left one past its neighbour moves its child after it, never to the end.
    fxmouse::drag (*field, { 60, 120 }, { 190, 120 });
    kwtest::render (*field);
    EXPECT_NEAR (childX (1), 0.7, 1e-6);
    EXPECT_NEAR (childX (2), 0.95, 0.01);
    EXPECT_NEAR (childY (2), 0.6, 0.01);
    EXPECT_DOUBLE_EQ (childX (3), 1.0);

    // Dragging the other inner point updates its own child.
    fxmouse::drag (*field, { 140, 60 }, { 140, 20 });
    EXPECT_NEAR (childY (1), 0.1, 0.01);
}

TEST_F (CurveFieldFixture, DragReleaseNearTheLeftEdgeLimitsCurvePointsOnly)
{
    addInnerPoint ({ 100, 100 });
    addInnerPoint ({ 150, 100 });
    fxmouse::rightClick (*field, { 150, 100 });          // a curve point
    // A curve point may not reach the left edge: it stops at 0.005, one pixel of 200. The break
    // point dragged next goes all the way to 0.
    fxmouse::drag (*field, { 150, 100 }, { 0, 100 });
    kwtest::render (*field);
    fxmouse::drag (*field, { 100, 100 }, { 0, 100 });
    kwtest::render (*field);

    // Both points end up almost at the same x, so they are sorted here rather than relying on
    // their order in the tree.
    std::vector<std::pair<double, bool>> inner;
    for (int i = 1; i < 3; ++i)
        inner.emplace_back (childX (i), childBreak (i));
    std::sort (inner.begin(), inner.end());
    EXPECT_DOUBLE_EQ (inner[0].first, 0.0);
    EXPECT_TRUE (inner[0].second);
    EXPECT_NEAR (inner[1].first, 0.005, 1e-6);
    EXPECT_FALSE (inner[1].second);
}

TEST_F (CurveFieldFixture, CurvePointsBendTheSampledCurve)
{
    // An inverted line, then a curve point at the bottom-right corner pulls it down.
    curve.removeAllChildren (nullptr);
    // y 0 is the top, so this line falls from value 1 to 0: entry 100 is about 1 - 0.1 = 0.9.
    curve.appendChild (pointTree (0.0, 0.0, true), nullptr);
    curve.appendChild (pointTree (1.0, 1.0, true), nullptr);
    field->rebuildPointsFromTree();
    paintAndSample();
    EXPECT_NEAR (field->getCurveTable()[512], 0.5f, 0.01f);
    EXPECT_NEAR (field->getCurveTable()[100], 0.9f, 0.01f);

    // Index 1 puts the node between the two ends. Halfway along, the quadratic weighs the three
    // values as 0.25 * 1 + 0.5 * 1 + 0.25 * 0 = 0.75.
    curve.addChild (pointTree (0.5, 0.0, false), 1, nullptr);   // a curve point at the top middle
    field->rebuildPointsFromTree();
    paintAndSample();
    // The quadratic from (0, 1) through control (0.5, 1) to (1, 0): at x 0.5 the value is 0.75.
    EXPECT_NEAR (field->getCurveTable()[512], 0.75f, 0.02f);
}

TEST_F (CurveFieldFixture, TreesFromFilesAreClampedAndAnEmptyCurveIsTheIdentity)
{
    curve.removeAllChildren (nullptr);
    // As the first child it must become a left end point whatever it holds: x 0.4 is forced to 0,
    // y 1.5 is clamped to 1 and the break flag is set.
    curve.appendChild (pointTree (0.4, 1.5, false), nullptr);   // end point off the edge
    curve.appendChild (pointTree (7.0, -3.0, true), nullptr);   // inner point outside the field
    juce::ValueTree noValues ("point1");
    curve.appendChild (noValues, nullptr);
    // NaN compares false with both limits, so a plain clamp would let it through; here y has to
    // come out as 0.
    curve.appendChild (pointTree (0.2, std::nan (""), false), nullptr);
    field->rebuildPointsFromTree();

    // Bad values are corrected, not dropped: all four children still give a point.
    ASSERT_EQ (field->getNumPoints(), 4);
    EXPECT_EQ (field->getPoint (0)->xfactor, 0.0f);
    EXPECT_EQ (field->getPoint (0)->yfactor, 1.0f);
    EXPECT_TRUE (field->getPoint (0)->isBreakPoint());
    EXPECT_EQ (field->getPoint (1)->xfactor, 1.0f);
    EXPECT_EQ (field->getPoint (1)->yfactor, 0.0f);
    EXPECT_EQ (field->getPoint (3)->xfactor, 1.0f);     // the last point on the right edge
    EXPECT_EQ (field->getPoint (3)->yfactor, 0.0f);
    EXPECT_TRUE (field->getPoint (3)->isBreakPoint());
    for (int i = 0; i < 4; ++i)
    {
        const auto c = field->getPoint (i)->getBounds().getCentre();
        // The limits are inclusive because the centres of end points lie exactly on the field's
        // edges.
        EXPECT_TRUE (c.x >= 0 && c.x <= kSize && c.y >= 0 && c.y <= kSize) << i;
    }

    curve.removeAllChildren (nullptr);                   // an empty "velocurve"
    field->rebuildPointsFromTree();
    ASSERT_EQ (field->getNumPoints(), 2);
    // The default is written into the tree as well, not just shown as points.
    EXPECT_EQ (curve.getNumChildren(), 2);
    paintAndSample();
    EXPECT_NEAR (field->getCurveTable()[512], 514.0f / 1029.0f, 0.01f);

    // An invalid tree cannot hold children, so the two default points exist in the field alone,
    // and a rebuild must neither lose nor double them.
    KwEnvPointsControlField invalid (juce::ValueTree(), &undo);   // no tree: points only
    invalid.setBounds (0, 0, 100, 100);
    EXPECT_EQ (invalid.getNumPoints(), 2);
    invalid.rebuildPointsFromTree();
    EXPECT_EQ (invalid.getNumPoints(), 2);
}

TEST_F (CurveFieldFixture, EditsAreUndoneInTheTreeAndResetGivesTheDefault)
{
    // With the history empty, each undo below can only take back an edit made in this test.
    undo.clearUndoHistory();
    addInnerPoint ({ 100, 40 });
    fxmouse::rightClick (*field, { 100, 40 });           // break -> curve: a transaction of its own
    // Takes back just the change to a curve point; the added point stays, as it belongs to an
    // earlier transaction.
    undo.undo();
    EXPECT_TRUE (childBreak (1));
    EXPECT_FALSE (field->getPoint (1)->isBreakPoint());   // the screen waits for a rebuild
    field->rebuildPointsFromTree();
    EXPECT_TRUE (field->getPoint (1)->isBreakPoint());

    // Stored without undo, only to show that the reset removes this property along with the
    // points.
    curve.setProperty ("tablestr", "", nullptr);
    field->resetCurveToDefault();
    ASSERT_EQ (curve.getNumChildren(), 2);
    EXPECT_EQ (curve.getChild (1).getType().toString(), "point2");
    EXPECT_DOUBLE_EQ (childY (0), 1.0);
    EXPECT_DOUBLE_EQ (childX (1), 1.0);
    EXPECT_FALSE (curve.hasProperty ("tablestr"));
    EXPECT_EQ (field->getPoint (0)->getBounds().getCentre(), juce::Point<int> (0, kSize));
    undo.undo();                                         // the reset is one step
    // The removed inner point is back after a single undo, so removing the old nodes and writing
    // the defaults share one transaction.
    EXPECT_EQ (curve.getNumChildren(), 3);
}

TEST (VeloShapePanel, GridAreaAndPowerShowTheFieldOrNot)
{
    kwtest::DefaultLook look;
    juce::ValueTree curve ("velocurve");
    VeloCurveSampler::writeDefaultCurve (curve);
    VeloShapePanel panel (curve, nullptr);
    panel.setBounds (0, 0, 200, 100);
    // The margins are 7 pixels left and right and 3 above and below: 200 - 14 = 186 and 100 - 6 =
    // 94.
    EXPECT_EQ (panel.getFieldArea(), juce::Rectangle<int> (7, 3, 186, 94));
    EXPECT_EQ (panel.getField().getBounds(), panel.getFieldArea());

    const auto base = panel.palette->getColour (111);
    auto image = kwtest::render (panel);
    // x 2 lies in the left margin, outside the field, so it shows the panel's plain base colour.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 2, 50), base));
    // Grid lines are recognised by their lighter shade; counting pixels avoids tying the test to
    // exact line positions.
    EXPECT_EQ (kwtest::countPixels (image, { 0, 0, 200, 100 }, kwshade::lighten (base, 0.5555556f), 8) > 50, true);

    juce::Component parent;
    parent.addAndMakeVisible (panel);
    // Only the parent is disabled, so the panel has to react to a state it inherits. The field is
    // then hidden, and the count of 0 below shows the grid is no longer drawn either.
    parent.setEnabled (false);
    EXPECT_FALSE (panel.getField().isVisible());
    image = kwtest::render (panel);
    EXPECT_EQ (kwtest::countPixels (image, { 0, 0, 200, 100 }, kwshade::lighten (base, 0.5555556f), 8), 0);
    parent.setEnabled (true);
    EXPECT_TRUE (panel.getField().isVisible());
}
