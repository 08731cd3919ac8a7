/*
 * Draws the knobs, number boxes, step waves and probability bars of the modulation editors, all on
 * top of JUCE's slider callbacks. The number boxes turn the slider's value into text, choosing
 * unit and curve by the slider's name, and the step waves choose their shape by the text-value
 * suffix. Those strings are therefore keys: renaming a slider changes what it shows. Each paint
 * reads the slider afresh, while name tables and frame paths are built once with the look.
 */
#include "KwMod2_CLAF_ModPanelLooks.h"
#include "KwSyncRateTexts.h"

#include "KwLookHelpers.h"

#include <algorithm>
#include <cmath>

namespace
{
// A number written as the program writes floats: six significant digits at most.
juce::String asFloat (double v) { return juce::String ((float) v); }

// f from 0.01 at 0 to top at 1, even steps in octaves.
double expRate (double v, double top) { return std::exp (std::log (0.01) + v * (std::log (top) - std::log (0.01))); }

// Thousandths of a hertz, floored; the rounding of the exponential must not show
// the ends of the range one thousandth short (299.999 for 300).
juce::String hertz (double f) { return asFloat (std::floor (1000.0 * f + 1.0e-4) * 0.001); }
} // namespace

//==============================================================================
KwCLAF_FlatKnob::KwCLAF_FlatKnob() : KwCLAF_KnobBase (1.2, 2.8) {}

// Lays the knob out from the slider's own size; of the area passed in, only the width is used, for
// the stroke thickness. The ground comes first, then arcs and pointer, hover marks and name.
void KwCLAF_FlatKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const bool enabled = slider.isEnabled();
    const auto track = slider.findColour (juce::Slider::trackColourId);

    const int s = juce::jmin (W, H);
    const int bandBottom = (int) std::floor (0.97 * H), bandTop = s - (int) std::floor (0.08 * s);
    // A slider of 60 by 70 has s = 60, bandBottom = 67 and bandTop = 56, so the name gets 11 rows
    // from y 57. At very small sizes bandBottom can fall above bandTop (9 against 10 for 10 by
    // 10); the minimum and the clamp then give an empty band instead of a negative one.
    const juce::Rectangle<int> nameBand (0, juce::jmin (bandBottom, bandTop) + 1, s, juce::jmax (0, bandBottom - bandTop));
    const juce::Rectangle<float> knob (2.0f, 2.0f, (float) juce::jmax (0, s - 4), (float) juce::jmax (0, s - 4));
    const float r = knob.getHeight() / 2.0f;
    // With s = 60 the knob is 56 across, its radius 28 and its centre (30, 30). The knob stays at
    // the top left, so extra width remains free on the right.
    const juce::Point<float> c (2.0f + knob.getWidth() / 2.0f, 2.0f + r);
    const float t = juce::jmax (1.0f, 0.08f * (float) width);
    // A plain linear blend: position 0 gives the start angle, 1 the end angle and 0.5 the angle
    // halfway between.
    const float a = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    drawTrackAndPointer (g, c, r, t, a, track, enabled, track.withAlpha (1.0f));

    if (enabled && kwlook::isMouseOver (slider))
    {
        g.setColour (track.withAlpha ((juce::uint8) 0xcc));
        g.strokePath (kwlook::fitted (shapes.cornerMarks10, knob), kwlook::plainStroke (1.1f));
    }

    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId).darker (0.3f));
    g.setFont (styleFontPoints ("SemiBold", 0.57f * (float) nameBand.getHeight()));
    kwlook::fittedText (g, slider.getName(), nameBand, juce::Justification::centred, 0.5f);
}

//==============================================================================
KwMod2_CLAF_NumbBoxSlider::KwMod2_CLAF_NumbBoxSlider()
    : syncRateNames (kwSyncRateTexts())
{
}

const juce::String& KwMod2_CLAF_NumbBoxSlider::syncRateName (double value) const
{
    // Slightly less than 27, so that 1.0 still lands on the last index, 26, and not one past it.
    // The range splits into 27 nearly equal steps; 0.5 gives 13.
    const double index = std::floor (26.9999 * value);
    // A value outside 0..1 (or not a number) must not index past the table.
    const int i = index > 0.0 ? (int) juce::jmin (26.0, index) : 0;
    return syncRateNames[(size_t) i];
}

