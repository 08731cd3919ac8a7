/*
 * Turns steps on and off from a row of buttons, by a press and a drag. The base row owns the
 * buttons and currentButton; the drag here finds the button at the pointer, paints it through
 * paintOnto and records it in currentButton, so moving within one button paints it once. Entering
 * or leaving the row clears that record.
 */
#include "KwStepLfo_StepOnOffPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "lookandfeel/KwColourShades.h"

KwStepLfo_StepOnOffPanel::KwStepLfo_StepOnOffPanel()
    : KwStepLfo_StepButtonRow ("steponoff", "onoff_step", true, false)
{
    wearButtonLook (&*buttonLook);
    const auto back = palette->getColour (colourSlot + 5);
    for (auto& b : buttons)
    {
        b->setOpaque (true);
        kwcolours::set (*b, { { juce::TextButton::buttonOnColourId, mainColour },
                              { juce::TextButton::buttonColourId, back },
                              { juce::TextButton::textColourOnId, mainColour },
                              { juce::TextButton::textColourOffId, back } });
    }
    setTooltip ("Step On/Off :If this is inactive, that step will not generate any of Mod signal");
}

KwStepLfo_StepOnOffPanel::~KwStepLfo_StepOnOffPanel()
{
    // The buttons belong to the base and outlive buttonLook, a member of this class, so the look
    // has to come off before the members go.
    wearButtonLook (nullptr);
}

void KwStepLfo_StepOnOffPanel::applyMainColour (const juce::Colour& main)
{
    const auto back = palette->getColour (colourSlot + 5);
    for (auto& b : buttons)
    {
        kwcolours::set (*b, { { juce::TextButton::buttonOnColourId, main },
                              { juce::TextButton::buttonColourId, back },
                              { juce::TextButton::textColourOnId, kwshade::lighten (main, 0.6666667f) },
                              { juce::TextButton::textColourOffId, main.withAlpha ((juce::uint8) 0x80) } });
    }
    repaint();
}

void KwStepLfo_StepOnOffPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (stepRects.isEmpty())
        return;
    // The right edge lies one pixel outside the last button, hence the - 1. A pointer past either
    // end keeps hitting the end button.
    const int x = juce::jlimit (buttons.front()->getX(), buttons.back()->getRight() - 1, e.x);
    const int y = stepRects.getReference (0).getCentreY();
    auto* b = buttonAt ({ x, y });
    if (b != nullptr && b != currentButton)
    {
        paintOnto (b);
        currentButton = b;
    }
}

void KwStepLfo_StepOnOffPanel::mouseEnter (const juce::MouseEvent&)
{
    currentButton = nullptr;
}

void KwStepLfo_StepOnOffPanel::mouseExit (const juce::MouseEvent&)
{
    if (currentButton != nullptr)
        currentButton->setState (juce::Button::buttonNormal);
    currentButton = nullptr;
}
