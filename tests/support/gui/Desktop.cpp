/*
 * Puts real windows on the desktop for tests that need focus or pop-up menus. Each step waits for
 * the state it needs with a deadline, and focus or a menu that fails to come is reported through
 * the return value.
 */
#include "Desktop.h"

#include <cstdlib>

namespace kwtest
{
bool desktopAvailable()
{
    // Looked at before the Desktop is created, so a run without a display returns early.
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

juce::Component* openMenuWindow (juce::Component& window, const std::function<void()>& open)
{
    constexpr int deadlineMs = 5000;
    auto& desktop = juce::Desktop::getInstance();
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        window.grabKeyboardFocus();
        waitUntil ([&] { return window.getPeer()->isFocused(); }, deadlineMs);
        // The menu is recognised by the desktop's component count: exactly one more than before,
        // and the newest is last. Any other count dismisses the menus and tries again. The window
        // must already have a peer.
        const int before = desktop.getNumComponents();
        open();
        waitUntil ([&] { return desktop.getNumComponents() != before; }, deadlineMs);
        if (desktop.getNumComponents() == before + 1)
            return desktop.getComponent (desktop.getNumComponents() - 1);
        juce::PopupMenu::dismissAllActiveMenus();
        afterTimerRound (100);
    }
    return nullptr;
}
} // namespace kwtest
