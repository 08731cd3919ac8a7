/*
 * Paints a flat button in two passes, a face that follows press and hover, then text whose font
 * size derives from textBox.
 */
#include "KwCLAF_FlatButton.h"

#include "KwLookDrawing.h"

using juce::TextButton;

juce::Rectangle<int> KwCLAF_FlatButton::textBox (const juce::Component& c)
{
    // The cast drops the fraction: a height of 38 gives a margin of 3, and below 10 px there is
    // none.
    return kwlook::inset (c, (int) (0.1f * (float) c.getHeight()));
}

void KwCLAF_FlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    const auto face = b.findColour (b.isDown() ? TextButton::buttonOnColourId : TextButton::buttonColourId);
    g.fillAll (highlighted ? face.darker (0.3f) : face);
}

void KwCLAF_FlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto box = textBox (b);
    g.setColour (kwlook::textColour (b, b.isDown()));
    g.setFont (KwCLAF_Base::styleFontPoints ("SemiBold", 0.7f * (float) box.getHeight()));
    kwlook::fittedText (g, b.getButtonText(), box, juce::Justification::centred, 0.3f);
}
