/*
 * Reports a press to the owner's callback at once, with the mode taken from the mouse buttons held
 * at that moment.
 */
#include "KwRndRstButton.h"

KwRndRstButton::KwRndRstButton (int row, int h) : juce::TextButton ("R"), rowIndex (row), half (h)
{
    setButtonText ("R");
    setTooltip (defaultTooltip);
}

void KwRndRstButton::mouseDown (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDown (e);
    const int mode = modeFor (juce::ModifierKeys::currentModifiers);
    if (onRandomiseOrInitialise != nullptr)
        onRandomiseOrInitialise (mode);
}
