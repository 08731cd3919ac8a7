/*
 * Draws a knob that has two faces. An enabled slider with a text value suffix shows a disc, a ring
 * segment for the value and the suffix as its label; otherwise a plus icon fills the same disc
 * area. The icon path is built once in the constructor and scaled to fit at each draw. Hover marks
 * go on last, over whichever face was drawn.
 */
#include "KwCLAF_ModKnob3.h"

#include "KwLookHelpers.h"

using kwlook::itrunc;

KwCLAF_ModKnob3::KwCLAF_ModKnob3() : plusIcon (makePlusIcon()) {}

juce::Path KwCLAF_ModKnob3::makePlusIcon()
{
    juce::Path p;
    p.startNewSubPath (600.0f, 0.0f);
    // The circle runs anticlockwise and the plus below clockwise. Under non-zero winding the two
    // cancel where they overlap, so the plus is a hole in the disc; reversing one of them would
    // fill it in.
    p.addCentredArc (600.0f, 600.0f, 600.0f, 600.0f, 0.0f, 0.0f, -juce::MathConstants<float>::twoPi, false);
    p.closeSubPath();

    // Symmetric about the centre at 600: the arms reach 338.16 out and are 191.6 wide.
    const float a = 261.84f, b = 504.2f, c = 695.8f, d = 938.16f;
    const juce::Point<float> plus[] = { { b, a }, { c, a }, { c, b }, { d, b }, { d, c }, { c, c },
                                        { c, d }, { b, d }, { b, c }, { a, c }, { a, b }, { b, b } };
    p.startNewSubPath (plus[0]);
    for (size_t i = 1; i < std::size (plus); ++i)
        p.lineTo (plus[i]);
    p.closeSubPath();
    p.setUsingNonZeroWinding (true);
    return p;
}

void KwCLAF_ModKnob3::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const bool enabled = slider.isEnabled();
    const bool hovered = enabled && kwlook::isHovered (slider);
    const auto source = slider.getTextValueSuffix();
    // A disabled slider gets the plus face even if it has a suffix.
    const bool labelled = enabled && source.isNotEmpty();

    float s = (float) W, x0 = 0.0f, y0 = 0.0f;
    if (width != height)
    {
        // The shorter side sets a centred square: 60 x 40 gives s = 40, x0 = 10 and y0 = 0.
        s = (float) (width > height ? H : W);
        x0 = (float) W / 2.0f - s / 2.0f;
        y0 = (float) H / 2.0f - s / 2.0f;
    }
    // 2 % of the side, which exceeds the 1 px minimum once s is above 50.
    const float inset = juce::jmax (1.0f, 0.02f * s);
    const juce::Rectangle<float> disc (x0 + inset, y0 + inset, juce::jmax (0.0f, s - 2.0f * inset), juce::jmax (0.0f, s - 2.0f * inset));
    const float R = 0.49f * s;
    // The segment's centre comes from the rectangle passed in, the disc's from the slider's own
    // size; they agree when that rectangle is centred in the slider.
    const juce::Point<float> c ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f);
    const float bracket = juce::jmax (1.0f, 0.08f * (float) width);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    if (labelled)
    {
        g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId));
        g.fillEllipse (disc);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 26));
        g.drawEllipse (disc, 0.8f);

        // The segment leaves a little gap beside twelve o'clock; at the centre it has no size.
        const float phi = (rotaryEndAngle - rotaryStartAngle) * (sliderPos - 0.5f);
        // Both angles are measured from twelve o'clock, clockwise positive. With a sweep of 1.5
        // pi, position 0.75 gives phi = 0.375 pi, about 1.18, so the segment runs from 0.1 to
        // 1.18.
        const float a0 = sliderPos < 0.5f ? -0.1f : sliderPos > 0.5f ? 0.1f : 0.0f;
        if (sliderPos != 0.5f)
        {
            juce::Path segment;
            // The last argument is the inner radius as a share of the outer one, so the ring lies
            // between about 0.58 R and 0.77 R.
            segment.addPieSegment (c.x - 0.77f * R, c.y - 0.77f * R, 1.54f * R, 1.54f * R, a0, phi, 0.75f);
            segment.closeSubPath();
            g.setColour (slider.findColour (juce::Slider::trackColourId).brighter (0.05f).brighter (0.3f).withAlpha ((juce::uint8) 230));
            g.fillPath (segment);
        }

        // A quarter of the width is the margin on all four sides: a 40 x 40 slider leaves 20 x 20
        // for the label and a font size of 19.1.
        const int X = itrunc (0.25 * W);
        const juce::Rectangle<int> number (X, X, juce::jmax (0, W - 2 * X), juce::jmax (0, H - 2 * X));
        g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
        g.setFont (styleFontPoints ("Numb", 0.955f * (float) number.getHeight()));
        kwlook::fittedText (g, source, number, juce::Justification::centred, 0.3f);
    }
    else
    {
        const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
        g.setColour (enabled ? outline.withAlpha (1.0f) : outline.withAlpha ((juce::uint8) 89));
        // The icon sits 1 px inside the disc, with its size kept from going negative on a tiny
        // slider.
        g.fillPath (kwlook::fitted (plusIcon, { disc.getX() + 1.0f, disc.getY() + 1.0f, juce::jmax (0.0f, disc.getWidth() - 2.0f),
                                                juce::jmax (0.0f, disc.getHeight() - 2.0f) }));
    }

    if (hovered)
    {
        g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId).darker (0.3f));
        // The marks frame the whole slider rather than the centred square.
        g.strokePath (kwlook::fitted (shapes.cornerMarks20, { 0.0f, 0.0f, (float) W, (float) H }), kwlook::plainStroke (bracket));
    }
}
