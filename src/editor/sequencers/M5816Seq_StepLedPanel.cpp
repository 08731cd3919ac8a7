/*
 * Shows a row of sixteen numbered step LEDs and lights the one being played. The play position
 * arrives through a shared value; each change is clamped to a step and, while the panel is shown,
 * repaints only the LEDs concerned. paint() puts the lit LED over a base picture of frames and
 * numbers. Columns have to be set before resized() turns them into LED rectangles.
 */
#include "M5816Seq_StepLedPanel.h"

#include "editor/KwShown.h"
#include "lookandfeel/KwColourShades.h"
#include "lookandfeel/KwCLAF_Base.h"

M5816Seq_StepLedPanel::M5816Seq_StepLedPanel (juce::Value& playPosition)
{
    // Refers to the caller's value instead of copying it, so later changes to the play position
    // reach valueChanged().
    position.referTo (playPosition);
    position.addListener (this);
    ledFrameColour = juce::Colour (0xff202020);
    setOpaque (true);
}

M5816Seq_StepLedPanel::~M5816Seq_StepLedPanel() { position.removeListener (this); }

void M5816Seq_StepLedPanel::setStepColumns (const juce::Array<juce::Rectangle<int>>& c)
{
    if (&c != &columns)
        columns = c;
}

void M5816Seq_StepLedPanel::resized()
{
    const int w1 = columns.isEmpty() ? 0 : columns.getReference (0).getWidth();
    for (int i = 0; i < 16; ++i)
        ledRects[(size_t) i] = { i < columns.size() ? columns.getReference (i).getX() : 0, 2, w1, juce::jmax (0, getHeight() - 2) };
    // Anything below 0 means no LED is lit, and positions past the last step stay on it: 20
    // becomes 15.
    renderShownImage (juce::jlimit (-1, 15, (int) position.getValue()));
}

void M5816Seq_StepLedPanel::drawBase (juce::Graphics& g) const
{
    g.fillAll (panelColour);
    g.setColour (ledFrameColour);
    // Only steps 1, 5, 9 and 13 are framed, marking groups of four.
    for (int i = 0; i < 16; i += 4)
        if (! ledRects[(size_t) i].isEmpty())
            g.drawRect (ledRects[(size_t) i], 1);
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.89f * (float) ledRects[0].getHeight()));
    g.setColour (palette->getColour (colourSlot + 53));
    for (int i = 0; i < 16; ++i)
        g.drawFittedText (juce::String (i + 1), ledRects[(size_t) i], juce::Justification::centred, 1, 0.3f);
}

void M5816Seq_StepLedPanel::renderShownImage (int step)
{
    if (step == shownStep)
        return;
    // Only the LED going out and the one lighting up change.
    for (const int s : { shownStep, step })
        if (s >= 0)
            repaint (ledRects[(size_t) s].translated (-ledRects[0].getX(), 0));
    shownStep = step;
}

void M5816Seq_StepLedPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
    // The LEDs keep the column offsets of the rows, so the picture reaches as far right as
    // the last LED does, not only the row's width.
    const int x0 = -ledRects[0].getX();
    const int baseWidth = juce::jmax (1, getWidth() + juce::jmax (0, ledRects[0].getX()), ledRects[15].getRight());
    // These are the colours and rectangles that drawBase() draws from.
    kwpaint::Picture::Inputs inputs;
    inputs.add (panelColour).add (ledFrameColour).add (palette->getColour (colourSlot + 53));
    for (const auto& r : ledRects)
        inputs.add (r);
    base.paint (g, { x0, 0, baseWidth, juce::jmax (1, getHeight()) }, inputs, [this] (juce::Graphics& bg) { drawBase (bg); });
    if (shownStep >= 0)
    {
        // An alpha of 0xcc is 80 %, so the step number beneath still shows faintly.
        g.setColour (accentColour.withAlpha ((juce::uint8) 0xcc));
        g.fillRect (ledRects[(size_t) shownStep].translated (x0, 0));
    }
}

void M5816Seq_StepLedPanel::showCurrentStep()
{
    renderShownImage (juce::jlimit (-1, 15, (int) position.getValue()));
}

void M5816Seq_StepLedPanel::valueChanged (juce::Value&)
{
    // A hidden panel skips the work; visibilityChanged() catches up.
    if (kwIsShown (*this))
        showCurrentStep();
}

// Hidden, it missed the steps played meanwhile.
void M5816Seq_StepLedPanel::visibilityChanged()
{
    if (kwIsShown (*this))
        showCurrentStep();
}

void M5816Seq_StepLedPanel::refreshPaletteColours()
{
    panelColour = palette->getColour (colourSlot + 9);
    ledFrameColour = kwshade::darken (palette->getColour (colourSlot + 53), 0.6666667f);
    // Called by hand to bring the lit step up to date; the full repaint then applies the new
    // colours.
    valueChanged (position);
    repaint();
}
