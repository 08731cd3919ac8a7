/*
 * Keeps three forms of one curve in step: the point components, the children of curveTree and the
 * sampled table. A right-click changes points and tree at once, while a left drag moves only the
 * component until mouseUp stores it. Any move of a point repaints the field, and paint sorts the
 * points, builds the path and restarts the timer whose callback samples that path and hands the
 * table to the enclosing unit. The edits use an index in the points array as a child index in the
 * tree, so both must stay in the same order.
 */
#include "KwEnvPointsControlField.h"
#include "KwMidiFX_Velo.h"
#include "lookandfeel/KwColourShades.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::Identifier& xProp()     { static const juce::Identifier i ("xfactor");   return i; }
const juce::Identifier& yProp()     { static const juce::Identifier i ("yfactor");   return i; }
const juce::Identifier& breakProp() { static const juce::Identifier i ("breakflag"); return i; }

// A factor from a file: inside the field, 0 when it is no number.
float fieldFactor (const juce::var& v)
{
    const auto d = (double) v;
    // The finite test has to come first, since NaN fails both comparisons in jlimit and would pass
    // through it.
    return std::isfinite (d) ? (float) juce::jlimit (0.0, 1.0, d) : 0.0f;
}

juce::ValueTree makePointTree (const char* type, double x, double y, bool isBreak)
{
    juce::ValueTree p (type);
    p.setProperty (xProp(), x, nullptr);
    p.setProperty (yProp(), y, nullptr);
    p.setProperty (breakProp(), isBreak, nullptr);
    return p;
}
}

KwEnvPointsControlField::KwEnvPointsControlField (juce::ValueTree tree, juce::UndoManager* undo)
    : curveTree (std::move (tree)), undoManager (undo)
{
    setTooltip ("Right-click a blank space, adding a control point.  Right-click a control point, break > curve > delete");

    if (curveTree.isValid() && curveTree.getNumChildren() >= 2)
        rebuildPointsFromTree();
    else
    {
        // Without a valid tree these two points are the whole curve; with one, the default is also
        // written to the tree and the points are then made again from it.
        buildDefaultCurve();
        if (curveTree.isValid())
            rebuildPointsFromTree();
    }
}

KwEnvPointsControlField::~KwEnvPointsControlField()
{
    // No sampling may start once the points are being torn down.
    stopTimer (samplingTimer);
    deleteAllPoints();
}

void KwEnvPointsControlField::deleteAllPoints()
{
    // The array owns the points, so the drag pointer must not outlive them.
    draggedPoint = nullptr;
    draggedIndex = -1;
    for (auto* p : points)
        p->removeComponentListener (this);
    points.clear();
}

ControlPoint* KwEnvPointsControlField::makePoint (float x, float y, bool isBreak, int role)
{
    auto* p = points.add (new ControlPoint());
    p->xfactor = x;
    p->yfactor = y;
    p->pointRole = role;
    p->setBreakFlag (isBreak);
    p->setPointColour (mainColour);
    addAndMakeVisible (p);
    // Listening is what makes a drag visible in the curve: each move of the point calls
    // componentMovedOrResized, which repaints the field.
    p->addComponentListener (this);
    return p;
}

//==============================================================================
void KwEnvPointsControlField::rebuildPointsFromTree()
{
    if (! curveTree.isValid())
        return;
    // An empty or one-point curve (a damaged preset) becomes the straight line.
    if (curveTree.getNumChildren() < 2)
    {
        resetCurveToDefault();
        return;
    }

    const juce::ScopedLock sl (fieldLock);
    // The points are read from a copy, so the child count and order stay fixed while the old
    // points are deleted and new ones made.
    const auto copy = curveTree.createCopy();
    deleteAllPoints();

    const int n = copy.getNumChildren();
    for (int i = 0; i < n; ++i)
    {
        const auto child = copy.getChild (i);
        const int role = i == 0 ? ControlPoint::firstPoint : i == n - 1 ? ControlPoint::lastPoint : ControlPoint::innerPoint;
        float x = fieldFactor (child.getProperty (xProp(), 0.0));
        const float y = fieldFactor (child.getProperty (yProp(), 0.0));
        bool isBreak = (int) child.getProperty (breakProp(), 0) != 0;
        if (role != ControlPoint::innerPoint)
        {
            // Only the component is corrected here; the tree keeps the values it was given.
            x = role == ControlPoint::firstPoint ? 0.0f : 1.0f;
            isBreak = true;
        }
        makePoint (x, y, isBreak, role);
    }

    layoutPoints();
    repaint();
}

