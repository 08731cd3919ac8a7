/*
 * Paints small symbol buttons in two passes: the background pass lays down the face and hover
 * effect, and the text pass puts an icon over it. Button text serves only as a selector in the
 * looks that offer several symbols. Momentary buttons take their icon colour from isDown, toggles
 * from getToggleState, so a look must suit the kind of button it is set on. Apart from the
 * optional "reduce" property, no setup is needed.
 */
#include "KwCLAF_IconButtons.h"

#include "KwLookDrawing.h"

using juce::TextButton;

namespace
{
// The bounds less 1 on every side, then less "reduce" × that height when the
// button carries the property.
juce::Rectangle<float> reducibleIconBox (const juce::Button& b)
{
    // The fraction applies to the box already inset by 1: a button 22 high gives 20, and "reduce"
    // at 0.1 then takes 2 from every side, leaving 16.
    auto box = kwlook::inset (b, 1.0f);
    if (b.getProperties().contains ("reduce"))
        box = box.reduced ((float) kwlook::numberProperty (b, "reduce", 0.0) * box.getHeight());
    return box;
}
} // namespace

void KwCLAF_ArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    kwlook::plainFrame (g, b, highlighted, b.findColour (TextButton::buttonOnColourId));
}

void KwCLAF_ArrowButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // Only the exact text "<" points left; an empty text or any other gives the right chevron.
    kwlook::fillIcon (g, b.getButtonText() == "<" ? KwIcon::leftChevron : KwIcon::rightChevron,
                      kwlook::inset (b, 0.12f * (float) b.getHeight()), kwlook::textColour (b, b.isDown()));
}

void KwCLAF_MidiCtrlButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    kwlook::plainFrame (g, b, highlighted, b.findColour (TextButton::buttonOnColourId));
}

void KwCLAF_MidiCtrlButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    kwlook::fillIcon (g, KwIcon::keyboard, reducibleIconBox (b), kwlook::textColour (b, b.getToggleState()));
}

void KwCLAF_LockButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    kwlook::plainFrame (g, b, highlighted, b.findColour (TextButton::buttonOnColourId));
}

void KwCLAF_LockButton2::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const bool on = b.getToggleState();
    // Shape and colour both follow the one toggle value read above, so they cannot disagree within
    // a paint.
    kwlook::fillIcon (g, on ? KwIcon::padlockClosed : KwIcon::padlockOpen, reducibleIconBox (b), kwlook::textColour (b, on));
}

void KwCLAF_EuclidPowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    kwlook::plainFrame (g, b, highlighted, b.findColour (TextButton::textColourOnId));
}

void KwCLAF_EuclidPowerButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    kwlook::fillIcon (g, KwIcon::power, kwlook::inset (b, 1.0f), kwlook::textColour (b, b.getToggleState()));
}

void KwCLAF_StepActButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    kwlook::plainFrame (g, b, highlighted, b.findColour (TextButton::buttonOnColourId));
}

void KwCLAF_StepActButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const bool on = b.getToggleState();
    // The text is tested before the state: an "onoff" button keeps the power symbol in both states
    // and shows the change by colour alone.
    const auto icon = b.getButtonText() == "onoff" ? KwIcon::power : on ? KwIcon::plugIn : KwIcon::plugOut;
    kwlook::fillIcon (g, icon, kwlook::inset (b, 1.0f), kwlook::textColour (b, on));
}

void KwCLAF_CloseButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    // The face ignores hover; the icon's darkening in the text pass is the only hover cue.
    g.fillAll (b.findColour (TextButton::buttonColourId));
}

void KwCLAF_CloseButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    auto colour = kwlook::textColour (b, b.isDown());
    // Hover is asked of the button here because the text pass leaves its highlighted argument
    // unused.
    if (kwlook::isMouseOver (b))
        colour = colour.darker (0.2f);
    kwlook::fillIcon (g, KwIcon::circledCross, kwlook::inset (b, 1.0f), colour);
}

void KwCLAF_ModPanelPopupButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    // Returning before any fill leaves what lies behind the button visible; on hover the tint is
    // 102 of 255, or 0.4, so it still shows through.
    if (! highlighted)
        return;
    g.setColour (b.findColour (TextButton::buttonOnColourId).withAlpha ((juce::uint8) 102));
    g.fillRoundedRectangle (b.getLocalBounds().toFloat(), 4.0f);
}

void KwCLAF_ModPanelPopupButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    kwlook::fillIcon (g, KwIcon::popOut, kwlook::inset (b, 1.0f), kwlook::textColour (b, b.isDown()));
}
