/*
 * Turns clicks in the Acid page's left strip into calls on the enclosing page. The strip holds no
 * step values: a row button passes its row index and the mode it was given to KwMarl2_AcidPanel,
 * and the arrows get their handlers from installShiftHandlers. Both kinds of button share one
 * colour scheme, set in refreshPaletteColours.
 */
#include "AcidSeq_RndPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMarl2_AcidPanel.h"
#include "KwSeqPageServices.h"

AcidSeq_RndPanel::AcidSeq_RndPanel()
{
    for (int row = 0; row < numRows; ++row)
    {
        auto* b = rndButtons.add (new KwRndRstButton (row));
        kwWearLook (*b, &*rndLook);
        b->setOpaque (true);
        b->onRandomiseOrInitialise = [this, row] (int mode)
        {
            // The page is looked up at click time because the strip has no parent yet during
            // construction. Outside such a page the click does nothing.
            if (auto* page = findParentComponentOfClass<KwMarl2_AcidPanel>())
                page->randomiseOrInitialiseRow (row, mode);
        };
        addAndMakeVisible (b);
    }

    const std::pair<juce::TextButton*, const char*> arrows[] = { { &leftButton, "Shifts the step values left" },
                                                                 { &rightButton, "Shifts the step values right" } };
    for (auto [button, tip] : arrows)
    {
        button->setTooltip (tip);
        kwWearLook (*button, &*arrowLook);
        button->setOpaque (true);
        addAndMakeVisible (button);
    }
    installShiftHandlers<KwMarl2_AcidPanel> (leftButton, rightButton);
    setOpaque (true);
}

AcidSeq_RndPanel::~AcidSeq_RndPanel()
{
    for (auto* b : rndButtons)
        b->setLookAndFeel (nullptr);
    leftButton.setLookAndFeel (nullptr);
    rightButton.setLookAndFeel (nullptr);
}

void AcidSeq_RndPanel::paint (juce::Graphics& g)
{
    // Fills the whole area, as JUCE requires of a component marked opaque.
    g.fillAll (backgroundColour);
}

void AcidSeq_RndPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int x = (int) (0.1 * w);
    const int bw = w - 2 * x;
    const int bh = juce::jmax (0, (int) (0.06 * h));
    // One top per row, as a fraction of the height, so a larger numRows needs more entries here.
    // From the second row on the tops are 0.075 apart, which leaves 0.015 between buttons 0.06
    // high.
    const double tops[] = { 0.13, 0.38, 0.455, 0.53, 0.605, 0.68 };
    for (int row = 0; row < numRows; ++row)
        rndButtons[row]->setBounds (x, (int) (tops[row] * h), bw, bh);

    const int ah = (int) (1.2 * (int) (0.8 * bh));
    const int ay = (int) (0.023 * h);
    // The halves are cut to whole pixels: with w = 55, x is 5 and bw 45, so both arrows are 22
    // wide and one pixel stays free at the right.
    leftButton.setBounds (x, ay, bw / 2, ah);
    rightButton.setBounds (x + bw / 2, ay, bw / 2, ah);
}

void AcidSeq_RndPanel::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 9);
    auto colour = [this] (juce::Button& b)
    {
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, accentColour },
                             { juce::TextButton::buttonColourId, backgroundColour },
                             { juce::TextButton::textColourOffId, palette->getColour (colourSlot + 57) },
                             { juce::TextButton::textColourOnId, accentColour } });
    };
    for (auto* b : rndButtons)
        colour (*b);
    colour (leftButton);
    colour (rightButton);
    repaint();
}
