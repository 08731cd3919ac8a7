/*
 * Draws direction buttons, mode buttons and tick boxes in flat colours taken from each component.
 * For the push buttons, a background method paints the face and a separate text method then puts a
 * label or arrow icon on top. The toggle button is painted in one call, which hands its box to
 * drawTickBox and gets the label's area from labelBox. Sizes follow the component's height, and
 * shared kwlook helpers handle icons, fitted text and hover colours.
 */
#include "KwCLAF_DirButtons.h"

#include "KwLookDrawing.h"

#include <cmath>

using juce::TextButton;

void KwCLAF_SeqDirButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    auto face = kwlook::standardFace (b);
    // With no face to draw, the button shows just its background.
    if (face.isEmpty())
        return;
    const auto c = b.findColour (TextButton::buttonOnColourId);
    // Returns early, so a disabled button looks the same whether or not it is on or under the
    // mouse.
    if (! b.isEnabled())
    {
        g.setColour (c.darker (0.7f));
        g.strokePath (face, juce::PathStrokeType (1.0f));
        return;
    }
    if (b.getToggleState())
    {
        g.setColour (c);
        g.fillPath (face);
    }
    else
    {
        // The cast picks the overload that takes alpha as 0 to 255, so 0x33 is 51 of 255, or 20
        // percent. A float would be read as 0 to 1.
        g.setColour (c.withAlpha ((juce::uint8) 0x33));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
    if (highlighted)
    {
        const auto centre = face.getBounds().getCentre();
        // Scales about the face's own centre; scaling about the origin would also shift it. A face
        // 100 wide becomes 93, leaving 3.5 on each side. The path changes in place, so this must
        // follow the fill and outline above.
        face.applyTransform (juce::AffineTransform::scale (0.93f, 0.93f, centre.x, centre.y));
        g.setColour (c.brighter (0.1f));
        g.strokePath (face, juce::PathStrokeType (1.5f));
    }
}

void KwCLAF_SeqDirButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (kwlook::hoverText (b, 0.3f));
    const auto text = b.getButtonText();
    // Labels of exactly ">" or "<" become chevron icons. At a height of 20 the inset is (int) 6.2,
    // so 6.
    if (text == ">" || text == "<")
    {
        kwlook::fillIcon (g, text == ">" ? KwIcon::roundChevronRight : KwIcon::roundChevronLeft,
                          kwlook::inset (b, (int) (0.31f * (float) b.getHeight())).toFloat());
        return;
    }
    // A button can set its own "fontsizefactor"; the default of 0.6 gives a font height of 12 at a
    // height of 20.
    const auto factor = (float) kwlook::numberProperty (b, "fontsizefactor", 0.6);
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", factor * (float) b.getHeight()));
    kwlook::fittedText (g, text, b.getLocalBounds(), juce::Justification::centred, 0.3f);
}

void KwCLAF_SeqModeButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto base = b.findColour (TextButton::buttonColourId);
    const float w = (float) b.getWidth(), h = (float) b.getHeight();
    g.fillAll (base);

    // A plate at 40 percent of the base brightness. The face starts 1.2 pixels further in, so the
    // plate shows as a dark rim.
    g.setColour (juce::Colour ((juce::uint8) (base.getRed() * 0.4f), (juce::uint8) (base.getGreen() * 0.4f),
                               (juce::uint8) (base.getBlue() * 0.4f), base.getAlpha()));
    g.fillRoundedRectangle (2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f), 2.0f);

    const juce::Rectangle<float> face (3.2f, 3.2f, juce::jmax (0.0f, w - 6.4f), juce::jmax (0.0f, h - 6.4f));
    g.setColour (base);
    // Covers the plate with the base colour first, so a translucent gradient colour would blend
    // with the base and not with the dark plate.
    g.fillRoundedRectangle (face, 2.0f);
    const auto c = b.getToggleState() ? b.findColour (TextButton::buttonOnColourId) : base.darker (0.7f);
    g.setGradientFill (juce::ColourGradient (c.brighter (0.15f), 0.0f, 3.2f, c.darker (0.2f), 0.0f, 1.3f * face.getHeight(), false));
    g.fillRoundedRectangle (face, 2.0f);
}

void KwCLAF_SeqModeButton2::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (kwlook::hoverText (b, 0.3f));
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.5f * (float) b.getHeight()));
    kwlook::fittedText (g, b.getButtonText(), b.getLocalBounds(), juce::Justification::centred, 0.3f);
}

juce::Rectangle<int> KwCLAF_TickButton::labelBox (int width, int height)
{
    // e is the tick box's side plus 10: 4 for its left margin and about 6 as a gap. At 100 by 25
    // the box spans 4 to 26 and the label starts at 32, 66 wide. If the button is too narrow, the
    // start stops at limit and the width is 0.
    const int e = juce::roundToInt (0.88f * (float) height) + 10, limit = (int) (0.98f * (float) width);
    return { juce::jmin (limit, e), 0, juce::jmax (0, limit - e), height };
}

void KwCLAF_TickButton::drawToggleButton (juce::Graphics& g, juce::ToggleButton& b, bool highlighted, bool down)
{
    const float h = (float) b.getHeight(), d = 0.88f * h;
    g.fillAll (b.findColour (TextButton::buttonColourId));
    drawTickBox (g, b, 4.0f, (h - d) / 2, d, d, b.getToggleState(), b.isEnabled(), highlighted, down);
    g.setColour (b.findColour (juce::ToggleButton::textColourId));
    g.setFont (KwCLAF_Base::styleFontPoints ("Regular", 0.55f * h));
    kwlook::fittedText (g, b.getButtonText(), labelBox (b.getWidth(), b.getHeight()), juce::Justification::centredLeft, 0.3f);
}

// The box outline thickens under the mouse. The enabled and pressed flags are ignored.
void KwCLAF_TickButton::drawTickBox (juce::Graphics& g, juce::Component& c, float x, float y, float w, float h, bool ticked,
                                     bool, bool highlighted, bool)
{
    const juce::Rectangle<float> box (x, y, w, h);
    g.setColour (c.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle (box, 2.0f, highlighted ? 2.3f : 1.0f);
    if (ticked)
        kwlook::fillIcon (g, KwIcon::tick, box, c.findColour (juce::ToggleButton::tickColourId));
}

void KwCLAF_TickButton::changeToggleButtonWidthToFitText (juce::ToggleButton& b)
{
    const float s = juce::jmin (15.0f, 0.9f * (float) b.getHeight());
    const juce::Font font (s);
    // Adds room for the box, the text rounded up to whole pixels, and 14 for spacing. At a height
    // of 10, s is 9, so the width is 10 + text + 14. The height stays as it was.
    b.setSize (juce::roundToInt (1.1f * s) + (int) std::ceil (font.getStringWidthFloat (b.getButtonText())) + 14, b.getHeight());
}
