/*
 * Drives the mouse with XTest requests on an X connection of its own, opened by the constructor
 * and closed by the destructor; moves and presses need isOpen() to be true.
 */
#include "XPointer.h"

#include "Desktop.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace kwtest
{
XPointer::XPointer() : display (XOpenDisplay (nullptr)) {}

XPointer::~XPointer()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<::Display*> (display));
}

void XPointer::moveTo (juce::Point<int> screen)
{
    auto* d = static_cast<::Display*> (display);
    XTestFakeMotionEvent (d, -1, screen.x, screen.y, CurrentTime);
    // Sends the request and waits until the server has handled it, before the timers get their
    // turn.
    XSync (d, False);
    afterTimerRound (20);
}

void XPointer::button (bool down)
{
    auto* d = static_cast<::Display*> (display);
    XTestFakeButtonEvent (d, 1, down ? True : False, CurrentTime);
    XSync (d, False);
    afterTimerRound (20);
}

void XPointer::dragAndDrop (juce::Point<int> from, juce::Point<int> to, const std::function<void()>& whileOver)
{
    moveTo (from);
    button (true);
    // Multiplying before dividing makes step 10 land exactly on the target.
    for (int i = 1; i <= 10; ++i)
        moveTo (from + (to - from) * i / 10);
    if (whileOver)
        whileOver();
    button (false);
    afterTimerRound (300);
}
} // namespace kwtest
