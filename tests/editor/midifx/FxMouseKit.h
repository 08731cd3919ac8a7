#pragma once
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "support/WaitUntil.h"

namespace fxmouse
{
// A mouse event on c at pos (c's coordinates), pressed at downAt, with these buttons.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<int> pos, juce::ModifierKeys mods,
                                 juce::Point<int> downAt)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), pos.toFloat(), mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, now, downAt.toFloat(), now, 1, pos != downAt };
}

inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<int> pos, bool right = false)
{
    return mouseAt (c, pos, right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier, pos);
}

inline void leftClick (juce::Component& c, juce::Point<int> pos)
{
    c.mouseDown (mouseAt (c, pos));
    c.mouseUp (mouseAt (c, pos, juce::ModifierKeys(), pos));
}

inline void rightClick (juce::Component& c, juce::Point<int> pos)
{
    c.mouseDown (mouseAt (c, pos, true));
    c.mouseUp (mouseAt (c, pos, juce::ModifierKeys(), pos));
}

// A left-button drag on c from `from` to `to` in a few steps, then the release.
inline void drag (juce::Component& c, juce::Point<int> from, juce::Point<int> to, int steps = 4)
{
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    c.mouseDown (mouseAt (c, from, left, from));
    for (int i = 1; i <= steps; ++i)
        c.mouseDrag (mouseAt (c, from + (to - from) * i / steps, left, from));
    c.mouseUp (mouseAt (c, to, juce::ModifierKeys(), from));
}

// A click as the user makes it: the button's own click message, delivered now.
inline void clickNow (juce::Button& b)
{
    b.triggerClick();
    kwtest::deliverPosted();
}

// Counts property changes of one tree.
struct PropertyCounter : juce::ValueTree::Listener
{
    explicit PropertyCounter (juce::ValueTree t) : tree (std::move (t)) { tree.addListener (this); }
    ~PropertyCounter() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    juce::ValueTree tree;
    int changes = 0;
};
} // namespace fxmouse
