#include "ModSigDispCom.h"

#include "lookandfeel/KwColourShades.h"

#include <cmath>

ModSigDispCom::ModSigDispCom()
{
    setOpaque (true);
    setBufferedToImage (true);
}

void ModSigDispCom::setLevel (float x)
{
    const float shown = std::isfinite (x) ? juce::jlimit (0.0f, 1.0f, x) : 0.0f;
    if (shown == level)
        return;
    level = shown;
    renderMeterImage();
    repaint();
}

// Drawn on the message thread: the render is short, and the image stays guarded for paint.
void ModSigDispCom::renderMeterImage()
{
    const int w = juce::jmax (1, getWidth()), h = juce::jmax (1, getHeight());
    juce::Image image (juce::Image::RGB, w, h, true);
    {
        juce::Graphics g (image);
        g.fillAll (backgroundColour);
        g.fillAll (kwshade::darken (barColour, 0.625f).withAlpha ((juce::uint8) 0x1a));
        g.setColour (kwshade::lighten (barColour, 0.8333333f).withAlpha ((juce::uint8) 0xb2));
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth() * level, (float) h));
    }
    const juce::ScopedLock sl (lock);
    meterImage = image;
    ++renders;
}

void ModSigDispCom::resized()
{
    // A new size gets its own image at once, so an idle meter looks like a moving one.
    renderMeterImage();
}

void ModSigDispCom::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (lock);
    g.fillAll (backgroundColour);
    if (meterImage.isValid())
        g.drawImage (meterImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
