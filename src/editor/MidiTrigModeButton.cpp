/*
 * Makes three buttons captioned Mode1 to Mode3 in one shared panel colour, then joins them into a
 * row.
 */
#include "MidiTrigModeButton.h"

MidiTrigModeButton::MidiTrigModeButton() : KwButtonSelector ("Midi Trig Mode")
{
    panelColour = palette->getColour (colourSlot + 5);
    for (int i = 0; i < 3; ++i)
        addSelectorButton (std::make_unique<juce::TextButton>(), &look.get(), panelColour)
            .setButtonText ("Mode" + juce::String (i + 1));
    connectRow();
}
