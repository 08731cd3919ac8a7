#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Pointer handling of a row of toggles that take no clicks themselves: a press flips the
// toggle under the pointer and a drag writes that new state into every toggle it enters;
// hovering moves the "over" state from toggle to toggle. The row finds the toggle.
struct KwTogglePaintRow
{
    juce::TextButton* activeButton = nullptr;
    bool paintState = false;

    void hoverOnto (juce::TextButton* found)
    {
        if (activeButton != nullptr)
            activeButton->setState (juce::Button::buttonNormal);
        activeButton = found;
        if (activeButton != nullptr)
            activeButton->setState (juce::Button::buttonOver);
    }
    void enterOnto (juce::TextButton* found)
    {
        activeButton = found;
        if (activeButton != nullptr)
        {
            activeButton->setState (juce::Button::buttonOver);
            activeButton->repaint();
        }
    }
    void leaveRow()
    {
        if (activeButton != nullptr)
            activeButton->setState (juce::Button::buttonNormal);
        activeButton = nullptr;
    }
    void pressOn (juce::TextButton* found)
    {
        activeButton = found;
        if (activeButton != nullptr)
        {
            activeButton->setToggleState (! activeButton->getToggleState(), juce::sendNotificationSync);
            paintState = activeButton->getToggleState();
        }
    }
    void dragOnto (juce::TextButton* found)
    {
        if (activeButton != nullptr)
            activeButton->setState (juce::Button::buttonNormal);
        if (found != nullptr && found != activeButton)
            found->setToggleState (paintState, juce::sendNotificationSync);
        activeButton = found;
    }
    void release() { activeButton = nullptr; }
};
