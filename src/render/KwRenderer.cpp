#include "KwRenderer.h"

#include <cmath>
#include <cstring>

// The copy reads the renderer's saved state (its transform, clip region and fill) and the
// layout of its clip list, none of which the framework promises to keep: check them again
// against the new version's rendering helpers before moving this on.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "KwSoftwareRenderer was written against the framework's 7.0.5 software renderer");

namespace
{
using ListRegion = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>::RectangleListRegion;

// The whole-pixel offset and whole scale that take user space to device pixels, if that is
// all the transform does.
bool wholePixelPlacement (const juce::RenderingHelpers::TranslationOrTransform& t, juce::Rectangle<int> area,
                          juce::Point<int>& origin, int& scale)
{
    if (t.isOnlyTranslated)
    {
        origin = area.getPosition() + t.offset;
        scale = 1;
        return true;
    }
    const auto& m = t.complexTransform;
    const float s = std::round (m.mat00);
    if (m.mat01 != 0.0f || m.mat10 != 0.0f || m.mat00 != m.mat11 || m.mat00 != s || s < 1.0f || s > 8.0f)
        return false;
    const float x = m.mat00 * (float) area.getX() + m.mat02, y = m.mat11 * (float) area.getY() + m.mat12;
    if (x != std::round (x) || y != std::round (y) || std::abs (x) > 1.0e7f || std::abs (y) > 1.0e7f)
        return false;
    origin = { (int) x, (int) y };
    scale = (int) s;
    return true;
}

// Every source pixel is opaque, so each layout takes the other's channels as they are.
template <typename To>
void copyPixels (juce::uint8* d, int toStride, const juce::uint8* s, int fromStride, juce::Image::PixelFormat from, int n)
{
    if (from == juce::Image::ARGB)
        for (int x = 0; x < n; ++x, s += fromStride, d += toStride)
            reinterpret_cast<To*> (d)->set (*reinterpret_cast<const juce::PixelARGB*> (s));
    else
        for (int x = 0; x < n; ++x, s += fromStride, d += toStride)
            reinterpret_cast<To*> (d)->set (*reinterpret_cast<const juce::PixelRGB*> (s));
}
} // namespace

bool KwSoftwareRenderer::copyOpaque (const juce::Image& pixels, juce::Rectangle<int> area)
{
    auto& state = *stack;
    if (! pixels.isValid() || area.isEmpty() || state.fillType.colour.getAlpha() != 0xff || ! state.fillType.isColour())
        return false;
    if (state.clip == nullptr)
        return true;   // nothing of it shows, as the framework would draw it
    const auto* region = dynamic_cast<const ListRegion*> (state.clip.get());
    if (region == nullptr)
        return false;

    juce::Point<int> origin;
    int scale = 1;
    if (! wholePixelPlacement (state.transform, area, origin, scale) || pixels.getWidth() != area.getWidth() * scale
        || pixels.getHeight() != area.getHeight() * scale)
        return false;

    const auto to = state.image.getFormat(), from = pixels.getFormat();
    const auto known = [] (juce::Image::PixelFormat f) { return f == juce::Image::ARGB || f == juce::Image::RGB; };
    if (! known (to) || ! known (from))
        return false;

    const juce::Rectangle<int> placed (origin.x, origin.y, pixels.getWidth(), pixels.getHeight());
    const juce::Image::BitmapData target (state.image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData source (pixels, juce::Image::BitmapData::readOnly);
    // Rows are copied whole where a pixel takes the same bytes on both sides; elsewhere (ARGB
    // against RGB, or an RGB window of four-byte pixels, as on Windows) pixel by pixel.
    const bool wholeRows = to == from && source.pixelStride == target.pixelStride;
    const auto targetBounds = juce::Rectangle<int> (target.width, target.height);
    for (const auto& clipRect : region->clip)
    {
        const auto r = clipRect.getIntersection (placed).getIntersection (targetBounds);
        if (r.isEmpty())
            continue;
        for (int y = r.getY(); y < r.getBottom(); ++y)
        {
            auto* d = target.getPixelPointer (r.getX(), y);
            const auto* s = source.getPixelPointer (r.getX() - placed.getX(), y - placed.getY());
            if (wholeRows)
                std::memcpy (d, s, (size_t) r.getWidth() * (size_t) target.pixelStride);
            else if (to == juce::Image::ARGB)
                copyPixels<juce::PixelARGB> (d, target.pixelStride, s, source.pixelStride, from, r.getWidth());
            else
                copyPixels<juce::PixelRGB> (d, target.pixelStride, s, source.pixelStride, from, r.getWidth());
        }
    }
    return true;
}

namespace kwpaint
{
bool copyOpaque (juce::Graphics& g, const juce::Image& pixels, juce::Rectangle<int> area)
{
    auto* raster = dynamic_cast<KwSoftwareRenderer*> (&g.getInternalContext());
    return raster != nullptr && raster->copyOpaque (pixels, area);
}

bool everyPixelOpaque (const juce::Image& image)
{
    if (image.getFormat() == juce::Image::RGB)
        return true;
    if (image.getFormat() != juce::Image::ARGB)
        return false;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y));
        for (int x = 0; x < pixels.width; ++x)
            if (line[x].getAlpha() != 0xff)
                return false;
    }
    return true;
}
} // namespace kwpaint
