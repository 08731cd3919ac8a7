/*
 * Handles the mouse and the drawing of one draggable envelope point. A left press starts moving
 * the component within the constrainer's limits, and the parent field hears of the release, when
 * it can read the final position. Right presses and double clicks go straight to the field, which
 * decides what they mean.
 */
#include "EnvControlPoint.h"

EnvControlPoint::EnvControlPoint()
{
    outlinePath.setUsingNonZeroWinding (true);
    shapePath.setUsingNonZeroWinding (true);
}

EnvControlPoint::~EnvControlPoint() = default;

void EnvControlPoint::resized()
{
    // At most 40 % of a point can be dragged out of the field.
    const int v = juce::roundToInt (0.6 * getHeight()), h = juce::roundToInt (0.6 * getWidth());
    constrainer.setMinimumOnscreenAmounts (v, h, v, h);

    // The 1 pixel margin leaves room for part of the stroke drawn along the edge.
    pointArea = getLocalBounds().reduced (1).toFloat();
    shapePath.clear();
    shapePath.startNewSubPath (pointArea.getX(), pointArea.getCentreY());
    shapePath.lineTo (pointArea.getRight(), pointArea.getCentreY());
    shapePath.startNewSubPath (pointArea.getCentreX(), pointArea.getY());
    shapePath.lineTo (pointArea.getCentreX(), pointArea.getBottom());
    outlinePath.clear();
    outlinePath.addEllipse (pointArea);
}

// kind: 0 press, 1 release, 2 double click
void EnvControlPoint::passToField (const juce::MouseEvent& e, int kind)
{
    auto* field = getParentComponent();
    if (field == nullptr)
        return;
    // The field's handlers expect its own coordinates, not the point's. After the call below only
    // locals are left in use, so the point may be gone by then.
    const auto relative = e.getEventRelativeTo (field);
    if (kind == 0)      field->mouseDown (relative);
    else if (kind == 1) field->mouseUp (relative);
    else                field->mouseDoubleClick (relative);
}

void EnvControlPoint::mouseDown (const juce::MouseEvent& e)
{
    // dragging stays false here, so moving the mouse with the menu button held does not move the
    // point.
    if (e.mods.isPopupMenu())
    {
        passToField (e, 0);
        return;
    }
    dragging = true;
    dragger.startDraggingComponent (this, e);
    repaint();
}

void EnvControlPoint::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        dragger.dragComponent (this, e, &constrainer);
}

void EnvControlPoint::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;
    // The field may delete this point (a right click on it): nothing of it after this.
    passToField (e, 1);
}

void EnvControlPoint::mouseDoubleClick (const juce::MouseEvent& e) { passToField (e, 2); }

void EnvControlPoint::paint (juce::Graphics& g)
{
    const auto r = pointArea;
    const float w = r.getWidth();
    const bool active = dragging || isMouseOverOrDragging();
    if (breakflag)
    {
        if (active)
        {
            // An active break point shrinks to a disc of half the width inside a ring: 12 wide
            // gives a disc of 6 and a line of 1.44.
            g.setColour (colour);
            g.fillEllipse (r.reduced (w / 4.0f));
            g.setColour (colour.brighter (0.7f).withMultipliedAlpha (0.8f));
            g.drawEllipse (r, juce::jmax (1.0f, 0.12f * w));
        }
        else
        {
            g.setColour (colour);
            g.fillEllipse (r);
            g.setColour (palette->getColour (5));
            g.drawEllipse (r, juce::jmax (1.0f, 0.15f * w));
        }
        return;
    }
    // A curve point is a cross, and gains a ring while active. Its line never gets thinner than 1
    // pixel.
    g.setColour (colour);
    g.strokePath (shapePath, juce::PathStrokeType (juce::jmax (1.0f, 0.12f * w)));
    if (active)
    {
        g.setColour (colour.brighter (0.3f).withMultipliedAlpha (0.8f));
        g.drawEllipse (r, juce::jmax (1.0f, 0.12f * w));
    }
}