void KwEnvPointsControlField::buildDefaultCurve()
{
    for (int i = 0; i < 2; ++i)
    {
        auto* p = points.add (new ControlPoint());
        p->xfactor = i == 0 ? 0.0f : 1.0f;
        // yfactor counts from the top, so 1 at the left and 0 at the right give the rising
        // diagonal, where output equals input. The points get no bounds here; that is left to
        // layoutPoints.
        p->yfactor = i == 0 ? 1.0f : 0.0f;
        p->pointRole = i == 0 ? ControlPoint::firstPoint : ControlPoint::lastPoint;
        addAndMakeVisible (p);
        p->addComponentListener (this);
    }

    // Clearing the tree and filling it again fall into one transaction, so a single undo brings
    // the former curve back.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
    if (curveTree.isValid())
    {
        juce::ValueTree fresh ("velocurve");
        fresh.appendChild (makePointTree ("point1", 0.0, 1.0, true), nullptr);
        fresh.appendChild (makePointTree ("point2", 1.0, 0.0, true), nullptr);
        curveTree.removeAllChildren (undoManager);
        curveTree.copyPropertiesAndChildrenFrom (fresh, undoManager);
    }
}

void KwEnvPointsControlField::resetCurveToDefault()
{
    {
        const juce::ScopedLock sl (fieldLock);
        deleteAllPoints();
        buildDefaultCurve();
    }
    layoutPoints();
    repaint();
}

void KwEnvPointsControlField::applyMainColour (const juce::Colour& colour)
{
    for (auto* p : points)
        p->setPointColour (colour);
    repaint();
}

//==============================================================================
void KwEnvPointsControlField::resized()
{
    pointSize = (int) (0.105f * (float) getHeight());
    thickness = juce::jmax (1.0f, 0.017f * (float) getHeight());
    layoutPoints();
}

void KwEnvPointsControlField::layoutPoints()
{
    const int s = pointSize, w = getWidth(), h = getHeight();
    // Taking off s / 2 puts the integer centre on the scaled pixel: with w 400, xfactor 0.25 and s
    // 21, the left edge is 90 and getCentre gives 100 again.
    for (auto* p : points)
        p->setBounds ((int) ((float) w * p->xfactor) - s / 2, (int) ((float) h * p->yfactor) - s / 2, s, s);
}

void KwEnvPointsControlField::sortPoints()
{
    // Sorts by the position on screen, not by xfactor, because xfactor keeps its old value until a
    // drag ends.
    const auto centreX = [] (const ControlPoint* p) { return p->getX() + p->getWidth() / 2; };
    std::stable_sort (points.begin(), points.end(),
                      [&] (const ControlPoint* a, const ControlPoint* b) { return centreX (a) < centreX (b); });

    const auto moveRole = [this] (int role, int target)
    {
        // The size test must come first: for an empty array the target of the last point would be
        // -1.
        if (points.size() == 0 || points.getUnchecked (target)->pointRole == role)
            return;
        for (int i = 0; i < points.size(); ++i)
            if (points.getUnchecked (i)->pointRole == role) { points.move (i, target); return; }
    };
    // An inner point can share a pixel column with an end point or be dragged past it, so the two
    // end points are put back at the ends after the sort.
    moveRole (ControlPoint::firstPoint, 0);
    moveRole (ControlPoint::lastPoint, points.size() - 1);
}

void KwEnvPointsControlField::buildCurvePath()
{
    curvePath.clear();
    if (points.isEmpty())
        return;

    // Whole-pixel centres, as the points are placed and stored: the end points then lie on the edges.
    const auto centre = [] (const ControlPoint* p) { return p->getBounds().getCentre().toFloat(); };
    juce::Path path;
    auto current = centre (points.getFirst());
    path.startNewSubPath (current);

    for (int i = 0; i < points.size(); ++i)
    {
        const auto* p = points.getUnchecked (i);
        const auto c = centre (p);
        // A break point is reached by a straight line, and so is the last point whatever its flag,
        // as it has no successor to curve towards.
        if (p->isBreakPoint() || i + 1 >= points.size())
        {
            // A curve segment before this point has already ended on it, so no empty line is
            // added.
            if (c != current)
                path.lineTo (c);
            current = c;
            continue;
        }
        const auto* next = points.getUnchecked (i + 1);
        // A curve point is the control point of a quadratic, and two in a row meet halfway. For a
        // break at (0,100), curves at (40,20) and (80,20) and a break at (100,0), the first arc
        // ends at (60,20) and the second at (100,0).
        const auto end = next->isBreakPoint() ? centre (next) : (c + centre (next)) * 0.5f;
        path.quadraticTo (c, end);
        current = end;
    }
    curvePath = path.createPathWithRoundedCorners (4.0f);
}

