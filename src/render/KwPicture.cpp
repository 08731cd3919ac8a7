/*
 * Keeps a drawing as an image and copies it on later paints for as long as size, scale and the
 * bytes of its inputs stay the same. The caller streams whatever the drawing depends on into
 * Inputs, and paint compares those bytes with the ones the image was made from. Without the
 * software renderer, a whole-number scale and a fully opaque image, the drawing runs directly
 * instead.
 */
#include "KwPicture.h"
#include "KwPixelScale.h"
#include "KwRenderer.h"

#include <cmath>
#include <cstring>

namespace kwpaint
{
namespace
{
std::function<void()>& staleHandler()
{
    static std::function<void()> handler;
    return handler;
}

// Compares row by row over the pixels alone, since bytes between rows may differ without meaning.
bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    if (a.getFormat() != b.getFormat() || a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (da.width * da.pixelStride)) != 0)
            return false;
    return true;
}
} // namespace

// Values go in without type or separator, so order matters: a rectangle of ints 1, 2, 3, 4 gives
// the same bytes as those four ints added singly.
Picture::Inputs& Picture::Inputs::add (juce::Colour c) { out.writeInt ((int) c.getARGB()); return *this; }
Picture::Inputs& Picture::Inputs::add (int v) { out.writeInt (v); return *this; }
Picture::Inputs& Picture::Inputs::add (float v) { out.writeFloat (v); return *this; }
Picture::Inputs& Picture::Inputs::add (juce::Rectangle<int> r)
{
    return add (r.getX()).add (r.getY()).add (r.getWidth()).add (r.getHeight());
}
Picture::Inputs& Picture::Inputs::add (juce::Rectangle<float> r)
{
    return add (r.getX()).add (r.getY()).add (r.getWidth()).add (r.getHeight());
}
Picture::Inputs& Picture::Inputs::add (const juce::Path& p) { p.writePathToStream (out); return *this; }
Picture::Inputs& Picture::Inputs::add (const juce::String& s) { out.writeString (s); return *this; }

// One handler serves all pictures; an empty function turns the check off.
void Picture::checkInputs (std::function<void()> onStale)
{
    staleHandler() = std::move (onStale);
}

void Picture::paint (juce::Graphics& g, juce::Rectangle<int> area, const Inputs& inputs,
                     const std::function<void (juce::Graphics&)>& draw)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto drawHere = [&]
    {
        g.reduceClipRegion (area);
        g.setOrigin (area.getPosition());
        draw (g);
    };
    const float s = kwpixels::drawScale (g);
    auto* raster = dynamic_cast<KwSoftwareRenderer*> (&g.getInternalContext());
    // A scale of 2 may use the image, 1.5 draws directly.
    if (raster == nullptr || s != std::round (s) || area.isEmpty())
    {
        drawHere();
        return;
    }
    const auto make = [&] { return kwpixels::make (pixelFormat, area.getWidth(), area.getHeight(), s, draw); };
    const auto& key = inputs.out;
    // Position is not compared, so a moved picture keeps its image. Equal sizes are settled before
    // memcmp reads both blocks.
    if (! image.isValid() || s != scale || area.getWidth() != width || area.getHeight() != height
        || madeFrom.getSize() != key.getDataSize() || std::memcmp (madeFrom.getData(), key.getData(), key.getDataSize()) != 0)
    {
        scale = s;
        width = area.getWidth();
        height = area.getHeight();
        madeFrom.replaceAll (key.getData(), key.getDataSize());
        image = make();
        opaque = everyPixelOpaque (image);
    }
    else if (auto& onStale = staleHandler(); onStale != nullptr && ! sameBytes (image, make()))
    {
        // Reached when the drawing changed though its inputs did not; the old image stays in use.
        onStale();
    }
    g.setColour (juce::Colours::black);   // copied whole, whatever colour came in
    // The copy takes area before drawHere shifts the origin.
    if (! (opaque && raster->copyOpaque (image, area)))
        drawHere();
}
} // namespace kwpaint
