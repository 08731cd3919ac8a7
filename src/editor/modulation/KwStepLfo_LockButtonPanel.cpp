/*
 * Turns the generic step-button row into the row of step locks. The base holds the buttons, the
 * state tree and the press handling; this code adds the look, the colours, the drag painting and
 * the reaction to a change. A toggle made by mouse, preset or parameter ends in stepChanged, which
 * has the editor refresh its locks.
 */
#include "KwStepLfo_LockButtonPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMod_StepLfoPanel.h"
#include "lookandfeel/KwColourShades.h"

KwStepLfo_LockButtonPanel::KwStepLfo_LockButtonPanel()
    : KwStepLfo_StepButtonRow ("steplock", "lock_step", false, true)
{
    wearButtonLook (&*buttonLook);
    // The IDs count from 1 while the array counts from 0, so step 0 is "lock1".
    for (int k = 0; k < numSteps; ++k)
        buttons[(size_t) k]->setComponentID ("lock" + juce::String (k + 1));
    applyColours (mainColour);
    setTooltip ("Step Lock: With this turned on, that step will ignore any waveform change or randomize action");
}

KwStepLfo_LockButtonPanel::~KwStepLfo_LockButtonPanel()
{
    // The look is a member of this class and dies before the base's buttons, so they must let go
    // of it here.
    wearButtonLook (nullptr);
}

void KwStepLfo_LockButtonPanel::getLockStates (std::array<bool, numSteps>& out) const
{
    for (int k = 0; k < numSteps; ++k)
        out[(size_t) k] = getStep (k);
}

void KwStepLfo_LockButtonPanel::applyColours (juce::Colour main)
{
    // The same colour fills an unlocked button and draws the text of a locked one. Text on an
    // unlocked button is the main colour at alpha 0x61, which is 97 of 255 or about 38 %.
    const auto back = palette->getColour (89);
    for (auto& b : buttons)
    {
        kwcolours::set (*b, { { juce::TextButton::buttonOnColourId, kwshade::darken (main, 0.9090909f) },
                              { juce::TextButton::buttonColourId, back },
                              { juce::TextButton::textColourOnId, back },
                              { juce::TextButton::textColourOffId, main.withAlpha ((juce::uint8) 0x61) } });
    }
}

void KwStepLfo_LockButtonPanel::applyMainColour (const juce::Colour& main)
{
    applyColours (main);
    repaint();
}

void KwStepLfo_LockButtonPanel::mouseDrag (const juce::MouseEvent& e)
{
    // No clamping: leaving the row stops the painting.
    auto* b = buttonAt (e.getPosition());
    // paintOnto skips the button it finds in currentButton, so currentButton may only move on
    // afterwards.
    paintOnto (b);
    currentButton = b;
}

void KwStepLfo_LockButtonPanel::stepChanged()
{
    // A lock holds from the change on: a drop right after a press must already see it.
    if (auto* editor = findParentComponentOfClass<KwMod_StepLfoPanel>())
        editor->refreshStepLocks();
}
