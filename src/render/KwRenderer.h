#pragma once

#include <juce_graphics/juce_graphics.h>

// The raster the editor's windows paint into: the framework's software renderer, which can
// also copy an opaque picture straight onto its pixels. The framework blends a picture
// pixel by pixel even where every pixel is opaque; a full repaint is mostly such pictures.
class KwSoftwareRenderer final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    // Puts pixels, every one opaque, onto area (user space), the picture being area's size
    // times the drawing scale. Where that would not give exactly what the framework draws (a
    // turned, fractional or non-whole scale, a clip that is not whole rectangles, a
    // translucent colour, a layout other than ARGB or RGB) it draws nothing and says false.
    bool copyOpaque (const juce::Image& pixels, juce::Rectangle<int> area);
};

namespace kwpaint
{
// What g paints into, if it is the editor's own raster: copies the opaque picture there and
// says true; false when the caller must draw the picture itself.
bool copyOpaque (juce::Graphics& g, const juce::Image& pixels, juce::Rectangle<int> area);
// True when no pixel of image lets anything through (an RGB image never does).
bool everyPixelOpaque (const juce::Image& image);
} // namespace kwpaint
