/*
 * Draws captions, indicator labels, combo boxes and pop-up items, with sizes worked out from the
 * component's current height. The caption classes supply only a font to a shared label base, and
 * one adds a frame after the text. The two menu looks inherit the item drawing and the combo font,
 * and differ in the box they paint and where they put its text. JUCE asks for the text placement
 * when a box is laid out and for the box itself at each paint, so the two must agree on the room
 * left for arrows.
 */
#include "KwMod2_CLAF_LabelsMenus.h"

#include "KwLookDrawing.h"
#include "KwMod2_CLAF_StepLfoButtons.h"

#include <cmath>

using juce::Label;
using juce::PopupMenu;

// For a label 20 high the three fonts come to 14, 11 and 21, so the parameter caption's font is
// slightly taller than its label.
juce::Font KwMod2_CLAF_SectionLabel::fontFor (const Label& l) const  { return KwCLAF_Base::styleFont ("SemiBold", 0.7f * (float) l.getHeight()); }
juce::Font KwMod2_CLAF_DescriptLabel::fontFor (const Label& l) const { return KwCLAF_Base::styleFont ("SemiBold", 0.55f * (float) l.getHeight()); }
juce::Font KwMod2_CLAF_ParamLabel::fontFor (const Label& l) const    { return KwCLAF_Base::styleFont ("SemiBold", 1.05f * (float) l.getHeight()); }

void KwMod2_CLAF_SectionLabel::decorateAfter (juce::Graphics& g, const Label& l) const
{
    // The frame takes its colour from the text at half alpha, so recolouring the text recolours
    // the frame too.
    kwlook::innerOutline (g, l, l.findColour (Label::textColourId).withAlpha ((juce::uint8) 0x80));
}

void KwMod2_CLAF_StepLedLabel::drawLabel (juce::Graphics& g, Label& l)
{
    g.fillAll (l.findColour (Label::backgroundColourId));
    // The text colour keeps its own alpha here, so a translucent text colour gives an equally
    // faint frame.
    kwlook::innerOutline (g, l, l.findColour (Label::textColourId));
}

void KwMod2_CLAF_WaveformLabel::drawLabel (juce::Graphics& g, Label& l)
{
    g.fillAll (l.findColour (Label::backgroundColourId));
    const auto inner = kwlook::inset (l, std::floor (0.2f * (float) l.getHeight()));
    // An inner height of 18 gives a stroke of 2.16; below about 8.3 the stroke stays at 1 so that
    // the wave does not fade out.
    strokeThickness = juce::jmax (1.0f, 0.12f * inner.getHeight());
    const auto text = l.findColour (Label::textColourId);
    g.setColour (text);
    // The label's text serves as a key looked up at each paint, so setting a new text is enough to
    // change the icon.
    kwlook::strokeFitted (g, waveShapes->getLfoWaveIcon (kwWaveIndex (lfoWaveNames, l.getText())), inner, strokeThickness);
    kwlook::innerOutline (g, l, text.withAlpha ((juce::uint8) 0xcc));
}

