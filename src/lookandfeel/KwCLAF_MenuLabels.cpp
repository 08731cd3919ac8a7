/*
 * Chooses fonts and decoration for several text labels and draws a compact combo box. The label
 * looks differ mainly in typeface and in the share of the label height they use, so their text
 * scales with the layout. In the step menu, the label placement decides how much room is left for
 * the arrows, and the drawing code works inside that remainder.
 */
#include "KwCLAF_MenuLabels.h"

#include "KwLookDrawing.h"

using juce::Label;

juce::Font KwCLAF_MenuLabel::fontFor (const Label& l) const
{
    return KwCLAF_Base::styleFont ("Medium", 0.9f * (float) l.getHeight());
}

void KwCLAF_MenuLabel::decorate (juce::Graphics& g, const Label& l) const
{
    g.setColour (juce::Colour (0xff4a4b4c));
    g.fillRoundedRectangle (l.getLocalBounds().toFloat(), 3.0f);
}

void KwCLAF_MenuLabel::decorateAfter (juce::Graphics& g, const Label& l) const
{
    // The stroke is centred on the label's edge, so its inner half, 0.6 px, lies within the
    // bounds.
    g.setColour (juce::Colour (0xff2c2c2d));
    g.drawRoundedRectangle (l.getLocalBounds().toFloat(), 3.0f, 1.2f);
}

juce::Font KwCLAF_FxUnitLabel::fontFor (const Label& l) const
{
    return juce::Font (0.8f * (float) l.getHeight(), juce::Font::plain);
}

juce::Font KwCLAF_MacroButtonLabel::fontFor (const Label& l) const
{
    // This size is in points, unlike the plain heights passed to styleFont, so the two factors
    // cannot be compared directly.
    return KwCLAF_Base::styleFontPoints ("SemiBold", 0.7f * (float) l.getHeight());
}

juce::Font KwCLAF_ParamLabel::fontFor (const Label& l) const
{
    return KwCLAF_Base::styleFont ("SemiBold", 0.95f * (float) l.getHeight());
}

juce::Font KwCLAF_SecLabel4::fontFor (const Label& l) const
{
    // Both properties are read again on each call. With neither set, a label 20 px high gets
    // "Medium" at 16.
    const auto face = l.getProperties().getWithDefault ("fontface", "Medium").toString();
    return KwCLAF_Base::styleFont (face, (float) kwlook::numberProperty (l, "fontsize", 0.8) * (float) l.getHeight());
}

juce::Font KwCLAF_SeqStepMenu::getComboBoxFont (juce::ComboBox& box)
{
    return KwCLAF_Base::styleFontPoints ("SemiBold", (float) juce::roundToInt (0.58f * (float) box.getHeight()));
}

void KwCLAF_SeqStepMenu::positionComboBoxText (juce::ComboBox& box, Label& label)
{
    const int w = box.getWidth(), h = box.getHeight();
    // The combo box passes the space right of the label to drawComboBox as the button area, so
    // this width also places the arrows. At w = 100 the label spans 2 to 82 and the arrows get 18
    // px.
    label.setBounds (2, 0, w - juce::roundToInt (0.2f * (float) w), h);
    const auto font = getComboBoxFont (box);
    // The font and the two settings below are written only when they differ, so repeating the
    // layout at an unchanged size leaves them alone.
    if (label.getFont() != font)
        label.setFont (font);
    if (label.getJustificationType() != juce::Justification::centred)
        label.setJustificationType (juce::Justification::centred);
    if (label.getMinimumHorizontalScale() != 0.1f)
        label.setMinimumHorizontalScale (0.1f);
}

void KwCLAF_SeqStepMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int bx, int by, int bw, int bh,
                                       juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);

    const float x = (float) bx, y = (float) by, w = (float) bw, h = (float) bh;
    juce::Path arrows;
    // The tip is at a quarter of the height and the base at 45 %; the second triangle mirrors it
    // about the middle, leaving a gap of a tenth of the height.
    arrows.addTriangle (x + 0.5f * w, y + 0.25f * h, x + 0.67f * w, y + 0.45f * h, x + 0.33f * w, y + 0.45f * h);
    arrows.addTriangle (x + 0.5f * w, y + 0.75f * h, x + 0.67f * w, y + 0.55f * h, x + 0.33f * w, y + 0.55f * h);
    // Multiplies the alpha the colour already has, so a translucent text colour stays
    // proportionally fainter.
    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (box.isEnabled() ? 0.6f : 0.3f));
    g.fillPath (arrows);
}
