/*
 * Paints a rotary knob from the slider's size, position and properties, back to front: modulation
 * rings, ticks, pointer, then the note text. The rings and pointer need an active slider, while
 * the ticks are always drawn and the text only dims.
 */
#include "KwCLAF_HexaKnob.h"

#include "KwLookHelpers.h"

using kwlook::itrunc;

KwCLAF_HexaKnob::KwCLAF_HexaKnob() : KwCLAF_KnobBase (1.45, 2.55) {}

void KwCLAF_HexaKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const bool active = kwlook::isActive (slider);
    const bool hovered = slider.isEnabled() && kwlook::isHovered (slider);
    const juce::Colour light (0xffeaeae1);

    const float R = 0.485f * (float) W;
    // Both coordinates come from the width, so the dial fills the top square of the bounds and a
    // taller slider leaves it where it is.
    const juce::Point<float> c ((float) W / 2.0f, (float) W / 2.0f);
    const float ring = juce::jmax (1.0f, 0.043f * (float) width);
    const float th = juce::jmax (1.0f, 0.05f * R), pw = 0.14f * R, pl = 0.33f * R;
    const float theta = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    if (active && R > 0.0f)
        drawModulationRings (g, slider, c, 0.81f * R, 0.66f * R, theta, ring);

    juce::Path ticks;
    for (int i = 0; i <= 12; ++i)
    {
        const float a = rotaryStartAngle + (float) i * 0.0833333f * (rotaryEndAngle - rotaryStartAngle);
        juce::Path tick;
        tick.addRectangle (-0.014f * R, -R, 0.084f * R, th);
        // The tick is built at twelve o'clock around the origin, so it must be rotated before it
        // is moved to the centre.
        tick.applyTransform (juce::AffineTransform::rotation (a).translated (c));
        ticks.addPath (tick);
    }
    g.setColour (hovered ? light : light.withAlpha ((juce::uint8) 38));
    // One fill for the joined path keeps the translucent colour even, even if ticks were to touch.
    g.fillPath (ticks);

    if (active && R > 0.0f)
    {
        const auto p = kwlook::pointer ({ -pw / 2.0f, -R, pw, pl }, theta, c, 2.0f);
        g.setColour (light);
        g.fillPath (p);
        g.setColour (juce::Colour (0xff2d2d1f));
        g.strokePath (p, kwlook::plainStroke (1.0f));
    }

    const auto* pitch = slider.getProperties().getVarPointer ("Pitch");
    if (pitch != nullptr)
    {
        // An 80 by 80 slider gives a box at (20, 40), 40 wide and 40 high, and a font of 34
        // points.
        const int h = juce::jmin (H, itrunc (0.5 * H)), inset = itrunc (0.25 * W);
        const juce::Rectangle<int> box (inset, H - h, juce::jmax (0, W - 2 * inset), juce::jmax (0, h));
        const auto text = slider.findColour (juce::Slider::textBoxTextColourId);
        g.setColour (active ? text.withAlpha (1.0f) : text.withAlpha ((juce::uint8) 89));
        g.setFont (styleFontPoints ("SemiBold", 0.85f * (float) box.getHeight()));
        kwlook::fittedText (g, pitch->toString(), box, juce::Justification::centred, 0.5f);
    }
}
