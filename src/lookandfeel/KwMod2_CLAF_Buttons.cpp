/*
 * Paints the modulation editors' buttons in two passes, the background method first and the text
 * method over it, which is the order JUCE's TextButton calls them in. Colours, caption and state
 * are read from the button at each paint, so nothing is kept between calls. The type and unit
 * buttons share one background routine and differ only in the fillFace it calls. Some captions act
 * as keys that swap the text for an icon.
 */
#include "KwMod2_CLAF_Buttons.h"

#include "KwLookDrawing.h"

#include <cmath>

using juce::TextButton;

namespace
{
// The text area of the preset and push buttons.
juce::Rectangle<float> pushTextArea (const juce::Component& c)
{
    // A button of 60 by 20 gives an area of 56 by 18 at (2, 1). The clamp at 0 keeps a button
    // narrower than 4 or lower than 2 from getting a negative size.
    return { 2.0f, 1.0f, (float) juce::jmax (0, c.getWidth() - 4), (float) juce::jmax (0, c.getHeight() - 2) };
}

// "<" and ">" as chevrons in the text area less k at top and bottom, k a fraction of its height.
bool drawArrowText (juce::Graphics& g, const juce::Button& b, float fraction)
{
    const auto text = b.getButtonText();
    // False tells the caller that nothing was drawn and that it must draw the caption itself. The
    // match is exact, so "<<" or "< " counts as ordinary text.
    if (text != "<" && text != ">")
        return false;
    const auto a = pushTextArea (b);
    // For a button 20 high the area is 18 high, and a fraction of 0.25 gives k = 4 (4.5 floored):
    // the chevron gets y 5 and height 10. Both callers set the colour on g beforehand, as none is
    // passed here.
    const float k = std::floor (fraction * a.getHeight());
    kwlook::fillIcon (g, text == "<" ? KwIcon::smoothChevronLeft : KwIcon::smoothChevronRight,
                      { 2.0f, 1.0f + k, a.getWidth(), juce::jmax (0.0f, a.getHeight() - 2.0f * k) });
    return true;
}

void pushText (juce::Graphics& g, const juce::Button& b, const char* face, float pointFraction)
{
    const auto a = pushTextArea (b);
    // The size follows the text area and not the button: at 20 high, a fraction of 0.7 gives 0.7 x
    // 18 = 12.6 points.
    g.setFont (KwCLAF_Base::styleFontPoints (face, pointFraction * a.getHeight()));
    kwlook::fittedText (g, b.getButtonText(), a.toNearestInt(), juce::Justification::centred, 0.3f);
}
} // namespace

void KwMod2_CLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool down)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto face = kwlook::standardFace (b);
    // The ground is already painted here, so a button without a usable face still covers what was
    // behind it.
    if (face.isEmpty())
        return;
    const auto on = b.findColour (TextButton::buttonOnColourId);
    if (down || b.getToggleState())
    {
        g.setColour (on);
        g.fillPath (face);
    }
    else
    {
        // 0xb2 is 178 of 255, an outline at about 70 percent.
        g.setColour (on.withAlpha ((juce::uint8) 0xb2));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
    // The hover wash of about 30 percent comes after either state. Over a solid face in the same
    // opaque colour it changes nothing, so hover shows only while the button is up and off.
    if (highlighted)
    {
        g.setColour (on.withAlpha ((juce::uint8) 0x4c));
        g.fillPath (face);
    }
}

void KwMod2_CLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // Uses the same two conditions as the solid face in the background, so text and face change
    // together. PresetButton and FlatPushButton differ here, as the latter leaves out the toggle
    // state.
    g.setColour (kwlook::textColour (b, b.isDown() || b.getToggleState()));
    if (! drawArrowText (g, b, 0.25f))
        pushText (g, b, "SemiBold", 0.7f);
}

void KwMod2_CLAF_FlatPushButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool down)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto on = b.findColour (TextButton::buttonOnColourId);
    const auto bounds = b.getLocalBounds().toFloat();
    // An alpha of 0 leaves the ground as it is, so the face is filled only while pressed. The
    // toggle state has no effect on this look.
    g.setColour (on.withAlpha (down ? 1.0f : 0.0f));
    g.fillRect (bounds);
    g.setColour (on.withAlpha (highlighted ? 1.0f : 0.35f));
    g.drawRect (bounds, 1.0f);
}

void KwMod2_CLAF_FlatPushButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (kwlook::textColour (b, b.isDown()));
    if (! drawArrowText (g, b, 0.15f))
        pushText (g, b, "Bold", b.getButtonText() == "Preset" ? 0.7f : 0.85f);
}

