#pragma once

#include "support/WaitUntil.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kwtest
{
// True when windows can be put on a desktop (an X server is reachable).
bool desktopAvailable();
// Puts c on the desktop as a window the user clicked into: showing, and holding the keyboard
// focus (pop-up menus close at once while the process has none). The X server hands the focus
// over a while later, and without a window manager now and then not at all: false then.
bool showFocusedOnDesktop (juce::Component& c, int windowStyleFlags = 0);
// Calls open, which opens a pop-up menu from window, and returns the menu's window. A menu
// closes itself when no window of ours holds the focus, which a bare X server (no window
// manager) sometimes hands back late after an earlier pop-up: then it is opened again.
// Null when it never came.
juce::Component* openMenuWindow (juce::Component& window, const std::function<void()>& open);
} // namespace kwtest

// For tests that need a real window: skips when there is no display.
#define KW_REQUIRE_DESKTOP()                                                         \
    do {                                                                             \
        if (! kwtest::desktopAvailable())                                            \
            GTEST_SKIP() << "no display: run under Xvfb (scripts/run-tests.sh starts one)"; \
    } while (false)
