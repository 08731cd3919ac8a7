#include "Desktop.h"

#include <cstdlib>

namespace kwtest
{
bool desktopAvailable()
{
    const char* d = std::getenv ("DISPLAY");
    if (d == nullptr || *d == 0)
        return false;
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

bool showFocusedOnDesktop (juce::Component& c, int windowStyleFlags)
{
    c.addToDesktop (windowStyleFlags);
    c.setVisible (true);
    c.setWantsKeyboardFocus (true);
    if (! waitUntil ([&] { return c.isShowing() && c.getPeer() != nullptr; }))
        return false;
    c.grabKeyboardFocus();
    const bool focused = waitUntil ([&] { return c.getPeer()->isFocused(); }, 5000);
    afterTimerRound (50);   // what the focus change posted
    return focused;
}
} // namespace kwtest