juce::String KwMod2_CLAF_NumbBoxSlider::valueText (const juce::Slider& slider) const
{
    const auto name = slider.getName();
    const double v = slider.getValue();
    // The suffix is used as a mode flag here and is never part of the returned text.
    const bool free = slider.getTextValueSuffix() == "nosync";

    // Halfway along, the exponential gives the geometric mean of its ends: 0.5 reads "0.447Hz" for
    // "Rate" and "1.732Hz" for "SAH Rate". Without the flag the same value selects a sync name
    // instead.
    if (name == "LFO Rate" || name == "Rate" || name == "SAH Rate")
        return free ? hertz (expRate (v, name == "SAH Rate" ? 300.0 : 20.0)) + "Hz" : syncRateName (v);
    // Floored, so 0.456 reads "45%" and "100%" appears only when the value reaches 1.
    if (name == "Percent")
        return asFloat (std::floor (100.0 * v)) + "%";
    return name;
}

void KwMod2_CLAF_NumbBoxSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds();
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    g.setFont (styleFont ("SemiBold", 0.8f * (float) bounds.getHeight()));
    kwlook::fittedText (g, valueText (slider), bounds, juce::Justification::centred, 0.3f);

    if (kwlook::isMouseOver (slider))
    {
        // Laid over the text at about 30 percent, so the text stays readable through it.
        g.setColour (slider.findColour (juce::Slider::trackColourId).brighter (0.5f).withAlpha ((juce::uint8) 0x4c));
        g.fillRect (bounds);
    }
}

//==============================================================================
namespace
{
juce::Path makeFramePath()
{
    // Arms of int (0.3 x 25) in a 100 by 25 box.
    juce::Path p;
    auto bracket = [&p] (float x0, float y0, float x1, float y1, float x2, float y2)
    {
        // A new sub-path for each bracket keeps the stroke from joining one corner to the next.
        p.startNewSubPath (x0, y0);
        p.lineTo (x1, y1);
        p.lineTo (x2, y2);
    };
    // The points run from one arm's end through the corner to the other arm's end, here (0, 7),
    // (0, 0), (7, 0), so each bracket is one bent line with a proper joint.
    bracket (0, 7, 0, 0, 7, 0);
    bracket (0, 18, 0, 25, 7, 25);
    bracket (100, 7, 100, 0, 93, 0);
    bracket (100, 18, 100, 25, 93, 25);
    return p;
}
} // namespace

KwMod2_CLAF_NumbBoxSlider2::KwMod2_CLAF_NumbBoxSlider2() : framePath (makeFramePath()) {}

KwMod2_CLAF_NumbBoxSlider2::Text KwMod2_CLAF_NumbBoxSlider2::valueText (const juce::Slider& slider)
{
    const auto name = slider.getName();
    const double v = slider.getValue();

    // Both names end in a space, and the comparison needs it. The value counts from 0 and the
    // display from 1, so a value of 3 is shown as 4.
    if (name == "Start " || name == "Size ")
        return { name + " " + juce::String (kwlook::wholePart (v) + 1), 0.68f };
    if (name == "Swing")
    {
        // The centre 0.5 reads "000%" without a sign, 0.75 gives "+050%" and 0.25 gives "-050%".
        // The sign is added separately and the digits come from the absolute value, because
        // padding a negative number would put the zeros before its minus.
        const auto x = kwlook::wholePart (std::floor ((v - 0.5) * 200.0));
        return { juce::String ("Swg   ") + (x > 0 ? "+" : x < 0 ? "-" : "") + juce::String (std::abs (x)).paddedLeft ('0', 3) + "%",
                 0.68f };
    }
    if (name == "stepratemode2")
    {
        // Two straight lines meet at 1: the lower half runs from 0.1 to 1 and the upper half from
        // 1 to 20. A value of 0.75 gives 1 + 38 x 0.25 = 10.5, shown as "10.5x".
        const double m = v > 0.5 ? 1.0 + 19.0 * 2.0 * (v - 0.5) : v < 0.5 ? 0.1 + 0.9 * 2.0 * v : 1.0;
        return { asFloat (std::floor (100.0 * m) * 0.01) + "x", 0.6f };
    }
    if (name == "loopSpdHz")
    {
        // The same kind of curve as expRate, worked out in float and ending at 10: a value of 0.5
        // gives about 0.316 Hz.
        const float f = std::exp (std::log (0.01f) + (float) v * (std::log (10.0f) - std::log (0.01f)));
        return { hertz (f) + " Hz", 0.7f };
    }
    // A slider with none of the names above shows its name in place of a value.
    return { name, 0.65f };
}

void KwMod2_CLAF_NumbBoxSlider2::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float, float, float,
                                                   juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds();
    const float t = juce::jmax (1.0f, 0.09f * (float) width);
    const bool over = kwlook::isMouseOver (slider);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    const auto text = valueText (slider);
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    // The inner cast cuts to whole points: a box 24 high with factor 0.68 gives 16.32, so 16.
    g.setFont (styleFontPoints ("SemiBold", (float) (int) (text.pointFactor * (float) bounds.getHeight())));
    kwlook::fittedText (g, text.text, bounds, juce::Justification::centred, 0.3f);

    g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId).withAlpha (over ? 1.0f : 0.4f));
    // The path is stretched to the box before it is stroked, so the line keeps an even thickness
    // whatever the box's proportions. A width of 20 gives 1.8, and 3.24 under the mouse.
    g.strokePath (kwlook::fitted (framePath, bounds.toFloat(), false), juce::PathStrokeType (over ? t * 1.8f : t));
}

