/*
 * Turns a click on either of two side-by-side buttons into one call on the Step LFO panel around
 * them. Both clicks go through act(), which passes on rowIndex as it stands at that moment and a
 * flag telling randomise from clear. The button colours are set at construction and again when the
 * main colour changes.
 */
#include "KwMod_RndRstButton.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMod_StepLfoPanel.h"

KwMod_RndRstButton::KwMod_RndRstButton()
{
    const auto back = palette->getColour (colourSlot + 5);
    for (auto* b : { &randomiseButton, &clearButton })
    {
        addAndMakeVisible (*b);
        b->setLookAndFeel (&*buttonLook);
        b->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        kwcolours::set (*b, { { juce::TextButton::buttonOnColourId, mainColour },
                              { juce::TextButton::buttonColourId, back },
                              { juce::TextButton::textColourOnId, back },
                              { juce::TextButton::textColourOffId, mainColour } });
    }
    randomiseButton.setButtonText ("R");
    randomiseButton.setTooltip ("Randomize: Randomizes target parameter velues");
    clearButton.setButtonText ("C");
    clearButton.setTooltip ("Clear: Clears target parameter values");
    randomiseButton.onClick = [this] { act (true); };
    clearButton.onClick = [this] { act (false); };
    setOpaque (true);
}

KwMod_RndRstButton::~KwMod_RndRstButton()
{
    // The buttons refer to the shared look without owning it, so they let go of it before the
    // members are destroyed.
    randomiseButton.setLookAndFeel (nullptr);
    clearButton.setLookAndFeel (nullptr);
}

void KwMod_RndRstButton::act (bool randomise)
{
    // The panel is searched for at each click, so without one among the parents a click does
    // nothing.
    if (auto* editor = findParentComponentOfClass<KwMod_StepLfoPanel>())
        editor->randomizeOrClearRow (rowIndex, randomise, 1.0f);
}

void KwMod_RndRstButton::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}

void KwMod_RndRstButton::computeLayout()
{
    const int w = getWidth(), h = getHeight();
    // Truncated sizes leave spare pixels, which "C" takes up. At w = 60, b is 28, gap 3 and x 0,
    // so "R" covers 0 to 28 and "C" starts at 31 with the remaining 29.
    const int b = (int) (0.48 * w);
    const int gap = juce::jmax (1, (int) (0.05 * w));
    const int x = (w - 2 * b - gap) / 2;
    randomiseArea = { x, 0, b, h };
    clearArea = { x + b + gap, 0, juce::jmax (0, w - (x + b + gap)), h };
}

void KwMod_RndRstButton::resized()
{
    computeLayout();
    randomiseButton.setBounds (randomiseArea);
    clearButton.setBounds (clearArea);
}

void KwMod_RndRstButton::applyMainColour (const juce::Colour& main)
{
    const auto back = palette->getColour (colourSlot + 5);
    for (auto* b : { &randomiseButton, &clearButton })
    {
        kwcolours::set (*b, { { juce::TextButton::buttonColourId, main },
                              { juce::TextButton::textColourOnId, main },
                              { juce::TextButton::buttonOnColourId, back },
                              { juce::TextButton::textColourOffId, back } });
    }
    repaint();
}
