// The editor's raster copies an opaque picture to exactly the pixels the framework's
// renderer would blend there, and leaves to the framework what it cannot copy exactly.
#include "render/KwRenderer.h"

#include "support/gui/ComponentRender.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// An opaque picture of w x h units at scale s, in a pattern no two neighbours share.
juce::Image pattern (juce::Image::PixelFormat format, int w, int h, int s)
{
    // Not cleared on creation, because the loop writes every pixel. The channels wrap at 256: at y
    // = 20 green is 260, stored as 4. A step to the right changes red by 7 and a step down changes
    // green by 13, so a copy shifted by one pixel shows up.
    juce::Image image (format, w * s, h * s, false);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 7 + y), (juce::uint8) (y * 13), (juce::uint8) (x * 3 + 90)));
    return image;
}

// An RGB window image laid out as on Windows: four bytes a pixel, rows bottom-up.
class WindowsRgbPixels final : public juce::ImagePixelData
{
public:
    // Row 0 is the last row in memory. For 60 x 50 pixels a row takes 240 bytes, so imageData
    // starts at 240 x 49 = 11760, and row 49 lies at offset 0.
    WindowsRgbPixels (int w, int h)
        : juce::ImagePixelData (juce::Image::RGB, w, h), storage ((size_t) (w * 4 * h), 0)
    {
        imageData = storage.data() + (size_t) (w * 4 * (h - 1));
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        // Tells the image's listeners that the pixels are about to change. The Image made from
        // this below takes a counted reference, so an object of this class must live on the heap
        // and be held by an Image.
        sendDataChangeMessage();
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (this));
    }
    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
    {
        // With lineStride negative, a larger y moves back towards the start of the storage.
        bitmap.data = imageData + x * pixelStride + y * lineStride;
        // Negating lineStride makes the size positive: from the origin of a 60 x 50 image it is 50
        // x 240 = 12000 bytes, the whole storage.
        bitmap.size = (size_t) ((height - y) * -lineStride - x * pixelStride);
        bitmap.pixelFormat = pixelFormat;
        bitmap.lineStride = lineStride;
        bitmap.pixelStride = pixelStride;
        // Reading leaves the pixels as they are, so only the other modes notify.
        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }
    juce::ImagePixelData::Ptr clone() override
    {
        // The new object has the same size and gets the pixels copied in; the returned Ptr then
        // owns it by reference count.
        auto* copy = new WindowsRgbPixels (width, height);
        copy->storage = storage;
        return juce::ImagePixelData::Ptr (copy);
    }
    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

private:
    static constexpr int pixelStride = 4;
    // The width comes from the base class, which is initialised before this member.
    const int lineStride = -(width * pixelStride);
    std::vector<juce::uint8> storage;
    juce::uint8* imageData = nullptr;
};

struct Case
{
    const char* name;
    float scale;
    // What stands between the picture and the raster: clips and moves, in user space.
    std::function<void (juce::Graphics&)> setUp;
    juce::Image::PixelFormat pictureFormat;
    // The Graphics colour when the picture is drawn. The framework draws images with its alpha, so
    // a half-transparent colour makes even an opaque picture blend.
    juce::Colour colour;
    bool copied;   // the raster copies it itself
    juce::Image::PixelFormat targetFormat = juce::Image::ARGB;   // a window without alpha paints into RGB
    bool windowsLayout = false;   // an RGB window of four-byte pixels
};

std::vector<Case> cases()
{
    const auto none = [] (juce::Graphics&) {};
    const auto holes = [] (juce::Graphics& g)
    {
        // The picture covers x 4 to 34 and y 6 to 30 in these units. The first hole cuts x 12 to
        // 18 out of y 9 to 29, and the second cuts a band through the full width at y 22 to 25, so
        // what remains is several separate rectangles. The last clip is larger than the picture
        // and takes nothing from it.
        g.setOrigin (5, 3);
        g.excludeClipRegion ({ 12, 9, 6, 20 });
        g.excludeClipRegion ({ 0, 22, 40, 3 });
        g.reduceClipRegion (juce::Rectangle<int> (2, 1, 50, 40));
    };
    const auto turned = [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::rotation (0.2f)); };
    // The corners cover some pixels only partly, which no list of whole rectangles can express.
    const auto rounded = [] (juce::Graphics& g)
    {
        juce::Path p;
        p.addRoundedRectangle (2.0f, 2.0f, 30.0f, 20.0f, 6.0f);
        g.reduceClipRegion (p);
    };
    // At 1x this puts each picture pixel across two target pixels, so it has to be interpolated.
    const auto halfUnit = [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::translation (0.5f, 0.0f)); };
    const auto black = juce::Colours::black;
    // A row that ends at copied takes the defaults: an ARGB target and no Windows layout.
    return {
        { "whole picture at 1x", 1.0f, none, juce::Image::ARGB, black, true },
        { "whole picture at 2x", 2.0f, none, juce::Image::ARGB, black, true },
        { "clip with holes, moved, at 1x", 1.0f, holes, juce::Image::ARGB, black, true },
        { "clip with holes, moved, at 2x", 2.0f, holes, juce::Image::ARGB, black, true },
        { "RGB picture onto ARGB, clip with holes", 2.0f, holes, juce::Image::RGB, black, true },
        { "at 3x", 3.0f, holes, juce::Image::ARGB, black, true },
        { "ARGB picture onto an RGB window, clip with holes", 2.0f, holes, juce::Image::ARGB, black, true, juce::Image::RGB },
        { "RGB picture onto an RGB window", 1.0f, none, juce::Image::RGB, black, true, juce::Image::RGB },
        { "ARGB picture onto a Windows window", 1.0f, none, juce::Image::ARGB, black, true, juce::Image::RGB, true },
        { "ARGB picture onto a Windows window, clip with holes, at 2x", 2.0f, holes, juce::Image::ARGB, black, true, juce::Image::RGB, true },
        { "RGB picture onto a Windows window", 1.0f, none, juce::Image::RGB, black, true, juce::Image::RGB, true },
        { "RGB picture onto a Windows window, clip with holes, at 2x", 2.0f, holes, juce::Image::RGB, black, true, juce::Image::RGB, true },
        { "onto a Windows window at 1.5x the framework draws", 1.5f, holes, juce::Image::RGB, black, false, juce::Image::RGB, true },
        { "at 1.5x the framework draws", 1.5f, none, juce::Image::ARGB, black, false },
        { "turned: the framework draws", 1.0f, turned, juce::Image::ARGB, black, false },
        { "a rounded clip: the framework draws", 2.0f, rounded, juce::Image::ARGB, black, false },
        { "half a unit off: the framework draws", 1.0f, halfUnit, juce::Image::ARGB, black, false },
        { "a translucent colour: the framework draws", 1.0f, none, juce::Image::ARGB, black.withAlpha (0.5f), false },
    };
}

