/*
 * Paints rotary sliders as flat number boxes. The position and angles that JUCE hands over are
 * ignored: each drawRotarySlider takes its size from the slider itself and its text from
 * getTextFromValue or a small formatting function. Painting runs from back to front, with the
 * background first, then the box or the text, and any hover or frame line last so that it stays on
 * top. Nothing is remembered between paints; the enabled state, hover and value are read afresh
 * each time, and the one stored shape is the arrow built in a constructor.
 */
#include "KwCLAF_NumberBoxes.h"

#include "KwLookHelpers.h"

#include <cmath>

using kwlook::itrunc;

namespace
{
// Callers pass a fraction of a box height, so the type grows and shrinks with the slider.
juce::Font boxFont (float pointHeight) { return KwCLAF_Base::styleFontPoints ("SemiBold", pointHeight); }

// Every text in this file goes through here, so the 0.3 given to fittedText is set in one place.
void boxText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification j)
{
    kwlook::fittedText (g, text, area, j, 0.3f);
}

// floor (100 v) as a whole number.
juce::String hundredths (double v) { return juce::String (kwlook::wholePart (std::floor (100.0 * v))); }
} // namespace

//==============================================================================
void KwCLAF_NoteEchoNumbBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const bool enabled = slider.isEnabled();

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    // A disabled box still shows its value, at 35 % opacity.
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (enabled ? 1.0f : 0.35f));
    g.setFont (boxFont (0.7f * (float) H));
    boxText (g, slider.getTextFromValue (slider.getValue()), { 0, 0, W, H }, juce::Justification::centred);

    if (enabled && kwlook::isHovered (slider))
    {
        g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) W, (float) H), 1.0f);
    }
}

//==============================================================================
juce::String KwCLAF_SmthSlider::percentText (double value)
{
    // The sign is dropped after flooring and before padding, so -0.25 gives "025 %" and no minus
    // sign gets in among the zeros. Values of 1 and above already have three digits or more and
    // are not padded.
    const auto n = std::abs (kwlook::wholePart (std::floor (value * 100.0)));
    return juce::String (n).paddedLeft ('0', 3) + " %";
}

void KwCLAF_SmthSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    // The wash lies under both texts. The cast selects the 0 to 255 overload of withAlpha, where
    // 38 is about 15 % opacity.
    if (kwlook::isHovered (slider))
        g.fillAll (text.brighter (0.5f).withAlpha ((juce::uint8) 38));

    // The value row gets 57 % of the height, truncated, and the label the rest: with H = 40 that
    // is 22 and 18. Both font sizes follow from their own row, so changing the split rescales both
    // texts.
    const int vh = juce::jmin (H, itrunc (0.57 * H));
    g.setColour (text.darker (0.35f));
    g.setFont (boxFont (0.75f * (float) (H - vh)));
    boxText (g, "Smooth :", { 0, 0, W, H - vh }, juce::Justification::topLeft);

    g.setColour (text.brighter (0.2f));
    g.setFont (boxFont (0.8f * (float) vh));
    boxText (g, percentText (slider.getValue()), { 0, H - vh, W, vh }, juce::Justification::centredBottom);
}

//==============================================================================
void KwCLAF_MinMaxNumbBoxSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const bool enabled = slider.isEnabled();
    // Hover already includes enabled, so at most one of the two darkening steps below applies.
    const bool hovered = enabled && kwlook::isHovered (slider);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);

    g.fillAll (background);

    juce::Path box;
    // The half-pixel offset puts the edges on pixel centres: with W = 50 the box runs from 0.5 to
    // 49.5. The jmax calls stop a zero-sized slider from giving a negative size.
    box.addRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (0, W - 1), (float) juce::jmax (0, H - 1), 2.0f, 2.0f, true, true, true, true);
    auto face = slider.findColour (juce::Slider::textBoxOutlineColourId);
    if (hovered)
        face = face.darker (0.15f);
    if (! enabled)
        face = face.darker (0.5f);
    g.setColour (face);
    g.fillPath (box);

    if (! enabled)
        return;

    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    g.setFont (boxFont (0.65f * (float) H));
    // The area starts at 2 and is 3 smaller than the slider, so with W = 50 it runs from 2 to 49.
    // Below 3 pixels it is clamped to empty.
    boxText (g, slider.getTextFromValue (slider.getValue()),
             { 2, 2, juce::jmax (0, juce::roundToInt (W - 3.0f)), juce::jmax (0, juce::roundToInt (H - 3.0f)) },
             juce::Justification::centred);

    if (hovered)
    {
        g.setColour (background.darker (0.9f));
        g.strokePath (box, kwlook::plainStroke (1.5f));
    }
}

//==============================================================================
namespace
{
// Straight sides run to x = 82, then meet in a point at (100, 30), half way down. The head is thus
// the last 18 % of the width, which the text area in drawRotarySlider has to allow for.
juce::Path makeArrow()
{
    juce::Path p;
    p.startNewSubPath (0, 0);
    p.lineTo (82, 0);
    p.lineTo (100, 30);
    p.lineTo (82, 60);
    p.lineTo (0, 60);
    p.closeSubPath();
    return p;
}
} // namespace

