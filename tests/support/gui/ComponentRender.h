#pragma once

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwSharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kwtest
{
// Holds the shared plain look installed as the default, as the editor does, so
// widgets and fonts render exactly as inside the editor.
struct DefaultLook
{
    DefaultLook() { KwCLAF_Base::installAsDefault (*look); }
    KwShared<KwCLAF_Base> look;
};

// Sizes c to w by h and paints it with its children into an ARGB image, through the
// context c's look makes for a window; scale multiplies the image's pixels (2 gives a
// 200 % picture). No window is needed.
juce::Image render (juce::Component& c, int w, int h, float scale = 1.0f);
// Paints c at its current size.
juce::Image render (juce::Component& c, float scale = 1.0f);
// The same on the editor's window raster whatever c's look, and through the framework's
// own renderer, as an image's Graphics paints.
juce::Image renderOnEditorRaster (juce::Component& c, float scale = 1.0f);
juce::Image renderWithFrameworkRenderer (juce::Component& c, float scale = 1.0f);
// Draws with a look method straight into an image of w by h, cleared to transparent.
juce::Image draw (int w, int h, const std::function<void (juce::Graphics&)>& paint);

juce::Colour pixel (const juce::Image& image, int x, int y);
// Pixels within tolerance (per channel, alpha included) of colour.
int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 0);
// Smallest rectangle holding every pixel close to colour; empty when none is.
juce::Rectangle<int> boundsOf (const juce::Image& image, juce::Colour colour, int tolerance = 0);
bool sameColour (juce::Colour a, juce::Colour b, int tolerance = 0);
// True when the two images hold the same pixels.
bool samePixels (const juce::Image& a, const juce::Image& b);
// A widget drawn from its picture against the same drawn directly. The picture's
// translucent edges blend onto the panel in another order and its shapes are rasterised at
// other absolute coordinates, so antialiased edge pixels may differ: every pixel within 2
// per channel, save a few (at most 16, or one in 250) by at most 32. Anything a widget shows
// differently moves more pixels by more.
bool closeToDirectDrawing (const juce::Image& picture, const juce::Image& drawn);

// Writes image as a PNG (for looking at a failing case).
bool savePng (const juce::Image& image, const juce::File& file);
// Saves image as NAME.png into the folder KW_TEST_PNG_DIR names, when it is set.
void keep (const juce::Image& image, const juce::String& name);
} // namespace kwtest
