#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// An "R" button of a randomise column: acts on the press, not on release. A press with
// the right button held initialises (mode 1), any other press randomises (mode 0).
class KwRndRstButton : public juce::TextButton
{
public:
    explicit KwRndRstButton (int rowIndex = 0, int half = 0);

    void mouseDown (const juce::MouseEvent&) override;

    // The mode of a press under these modifier keys.
    static int modeFor (juce::ModifierKeys mods) noexcept { return mods.isRightButtonDown() ? 1 : 0; }

    const int rowIndex;
    const int half;
    // (mode): called on every press.
    std::function<void (int)> onRandomiseOrInitialise;

    static constexpr const char* defaultTooltip =
        "Left click = Randomize the step values, Right click = initialize the step values";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwRndRstButton)
};
