/*
 * Draws one curve point in one of two shapes and leaves every decision about a gesture to the
 * parent component. The parent sets the bounds, factors and role; resized turns the bounds into
 * circle and cross, and paint picks between them by breakflag and hover state. Nothing here moves
 * the point or writes to the curve tree.
 */
#include "ControlPoint.h"
#include "lookandfeel/KwColourShades.h"

ControlPoint::ControlPoint()
{
    // The point itself stands in for the pointer.
    setMouseCursor (juce::MouseCursor::NoCursor);
}

void ControlPoint::setBreakFlag (bool isBreak)
{
    breakflag = isBreak;
    setTooltip (isBreak ? "Break point, right-click > becomes a curve point"
                        : "Curve point, right-click > delete");
    repaint();
}

void ControlPoint::setPointColour (juce::Colour c)
{
    colour = c;
    repaint();
}

void ControlPoint::resized()
{
    // Both shapes are in local coordinates, so a move without a change of size leaves them valid.
    circle = getLocalBounds().reduced (1).toFloat();
    circle.setSize (juce::jmax (0.0f, circle.getWidth()), juce::jmax (0.0f, circle.getHeight()));
    cross.clear();
    cross.startNewSubPath (circle.getX(), circle.getCentreY());
    cross.lineTo (circle.getRight(), circle.getCentreY());
    cross.startNewSubPath (circle.getCentreX(), circle.getY());
    cross.lineTo (circle.getCentreX(), circle.getBottom());
}

bool ControlPoint::isHovered() const
{
    return isMouseOverOrDragging();
}

void ControlPoint::paint (juce::Graphics& g)
{
    const float w = circle.getWidth();
    const auto ring = kwshade::lighten (colour, 0.58823526f).withAlpha ((juce::uint8) 204);

    if (breakflag)
    {
        if (! isHovered())
        {
            g.setColour (colour);
            g.fillEllipse (circle);
            g.setColour (palette->getColour (5));
            g.drawEllipse (circle, juce::jmax (1.0f, 0.11f * w));
        }
        else
        {
            g.setColour (juce::Colours::white);
            g.fillEllipse (circle.reduced (w / 4.0f));
            g.setColour (ring);
            g.drawEllipse (circle, juce::jmax (1.0f, 0.12f * w));
        }
        return;
    }

    const auto crossColour = kwshade::lighten (colour, 0.2f).withAlpha ((juce::uint8) 204);
    g.setColour (crossColour);
    if (! isHovered())
    {
        g.strokePath (cross, juce::PathStrokeType (juce::jmax (1.0f, 0.2f * w)));
        return;
    }
    g.strokePath (cross, juce::PathStrokeType (juce::jmax (1.0f, 0.1f * w)));
    g.setColour (ring);
    g.drawEllipse (circle, juce::jmax (1.0f, 0.1f * w));
}

void ControlPoint::mouseExit (const juce::MouseEvent&)
{
    // During a drag the pointer may leave the small bounds; the point then still counts as hovered
    // and keeps its look.
    if (! isHovered())
        repaint();
}

void ControlPoint::mouseDown (const juce::MouseEvent& e)
{
    // Nothing that uses this object may follow the call: a right-click on an inner curve point
    // makes the field delete it.
    if (auto* f = field()) f->mouseDown (e.getEventRelativeTo (f));
}

void ControlPoint::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* f = field()) f->mouseDrag (e.getEventRelativeTo (f));
}

void ControlPoint::mouseUp (const juce::MouseEvent& e)
{
    if (auto* f = field()) f->mouseUp (e.getEventRelativeTo (f));
}

void ControlPoint::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (auto* f = field()) f->mouseDoubleClick (e.getEventRelativeTo (f));
}
