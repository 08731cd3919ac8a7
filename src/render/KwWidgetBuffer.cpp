#include "KwWidgetBuffer.h"
#include "KwRenderer.h"

#include <cmath>

namespace kwpaint
{
namespace
{
// Only scales and whole-unit moves between the widget and its window: a turned or shifted
// picture would be resampled, where a direct drawing stays sharp.
bool placedOnWholePixels (const juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (p->isTransformed())
        {
            const auto t = p->getTransform();
            if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat02 != std::round (t.mat02) || t.mat12 != std::round (t.mat12))
                return false;
        }
    return true;
}

class WidgetBuffer final : public juce::CachedComponentImage
{
public:
    explicit WidgetBuffer (juce::Component& c) : owner (c) {}

    void paint (juce::Graphics& g) override
    {
        // A recording or any other context than a raster is given the drawing itself.
        auto& context = g.getInternalContext();
        const float s = context.getPhysicalPixelScaleFactor();
        const float whole = std::round (s);
        const int w = owner.getWidth(), h = owner.getHeight();
        if (dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context) == nullptr
            || ! (std::abs (s - whole) < 1.0e-4f && whole >= 1.0f && whole <= 4.0f) || owner.getAlpha() < 1.0f
            || owner.getComponentEffect() != nullptr || w <= 0 || h <= 0 || ! placedOnWholePixels (owner))
        {
            picture = {};
            owner.paintEntireComponent (g, false);
            return;
        }

        const int scale = (int) whole;
        if (! valid || picture.getWidth() != w * scale || picture.getHeight() != h * scale)
        {
            valid = true;   // before painting: a repaint asked for meanwhile makes it again
            juce::Image canvas (juce::Image::ARGB, w * scale, h * scale, true);
            {
                juce::Graphics canvasGraphics (canvas);
                canvasGraphics.addTransform (juce::AffineTransform::scale ((float) scale));
                owner.paintEntireComponent (canvasGraphics, true);
            }
            picture = canvas;
            opaque = everyPixelOpaque (canvas);
        }

        // Whole pixels on whole pixels: nothing is resampled, and the editor's raster copies
        // an opaque picture row by row.
        g.setColour (juce::Colours::black);
        if (! (opaque && copyOpaque (g, picture, { w, h })))
            g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / (float) scale));
    }

    bool invalidateAll() override { valid = false; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { valid = false; return true; }
    void releaseResources() override { picture = {}; valid = false; }

private:
    juce::Component& owner;
    juce::Image picture;
    bool valid = false, opaque = false;
};
} // namespace

void bufferToImage (juce::Component& widget)
{
    if (! isBufferedToImage (widget))
        widget.setCachedComponentImage (new WidgetBuffer (widget));
}

bool isBufferedToImage (const juce::Component& widget)
{
    return dynamic_cast<WidgetBuffer*> (widget.getCachedComponentImage()) != nullptr;
}
} // namespace kwpaint
