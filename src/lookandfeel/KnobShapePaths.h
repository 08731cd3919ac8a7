#pragma once

#include <juce_graphics/juce_graphics.h>

// The shapes the knob looks draw with, in a 100 by 100 box (y down). Each look that
// uses them builds its own record once, at construction, and never changes it.
struct KnobShapePaths
{
    KnobShapePaths();

    juce::Path cornerMarks10;   // four open corner brackets, arms 10 long
    juce::Path cornerMarks20;   // the same, arms 20 long
    juce::Path emptyPath;
    juce::Path cornerMarks15;   // horizontal arms 15 long, vertical arms 10
    juce::Path centreMarker;    // the closed triangle (0, 0), (120, 0), (60, 100), pointing down
};

void initKnobShapePaths (KnobShapePaths& shapes);
