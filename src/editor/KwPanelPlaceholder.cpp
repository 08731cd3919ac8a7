/*
 * Fills its area with one palette colour and writes its name in the middle, in a contrasting shade
 * of that colour.
 */
#include "KwPanelPlaceholder.h"
#include "lookandfeel/KwCLAF_Base.h"

KwPanelPlaceholder::KwPanelPlaceholder (const juce::String& name, int paletteEntry) : entry (paletteEntry)
{
    setName (name);
    setOpaque (true);
    refreshPaletteColours();
}

void KwPanelPlaceholder::refreshPaletteColours()
{
    panelColour = palette->getColour (entry + colourSlot);
    repaint();
}

void KwPanelPlaceholder::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
    g.setColour (panelColour.contrasting (0.25f));
    // The text is 8% of the height, kept within 8 to 18: a height of 150 gives 12.
    g.setFont (KwCLAF_Base::styleFont ("Medium", juce::jlimit (8.0f, 18.0f, 0.08f * (float) getHeight())));
    g.drawFittedText (getName(), getLocalBounds().reduced (4), juce::Justification::centred, 1);
}
