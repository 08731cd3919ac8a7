#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace kwtest
{
// True when windows can be put on a desktop (an X server is reachable).
bool desktopAvailable();
// Runs the message loop for ms milliseconds, so async work (call-out launches, repaints) happens.
void pumpMessages (int ms);
// Runs the message loop until done() holds or timeoutMs pass; returns done(). Under load a
// fixed pump can end before the awaited message is handled.
bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 3000);
} // namespace kwtest

// For tests that need a real window: skips when there is no display.
#define KW_REQUIRE_DESKTOP()                                                         \
    do {                                                                             \
        if (! kwtest::desktopAvailable())                                            \
            GTEST_SKIP() << "no display: run under Xvfb (scripts/run-tests.sh starts one)"; \
    } while (false)
