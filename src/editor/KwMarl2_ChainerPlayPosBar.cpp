/*
 * Draws a bar with one step marked, following a shared value. A change reaches valueChanged, which
 * limits the step, and showPlayPosition then repaints only the rectangles affected. paint and
 * getShownImage both draw through paintBar, so the image matches the screen.
 */
#include "KwMarl2_ChainerPlayPosBar.h"

KwMarl2_ChainerPlayPosBar::KwMarl2_ChainerPlayPosBar (juce::Colour background, juce::Colour marker, const juce::Value& chainerStep)
    : backgroundColour (background), markerColour (marker)
{
    stepValue.referTo (chainerStep);
    stepValue.addListener (this);
    setOpaque (true);
}

KwMarl2_ChainerPlayPosBar::~KwMarl2_ChainerPlayPosBar() { stepValue.removeListener (this); }

void KwMarl2_ChainerPlayPosBar::setStepRectangles (const juce::Array<juce::Rectangle<int>>& rects)
{
    if (rects != stepRects)
    {
        stepRects = rects;
        repaint();
    }
    // Read even when the rectangles are unchanged: the constructor does not read the value, and
    // the listener hears only later changes.
    valueChanged (stepValue);
}

void KwMarl2_ChainerPlayPosBar::valueChanged (juce::Value&)
{
    // -1 means no marker. 20 becomes 15, -5 becomes -1, and text without a number gives step 0.
    showPlayPosition (juce::jlimit (-1, 15, stepValue.toString().getIntValue()));
}

void KwMarl2_ChainerPlayPosBar::showPlayPosition (int step)
{
    if (step == shownStep)
        return;
    // Two rectangles: the marker leaves one step and lights another.
    for (const int s : { shownStep, step })
        if (s >= 0 && ! stepRects.isEmpty())
            repaint (stepRects[juce::jlimit (0, 15, s)]);
    shownStep = step;
}

juce::Image KwMarl2_ChainerPlayPosBar::getShownImage() const
{
    juce::Image image (juce::Image::RGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
    juce::Graphics g (image);
    paintBar (g);
    return image;
}

void KwMarl2_ChainerPlayPosBar::paint (juce::Graphics& g)
{
    paintBar (g);
}

void KwMarl2_ChainerPlayPosBar::paintBar (juce::Graphics& g) const
{
    g.fillAll (backgroundColour);
    if (shownStep != -1 && ! stepRects.isEmpty())
    {
        g.setColour (markerColour);
        g.fillRect (stepRects[juce::jlimit (0, 15, shownStep)]);
    }
}
