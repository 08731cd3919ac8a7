/*
 * Paints the sequencer's step buttons in the two passes JUCE makes for a text button, first the
 * face and then the label or symbol on top. In the step rows the button's text is a key that
 * selects the symbol, so changing a caption changes the drawing. The step classes share textBox
 * for their horizontal margins, and KwCLAF_Step16StepActButton inherits its face from
 * KwCLAF_StepButton2. Toggle state and colours are read from the button on every paint.
 */
#include "KwCLAF_StepButtons.h"

#include "KwLookDrawing.h"

using juce::TextButton;

namespace
{
// Shared by KwCLAF_StepButton2 and the fallback of KwCLAF_Step16StepActButton, so plain labels
// look the same in both.
void drawStepLabel (juce::Graphics& g, const juce::Button& b)
{
    g.setColour (kwlook::hoverText (b, 0.3f));
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.8f * (float) b.getHeight()));
    kwlook::fittedText (g, b.getButtonText(), KwCLAF_StepButton2::textBox (b), juce::Justification::centred, 0.5f);
}
} // namespace

juce::Rectangle<int> KwCLAF_StepButton2::textBox (const juce::Component& c)
{
    // The margin is truncated once and used on both sides, which keeps the box centred: a width of
    // 50 gives a margin of 7 and a box 36 wide.
    const int e = (int) (0.15f * (float) c.getWidth());
    return { e, 0, juce::jmax (0, c.getWidth() - 2 * e), juce::jmax (0, c.getHeight()) };
}

void KwCLAF_StepButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    const auto base = b.findColour (TextButton::buttonColourId), on = b.findColour (TextButton::buttonOnColourId);
    g.fillAll (base);
    auto face = kwlook::standardFace (b);
    // Without a face there is nothing to fill or outline, and the button stays plain background.
    if (face.isEmpty())
        return;
    g.setColour (b.getToggleState() ? on.brighter (0.1f) : base.darker (0.1f));
    g.fillPath (face);
    g.setColour (base.darker (0.8f));
    g.strokePath (face, juce::PathStrokeType (0.7f));
    if (highlighted && b.isEnabled())
    {
        // The path is shrunk in place, so this must come after the fill and the edge have used it
        // at full size. Scaling about the centre puts the ring inside the edge: a face 100 wide
        // gets it 2.5 further in on each side.
        const auto c = face.getBounds().getCentre();
        face.applyTransform (juce::AffineTransform::scale (0.95f, 0.95f, c.x, c.y));
        g.setColour (on.brighter (0.5f));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
}

void KwCLAF_StepButton2::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    drawStepLabel (g, b);
}

void KwCLAF_Step16StepActButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto text = b.getButtonText();
    const auto t = textBox (b).toFloat();
    // Symbols keep 58 % of the text box in each direction: a 100 by 40 button has a 70 by 40 text
    // box and a symbol area of 40.6 by 23.2. "M<" and "R<" start from the text box instead and so
    // come out larger.
    const auto q = t.reduced (0.21f * t.getWidth(), 0.21f * t.getHeight());
    // The fill helpers below take no colour and rely on this one being set first.
    g.setColour (kwlook::hoverText (b, 0.3f));
    // Trimming the side away from the point moves the chevron slightly the way it points; "<"
    // mirrors this.
    if (text == "x1")
        kwlook::fillStretched (g, KwIcon::rightChevron, q.withTrimmedLeft (0.1f * q.getWidth()));
    else if (text == "<")
        kwlook::fillStretched (g, KwIcon::leftChevron, q.withTrimmedRight (0.1f * q.getWidth()));
    else if (text == "S<")
        kwlook::fillStretched (g, KwIcon::skip, q);
    else if (text == "M<")
        kwlook::fillStretched (g, KwIcon::mute, t.reduced (0.05f * t.getWidth(), 0.15f * t.getHeight()));
    else if (text == "R<")
        kwlook::fillIcon (g, KwIcon::restart, t.reduced (0.1f * t.getWidth(), 0.1f * t.getHeight()));
    else
        drawStepLabel (g, b);
}

