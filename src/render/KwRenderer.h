#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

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

// What a panel draws under its children, kept as a picture at the display's scale and
// copied onto the editor's raster while what it is drawn from stays the same; drawn as it
// stands anywhere else (another raster, a scale that is no whole number, a picture that is
// not opaque). Message thread only.
class CachedDrawing
{
public:
    // What the drawing is made from besides the panel's size and the scale.
    struct Inputs
    {
        Inputs& add (juce::Colour c) { out.writeInt ((int) c.getARGB()); return *this; }
        Inputs& add (int v) { out.writeInt (v); return *this; }
        Inputs& add (const juce::Path& p) { p.writePathToStream (out); return *this; }
        juce::MemoryOutputStream out;
    };

    // Paints draw over c's local bounds onto g; the state of g is as it was on return.
    void paint (juce::Graphics& g, const juce::Component& c, const Inputs& inputs,
                const std::function<void (juce::Graphics&)>& draw);

private:
    juce::Image image;
    juce::MemoryBlock madeFrom;
    float scale = 0.0f;
    int width = 0, height = 0;
    bool opaque = false;
};
} // namespace kwpaint
