#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Component::isShowing without its last question, whether the window is minimised: on X11
// that is a round trip to the display server (and always "no" for an editor embedded in a
// host's window). A display asking on every step or tick would make 25 of them a second; a
// minimised window just paints nothing.
inline bool kwIsShown (const juce::Component& c)
{
    const juce::Component* top = &c;
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
    {
        if (! p->isVisible())
            return false;
        top = p;
    }
    return top->getPeer() != nullptr;
}
