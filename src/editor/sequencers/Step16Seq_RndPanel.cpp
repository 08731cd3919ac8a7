/*
 * Builds a column with a randomise button per row and a pair of shift buttons, and passes their
 * actions to the enclosing Step16 page. The panel changes no step values itself. Layout works in
 * fractions of the panel's size, and all the buttons share one set of colours.
 */
#include "Step16Seq_RndPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMarl2_Step16Panel.h"
#include "KwSeqPageServices.h"

Step16Seq_RndPanel::Step16Seq_RndPanel()
{
    for (int r = 0; r < numRows; ++r)
    {
        auto* b = randomButtons.add (new KwRndRstButton (r));
        b->setButtonText ("R");
        b->setTooltip (KwRndRstButton::defaultTooltip);
        b->setOpaque (true);
        kwWearLook (*b, &*randomLook);
        b->onRandomiseOrInitialise = [b, r] (int mode)
        {
            // The page is looked up at the time of the action, since the panel has no parent while
            // it is being constructed. Outside such a page the action does nothing. Capturing b is
            // sound because the button owns this callback.
            if (auto* page = b->findParentComponentOfClass<KwMarl2_Step16Panel>())
                page->randomiseOrInitialiseRow (r, mode);
        };
        addAndMakeVisible (b);
    }
    shiftLeft.setButtonText ("<");
    shiftLeft.setTooltip ("Shift Left: Shifts step values left");
    shiftRight.setButtonText (">");
    shiftRight.setTooltip ("Shift Right: Shifts step values right");
    for (auto* b : { &shiftLeft, &shiftRight })
    {
        b->setOpaque (true);
        kwWearLook (*b, &*arrowLook);
        addAndMakeVisible (b);
    }
    installShiftHandlers<KwMarl2_Step16Panel> (shiftLeft, shiftRight);
    setOpaque (true);
}

Step16Seq_RndPanel::~Step16Seq_RndPanel()
{
    // The buttons drop their looks before the shared looks are released.
    for (auto* b : randomButtons)
        b->setLookAndFeel (nullptr);
    shiftLeft.setLookAndFeel (nullptr);
    shiftRight.setLookAndFeel (nullptr);
}

void Step16Seq_RndPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
}

void Step16Seq_RndPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int x = (int) (0.1 * w), bw = juce::jmax (0, w - 2 * x), d = (int) (0.06 * h);
    // Top edges as fractions of the height, in the order of the Row enum. At h = 510 the first
    // button starts at 76 and d is 30.
    static const double tops[numRows] = { 0.15, 0.418, 0.495, 0.575, 0.74, 0.915 };
    for (int r = 0; r < numRows; ++r)
        randomButtons[r]->setBounds (x, (int) (tops[r] * h), bw, d);
    const int v = (int) (0.16 * d);
    // Shrinks the bounds the loop has just set, so it must follow the loop: with d = 30, v is 4
    // and the button is 22 high.
    randomButtons[probabilityRow]->setBounds (randomButtons[probabilityRow]->getBounds().reduced (v));

    const int ay = (int) (0.023 * h), ah = (int) (0.88 * d);
    shiftLeft.setBounds (x, ay, bw / 2, ah);
    // The right button takes what the halving leaves: bw = 45 splits into 22 and 23, with no
    // uncovered pixel.
    shiftRight.setBounds (x + bw / 2, ay, bw - bw / 2, ah);
}

void Step16Seq_RndPanel::refreshPaletteColours()
{
    const int s = colourSlot;
    panelColour = palette->getColour (s + 9);
    // One helper colours both kinds of button; it reads panelColour, which therefore has to be set
    // first.
    auto dress = [&] (juce::Button& b)
    {
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, accentColour },
                             { juce::TextButton::buttonColourId, panelColour },
                             { juce::TextButton::textColourOffId, palette->getColour (s + 57) },
                             { juce::TextButton::textColourOnId, accentColour } });
    };
    for (auto* b : randomButtons)
        dress (*b);
    dress (shiftLeft);
    dress (shiftRight);
    repaint();
}
