#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace kwpaint
{
// A picture of part of a panel at the display's scale, made again when what it is drawn
// from changes: its size, the scale or one of its inputs. While they stay the same it is
// copied onto the editor's raster; anywhere else (another raster, a scale that is no whole
// number, a picture that lets something through) the drawing runs as it stands, so a
// picture is never stretched. Message thread only.
class Picture
{
public:
    // Everything the drawing reads besides its size and the scale.
    class Inputs
    {
    public:
        Inputs& add (juce::Colour c);
        Inputs& add (int v);
        Inputs& add (float v);
        Inputs& add (juce::Rectangle<int> r);
        Inputs& add (juce::Rectangle<float> r);
        Inputs& add (const juce::Path& p);
        Inputs& add (const juce::String& s);

    private:
        friend class Picture;
        juce::MemoryOutputStream out;
    };

    // An RGB picture suits a drawing that covers every pixel of its area.
    explicit Picture (juce::Image::PixelFormat format = juce::Image::ARGB) : pixelFormat (format) {}

    // Paints draw, in units from area's top-left corner and clipped to area, onto g; the
    // state of g is as it was on return.
    void paint (juce::Graphics& g, juce::Rectangle<int> area, const Inputs& inputs,
                const std::function<void (juce::Graphics&)>& draw);

    // The picture as last made: invalid until a paint needed one.
    const juce::Image& getImage() const noexcept { return image; }

    // While set, every paint that keeps a picture also draws it afresh and calls onStale
    // where the two differ: the drawing read something its inputs do not name. Tests set it.
    static void checkInputs (std::function<void()> onStale);

private:
    juce::Image image;
    juce::MemoryBlock madeFrom;
    juce::Image::PixelFormat pixelFormat;
    float scale = 0.0f;
    int width = 0, height = 0;
    bool opaque = false;
};
} // namespace kwpaint
