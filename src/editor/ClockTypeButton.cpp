/*
 * Fills the selector with its three buttons, whose order sets the index sent to the parameter: 0
 * for "-", 1 for "T", 2 for "D".
 */
#include "ClockTypeButton.h"

ClockTypeButton::ClockTypeButton() : KwButtonSelector ("ClockType")
{
    panelColour = palette->getColour (colourSlot + 5);
    const juce::StringArray captions { "-", "T", "D" };
    const juce::StringArray tips { "The clock becomes normal notes", "The clock becomes triplet notes",
                                   "The clock becomes dotted notes" };
    for (int i = 0; i < 3; ++i)
    {
        auto& b = addSelectorButton (std::make_unique<juce::TextButton>(), &look.get(), panelColour);
        b.setButtonText (captions[i]);
        b.setTooltip (tips[i]);
    }
    // Needs the final number of buttons, so it follows the loop.
    connectRow();
}