void KwCLAF_StepButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    const auto base = b.findColour (TextButton::buttonColourId), on = b.findColour (TextButton::buttonOnColourId);
    const auto edge = base.darker (0.8f);
    g.fillAll (base);
    const float h = (float) b.getHeight();
    // Both margins follow the height, so wide buttons do not get wider gaps: a height of 25 gives
    // 3 at the sides and 0.75 above and below.
    const auto r = b.getLocalBounds().toFloat().reduced (0.12f * h, 0.03f * h);
    const auto r1 = r.reduced (1.0f);
    const bool toggled = b.getToggleState();

    // A "Lock" button that is off has no face, only a translucent wash (102 of 255, or 40 %) while
    // hovered. When on, the larger face is painted over that wash, so hover has to show as a
    // darker on colour.
    if (b.getButtonText() == "Lock")
    {
        if (highlighted)
        {
            g.setColour (edge.withAlpha ((juce::uint8) 102));
            g.fillRoundedRectangle (r1, 4.0f);
        }
        if (toggled)
        {
            g.setColour (highlighted ? on.darker (0.29f) : on);
            g.fillRoundedRectangle (r, 4.0f);
        }
        return;
    }

    g.setColour (toggled ? (highlighted ? on.darker (0.29f) : on) : base.darker (highlighted ? 0.25f : 0.15f));
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (edge);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    if (highlighted)
    {
        g.setColour (on.brighter (0.15f));
        g.drawRoundedRectangle (r1, 4.0f, 1.0f);
    }
}

void KwCLAF_StepButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // A text that matches none of the cases below draws nothing.
    const auto text = b.getButtonText();
    const auto tInt = KwCLAF_StepButton2::textBox (b);
    const auto t = tInt.toFloat();
    const auto q = text == "Lock" ? t.reduced (0.1f * t.getWidth(), 0.1f * t.getHeight())
                                  : t.reduced (0.2f * t.getWidth(), 0.15f * t.getHeight());
    g.setColour (kwlook::hoverText (b, 0.3f));
    if (text == "OnOff")
        kwlook::fillIcon (g, KwIcon::power, q);
    else if (text == "Acc")
        kwlook::fillIcon (g, KwIcon::exclamationMark, q);
    else if (text == "Slide")
    {
        if (q.isEmpty())
            return;
        // The arrow is first fitted into q and then turned by 135 degrees about q's centre. The
        // turned shape is not fitted again, so its extent can differ from q. The check above keeps
        // an empty area out of the scaling.
        auto p = kwicons::load (KwIcon::curvedArrow);
        p.applyTransform (p.getTransformToScaleToFit (q, true, juce::Justification::centred)
                              .rotated (0.75f * juce::MathConstants<float>::pi, q.getCentreX(), q.getCentreY()));
        g.fillPath (p);
    }
    else if (text == "Skip")
    {
        g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.9f * (float) b.getHeight()));
        kwlook::fittedText (g, "Skip", tInt, juce::Justification::centred, 0.3f);
    }
    else if (text == "Lock")
        kwlook::fillIcon (g, b.getToggleState() ? KwIcon::padlockClosed : KwIcon::padlockOpen, q);
}

void KwCLAF_MulDivButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    kwlook::plainFrame (g, b, highlighted, b.findColour (TextButton::buttonOnColourId));
}

void KwCLAF_MulDivButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // The half width is truncated and used for both halves: a width of 61 gives 0 .. 30 and 30 ..
    // 60, with the last column unused.
    const int hw = juce::jmax (0, (int) (0.5f * (float) b.getWidth())), h = b.getHeight();
    const bool mul = b.getToggleState();
    g.setFont (KwCLAF_Base::styleFont ("Bold", 0.85f * (float) h));
    // The two calls get opposite flags, so one word is lit at a time: "MUL" while toggled on,
    // "DIV" otherwise.
    g.setColour (kwlook::textColour (b, ! mul));
    kwlook::fittedText (g, "DIV", { 0, 0, hw, h }, juce::Justification::centred, 0.5f);
    g.setColour (kwlook::textColour (b, mul));
    kwlook::fittedText (g, "MUL", { hw, 0, hw, h }, juce::Justification::centred, 0.5f);
}
