/*
 * Paints text labels through one shared drawLabel that asks virtual methods for the text, font,
 * colour, box and justification, so most looks here supply no more than a font. Fonts are worked
 * out from the label's current height at each paint, and nothing is cached between paints.
 * KwCLAF_MultilineLabel stands apart: it has its own drawLabel and takes its font from the label's
 * properties.
 */
#include "KwCLAF_TextLabels.h"

#include "KwLookDrawing.h"

#include <cmath>

using juce::Label;

namespace
{
// The two rules differ in what k × height means: a font height here, a point height in pointRule.
// A label 20 high with k = 0.95 asks for 19.
juce::Font heightRule (const char* face, float k, const Label& l) { return KwCLAF_Base::styleFont (face, k * (float) l.getHeight()); }
juce::Font pointRule (const char* face, float k, const Label& l)  { return KwCLAF_Base::styleFontPoints (face, k * (float) l.getHeight()); }
} // namespace

void KwCLAF_TextLabelLook::drawLabel (juce::Graphics& g, Label& l)
{
    g.fillAll (l.findColour (Label::backgroundColourId));
    // Runs before the font and colour are set, so whatever an override changes in g cannot leak
    // into the text.
    decorate (g, l);
    g.setFont (fontFor (l));
    g.setColour (textColourFor (l));
    kwlook::fittedText (g, textFor (l), textBoxFor (l), justificationFor (l), minimumHorizontalScale());
    decorateAfter (g, l);
}

juce::Font KwCLAF_SeqPitchLabel::fontFor (const Label& l) const   { return heightRule ("SemiBold", 0.95f, l); }
juce::Font KwCLAF_StepLabel::fontFor (const Label& l) const       { return heightRule ("SemiBold", 0.95f, l); }
juce::Font KwCLAF_ButtonModLabel::fontFor (const Label& l) const  { return heightRule ("SemiBold", 0.83f, l); }
juce::Font KwCLAF_SecLabel3::fontFor (const Label& l) const       { return heightRule ("SemiBold", 0.8f, l); }
juce::Font KwCLAF_NumbLabel::fontFor (const Label& l) const       { return heightRule ("SemiBold", 0.62f, l); }
juce::Font KwCLAF_TwoLinesLabel::fontFor (const Label& l) const   { return heightRule ("SemiBold", 0.49f, l); }
juce::Font KwCLAF_SignedValueLabel::fontFor (const Label& l) const { return heightRule ("SemiBold", 0.62f, l); }
juce::Font KwCLAF_SliderLabel::fontFor (const Label& l) const     { return heightRule ("SemiBold", 1.05f, l); }
juce::Font KwCLAF_MidiTrigLabel::fontFor (const Label& l) const   { return pointRule ("Regular", 0.85f, l); }
juce::Font KwCLAF_SnapButtonLabel::fontFor (const Label& l) const { return pointRule ("Medium", 0.7f, l); }
juce::Font KwCLAF_EuclidModRangeLabel::fontFor (const Label& l) const { return pointRule ("SemiBold", 0.78f, l); }

juce::Font KwCLAF_TooltipLabel::fontFor (const Label& l) const
{
    // The point height is rounded to a whole number: a label 20 high gives 16.2, so 16.
    return KwCLAF_Base::styleFontPoints ("Medium", (float) juce::roundToInt (0.81f * (float) l.getHeight()));
}

void KwCLAF_SeqPitchLabel::decorate (juce::Graphics& g, const Label& l) const
{
    kwlook::innerOutline (g, l, l.findColour (Label::textColourId).withAlpha ((juce::uint8) 76));
}

juce::Colour KwCLAF_SliderLabel::textColourFor (const Label& l) const
{
    // withAlpha replaces the alpha, so an enabled label is drawn opaque even if its text colour
    // was set translucent.
    return l.findColour (Label::textColourId).withAlpha (l.isEnabled() ? 1.0f : 0.35f);
}

juce::Colour KwCLAF_TooltipLabel::textColourFor (const Label& l) const
{
    return l.findColour (Label::textColourId).withAlpha ((juce::uint8) 178);
}

juce::String KwCLAF_SignedValueLabel::signedReadout (const juce::String& number, const juce::String& suffix)
{
    // Kept finite and within a 64-bit whole number, whatever the text holds.
    const double read = number.getDoubleValue();
    // Text without a leading number reads as 0. The limits keep the cast to a 64-bit integer
    // defined.
    const double v = std::isfinite (read) ? juce::jlimit (-1.0e15, 1.0e15, read) : 0.0;
    // Floor goes towards minus infinity: with the suffix " st", 2.7 gives "+2 st" and -2.5 gives
    // "-3 st", whose minus comes from the number itself.
    const auto whole = (juce::int64) std::floor (v);
    return (v > 0.0 ? "+" : "") + juce::String (whole) + suffix;
}

juce::String KwCLAF_SignedValueLabel::textFor (const Label& l) const
{
    return signedReadout (l.getText(), suffix());
}

juce::Font KwCLAF_MultilineLabel::fontFor (const Label& l)
{
    const auto face = l.getProperties().getWithDefault ("fontface", "Medium").toString();
    const auto k = (float) kwlook::numberProperty (l, "fontsize", 0.9);
    return KwCLAF_Base::styleFont (face, k * (float) l.getHeight());
}

void KwCLAF_MultilineLabel::drawLabel (juce::Graphics& g, Label& l)
{
    g.fillAll (l.findColour (Label::backgroundColourId));
    g.setFont (fontFor (l));
    g.setColour (l.findColour (Label::textColourId));
    // The y passed here is the baseline of the first line, so a label 100 high starts at 31. Lines
    // wrap at the label's width; 33 is left plus vertically centred.
    g.drawMultiLineText (l.getText(), 0, (int) (0.31f * (float) l.getHeight()), l.getWidth(), juce::Justification (33), 0.0f);
}
