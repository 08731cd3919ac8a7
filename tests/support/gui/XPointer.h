#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kwtest
{
// The pointer moved and pressed through the X server itself, so every event the window
// system adds on its own carries the same buttons as the ones the test sends. The pointer
// is put in place only while no button is down: a warp makes the window system report a
// move with its own (released) buttons, which would end a drag.
class XPointer
{
public:
    XPointer();
    ~XPointer();

    bool isOpen() const noexcept { return display != nullptr; }
    void moveTo (juce::Point<int> screen);
    void button (bool down);
    // Press at from, move to `to` in ten steps, run whileOver, release (screen points).
    void dragAndDrop (juce::Point<int> from, juce::Point<int> to, const std::function<void()>& whileOver = {});

private:
    void* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XPointer)
};
} // namespace kwtest
