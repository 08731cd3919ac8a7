/*
 * Limits a point's proposed position by its top-left corner, so that its centre can reach the
 * edges of the limits but not pass them.
 */
#include "MyConstrainer.h"
#include "ControlPoint.h"
#include "KwEnvPointsControlField.h"

void MyConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>&,
                                 const juce::Rectangle<int>& limits, bool, bool, bool, bool)
{
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;

    // Half the height serves both axes. At a height of 10 in a field 200 wide, x runs from -5 to
    // 195, which puts the centre at 0 to 200.
    const int half = (int) ((float) bounds.getHeight() * 0.5f);
    const int w = limits.getWidth(), h = limits.getHeight();

    switch (field.getDraggedPointRole())
    {
        case ControlPoint::firstPoint: bounds.setX (-half); break;
        case ControlPoint::lastPoint:  bounds.setX (juce::jmax (0, w - half)); break;
        default:                       bounds.setX (juce::jlimit (-half, juce::jmax (-half, w - half), bounds.getX())); break;
    }
    bounds.setY (juce::jlimit (-half, juce::jmax (-half, h - half), bounds.getY()));
}
