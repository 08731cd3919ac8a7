/*
 * Gives the labels and toggles of the bottom pages a shared look and reads key-zone notes from the
 * MIDI-map tree. The two set-up functions add the component to the owner and copy the owner's
 * colours at the time of the call, so a later palette change does not reach the component until
 * its colours are set again.
 */
#include "KwPanelSetUp.h"
#include "lookandfeel/KwComponentColours.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

void setUpPanelLabel (KwMarlune2_GuiBase& owner, juce::Label& label, const juce::String& text, juce::LookAndFeel* labelLook)
{
    owner.addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    kwWearLook (label, labelLook);
    label.setJustificationType (juce::Justification::centredLeft);
    kwcolours::set (label, { { juce::Label::backgroundColourId, owner.panelColour },
                             { juce::Label::textColourId, kwshade::lighten (owner.palette->getColour (111), 0.43478262f) } });
    label.setOpaque (true);
}

void setUpPanelToggleButton (KwMarlune2_GuiBase& owner, juce::Button& button, const juce::String& text,
                             const juce::String& tooltip, juce::LookAndFeel* look)
{
    owner.addAndMakeVisible (button);
    button.setButtonText (text);
    kwWearLook (button, look);
    button.setClickingTogglesState (true);
    button.setTooltip (tooltip);
    kwcolours::set (button, { { juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd) },
                              { juce::TextButton::buttonColourId, owner.panelColour },
                              { juce::TextButton::textColourOffId, kwshade::lighten (owner.panelColour, 0.8333333f) },
                              { juce::TextButton::textColourOnId, juce::Colour (0xffdddddd) } });
    button.setOpaque (true);
}

int kwMidiMapNote (const juce::ValueTree& midiMap, const juce::Identifier& property, int fallback)
{
    if (! midiMap.hasProperty (property))
        return fallback;
    // Going through text also reads a number stored as a string: "60" gives 60. Text that does not
    // start with a number gives 0, not fallback.
    return midiMap.getProperty (property).toString().getIntValue();
}

