/*
 * Paints buttons whose content is mainly an icon, picked by the button's text, its toggle state, a
 * property or the class itself. Some classes paint the face in drawButtonBackground and the icon
 * in drawButtonText. The power, page icon and record buttons leave their text pass empty and do
 * everything in the background pass, so there the order of the lines alone decides what lies on
 * top. No state is kept here, so a change on the button shows at its next paint.
 */
#include "KwCLAF_SymbolButtons.h"

#include "KwLookDrawing.h"

#include <optional>

using juce::TextButton;

namespace
{
// The hover line of the menu and power buttons, whatever their own colours are.
const juce::Colour greyOutline (0xffaaaaaa);

struct PresetIcon
{
    KwIcon icon;
    float inset;   // top and bottom, of the height
};

// Texts are matched exactly. An empty result tells drawButtonText to write the text itself, so a
// new icon button needs only a line here.
std::optional<PresetIcon> presetIconFor (const juce::String& text)
{
    if (text == "<")      return PresetIcon { KwIcon::roundChevronLeft, 0.25f };
    if (text == ">")      return PresetIcon { KwIcon::roundChevronRight, 0.25f };
    if (text == "Undo")   return PresetIcon { KwIcon::undo, 0.15f };
    if (text == "Redo")   return PresetIcon { KwIcon::redo, 0.15f };
    if (text == "Menu")   return PresetIcon { KwIcon::menu, 0.25f };
    if (text == "Bottom") return PresetIcon { KwIcon::bottomPanel, 0.2f };
    return std::nullopt;
}
} // namespace

void KwCLAF_PresetButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto r = b.getLocalBounds().toFloat();
    // Hover changes only the grey face, from 0.3 to 0.9 darker; the yellow one looks the same with
    // and without it.
    g.setColour (b.getToggleState() ? juce::Colour (0xffe4dd43) : juce::Colour (0xff616263).darker (highlighted ? 0.9f : 0.3f));
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (juce::Colour (0xff2c2c2d));
    g.drawRoundedRectangle (r, 3.0f, 1.2f);
}

void KwCLAF_PresetButton2::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // The text colour follows the mouse press and not the toggle state.
    const auto colour = kwlook::textColour (b, b.isDown());
    const int w = b.getWidth(), h = b.getHeight();
    if (const auto icon = presetIconFor (b.getButtonText()))
    {
        // The inset is truncated to whole pixels and taken off twice: "Menu" at a height of 30
        // loses 7 above and below and keeps 16. The full width stays available.
        const int top = (int) (icon->inset * (float) h);
        const juce::Rectangle<float> box (0.0f, (float) top, (float) w, (float) juce::jmax (0, h - 2 * top));
        // On the yellow face the icon turns near black, whatever the text colour.
        kwlook::fillIcon (g, icon->icon, box, b.getToggleState() ? juce::Colour (0xff202021) : colour);
        return;
    }
    g.setColour (colour);
    g.setFont (KwCLAF_Base::styleFontPoints ("Medium", 0.75f * (float) h));
    kwlook::fittedText (g, b.getButtonText(), b.getLocalBounds(), juce::Justification::centred, 0.3f);
}

juce::Rectangle<float> KwCLAF_MenuButton::iconBox (const juce::Component& c)
{
    // The lower limit counts for small buttons: a height of 10 gives a margin of 1 and not 0.8, a
    // height of 20 gives 1.6.
    return kwlook::inset (c, juce::jmax (1.0f, 0.08f * (float) c.getHeight()));
}

void KwCLAF_MenuButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    kwlook::plainFrame (g, b, highlighted, greyOutline);
}

void KwCLAF_MenuButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto box = iconBox (b);
    const float h = box.getHeight();
    // Takes another 6 % of the box height off all four sides, which is where 0.88 comes from: a
    // box 25 high gives margins of 1.5 and an icon area 22 high. Using the height for both
    // directions keeps the margins equal.
    kwlook::fillIcon (g, KwIcon::menu, { box.getX() + 0.06f * h, box.getY() + 0.06f * h, box.getWidth() - 0.12f * h, 0.88f * h },
                      kwlook::textColour (b, b.isDown()));
}

void KwCLAF_UpDownButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
}

void KwCLAF_UpDownButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // The mouse is queried directly here, as the highlighted argument is not used.
    kwlook::fillIcon (g, KwIcon::move, kwlook::inset (b, 1.0f), kwlook::textColour (b, kwlook::isMouseOver (b)));
}

void KwCLAF_PowerButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    // The margin grows with the height but never falls below one pixel, and the icon gets one
    // more: 4 at a height of 100, 2 at a height of 20.
    const float m = juce::jmax (1.0f, 0.03f * (float) b.getHeight());
    kwlook::fillIcon (g, KwIcon::power, kwlook::inset (b, m + 1.0f), kwlook::textColour (b, b.getToggleState()));
    if (highlighted)
        kwlook::innerOutline (g, b, greyOutline);
}

void KwCLAF_ShowHideArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
}

void KwCLAF_ShowHideArrowButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    kwlook::fillIcon (g, b.getToggleState() ? KwIcon::caretDown : KwIcon::caretRight, kwlook::inset (b, 1.0f),
                      kwlook::textColour (b, kwlook::isMouseOver (b)));
}

KwIcon KwCLAF_SvgIconButton::iconFor (const juce::var& iconIndex)
{
    // The conversion to int also accepts numeric text, and a var that holds no number becomes 0,
    // which the default case turns into the pulse.
    switch ((int) iconIndex)
    {
        case 1:  return KwIcon::camera;
        case 2:  return KwIcon::stopwatch;
        case 3:  return KwIcon::keyboard;
        default: return KwIcon::pulse;
    }
}

void KwCLAF_SvgIconButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto box = kwlook::inset (b, juce::jmax (1.0f, 0.07f * (float) b.getHeight()));
    // The property is looked up on every paint. Without it the background and the hover frame are
    // still drawn.
    if (const auto* index = b.getProperties().getVarPointer ("iconindex"))
        kwlook::fillIcon (g, iconFor (*index), box, kwlook::textColour (b, b.getToggleState()));
    if (highlighted)
    {
        g.setColour (juce::Colour (0xffdddddd));
        g.drawRect (box, 1.0f);
    }
}

void KwCLAF_RecButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    // The size inside a margin of one pixel, clamped so that a tiny button gives zero and not a
    // negative size.
    const float w = (float) juce::jmax (0, b.getWidth() - 2), h = (float) juce::jmax (0, b.getHeight() - 2);
    // The dot follows the height alone: a button 27 high has a frame of 25 and a dot of 16.
    const float d = juce::jmax (0.0f, 0.64f * h);
    const bool armed = b.getToggleState();
    g.setColour (kwlook::textColour (b, armed));
    if (d > 0.0f)
    {
        // The added 1 is the frame's offset, so the dot sits in the middle of the button.
        const auto dot = juce::Rectangle<float> (d, d).withCentre ({ w / 2 + 1, h / 2 + 1 });
        if (armed)
            g.fillEllipse (dot);
        else
            g.drawEllipse (dot, 1.0f);
    }
    const juce::Rectangle<float> frame (1.0f, 1.0f, w, h);
    g.drawRoundedRectangle (frame, 3.0f, 1.0f);
    // The frame is drawn again in the same colour, and the wider line covers the thin one.
    if (highlighted)
        g.drawRoundedRectangle (frame, 3.0f, 2.0f);
}
