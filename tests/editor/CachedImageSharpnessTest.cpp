// Panels that keep a picture of their unchanging part must draw it as sharp as a direct
// drawing when the display has two pixels per unit.
#include "SequencerAreaTestKit.h"

#include "editor/KwMarl2_MidiMapMainPanel.h"
#include "editor/KwMarl2_SeqModeMainPanel.h"
#include "lookandfeel/KwCLAF_Base.h"
#include "render/KwRenderer.h"
#include "support/PanelHarness.h"
#include "support/ScopedTestHome.h"
#include "support/gui/ComponentRender.h"

using namespace kwshell;

namespace
{
// Pixels between the last one of the outside colour and the first of the inside colour,
// going right along row y from x0: the width of the edge between them.
int edgeWidth (const juce::Image& image, int y, int x0, juce::Colour outside, juce::Colour inside)
{
    int x = x0;
    while (x < image.getWidth() && kwtest::sameColour (image.getPixelAt (x, y), outside, 3))
        ++x;
    const int start = x;
    while (x < image.getWidth() && ! kwtest::sameColour (image.getPixelAt (x, y), inside, 3))
        ++x;
    return x - start;
}

juce::Image paintAt (juce::Component& c, float scale)
{
    // The component's own paint only: its children would cover what is measured.
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) c.getWidth() * scale),
                       juce::roundToInt ((float) c.getHeight() * scale), true);
    // Through the editor's raster, which copies the pictures.
    KwSoftwareRenderer raster (image, {}, image.getBounds());
    juce::Graphics g (raster);
    g.addTransform (juce::AffineTransform::scale (scale));
    c.paint (g);
    return image;
}

// Pixels of area that are neither of two colours: the blur around text and lines.
int blurredPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour a, juce::Colour b)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! kwtest::sameColour (image.getPixelAt (x, y), a, 8) && ! kwtest::sameColour (image.getPixelAt (x, y), b, 8))
                ++n;
    return n;
}
} // namespace

TEST (CachedImageSharpness, SequencerAreaOutlineAtTwiceTheDensityIsAsNarrowAsADrawnOne)
{
    AreaRig rig;
    auto& area = rig.area();
    area.setBounds (0, 0, 900, 520);
    const auto& pal = *area.palette;
    const auto outside = pal.getColour (area.colourSlot + 1), inside = pal.getColour (area.colourSlot + 5);

    // The left column's field with its 1.5-unit black outline, drawn directly at 2x, at
    // every quarter-unit offset: the widest edge a sharp drawing can show.
    int drawn = 0;
    for (const float offset : { 0.0f, 0.25f, 0.5f, 0.75f })
    {
        const auto direct = kwtest::draw (200, 200, [&] (juce::Graphics& g)
        {
            g.addTransform (juce::AffineTransform::scale (2.0f));
            g.fillAll (outside);
            const juce::Rectangle<float> field (10.0f + offset, 10.0f, 60.0f, 80.0f);
            g.setColour (inside);
            g.fillRoundedRectangle (field, 4.0f);
            g.setColour (juce::Colours::black);
            g.drawRoundedRectangle (field, 4.0f, 1.5f);
        });
        drawn = juce::jmax (drawn, edgeWidth (direct, 100, 0, outside, inside));
    }
    ASSERT_GE (drawn, 3);

    const auto image = paintAt (area, 2.0f);
    EXPECT_EQ (area.getBackgroundImage().getWidth(), 1800) << "copied from a picture made at 2x";
    for (const int y : { 200, 300 })
    {
        const int cached = edgeWidth (image, 2 * y, 0, outside, inside);
        EXPECT_GE (cached, 3) << y;   // the outline is there at all
        EXPECT_LE (cached, drawn) << y;
    }
    // Back at 1x the picture follows.
    paintAt (area, 1.0f);
    EXPECT_EQ (area.getBackgroundImage().getWidth(), 900);
}

TEST (CachedImageSharpness, MidiMapTitlesAtTwiceTheDensityAreAsSharpAsDrawnText)
{
    ScopedTestHome home;
    kwtest::DefaultLook look;
    PanelHarness<KwMarl2_MidiMapMainPanel> h ({ 0, 0, 1000, 130 });
    auto& p = h.panel;
    const auto page = p.palette->getColour (5 + p.colourSlot);
    const auto face = page.overlaidWith (juce::Colour (0x1dcae3f5));
    const auto ink = face.overlaidWith (juce::Colour (0x96cae3f5));

    // The first column's title, "Midi Transpose", drawn directly at 2x in the same place.
    const auto row = p.rowAreas[0] + p.displayArea.getPosition();
    const auto title = row.withHeight (juce::jmax (0, (int) (0.5f * (float) p.rowAreas[0].getHeight())));
    const auto direct = kwtest::draw (2 * p.getWidth(), 2 * p.getHeight(), [&] (juce::Graphics& g)
    {
        g.addTransform (juce::AffineTransform::scale (2.0f));
        g.fillAll (face);
        g.setColour (juce::Colour (0x96cae3f5));
        g.setFont (KwCLAF_Base::styleFontPoints ("Medium", 0.27f * (float) p.rowAreas[0].getHeight()));
        g.drawFittedText ("Midi Transpose", title, juce::Justification::centred, 1, 0.5f);
    });

    const auto image = paintAt (p, 2.0f);
    EXPECT_EQ (p.getDisplayImage().getWidth(), 2 * p.displayArea.getWidth()) << "copied from a picture made at 2x";
    const auto measured = title * 2;
    const int drawn = blurredPixels (direct, measured, face, ink);
    const int cached = blurredPixels (image, measured, face, ink);
    ASSERT_GT (drawn, 50);
    EXPECT_GT (cached, drawn / 2);                 // the title is there
    EXPECT_LE (cached, drawn + drawn / 10) << drawn;
}