//==============================================================================
void KwMod2_CLAF_MenuItems::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                               const juce::String& text, const juce::String& shortcutKeyText,
                                               const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Leaves equal space above and below the line: in an area 9 high, 4 rows are removed and
        // the line fills the fifth.
        r.removeFromTop (juce::roundToInt (0.5f * (float) area.getHeight() - 0.5f));
        g.setColour (findColour (PopupMenu::textColourId).withAlpha ((juce::uint8) 0x4c));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    auto colour = textColour != nullptr ? *textColour : findColour (PopupMenu::textColourId);
    auto r = area.reduced (1);
    // A highlighted item that is not active gets no background and is dimmed like other inactive
    // ones. For an active one the highlight colour replaces even the item's own text colour.
    if (isActive && isHighlighted)
    {
        g.setColour (findColour (PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        colour = findColour (PopupMenu::highlightedTextColourId);
    }
    else
    {
        colour = colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f);
    }
    g.setColour (colour);

    // The side margin is 5 from a width of 100 up and shrinks below that, for example to 3 at 60.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = KwCLAF_Base::styleFont ("Medium", std::floor (0.75f * (float) area.getHeight()), false);
    // The cap matters for low items: at a height of 12 the font asks for 9, but the 10 rows left
    // after the inset allow only 10 / 1.2, about 8.33.
    const float maxFontHeight = (float) r.getHeight() / 1.2f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);
    g.setFont (font);

    // This column is cut off whether or not there is an icon or tick, so the texts of all items
    // start at the same x. An icon takes precedence over a tick.
    const auto iconArea = r.removeFromLeft (juce::jmin (juce::roundToInt (maxFontHeight), r.getWidth())).toFloat();
    if (icon != nullptr)
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    else if (isTicked)
        kwlook::fillFitted (g, getTickShape (1.0f), iconArea.reduced (iconArea.getWidth() / 5, 0));

    if (hasSubMenu)
    {
        // The arrow scales with the general pop-up font and not with this item's. With a = 10 it
        // runs from 5 above the centre line to a tip 6 to the right and back to 5 below. Its strip
        // is removed from r first, so the text ends before it.
        const float a = 0.6f * getPopupMenuFont().getAscent();
        const auto strip = r.removeFromRight (juce::jmin ((int) a, r.getWidth()));
        const float x = (float) strip.getX(), c = (float) (r.getY() + r.getHeight() / 2);
        juce::Path arrow;
        arrow.startNewSubPath (x, c - a / 2);
        arrow.lineTo (x + 0.6f * a, c);
        arrow.lineTo (x, c + a / 2);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1, 0.0f);

    if (shortcutKeyText.isNotEmpty())
    {
        // The smaller font is set only after the item's text has been drawn, as it would otherwise
        // apply to both. An 18 high font becomes 13.5.
        g.setFont (font.withHeight (font.getHeight() * 0.75f).withHorizontalScale (0.95f));
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

juce::Font KwMod2_CLAF_MenuItems::getComboBoxFont (juce::ComboBox& box)
{
    // A box 22 high gives 13.86, rounded to 14. Both positionComboBoxText versions below take
    // their label font from here.
    return KwCLAF_Base::styleFontPoints ("SemiBold", (float) juce::roundToInt (0.63f * (float) box.getHeight()));
}

namespace
{
void placeComboText (Label& label, juce::Rectangle<int> bounds, juce::Justification j, const juce::Font& font)
{
    label.setBounds (bounds);
    label.setFont (font);
    if (label.getJustificationType() != j)
        label.setJustificationType (j);
    // Lets a long entry be squeezed to a tenth of its width before it is cut short.
    label.setMinimumHorizontalScale (0.1f);
}
} // namespace

void KwMod2_CLAF_FlatMenu::positionComboBoxText (juce::ComboBox& box, Label& label)
{
    const int w = box.getWidth(), h = box.getHeight();
    // A box of 100 by 20 gives a label 80 wide and 19 high (0.6 rounds to 1), which keeps the
    // right-hand fifth free for the arrows.
    placeComboText (label, { 1, 1, w - juce::roundToInt (0.2f * (float) w), h - juce::roundToInt (0.03f * (float) h) },
                    juce::Justification::centredLeft, getComboBoxFont (box));
}

void KwMod2_CLAF_StepLfoFlatMenu::positionComboBoxText (juce::ComboBox& box, Label& label)
{
    // With no arrows to avoid, the text is centred in the whole face less one pixel on each side.
    placeComboText (label, { 1, 1, box.getWidth() - 2, box.getHeight() - 2 }, juce::Justification::centred,
                    getComboBoxFont (box));
}

void KwMod2_CLAF_FlatMenu::drawComboBox (juce::Graphics& g, int, int, bool, int bx, int by, int bw, int bh, juce::ComboBox& box)
{
    const auto bounds = box.getLocalBounds().toFloat();
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (bounds, 1.0f);
    kwlook::innerOutline (g, box, box.findColour (juce::ComboBox::outlineColourId));

    // The tip's fraction is the float just below a quarter.
    const float x = (float) bx, y = (float) by, w = (float) bw, h = (float) bh, f = std::nextafter (0.25f, 0.0f);
    juce::Path arrows;
    // In a 20 by 20 button area at the origin, the upper triangle has its tip near (10, 5) and its
    // base at y 9 from 6 to 14; the lower one mirrors it with its base at y 11 and tip at y 15.
    arrows.addTriangle (x + 0.5f * w, y + f * h, x + 0.7f * w, y + 0.45f * h, x + 0.3f * w, y + 0.45f * h);
    arrows.addTriangle (x + 0.5f * w, y + 0.75f * h, x + 0.7f * w, y + 0.55f * h, x + 0.3f * w, y + 0.55f * h);
    // Both factors multiply the arrow colour's own alpha. The dimmer arrows are the only sign of a
    // disabled box in this method.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 0.6f : 0.3f));
    g.fillPath (arrows);
}

void KwMod2_CLAF_StepLfoFlatMenu::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    // The stored shape stays unchanged and is fitted to the box at each paint, so resizing needs
    // no extra step. The background filled first shows wherever the tab does not reach.
    g.fillPath (kwStepTabShapeOnto (tabShape, box.getLocalBounds().toFloat()));
}
