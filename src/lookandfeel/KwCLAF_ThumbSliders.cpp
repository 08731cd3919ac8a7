/*
 * Paints three kinds of linear slider from the position JUCE passes in: the background first, then
 * the frame or track, then the value lines or marks, and the thumb on top of those. Being disabled
 * takes parts away: the Step16 slider loses its marks, the horizontal one its value line and
 * thumb, and the mix level one its value line and hover brackets, while its box stays. The
 * painting keeps no state between calls; sizes are derived afresh from the slider each time.
 */
#include "KwCLAF_ThumbSliders.h"

#include "KwLookHelpers.h"

void KwCLAF_Step16StepSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float sliderPos, float,
                                                float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The frame sits one pixel inside the slider on each side; the floor of 0 keeps a tiny slider
    // from giving a negative size.
    const float W1 = (float) juce::jmax (0, slider.getWidth() - 2), H1 = (float) juce::jmax (0, slider.getHeight() - 2);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);

    g.fillAll (background);

    const auto frame = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
    g.setColour (kwlook::isMouseOver (slider) ? frame.brighter (0.3f) : frame);
    g.drawRoundedRectangle ({ 1.0f, 1.0f, W1, H1 }, 1.0f, 1.0f);

    const float m = juce::jmax (0.05f * W1, 1.0f);
    // The thumb is a twelfth of the frame high, and r is slightly more than half of that, so its
    // edge stays inside the frame. With a height of 122, H1 is 120, th about 10 and r about 5.05,
    // so the centre c runs from 6.05 to 115.95. A height of 0 would divide by zero, hence the
    // fallback to the top position.
    const float tw = juce::jmax (0.0f, W1 - 2.0f * m), th = juce::jmax (0.0f, 0.083333f * H1), r = 0.505f * th;
    // The thumb's centre runs from r + 1 at the top to height - r - 1 at the bottom.
    const float c = height > 0 ? ((float) height - 2.0f * r - 2.0f) * sliderPos / (float) height + r + 1.0f : r + 1.0f;

    if (slider.isEnabled())
    {
        // Each row gives the property holding the modulation depth, the x of its mark and its
        // colour. They are drawn before the thumb, which covers their starting ends.
        const struct { const char* property; float x; int colourId; } marks[] = {
            { "Mod1", 0.113f * W1, juce::Slider::textBoxHighlightColourId },
            { "Mod2", 0.92f * W1, juce::Slider::trackColourId },
        };
        for (const auto& mark : marks)
        {
            const float d = (float) kwlook::numberProperty (slider, mark.property);
            if (d == 0.0f)
                continue;
            // The depth is a fraction of the frame height, and y grows downwards, so a positive
            // depth points up. With H1 = 120 and c = 61, a depth of 0.25 ends at 31.
            float e = c - H1 * d;
            // Holds the end within the frame: a depth of 0.75 in the same example would reach -29
            // and is stopped at 1.
            e = e < 1.0f ? 1.0f : juce::jmin (H1 + 1.0f, e);
            juce::Path line;
            line.startNewSubPath (mark.x, c);
            line.lineTo (mark.x, e);
            g.setColour (slider.findColour (mark.colourId).withAlpha ((juce::uint8) 230));
            g.strokePath (line, kwlook::plainStroke (0.11f * W1));
        }
    }

    juce::Path thumb;
    thumb.addRoundedRectangle (1.0f + m, c - th / 2.0f, tw, th, 1.0f, 1.0f, true, true, true, true);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (thumb);
    g.setColour (background.darker (0.9f));
    g.strokePath (thumb, kwlook::plainStroke (0.9f));
}

