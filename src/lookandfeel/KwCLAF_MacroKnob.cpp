/*
 * Paints a macro knob as a circle in the upper part of the slider with its name in a strip
 * underneath. The value arc and pointer come from the base class's shared drawing; this code works
 * out the geometry, then adds the hover marks and the name. An inactive slider keeps the faint
 * track and a dimmed name, without hover marks.
 */
#include "KwCLAF_MacroKnob.h"

#include "KwLookHelpers.h"

using kwlook::itrunc;

KwCLAF_MacroKnob::KwCLAF_MacroKnob() : KwCLAF_KnobBase (1.2, 2.8) {}

int KwCLAF_MacroKnob::getSliderPopupPlacement (juce::Slider&) { return juce::BubbleComponent::above; }

void KwCLAF_MacroKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                         float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const bool active = kwlook::isActive (slider);
    const bool hovered = active && kwlook::isHovered (slider);
    const auto track = slider.findColour (juce::Slider::trackColourId);

    // The name strip takes 30 % of the height and the circle the rest: H = 50 gives n = 15, k = 35
    // and R = 17.5.
    const int n = juce::jmin (H, itrunc (0.3 * H));
    const int k = H - n;
    const float R = (float) k / 2.0f;
    const juce::Point<float> c ((float) W / 2.0f, R);
    const float t = juce::jmax (1.0f, 0.065f * (float) width);
    // Linear from start to end angle. The track is drawn over a fixed 1.2 pi to 2.8 pi, so the
    // slider's rotary angles must match that for theta to sit on it; position 0.5 is then 2 pi,
    // straight up.
    const float theta = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    drawTrackAndPointer (g, c, R, t, theta, track, active, track);

    if (hovered)
    {
        g.setColour (juce::Colour (0xffaaaaaa));
        g.strokePath (kwlook::fitted (shapes.cornerMarks10, { 0.0f, 0.0f, (float) W, (float) k }), kwlook::plainStroke (1.1f));
    }

    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);
    // The active colour is forced opaque whatever alpha was set; 89 of 255 is about 35 %.
    g.setColour (active ? text.withAlpha (1.0f) : text.withAlpha ((juce::uint8) 89));
    g.setFont (styleFontPoints ("SemiBold", 0.68f * (float) n));
    kwlook::fittedText (g, slider.getName(), { 0, H - n + 1, W, n }, juce::Justification::centredTop, 0.5f);
}
