/*
 * Lays out a title above a number box and colours both from the palette. refreshPaletteColours()
 * takes the background from the palette at colourSlot and passes it on to the title and the box,
 * while kwHexaTitleColours is a free function so that other Hexa panels can share the title's
 * look.
 */
#include "HexaSeq_NumbBox.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwSeqPageServices.h"
#include "lookandfeel/KwColourShades.h"

void kwHexaTitleColours (juce::Label& title, juce::Colour background)
{
    // The title text comes from a fixed palette entry, so it doesn't follow the panel's
    // colourSlot; only the background does.
    KwShared<GuiColourPalette> palette;
    kwcolours::set (title, { { juce::Label::backgroundColourId, background },
                             { juce::Label::textColourId, kwshade::lighten (palette->getColour (111), 0.43478262f) } });
}

HexaSeq_NumbBox::HexaSeq_NumbBox (const juce::String& title, const juce::String& tooltip)
{
    setupMSliderTitleLabel (*this, titleLabel, title, &*titleLook);
    addAndMakeVisible (numberBox);
    numberBox.getNumberBox().setTooltip (tooltip);
    setOpaque (true);
}

HexaSeq_NumbBox::~HexaSeq_NumbBox()
{
    // Detaches the shared look while the label still exists.
    titleLabel.setLookAndFeel (nullptr);
}

void HexaSeq_NumbBox::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void HexaSeq_NumbBox::resized()
{
    const int w = getWidth(), h = getHeight();
    // At h = 60 the title gets 24 and the gap 7; of the 29 left, 2 stay free at the bottom, so the
    // box is 27 high at y = 31.
    const int t = juce::jmax (0, juce::jmin (h, (int) (0.41 * h)));
    const int k = (int) (0.05 * w);
    titleLabel.setBounds (k, 0, juce::jmax (0, w - 2 * k), t);
    const int r = h - t, g = juce::jmin (r, (int) (0.2 * r));
    const int rest = r - g;
    numberBox.setBounds (0, t + g, w, rest - juce::jmin (rest, (int) (0.1 * rest)));
}

void HexaSeq_NumbBox::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 9);
    kwHexaTitleColours (titleLabel, backgroundColour);
    numberBox.setModNumbBoxAccentColour (backgroundColour);
    numberBox.setModNumbBoxDepthColour (palette->getColour (colourSlot + 25));
    kwcolours::set (numberBox.getNumberBox(), { { juce::Slider::textBoxOutlineColourId, kwshade::darken (backgroundColour, 0.6756757f) },
                                                { juce::Slider::textBoxTextColourId, palette->getColour (colourSlot + 21) } });
    repaint();
}
