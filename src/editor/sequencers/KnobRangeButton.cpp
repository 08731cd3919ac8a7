/*
 * Sets up five octave buttons, three above two, each with its left and right edges marked as
 * connected.
 */
#include "KnobRangeButton.h"

KnobRangeButton::KnobRangeButton() : KwModPairSelector ("Knob Range", false, 0.18f, 0.33f, 0.49f, { 3, 2 })
{
    addButtons ({ "1oct", "2oct", "3oct", "4oct", "5oct" }, "Sets the octave range of step knobs");
    for (auto* b : buttons)
        b->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
}
