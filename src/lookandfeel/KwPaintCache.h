#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A widget painted once into an image at the display's scale and drawn from that image
// while nothing it shows changes: a full repaint of a window of knobs and buttons costs
// a copy per widget instead of their paths and text. Message thread only.
namespace kwpaint
{
// From now on the widget (a slider, button or label in one of our looks, whose drawing
// reads only the widget) draws from its picture. The picture is made again after the
// widget or a child repaints, and whenever its state signature, its size or the display
// scale differs from the picture's. At a scale that is no whole number, with an alpha
// below 1 or an effect the widget draws directly, so nothing is ever resampled.
void paintFromImage (juce::Component& widget);

// paintFromImage for every widget under root (root included) that is a plain slider,
// text or toggle button or label: widgets of a class of our own with a paint of its
// own may show what the signature does not read, so they are left to draw directly.
void paintWidgetsFromImages (juce::Component& root);

// Whether the widget draws through paintFromImage.
bool paintsFromImage (const juce::Component& widget);

// A digest of what the widget and its visible children show: size, name, enabled,
// under the mouse, look, properties and colours, and per kind the value, range, angles,
// suffix and text of a slider, the text, toggle and state of a button, the text, font
// and layout of a label.
juce::uint64 stateSignature (juce::Component& widget);
} // namespace kwpaint
