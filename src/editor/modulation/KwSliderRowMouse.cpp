/*
 * Turns the mouse events of a row into presses and releases of single sliders. current remembers
 * the pressed slider between events; a press or drag first releases it, so the next slider is
 * pressed only after the last one got its mouseUp.
 */
#include "KwSliderRowMouse.h"

int KwSliderRowMouse::sliderAt (juce::Point<int> p) const
{
    for (size_t i = 0; i < sliders.size(); ++i)
        if (sliders[i]->getBounds().contains (p))
            return (int) i;
    return -1;
}

void KwSliderRowMouse::press (int index, const juce::MouseEvent& e)
{
    current = nullptr;
    if (index < 0 || (mayPress && ! mayPress (index)))
        return;
    current = sliders[(size_t) index];
    current->mouseDown (e.getEventRelativeTo (current));
}

void KwSliderRowMouse::release (const juce::MouseEvent& e)
{
    // current is cleared before mouseUp runs, so a callback that leads back here finds nothing to
    // release twice.
    if (auto* s = std::exchange (current, nullptr))
        s->mouseUp (e.getEventRelativeTo (s));
}

void KwSliderRowMouse::mouseDown (const juce::MouseEvent& e)
{
    release (e);
    // A right-click is for the slider's learn menu: it sets no value.
    if (! e.mods.isPopupMenu())
        press (sliderAt (e.getPosition()), e);
}

void KwSliderRowMouse::mouseDrag (const juce::MouseEvent& e)
{
    release (e);
    if (sliders.empty())
        return;
    const auto* first = sliders.front();
    const auto* last = sliders.back();
    // The right edge is exclusive, hence the - 1: with a last slider ending at 395, an x of 500
    // becomes 394 and still hits it.
    const juce::Point<int> p (juce::jlimit (first->getX(), juce::jmax (first->getX(), last->getRight() - 1), e.x),
                              juce::jlimit (first->getY(), juce::jmax (first->getY(), last->getBottom() - 2), e.y));
    press (sliderAt (p), e);
}

void KwSliderRowMouse::mouseUp (const juce::MouseEvent& e)
{
    release (e);
}

void KwSliderRowMouse::mouseExit (const juce::MouseEvent& e)
{
    release (e);
    for (auto* s : sliders)
    {
        const auto r = e.getEventRelativeTo (s);
        s->mouseUp (r);
        s->mouseExit (r);
    }
}
