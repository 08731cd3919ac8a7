/*
 * Paints labels as shapes: a step LED, an information sign, and slider row symbols picked by the
 * label's text. One lookup, msliderIconFor, supplies both the symbol and its margin, so iconBox
 * and the drawing agree on which texts count as icons.
 */
#include "KwCLAF_IconLabels.h"

#include "KwLookDrawing.h"

#include <optional>

using juce::Label;

namespace
{
struct MsliderIcon
{
    KwIcon icon;
    float inset;   // top and bottom, of the label height
};

std::optional<MsliderIcon> msliderIconFor (const juce::String& text)
{
    if (text == ">") return MsliderIcon { KwIcon::rightChevron, 0.21f };
    if (text == "<") return MsliderIcon { KwIcon::leftChevron, 0.21f };
    if (text == "=") return MsliderIcon { KwIcon::doubleBar, 0.25f };
    if (text == "?") return MsliderIcon { KwIcon::questionMark, 0.21f };
    if (text == "C") return MsliderIcon { KwIcon::inwardArrows, 0.15f };
    // Matching is exact, so a text with an added space names no icon.
    return std::nullopt;
}
} // namespace

void KwCLAF_HexaStepLedLabel::drawLabel (juce::Graphics& g, Label& l)
{
    const float w = (float) l.getWidth(), h = (float) l.getHeight(), d = 0.15f * h;
    // The margin depends on height alone, so the LED is a circle only on a square label; 20 by 20
    // gives a diameter of 14.
    const juce::Rectangle<float> box (d, d, juce::jmax (w - 2 * d, 0.0f), juce::jmax (h - 2 * d, 0.0f));
    if (box.isEmpty())
        return;
    g.setColour (l.findColour (Label::textColourId));
    g.fillEllipse (box);
}

juce::Rectangle<float> KwCLAF_HexaMsliderLabel::iconBox (const Label& l)
{
    const auto icon = msliderIconFor (l.getText());
    if (! icon)
        return {};
    const float w = (float) l.getWidth(), h = (float) l.getHeight(), f = icon->inset * h;
    // For ">" on a label 100 by 20 the box is (3, 4.2) with size 94 by 11.6.
    return { 0.15f * h, f, juce::jmax (w - 0.3f * h, 0.0f), juce::jmax (h - 2 * f, 0.0f) };
}

void KwCLAF_HexaMsliderLabel::drawLabel (juce::Graphics& g, Label& l)
{
    // Only the property's presence counts: "SVG" set to false still selects icon mode.
    if (! l.getProperties().contains ("SVG"))
    {
        KwCLAF_SecLabel3::drawLabel (g, l);
        return;
    }
    g.fillAll (l.findColour (Label::backgroundColourId));
    // A text without an icon leaves just the background.
    if (const auto icon = msliderIconFor (l.getText()))
        kwlook::fillIcon (g, icon->icon, iconBox (l), l.findColour (Label::textColourId));
}

void KwCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, Label& l)
{
    g.fillAll (l.findColour (Label::backgroundColourId));
    kwlook::fillIcon (g, KwIcon::infoSign, kwlook::inset (l, 1.0f),
                      l.findColour (Label::textColourId).withAlpha ((juce::uint8) 230));
}
