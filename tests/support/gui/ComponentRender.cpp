/*
 * Paints components into images and compares the pixels. The render functions all end in
 * paintEntire(), which differs between them just in the graphics context it creates; draw() skips
 * components and hands a Graphics on an image to the caller. The remaining functions read finished
 * images: they count or locate a colour, compare two pictures, or write one to disk for
 * inspection.
 */
#include "ComponentRender.h"

#include "render/KwRenderer.h"

namespace kwtest
{
juce::Image render (juce::Component& c, int w, int h, float scale)
{
    c.setBounds (c.getX(), c.getY(), w, h);
    return render (c, scale);
}

namespace
{
enum class Raster { look, editor, framework };

// The image has the component's size times scale, rounded: 33 wide at 1.25 gives 41 pixels. A
// component without a size still gets a 1 by 1 image, since an image needs at least one pixel.
juce::Image paintEntire (juce::Component& c, float scale, Raster raster)
{
    // The snapshot of a component keeps its alpha; painting into a fresh ARGB image does too.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) c.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) c.getHeight() * scale)), true);
    std::unique_ptr<juce::LowLevelGraphicsContext> context;
    if (raster == Raster::look)
        context = c.getLookAndFeel().createGraphicsContext (image, {}, image.getBounds());
    else if (raster == Raster::editor)
        context = std::make_unique<KwSoftwareRenderer> (image, juce::Point<int>(), image.getBounds());
    else
        context = std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (image);
    // The context is created in image pixels; scaling it afterwards lets the component paint in
    // its own coordinates.
    context->addTransform (juce::AffineTransform::scale (scale));
    juce::Graphics g (*context);
    // The true leaves out the alpha level set on c itself; its children's levels still apply.
    c.paintEntireComponent (g, true);
    return image;
}
} // namespace

// Through the context c's look makes for a window, as on screen.
juce::Image render (juce::Component& c, float scale) { return paintEntire (c, scale, Raster::look); }
juce::Image renderOnEditorRaster (juce::Component& c, float scale) { return paintEntire (c, scale, Raster::editor); }
juce::Image renderWithFrameworkRenderer (juce::Component& c, float scale) { return paintEntire (c, scale, Raster::framework); }

juce::Image draw (int w, int h, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

juce::Colour pixel (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

// The tolerance is inclusive and holds for each channel separately: 10 and 12 match at tolerance
// 2, however many channels differ that much.
bool sameColour (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    // Outside the image getPixelAt() gives transparent black, which would be counted when looking
    // for a transparent colour.
    area = area.getIntersection (image.getBounds());
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (sameColour (image.getPixelAt (x, y), colour, tolerance))
                ++n;
    return n;
}

juce::Rectangle<int> boundsOf (const juce::Image& image, juce::Colour colour, int tolerance)
{
    // Starting values lie beyond the opposite edges, so the first match sets all four; x1 still at
    // -1 means there was none. The corners are inclusive, hence the + 1 below: matches from x = 3
    // to 5 give a width of 3.
    int x0 = image.getWidth(), y0 = image.getHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (sameColour (image.getPixelAt (x, y), colour, tolerance))
            {
                x0 = juce::jmin (x0, x);
                y0 = juce::jmin (y0, y);
                x1 = juce::jmax (x1, x);
                y1 = juce::jmax (y1, y);
            }
    return x1 < 0 ? juce::Rectangle<int>() : juce::Rectangle<int> (x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Judges each pixel by its worst channel. A difference up to 2 is free, 3 to 32 uses up the
// allowance, and above 32 fails at once. The allowance grows with the area: 200 by 100 pixels
// allow 80, while 50 by 50 would give 10 and so gets the minimum of 16.
bool closeToDirectDrawing (const juce::Image& picture, const juce::Image& drawn)
{
    if (picture.getBounds() != drawn.getBounds())
        return false;
    int beyondRounding = 0;
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
        {
            const auto a = picture.getPixelAt (x, y), b = drawn.getPixelAt (x, y);
            const int d = juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                      std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
            if (d > 32)
                return false;
            if (d > 2)
                ++beyondRounding;
        }
    return beyondRounding <= juce::jmax (16, drawn.getWidth() * drawn.getHeight() / 250);
}

bool savePng (const juce::Image& image, const juce::File& file)
{
    // A FileOutputStream opens an existing file at its end, so an old picture has to go first or
    // the new one would be appended to it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
void keep (const juce::Image& image, const juce::String& name)
{
    // Without the variable nothing is written. A failed save is not reported, so it cannot change
    // a test's outcome.
    const auto dir = juce::SystemStats::getEnvironmentVariable ("KW_TEST_PNG_DIR", {});
    if (dir.isNotEmpty())
        savePng (image, juce::File (dir).getChildFile (name + ".png"));
}
} // namespace kwtest
