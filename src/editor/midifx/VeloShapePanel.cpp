/*
 * Derives the curve field's bounds and two sets of grid lines from the panel size. resized
 * computes the geometry, then renders the grid from it, then places the field, and paint only
 * copies the finished image. The grid's colours are fixed into the image at that moment.
 */
#include "VeloShapePanel.h"
#include "lookandfeel/KwColourShades.h"

VeloShapePanel::VeloShapePanel (juce::ValueTree curveTree, juce::UndoManager* undoManager)
    : field (std::move (curveTree), undoManager)
{
    addAndMakeVisible (field);
    setOpaque (true);
}

void VeloShapePanel::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // A panel of 200 by 100 gets margins of 7 and 3, leaving a field of 186 by 94.
    fieldAreaExact = { 0.035f * w, 0.03f * h, juce::jmax (0.0f, w - 0.07f * w), juce::jmax (0.0f, h - 0.06f * h) };
    fieldArea = { juce::roundToInt (fieldAreaExact.getX()), juce::roundToInt (fieldAreaExact.getY()),
                  juce::roundToInt (fieldAreaExact.getWidth()), juce::roundToInt (fieldAreaExact.getHeight()) };

    const auto f = fieldArea.toFloat();
    // Quarters are cut to whole pixels: a width of 186 gives 46, so lines fall at 46, 92 and 138
    // and the last column takes the spare pixels.
    const int qx = (int) (0.25f * f.getWidth()), qy = (int) (0.25f * f.getHeight());
    const auto vertical = [&f] (juce::Path& p, float x) { p.addLineSegment ({ x, f.getY(), x, f.getBottom() }, 0.5f); };
    const auto horizontal = [&f] (juce::Path& p, float y) { p.addLineSegment ({ f.getX(), y, f.getRight(), y }, 0.5f); };

    coarsePath.clear();
    coarsePath.addRectangle (f);
    for (int k = 1; k <= 3; ++k)
    {
        vertical (coarsePath, f.getX() + (float) (k * qx));
        horizontal (coarsePath, f.getY() + (float) (k * qy));
    }

    finePath.clear();
    finePath.addRectangle (fieldAreaExact);
    for (int k = 0; k < 4; ++k)
        for (int j = 1; j <= 3; ++j)
        {
            vertical (finePath, f.getX() + (float) (k * qx) + (float) j * (float) qx / 4.0f);
            horizontal (finePath, f.getY() + (float) (k * qy) + (float) j * (float) qy / 4.0f);
        }

    renderGridImage();
    field.setBounds (fieldArea);
}

void VeloShapePanel::renderGridImage()
{
    const auto base = palette->getColour (111);
    // A JUCE image needs a positive size, so an empty panel still gets one pixel each way.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
    {
        // The inner scope ends the drawing context before the image is handed to paint.
        juce::Graphics g (image);
        g.fillAll (base);
        g.setColour (kwshade::darken (base, 0.5555556f));
        g.fillRect (fieldArea);
        const juce::PathStrokeType stroke (0.5f, juce::PathStrokeType::beveled);
        const auto line = kwshade::lighten (base, 0.22222222f);
        // Fine lines get about 10 percent opacity (26 of 255) and coarse ones 20 percent, drawn
        // second so that they lie on top.
        g.setColour (line.withAlpha ((juce::uint8) 26));
        g.strokePath (finePath, stroke);
        g.setColour (line.withAlpha ((juce::uint8) 51));
        g.strokePath (coarsePath, stroke);
    }
    const juce::ScopedLock sl (imageLock);
    gridImage = image;
}

void VeloShapePanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (111));
    const juce::ScopedLock sl (imageLock);
    // Before the first resize there is no image, and only the plain background shows.
    if (gridImage.isValid())
        g.drawImage (gridImage, getLocalBounds().toFloat());
}

void VeloShapePanel::enablementChanged()
{
    // isEnabled also looks at the parents, so disabling a parent hides the field too.
    field.setVisible (isEnabled());
}