void KwEnvPointsControlField::paint (juce::Graphics& g)
{
    // The order matters: the path follows the array, and during a drag the point may have passed a
    // neighbour since the last paint.
    sortPoints();
    buildCurvePath();

    g.setColour (kwshade::lighten (palette->getColour (111), 0.5555556f));
    g.strokePath (curvePath, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // Sampled once the drawing has settled.
    sampledPath = curvePath;
    // Each paint starts the wait afresh, so a continuous drag does not sample at every step.
    startTimer (samplingTimer, 300);
}

void KwEnvPointsControlField::timerCallback (int timerId)
{
    if (timerId != samplingTimer)
        return;
    // The timer would repeat; stopping it makes this one sampling per pause.
    stopTimer (samplingTimer);
    renderCurveTable();
}

void KwEnvPointsControlField::renderCurveTable()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // There are five more steps than samples and the first probe stands at step 2, which keeps all
    // probes off the edges: with w 1029 they run from x 2 to x 1025.
    const float step = w / (float) (tableSize + 5);

    std::vector<juce::Line<float>> segments;
    // Flattening turns the arcs into short straight lines, so each sample is a plain line
    // intersection.
    for (juce::PathFlatteningIterator it (sampledPath, juce::AffineTransform(), 1.0f); it.next();)
        segments.emplace_back (it.x1, it.y1, it.x2, it.y2);

    for (int i = 0; i < tableSize; ++i)
    {
        const float x = (float) (i + 2) * step;
        const juce::Line<float> probe (x, 0.0f, x, h);
        float y = 0.0f;
        for (const auto& s : segments)
        {
            juce::Point<float> hit;
            // The first segment in path order that meets the vertical probe decides the sample.
            if (s.intersects (probe, hit)) { y = hit.y; break; }
        }
        // Turns pixels from the top into an output level: with h 200, a hit at y 50 gives 0.75.
        // With no height, 0 / 0 is NaN, which jlimit lets through and the next line stores as 0.
        const float v = juce::jlimit (0.0f, 1.0f, 1.0f - y / h);
        curveTable[(size_t) i] = std::isfinite (v) ? v : 0.0f;
    }
    handOverCurveTable();
}

void KwEnvPointsControlField::handOverCurveTable()
{
    if (auto* unit = findParentComponentOfClass<KwMidiFX_Velo>())
        unit->receiveCurveTable (curveTable);
}

//==============================================================================
ControlPoint* KwEnvPointsControlField::findPointAt (juce::Point<int> pos) const
{
    // Where points overlap, the earlier one in the array wins.
    for (auto* p : points)
        if (p->getBounds().contains (pos))
            return p;
    return nullptr;
}

void KwEnvPointsControlField::mouseDown (const juce::MouseEvent& e)
{
    const auto pos = e.getPosition();
    auto* hit = findPointAt (pos);

    if (e.mods.isRightButtonDown())
    {
        // With no dragged point, the mouseUp that follows a right-click stores nothing.
        draggedPoint = nullptr;
        if (hit == nullptr)
            addPointAt (pos);
        else if (points.size() >= 2)
            demoteOrDeletePoint (*hit);
        // Leaves at once, because hit may have been deleted by the call above.
        return;
    }

    draggedPoint = hit;
    draggedIndex = -1;
    if (hit == nullptr)
        return;

    // Remembers the position as it was at the press. Paints during the drag can reorder the array,
    // but the tree child stays at this index until mouseUp.
    for (int i = 0; i < points.size(); ++i)
        if (points.getUnchecked (i)->xfactor == hit->xfactor) { draggedIndex = i; break; }
    draggedRole = hit->pointRole;
    dragger.startDraggingComponent (hit, e);
}

void KwEnvPointsControlField::mouseDrag (const juce::MouseEvent& e)
{
    // Only the component's bounds change here; its factors and the tree follow in
    // storeDraggedPoint.
    if (draggedPoint != nullptr && e.mods.isAnyMouseButtonDown())
        dragger.dragComponent (draggedPoint, e, &constrainer);
}

void KwEnvPointsControlField::mouseUp (const juce::MouseEvent&)
{
    if (draggedPoint != nullptr)
        storeDraggedPoint();
    draggedPoint = nullptr;
    draggedIndex = -1;
}

