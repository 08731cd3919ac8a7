/*
 * Draws the step numbers once into a base image and, for each new play position, copies it and
 * tints the played step's cell. The position arrives through a shared Value, valueChanged turns it
 * into a step, and paint just stretches the finished image over the strip. The lock covers both
 * images, and the base must be rendered before the played step, which is drawn on a copy of it.
 */
#include "Step16Seq_StepLedPanel.h"

#include "editor/KwShown.h"
#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwColourShades.h"

#include <cmath>

Step16Seq_StepLedPanel::Step16Seq_StepLedPanel (const juce::Value& position)
{
    // Refers to the caller's value source instead of copying its present value, so later position
    // changes reach this listener.
    playPosition.referTo (position);
    playPosition.addListener (this);
    setOpaque (true);
}

Step16Seq_StepLedPanel::~Step16Seq_StepLedPanel()
{
    playPosition.removeListener (this);
}

void Step16Seq_StepLedPanel::setStepColumns (const juce::Array<juce::Rectangle<int>>& c)
{
    columns = c;
    resized();
}

void Step16Seq_StepLedPanel::resized()
{
    // All cells take the first column's width; a step without a column gets x 0.
    const int w1 = columns.isEmpty() ? 0 : columns.getReference (0).getWidth();
    for (int i = 0; i < 16; ++i)
        leds[(size_t) i] = { i < columns.size() ? columns.getReference (i).getX() : 0, 2, w1, juce::jmax (0, getHeight() - 2) };
    renderBackground();
    renderPlayedStep (playedStep);
}

void Step16Seq_StepLedPanel::renderBackground()
{
    // At the screen's pixel density, so the numbers stay sharp in a scaled editor.
    const float scale = juce::jlimit (1.0f, 4.0f, juce::Component::getApproximateScaleFactorForComponent (this));
    juce::Image image (juce::Image::RGB, juce::roundToInt ((float) juce::jmax (1, getWidth()) * scale),
                       juce::roundToInt ((float) juce::jmax (1, getHeight()) * scale), true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (panelColour);
        g.setColour (beatColour);
        for (int i : { 0, 4, 8, 12 })
            g.drawRect (leds[(size_t) i], 1);
        g.setColour (palette->getColour (colourSlot + 53));
        // The lower limit keeps the font height positive when the strip has no height yet.
        g.setFont (KwCLAF_Base::styleFont ("SemiBold", juce::jlimit (0.1f, 10000.0f, 0.89f * (float) leds[0].getHeight())));
        for (int i = 0; i < 16; ++i)
            g.drawFittedText (juce::String (i + 1), leds[(size_t) i], juce::Justification::centred, 1, 0.3f);
    }
    // The drawing went into a local image, so the lock is held just for the swap.
    const juce::ScopedLock sl (stripLock);
    baseImage = image;
}

void Step16Seq_StepLedPanel::renderPlayedStep (int step)
{
    const juce::ScopedLock sl (stripLock);
    playedStep = step;
    if (! baseImage.isValid())
        return;
    // JUCE images share their pixels when assigned, so a real copy is needed; otherwise each
    // highlight would stay in the base image.
    auto image = baseImage.createCopy();
    if (step >= 0)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) image.getWidth() / (float) juce::jmax (1, getWidth())));
        g.setColour (accentColour.withAlpha ((juce::uint8) 0xCC));
        g.fillRect (leds[(size_t) juce::jlimit (0, 15, step)]);
    }
    displayImage = image;
}

void Step16Seq_StepLedPanel::valueChanged (juce::Value&)
{
    if (! kwIsShown (*this))
        return;
    const double v = (double) playPosition.getValue();
    // Limiting before the cast keeps huge values from overflowing int, and floor sends -0.5 to -1
    // (no step) where a plain cast would give 0. So 3.7 gives 3, 40 gives 15, and NaN gives -1.
    const int step = std::isfinite (v) ? juce::jlimit (-1, 15, (int) std::floor (juce::jlimit (-2.0, 16.0, v))) : -1;
    renderPlayedStep (step);
    repaint();
}

void Step16Seq_StepLedPanel::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (stripLock);
    g.fillAll (panelColour);
    if (displayImage.isValid())
        g.drawImage (displayImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

void Step16Seq_StepLedPanel::refreshPaletteColours()
{
    panelColour = palette->getColour (colourSlot + 9);
    beatColour = kwshade::darken (palette->getColour (colourSlot + 53), 0.6666667f);
    renderBackground();
    renderPlayedStep (playedStep);
    repaint();
}
