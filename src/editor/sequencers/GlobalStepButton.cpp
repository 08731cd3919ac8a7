/*
 * Stacks two text buttons as one selector; the constructor adds "Global" first, and both the
 * joined edges and resized rely on index 0 being the upper one.
 */
#include "GlobalStepButton.h"

GlobalStepButton::GlobalStepButton() : KwButtonSelector ("Global Step")
{
    panelColour = palette->getColour (colourSlot + 5);
    for (auto* text : { "Global", "Step" })
    {
        auto& b = addSelectorButton (std::make_unique<juce::TextButton>(), &look.get(), panelColour);
        b.setButtonText (text);
        b.getProperties().set ("fontsizefactor", 0.77);
    }
    buttons[0]->setConnectedEdges (juce::Button::ConnectedOnBottom);
    buttons[1]->setConnectedEdges (juce::Button::ConnectedOnTop);
}

GlobalStepButton::~GlobalStepButton()
{
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void GlobalStepButton::computeLayout() {}

void GlobalStepButton::resized()
{
    // The lower button takes the odd pixel: a height of 25 leaves 23, split into 11 and 12.
    const int iw = getWidth() < 3 ? 0 : getWidth() - 2, ih = getHeight() < 3 ? 0 : getHeight() - 2;
    const int c = (int) (0.5f * (float) ih);
    buttons[0]->setBounds (1, 1, iw, c);
    buttons[1]->setBounds (1, 1 + c, iw, ih - c);
}