//==============================================================================
void KwCLAF_HoriSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                          float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The line thickness follows the height and the thumb follows the thickness: a height of 20
    // gives a line of 4 and a circle 9.4 across.
    const float tw = 0.2f * (float) height, mid = (float) height / 2.0f;

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    juce::Path trackLine;
    trackLine.startNewSubPath ((float) x, mid);
    trackLine.lineTo ((float) (x + width), mid);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (trackLine, kwlook::roundedStroke (tw));

    // A disabled slider shows just the background and the bare track, so its value cannot be read.
    if (! slider.isEnabled())
        return;

    const float W = (float) slider.getWidth();
    // The thumb's centre keeps 7% of the width away from either end so that the circle has room.
    // With a width of 100, a sliderPos of 2 is drawn at 7, and the value line ends there too.
    const float tx = juce::jlimit (0.07f * W, 0.93f * W, sliderPos), ty = (float) y + mid;

    juce::Path valueLine;
    valueLine.startNewSubPath ((float) x, mid);
    valueLine.lineTo (tx, ty);
    g.setColour (slider.findColour (juce::Slider::trackColourId).withAlpha ((juce::uint8) 178));
    g.strokePath (valueLine, kwlook::roundedStroke (tw));

    const float d = 2.35f * tw;
    const juce::Rectangle<float> thumb (tx - d / 2.0f, ty - d / 2.0f, d, d);
    const auto thumbColour = slider.findColour (juce::Slider::thumbColourId);
    g.setColour (kwlook::isHovered (slider) ? thumbColour.brighter (0.5f) : thumbColour);
    g.fillEllipse (thumb);
    g.setColour (juce::Colour (0x90292929));
    g.drawEllipse (thumb, 1.0f);
}

//==============================================================================
void KwCLAF_MixLevSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                            float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const bool enabled = slider.isEnabled();
    // The track is 13% of the width, within 2 to 10 pixels: a width of 40 gives 5.2, a width of
    // 100 gives 10.
    const float tw = juce::jlimit (2.0f, 10.0f, 0.13f * (float) width);
    const float cx = (float) x + (float) width / 2.0f, bottom = (float) (y + height);
    const auto track = slider.findColour (juce::Slider::trackColourId);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    juce::Path trackLine;
    trackLine.startNewSubPath (cx, bottom);
    trackLine.lineTo (cx, (float) y);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (trackLine, kwlook::roundedStroke (tw));

    // For these styles sliderPos is an x coordinate; for the others it is a y coordinate, and the
    // thumb stays on the track's centre line.
    const bool horizontal = style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
                         || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
    const juce::Point<float> p = horizontal ? juce::Point<float> (sliderPos, (float) y + (float) height / 2.0f)
                                            : juce::Point<float> (cx, sliderPos);

    if (enabled)
    {
        juce::Path valueLine;
        valueLine.startNewSubPath (cx, bottom);
        valueLine.lineTo (p);
        g.setColour (track);
        g.strokePath (valueLine, kwlook::roundedStroke (juce::jmax (tw, 1.0f)));
    }

    // The box is sized from the whole slider, not from the drawing area passed in, and cut to
    // whole pixels before the inset. A slider of 50 × 100 gives 40 × 16, then an inset of 1.28 on
    // each side leaves 37.44 × 13.44.
    const float bw = (float) juce::jmax (0, (int) (0.8 * W)), bh = (float) juce::jmax (0, (int) (0.16 * H));
    const float inset = 0.08f * bh;
    const juce::Rectangle<float> box (p.x - bw / 2.0f + inset, p.y - bh / 2.0f + inset,
                                      juce::jmax (0.0f, bw - 2.0f * inset), juce::jmax (0.0f, bh - 2.0f * inset));
    // About half transparent, so the track and value line show through the box.
    g.setColour (track.brighter (0.3f).withAlpha ((juce::uint8) 128));
    g.fillRoundedRectangle (box, 1.0f);

    if (enabled && kwlook::isHovered (slider))
    {
        g.setColour (track.withAlpha ((juce::uint8) 230));
        g.strokePath (kwlook::fitted (shapes.cornerMarks15, { 0.0f, 0.0f, (float) W, (float) H }, false), kwlook::plainStroke (1.5f));
    }
}
