#include "KwMarl2_ChainerPlayPosBar.h"

KwMarl2_ChainerPlayPosBar::KwMarl2_ChainerPlayPosBar (juce::Colour background, juce::Colour marker, const juce::Value& chainerStep)
    : backgroundColour (background), markerColour (marker)
{
    stepValue.referTo (chainerStep);
    stepValue.addListener (this);
    setOpaque (true);
    setBufferedToImage (true);
}

KwMarl2_ChainerPlayPosBar::~KwMarl2_ChainerPlayPosBar() { stepValue.removeListener (this); }

void KwMarl2_ChainerPlayPosBar::setStepRectangles (const juce::Array<juce::Rectangle<int>>& rects)
{
    if (rects != stepRects)
    {
        const juce::ScopedLock sl (lock);
        stepRects = rects;
    }
    valueChanged (stepValue);
}

// Rendered here on the message thread: the image is a few rectangles, cheaper than a
// hand-over to another thread.
void KwMarl2_ChainerPlayPosBar::valueChanged (juce::Value&)
{
    renderPlayPosImage (juce::jlimit (-1, 15, stepValue.toString().getIntValue()));
    repaint();
}

void KwMarl2_ChainerPlayPosBar::renderPlayPosImage (int step)
{
    const juce::ScopedLock sl (lock);
    if (stepRects.isEmpty())
        return;
    juce::Image image (juce::Image::RGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
    {
        juce::Graphics g (image);
        g.fillAll (backgroundColour);
        if (step != -1)
        {
            g.setColour (markerColour);
            g.fillRect (stepRects[juce::jlimit (0, 15, step)]);
        }
    }
    cachedImage = image;
}

juce::Image KwMarl2_ChainerPlayPosBar::getCachedImage() const
{
    const juce::ScopedLock sl (lock);
    return cachedImage;
}

void KwMarl2_ChainerPlayPosBar::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    const auto image = getCachedImage();
    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