KwCLAF_ChainerStepNumbBoxSliderl::KwCLAF_ChainerStepNumbBoxSliderl() : arrow (makeArrow()) {}

juce::String KwCLAF_ChainerStepNumbBoxSliderl::stepText (double value)
{
    // Snapshots 0 .. 11 are shown as 1 .. 12.
    return juce::String (kwlook::wholePart (value) + 1);
}

void KwCLAF_ChainerStepNumbBoxSliderl::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                          juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    // The outline is fitted anew on each paint, so it follows a resize. The margin of one pixel
    // leaves room for the thin strokes.
    const auto outline = kwlook::fitted (arrow, { 1.0f, 1.0f, (float) juce::jmax (0, W - 2), (float) juce::jmax (0, H - 2) }, false);

    g.fillAll (background);

    // A disabled step is a faint outline only, with no number and no reaction to hover.
    if (! slider.isEnabled())
    {
        g.setColour (background.darker (0.2f));
        g.strokePath (outline, kwlook::plainStroke (1.0f));
        return;
    }

    const bool hovered = kwlook::isHovered (slider);
    // The number is centred in the arrow's body and not in its full width: with W = 60 the tip
    // takes 10 and the text gets 50.
    const int tip = itrunc (0.17 * W);
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    g.setFont (boxFont (0.65f * (float) (H - 1)));
    boxText (g, stepText (slider.getValue()), { 0, 1, juce::jmax (0, W - tip), H - 1 }, juce::Justification::centred);

    const auto colour = slider.findColour (juce::Slider::textBoxOutlineColourId);
    g.setColour (hovered ? colour.brighter (0.8f) : colour);
    g.strokePath (outline, kwlook::plainStroke (hovered ? 3.0f : 1.3f));
}

//==============================================================================
KwCLAF_NumbBoxSliderNoLabel::Text KwCLAF_NumbBoxSliderNoLabel::valueText (juce::Slider& slider)
{
    // The component name is the key to the format, compared exactly and with case. Renaming a
    // slider therefore changes its text without any error, usually to the percentage at the end.
    const auto name = slider.getName();
    const float e = (float) slider.getValue();
    const auto whole = [] (float v) { return juce::String (kwlook::wholePart (v)); };

    // Only the plus has to be added, as a negative number brings its own minus: 7 gives "+7st", -5
    // gives "-5st".
    if (name == "PitchShift")
        return { (e > 0.0f ? "+" : "") + whole (e) + "st", 0.6f };
    if (name == "VeloRatio")
        return { "x" + hundredths (e), 0.6f };
    if (name == "Range")
        return { hundredths (e), 0.6f };
    // The factor just under 128 spreads 0 .. 1 over 0 .. 127: 1.0 gives 127 and not 128, 0.5 gives
    // 63.
    if (name == "Velo")
        return { whole (e * 127.9999f), 0.7f };
    if (name == "Oct")
        return { (e > 0.5f ? "+" : "") + whole (e), 0.79f };
    if (name == "Gate")
        return { hundredths (e) + "%", 0.7f };
    // These sliders bring their own text conversion, so their format is set where the slider is
    // set up.
    if (name == "Clock" || name == "Chainer Size" || name == "Chainer StepInc" || name == "RecLeng")
        return { slider.getTextFromValue (slider.getValue()), 0.7f };
    // Any name not listed above ends here. The text is built as for "Gate", but in smaller type.
    return { hundredths (e) + "%", 0.6f };
}

void KwCLAF_NumbBoxSliderNoLabel::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                     juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    // Keeps one pixel free above the text; at zero height it becomes 0, so the area's height
    // cannot go negative.
    const int top = juce::jmin (1, H);
    const juce::Rectangle<int> textArea (0, top, W, H - top);
    const juce::Rectangle<float> box (1.0f, 1.0f, (float) juce::jmax (0, W - 2), (float) juce::jmax (0, H - 2));

    g.fillAll (background);

    if (! slider.isEnabled())
    {
        // Each colour channel is cut to five sixths and truncated, so 200 becomes 166, while alpha
        // is kept. Only the inset box is filled, which leaves a one-pixel rim of plain background.
        constexpr float shade = 0.8333333f;
        g.setColour (juce::Colour ((juce::uint8) (background.getRed() * shade), (juce::uint8) (background.getGreen() * shade),
                                   (juce::uint8) (background.getBlue() * shade), background.getAlpha()));
        g.fillRect (box);
        return;
    }

    const auto text = valueText (slider);
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    // The factor applies to the text area and not to the slider: a height of 21 leaves 20, and 0.7
    // of that is 14.
    g.setFont (boxFont (text.pointFactor * (float) textArea.getHeight()));
    boxText (g, text.text, textArea, juce::Justification::centred);

    const bool hovered = kwlook::isHovered (slider);
    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);
    juce::Path frame;
    frame.addRectangle (box);
    g.setColour (hovered ? outline.brighter (0.8f) : outline);
    g.strokePath (frame, kwlook::plainStroke (hovered ? 3.0f : 1.3f));
}