// Paints a backdrop, then the picture over area (user space) through the given raster.
juce::Image paint (const Case& c, bool throughOurRaster, bool& copied)
{
    const juce::Rectangle<int> area (4, 6, 30, 24);
    // The picture can only be made at a whole scale. At 1.5 this rounds to 2, giving 60 x 48
    // pixels for 30 x 24 units, which then have to be shrunk to 45 x 36.
    const int whole = juce::jmax (1, juce::roundToInt (c.scale));
    const auto picture = pattern (c.pictureFormat, area.getWidth(), area.getHeight(), whole);
    const int tw = juce::roundToInt (60 * c.scale), th = juce::roundToInt (50 * c.scale);
    juce::Image target = c.windowsLayout ? juce::Image (new WindowsRgbPixels (tw, th))
                                         : juce::Image (c.targetFormat, tw, th, true);
    if (c.windowsLayout)
    {
        // Confirms that the target really has four-byte pixels and bottom-up rows; without that
        // the Windows cases would pass without testing the layout.
        const juce::Image::BitmapData layout (target, juce::Image::BitmapData::readOnly);
        EXPECT_EQ (layout.pixelStride, 4);
        EXPECT_LT (layout.lineStride, 0);
    }
    std::unique_ptr<juce::LowLevelGraphicsContext> context;
    if (throughOurRaster)
        context = std::make_unique<KwSoftwareRenderer> (target, juce::Point<int>(), target.getBounds());
    else
        context = std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (target);
    // Applied before setUp, so clips, moves and the area are in units, not pixels.
    context->addTransform (juce::AffineTransform::scale (c.scale));
    juce::Graphics g (*context);
    // Filled before the clip is set, so the holes show the backdrop and a picture drawn into them
    // would differ from it.
    g.fillAll (juce::Colour (0xff204060));
    c.setUp (g);
    g.setColour (c.colour);
    copied = throughOurRaster && kwpaint::copyOpaque (g, picture, area);
    // The same fallback serves both rasters: dividing by whole turns picture pixels back into
    // units (60 x 1/2 = 30), then the move puts them on the area.
    if (! copied)
        g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / (float) whole)
                                             .translated ((float) area.getX(), (float) area.getY()));
    return target;
}
} // namespace

TEST (Renderer, AnOpaquePictureLandsOnExactlyThePixelsTheFrameworkDrawsAndOnlyWhereItCan)
{
    for (const auto& c : cases())
    {
        // The second flag only fills the parameter; paint leaves it false for the framework's
        // raster.
        bool copied = false, unused = false;
        const auto ours = paint (c, true, copied);
        const auto framework = paint (c, false, unused);
        EXPECT_EQ (copied, c.copied) << c.name;
        EXPECT_TRUE (kwtest::samePixels (ours, framework)) << c.name;
    }
}

TEST (Renderer, AnyOtherRasterLeavesThePictureToTheCaller)
{
    // A Graphics made straight from an image draws through the framework's own renderer. The
    // picture's size fits the area at 1x, so the kind of raster is the one reason left to refuse.
    juce::Image target (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (target);
    EXPECT_FALSE (kwpaint::copyOpaque (g, pattern (juce::Image::ARGB, 10, 10, 1), { 10, 10 }));
    EXPECT_EQ (target.getPixelAt (5, 5).getARGB(), 0u) << "nothing was drawn";
}

TEST (Renderer, APictureOfAnotherSizeIsLeftToTheCaller)
{
    juce::Image target (juce::Image::ARGB, 40, 40, true);
    // Called on the raster itself rather than through a Graphics, so this refusal is about the
    // size: 10 units at 2x need 20 pixels, and the picture has 10.
    KwSoftwareRenderer raster (target, {}, target.getBounds());
    raster.addTransform (juce::AffineTransform::scale (2.0f));
    // Made at 1x for a 2x raster: copying it would put it at half its size.
    EXPECT_FALSE (raster.copyOpaque (pattern (juce::Image::ARGB, 10, 10, 1), { 10, 10 }));
}