//==============================================================================
KwMod2_CLAF_WaveSlider::KwMod2_CLAF_WaveSlider()
    : waveIndexTexts { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12" }
{
}

juce::Path KwMod2_CLAF_WaveSlider::shapeFor (const juce::Slider& slider) const
{
    const auto suffix = slider.getTextValueSuffix();
    // The position found in the table is later passed on as the wave index, so the texts must stay
    // in order from "0". An unknown or empty suffix ends in an empty path, which the caller takes
    // as nothing to draw.
    const auto found = std::find (waveIndexTexts.begin(), waveIndexTexts.end(), suffix);
    if (suffix.isEmpty() || found == waveIndexTexts.end())
        return {};

    const auto v = (float) slider.getValue();
    if (v <= 0.0f)
    {
        // No level: a flat line just above the bottom edge.
        juce::Path flat;
        flat.startNewSubPath (0.0f, (float) slider.getHeight() - 2.0f);
        flat.lineTo ((float) slider.getWidth(), (float) slider.getHeight() - 2.0f);
        return flat;
    }
    return waveShapes->makeStepWaveShape ((int) (found - waveIndexTexts.begin()), v, slider.getLocalBounds().toFloat());
}

// Draws nothing, as drawLinearSlider paints the ground itself; a call to this adds no stock track
// to the wave.
void KwMod2_CLAF_WaveSlider::drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                                         juce::Slider::SliderStyle, juce::Slider&)
{
}

void KwMod2_CLAF_WaveSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                               juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto thumb = slider.findColour (juce::Slider::thumbColourId);
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    // A wash of about 15 percent over the ground. It comes before the test for an empty shape, so
    // a step without a wave is still tinted.
    g.setColour (thumb.darker (0.1f).withAlpha ((juce::uint8) 0x26));
    g.fillRect (slider.getLocalBounds());

    const auto shape = shapeFor (slider);
    if (shape.isEmpty())
        return;

    // The gradient spans the shape's own bounds and not the slider's, so a low wave also fades
    // over its full range, from about 85 percent at its top to 20 percent at its bottom.
    const auto b = shape.getBounds();
    g.setGradientFill (juce::ColourGradient (thumb.brighter (0.1f).withAlpha ((juce::uint8) 0xd9), b.getCentreX(), b.getY(),
                                             thumb.darker (0.1f).withAlpha ((juce::uint8) 0x33), b.getCentreX(), b.getBottom(), false));
    // The flat line for a level of 0 encloses no area, so this fill leaves no mark and only the
    // stroke below makes it visible.
    g.fillPath (shape);
    g.setColour (thumb.darker (0.2f));
    g.strokePath (shape, juce::PathStrokeType (juce::jmax (1.0f, 0.035f * (float) slider.getWidth())));
}

//==============================================================================
void KwMod2_CLAF_ProbLFO_ProbSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                                       float minSliderPos, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);
    const juce::Rectangle<float> inner (1.0f, 0.0f, (float) juce::jmax (0, W - 2), (float) H);

    g.fillAll (background);
    g.setColour (background);
    g.fillRoundedRectangle (inner, 4.0f);

    g.setColour (outline);
    // Marks the lowest and the top position of the range. Both lines are drawn before the bar,
    // which covers them where it reaches.
    g.drawLine (inner.getX(), minSliderPos, inner.getRight(), minSliderPos);
    g.drawLine (inner.getX(), (float) y, inner.getRight(), (float) y);

    // With a width of 41, m is 4.2, so the bar starts 4.7 to the right of x and is 40 - 8.4 = 31.6
    // wide.
    const float m = 0.105f * (float) (width - 1);
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    // The bar hangs from the value's pixel position down to the bottom of the area; y grows
    // downwards, so a higher value has a smaller sliderPos and a taller bar. The clamps turn a
    // negative width or height into an empty bar.
    g.fillRect (juce::Rectangle<float> ((float) x + 0.5f + m, sliderPos, juce::jmax (0.0f, (float) (width - 1) - 2.0f * m),
                                        juce::jmax (0.0f, (float) (y + height) - sliderPos)));

    // The border goes last so that neither the bar nor the ground can cover it.
    g.setColour (outline);
    g.drawRect (slider.getLocalBounds().toFloat(), 1.0f);
}
