/*
 * Follows a shared play position and lights the matching step. The value's listener leads through
 * readStep to renderPlayedStep, which marks the changed LEDs for repainting; paintStrip then draws
 * the cached picture of numbers and beat cells with the lit LED on top. shownStep is the step last
 * handed to the screen and may lag behind stepValue while the strip is hidden.
 */
#include "AcidSeq_StepLedPanel.h"

#include "editor/KwShown.h"
#include "lookandfeel/KwCLAF_Base.h"

AcidSeq_StepLedPanel::AcidSeq_StepLedPanel (const juce::Value& playPosition)
{
    // Shares the source of playPosition instead of copying its value, so later changes made
    // through the other Value arrive here too.
    stepValue.referTo (playPosition);
    stepValue.addListener (this);
    setPaintingIsUnclipped (true);
    setOpaque (true);
}

AcidSeq_StepLedPanel::~AcidSeq_StepLedPanel()
{
    stepValue.removeListener (this);
}

void AcidSeq_StepLedPanel::setStepColumns (const kwsteprow::Columns& c)
{
    if (&c != &columns)
        columns = c;
}

int AcidSeq_StepLedPanel::readStep() const
{
    // -1 means no step is lit; the limits keep the result usable as an index, so 20 becomes 15 and
    // -5 becomes -1.
    return juce::jlimit (-1, 15, (int) stepValue.getValue());
}

void AcidSeq_StepLedPanel::resized()
{
    layoutLeds();
    // Comes after layoutLeds, so the repaint uses the new rectangles.
    renderPlayedStep (readStep());
}

// LEDs are kept relative to the first column, where the strip starts, so all sixteen
// fit the strip's image.
void AcidSeq_StepLedPanel::layoutLeds()
{
    const int firstX = columns.isEmpty() ? 0 : columns.getReference (0).getX();
    auto cells = kwsteprow::cellsFor (columns, getHeight());
    for (size_t i = 0; i < cells.size(); ++i)
        leds[i] = cells[i].withX (cells[i].getX() - firstX).withTop (2).withBottom (getHeight());
}

void AcidSeq_StepLedPanel::drawBase (juce::Graphics& g) const
{
    g.fillAll (backgroundColour);
    g.setColour (beatColour);
    for (int i : { 0, 4, 8, 12 })
        g.fillRect (leds[(size_t) i]);
    g.setColour (numberColour);
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.89f * (float) leds[0].getHeight(), true));
    // Two-digit numbers may be squeezed to 30% of their width to fit a narrow cell.
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        g.drawFittedText (juce::String (i + 1), leds[(size_t) i], juce::Justification::centred, 1, 0.3f);
}

void AcidSeq_StepLedPanel::renderPlayedStep (int step)
{
    if (step == shownStep)
        return;
    // Only the LED going out and the one lighting up change.
    for (const int s : { shownStep, step })
        if (s >= 0)
            repaint (leds[(size_t) s]);
    // Set last because the loop needs the old step: going from 3 to 4 repaints both LEDs, from -1
    // to 0 only the first.
    shownStep = step;
}

void AcidSeq_StepLedPanel::valueChanged (juce::Value&)
{
    // Changes are dropped while hidden; resized() or the next change once shown catches up.
    if (! kwIsShown (*this))
        return;
    renderPlayedStep (readStep());
}

void AcidSeq_StepLedPanel::paint (juce::Graphics& g)
{
    paintStrip (g);
}

void AcidSeq_StepLedPanel::paintStrip (juce::Graphics& g)
{
    // Painting is unclipped: the picture's drawing is clipped to the strip.
    kwpaint::Picture::Inputs inputs;
    // Lists what drawBase reads. The played step is left out, since it is drawn over the picture
    // and must not affect it.
    inputs.add (backgroundColour).add (beatColour).add (numberColour);
    for (const auto& led : leds)
        inputs.add (led);
    base.paint (g, { juce::jmax (1, getWidth()), juce::jmax (1, getHeight()) }, inputs,
                [this] (juce::Graphics& bg) { drawBase (bg); });
    if (shownStep >= 0)
    {
        // An alpha of 0xcc is 80%, so the step number stays visible through the light.
        g.setColour (accentColour.withAlpha ((juce::uint8) 0xcc));
        g.fillRect (leds[(size_t) shownStep]);
    }
}

juce::Image AcidSeq_StepLedPanel::getDisplayImage()
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
    juce::Graphics g (image);
    paintStrip (g);
    return image;
}

void AcidSeq_StepLedPanel::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 9);
    numberColour = palette->getColour (colourSlot + 53);
    // Gives two thirds, despite its name: 255 becomes 170. The product is computed as int, so it
    // does not wrap at 255.
    auto third = [] (juce::uint8 v) { return (juce::uint8) (v * 2 / 3); };
    beatColour = juce::Colour (third (numberColour.getRed()), third (numberColour.getGreen()),
                               third (numberColour.getBlue()), numberColour.getAlpha());
    valueChanged (stepValue);
    repaint();
}