void KwMod2_CLAF_FlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool down)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto on = b.findColour (TextButton::buttonOnColourId);
    // While off, the face starts from the ground's own colour, so with an opaque colour it stands
    // out only through focus, press or hover. Focus in a child component counts too.
    auto colour = (b.getToggleState() ? on : b.findColour (TextButton::buttonColourId))
                      .withMultipliedSaturation (b.hasKeyboardFocus (true) ? 1.3f : 1.0f)
                      .withMultipliedAlpha (b.isEnabled() ? 1.0f : 0.5f);
    // Applied last, so a press shifts the colour already chosen for toggle, focus and enabled
    // state.
    if (down)
        colour = colour.contrasting (0.2f);
    const auto face = kwlook::standardFace (b);
    if (face.isEmpty())
        return;
    g.setColour (colour);
    g.fillPath (face);
    if (highlighted)
    {
        // Hover is an outline in the on colour, even while the button is off, and leaves the
        // face's own colour readable.
        g.setColour (on.withAlpha ((juce::uint8) 0xb2));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
}

void KwMod2_CLAF_FlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (kwlook::hoverText (b, 0.7f));
    const int h = b.getHeight();
    if (b.getButtonText() == "Sync")
    {
        // At a height of 24, d is 2 (2.4 cut), so the icon gets 20 of the height from y 2. The
        // return below keeps the caption from being drawn over it.
        const int d = (int) (0.1f * (float) h);
        kwlook::fillIcon (g, KwIcon::metronome, { 0.0f, (float) d, (float) b.getWidth(), (float) juce::jmax (0, h - 2 * d) });
        return;
    }
    g.setFont (KwCLAF_Base::styleFont ("Bold", 0.6f * (float) h));
    kwlook::fittedText (g, b.getButtonText(), b.getLocalBounds(), juce::Justification::centred, 0.5f);
}

void KwMod2_CLAF_MenuButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    // The pressed state is not used here; it shows only in the bars' colour. The power button
    // inherits this background.
    kwlook::plainFrame (g, b, highlighted, b.findColour (TextButton::buttonOnColourId));
}

void KwMod2_CLAF_MenuButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const float w = (float) b.getWidth(), h = (float) b.getHeight();
    g.setColour (kwlook::textColour (b, b.isDown()));
    // A tenth is left free on each side: 30 by 20 gives a 24 by 16 area at (3, 2).
    kwlook::fillStretched (g, KwIcon::menuBars, { 0.1f * w, 0.1f * h, 0.8f * w, 0.8f * h });
}

void KwMod2_CLAF_PowerButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // The colour follows the toggle state alone, so a press changes nothing until the button has
    // toggled.
    kwlook::fillIcon (g, KwIcon::power, b.getLocalBounds().toFloat(), kwlook::textColour (b, b.getToggleState()));
}

void KwCLAF_ModTypeButton::fillFace (juce::Graphics& g, const juce::Button& b, const juce::Path& face) const
{
    if (! (b.getToggleState() || b.isDown()))
        return;
    g.setColour (b.findColour (TextButton::buttonOnColourId).brighter (0.1f).withAlpha ((juce::uint8) 0xcc));
    g.fillPath (face);
}

void KwCLAF_ModUnitButton::fillFace (juce::Graphics& g, const juce::Button& b, const juce::Path& face) const
{
    const auto on = b.findColour (TextButton::buttonOnColourId);
    // The whole "toggled or down" test picks the colour: about 90 percent alpha when true, about
    // 10 percent when false. Unlike the base version it always fills.
    g.setColour (b.getToggleState() || b.isDown() ? on.brighter (0.1f).withAlpha ((juce::uint8) 0xe6)
                                                  : on.darker (0.1f).withAlpha ((juce::uint8) 0x1a));
    g.fillPath (face);
}

void KwCLAF_ModTypeButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto face = kwlook::standardFace (b);
    if (face.isEmpty())
        return;
    const auto on = b.findColour (TextButton::buttonOnColourId);
    g.setColour (on.withAlpha ((juce::uint8) 0x80));
    g.strokePath (face, juce::PathStrokeType (1.0f));
    // The virtual call sits between the two strokes, so a fill can tint the thin outline but the
    // thicker hover outline stays on top.
    fillFace (g, b, face);
    if (highlighted)
    {
        g.setColour (on);
        g.strokePath (face, juce::PathStrokeType (1.8f));
    }
}

void KwCLAF_ModTypeButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (kwlook::hoverText (b, 0.3f));
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.8f * (float) b.getHeight()));
    kwlook::fittedText (g, b.getButtonText(), b.getLocalBounds(), juce::Justification::centred, 0.3f);
}