void KwEnvPointsControlField::addPointAt (juce::Point<int> pos)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // Without a size the division below has no meaning.
    if (w <= 0.0f || h <= 0.0f)
        return;

    const float x = juce::jlimit (0.0f, 1.0f, (float) pos.x / w);
    const float y = juce::jlimit (0.0f, 1.0f, (float) pos.y / h);
    sortPoints();

    // Tree index in x order, never before the first point nor after the last.
    int index = -1;
    // Searched before makePoint, which appends the new point at the array's end; the next paint
    // sorts it into place.
    for (int i = 0; i < points.size(); ++i)
        if (points.getUnchecked (i)->xfactor > x) { index = i; break; }

    auto* p = makePoint (x, y, true, ControlPoint::innerPoint);

    if (curveTree.isValid())
    {
        const int last = curveTree.getNumChildren() - 1;
        // With x values 0, 0.5 and 1, a click at 0.7 gives index 2 and goes in before the last
        // child. At x 1 no point lies further right, so -1 becomes last, which is also before the
        // end point. The inner jmax keeps the limits in order for a tree with fewer than two
        // children.
        index = index < 0 ? last : juce::jlimit (1, juce::jmax (1, last), index);
        curveTree.addChild (makePointTree ("point1", (double) x, (double) y, true), index, undoManager);
    }

    const int s = pointSize;
    // Rounding returns the clicked pixel even if w * x comes out slightly below it.
    p->setBounds (juce::roundToInt (w * x) - s / 2, juce::roundToInt (h * y) - s / 2, s, s);
    repaint();
}

void KwEnvPointsControlField::demoteOrDeletePoint (ControlPoint& point)
{
    // The end points can be neither turned into curve points nor deleted, so the curve always
    // keeps both ends.
    if (point.pointRole != ControlPoint::innerPoint)
        return;

    // Taken before any removal, as this index also names the tree child.
    const int i = points.indexOf (&point);
    if (point.isBreakPoint())
    {
        point.setBreakFlag (false);
        if (undoManager != nullptr) undoManager->beginNewTransaction();
        if (curveTree.isValid() && i < curveTree.getNumChildren())
            curveTree.getChild (i).setProperty (breakProp(), false, undoManager);
    }
    else
    {
        point.removeComponentListener (this);
        // This deletes the component, so point must not be used from here on; only i is still
        // good.
        points.remove (i);
        if (undoManager != nullptr) undoManager->beginNewTransaction();
        if (curveTree.isValid() && i < curveTree.getNumChildren())
            curveTree.removeChild (i, undoManager);
    }
    repaint();
}

void KwEnvPointsControlField::storeDraggedPoint()
{
    auto* p = draggedPoint;
    sortPoints();   // the array in x order, as the last paint left it
    const float w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;

    const auto c = p->getBounds().getCentre();
    // Reads the factors back from the whole-pixel centre that buildCurvePath draws with. A curve
    // point is held at 0.005 or more, while a break point may reach 0.
    const float x = juce::jlimit (p->isBreakPoint() ? 0.0f : 0.005f, 1.0f, (float) c.x / w);
    const float y = juce::jlimit (0.0f, 1.0f, (float) c.y / h);
    p->xfactor = x;
    p->yfactor = y;

    // A child index that vanished meanwhile (the tree changed elsewhere) is left alone.
    if (! curveTree.isValid() || draggedIndex < 0 || draggedIndex >= curveTree.getNumChildren())
        return;

    // The three properties and the move further down share this transaction, so one undo takes
    // back the whole drag.
    if (undoManager != nullptr) undoManager->beginNewTransaction();
    auto child = curveTree.getChild (draggedIndex);
    child.setProperty (xProp(), (double) x, undoManager);
    child.setProperty (yProp(), (double) y, undoManager);
    child.setProperty (breakProp(), p->isBreakPoint(), undoManager);

    int t = -1;
    // Looks for the new place in the sorted array, where the point already carries its new
    // xfactor. For children at 0, 0.3, 0.6 and 1, dragging the second to 0.8 finds t 2, and
    // moveChild (1, 2) puts it behind the one at 0.6.
    for (int i = 0; i < points.size(); ++i)
        if (points.getUnchecked (i)->xfactor >= x) { t = i; break; }
    if (t < 0)
        return;
    const int last = points.size() - 1;
    // A break point dropped at x 0 ties with the first point and finds t 0; it is moved to 1, so
    // the first child remains the first point. The next line does the same at the other end.
    if (t == 0 && p->pointRole != ControlPoint::firstPoint) t = 1;
    if (t == last && p->pointRole != ControlPoint::lastPoint) t = last - 1;

    if (t != draggedIndex && t >= 0 && t < curveTree.getNumChildren())
        curveTree.moveChild (draggedIndex, t, undoManager);
}
