/*
 * Turns a polled juce::Value into the width of a bar, checking and comparing each reading before
 * it asks for a repaint.
 */
#include "KwPLX_PosBar.h"

#include <cmath>

KwPLX_PosBar::KwPLX_PosBar()
{
    setInterceptsMouseClicks (false, false);
}

KwPLX_PosBar::~KwPLX_PosBar() = default;

void KwPLX_PosBar::pollPosition()
{
    const auto p = (float) static_cast<double> (positionValue.getValue());
    // NaN compares unequal even to itself and would repaint at every poll.
    const float next = std::isfinite (p) ? p : 0.0f;
    if (next == position)
        return;
    position = next;
    ++repaintRequests;
    repaint();
}

void KwPLX_PosBar::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
    if (position <= 0.0f)
        return;
    g.setColour (mainColour.brighter (0.1f).withMultipliedAlpha (0.7f));
    g.fillRect (0.0f, 0.5f, (float) getWidth() * juce::jmin (position, 1.0f), (float) getHeight() - 1.0f);
}
