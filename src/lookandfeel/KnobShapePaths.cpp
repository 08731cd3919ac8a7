/*
 * Builds the knob shapes as paths in a caller's record. The constructor passes itself to
 * initKnobShapePaths, which replaces every path, so running it again on the same record gives the
 * same shapes.
 */
#include "KnobShapePaths.h"

namespace
{
// Brackets at the four corners of the 100 box: horizontal arms h long, vertical arms v long.
juce::Path cornerBrackets (float h, float v)
{
    juce::Path p;
    auto bracket = [&p] (float x0, float y0, float x1, float y1, float x2, float y2)
    {
        p.startNewSubPath (x0, y0);
        p.lineTo (x1, y1);
        p.lineTo (x2, y2);
    };
    bracket (0, v, 0, 0, h, 0);
    bracket (0, 100 - v, 0, 100, h, 100);
    bracket (100, v, 100, 0, 100 - h, 0);
    bracket (100, 100 - v, 100, 100, 100 - h, 100);
    return p;
}
} // namespace

KnobShapePaths::KnobShapePaths()
{
    initKnobShapePaths (*this);
}

void initKnobShapePaths (KnobShapePaths& shapes)
{
    shapes.cornerMarks10 = cornerBrackets (10, 10);
    shapes.cornerMarks20 = cornerBrackets (20, 20);
    shapes.emptyPath.clear();
    shapes.cornerMarks15 = cornerBrackets (15, 10);
    // addTriangle appends, so without this a repeated call would stack a second triangle.
    shapes.centreMarker.clear();
    shapes.centreMarker.addTriangle (0, 0, 120, 0, 60, 100);
}
