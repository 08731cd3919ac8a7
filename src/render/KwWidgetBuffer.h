#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A widget painted once into a picture at the display's scale and drawn from it until it
// or a child repaints, as the framework's setBufferedToImage does. Unlike that, wherever
// the picture would be resampled (a scale that is no whole number, a turned or shifted
// parent, an alpha below 1 or an effect) the widget draws directly, so nothing is ever
// stretched; so it does into a context that is no raster (a recording). Only for widgets
// whose every change of look repaints them. Message thread only.
namespace kwpaint
{
void bufferToImage (juce::Component& widget);
bool isBufferedToImage (const juce::Component& widget);
} // namespace kwpaint
