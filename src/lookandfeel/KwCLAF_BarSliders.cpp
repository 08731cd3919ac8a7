/*
 * Paints slider bodies as flat shapes: a faded bar under a value line, a horizontal fill, a bar
 * with a rounded top and a strip of five cells. Colours are looked up on the slider at each paint,
 * so nothing is cached between calls. The two vertical bars take their top edge from the slider
 * position passed in, while the horizontal fill and the cells ignore it and work from the slider's
 * value and size.
 */
#include "KwCLAF_BarSliders.h"

#include "KwLookHelpers.h"

void KwCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                       float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const bool enabled = slider.isEnabled();
    const auto track = slider.findColour (juce::Slider::trackColourId);
    // Leaves 3 percent of the width free on each side: a width of 100 gives a bar 94 wide,
    // starting 3 in.
    const float x0 = (float) x + 0.03f * (float) width;
    const float bw = juce::jmax (0.0f, (float) width - 0.06f * (float) width);
    const float xc = x0 + bw / 2.0f, bottom = (float) (y + height);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    g.setColour (track.darker (0.5f).withAlpha (0.1f));
    g.fillRect (juce::Rectangle<float> (x0, (float) y, bw, (float) height));

    // The fade starts at the value line, not at the top of the slider, so its full range is always
    // squeezed into the filled part.
    g.setGradientFill (juce::ColourGradient (track.withAlpha (enabled ? 0.5f : 0.1f), xc, sliderPos,
                                             track.darker (0.7f).withAlpha (enabled ? 0.2f : 0.035f), xc, bottom, false));
    // A position below the bottom edge gives an empty fill instead of a negative height.
    g.fillRect (juce::Rectangle<float> (x0, sliderPos, bw, juce::jmax (0.0f, bottom - sliderPos)));

    const auto lineColour = track.brighter (0.7f).withAlpha (enabled ? 1.0f : 0.2f);
    juce::Path line;
    line.addLineSegment ({ x0, sliderPos, x0 + bw, sliderPos }, 2.0f);
    g.setColour (lineColour);
    g.fillPath (line);

    // The outline uses the line colour still set on g, so it has to follow the line's setColour.
    if (enabled && kwlook::isMouseOver (slider))
        g.drawRect (slider.getLocalBounds().toFloat(), 1.0f);
}

//==============================================================================
void KwCLAF_ProbSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const bool hovered = kwlook::isHovered (slider);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    g.fillAll (hovered ? background.brighter (0.05f) : background);

    // A disabled slider shows its background alone, with no hint of its value.
    if (! slider.isEnabled())
        return;

    // Values above 1 fill the inner width and no more.
    const float inner = (float) juce::jmax (0, slider.getWidth() - 2);
    // With a slider 102 wide the inner width is 100, so 0.25 fills 25 and a negative value fills
    // nothing.
    const float filled = juce::jlimit (0.0f, inner, inner * (float) slider.getValue());
    const auto track = slider.findColour (juce::Slider::trackColourId);
    g.setColour (hovered ? track.brighter (0.2f) : track);
    g.fillRect (juce::Rectangle<float> (1.0f, 1.0f, filled, (float) juce::jmax (0, slider.getHeight() - 2)));
}

//==============================================================================
void KwCLAF_ProbLFO_ProbSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                                  float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto thumb = slider.findColour (juce::Slider::thumbColourId);
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    g.setColour (thumb.withAlpha (0.15f));
    g.fillRect (juce::Rectangle<float> (0.5f, 0.0f, (float) juce::jmax (0, slider.getWidth() - 1), (float) slider.getHeight()));

    juce::Path bar;
    // The four flags round the top corners only, keeping the bar's foot square against the bottom
    // edge.
    bar.addRoundedRectangle ((float) x + 0.5f, sliderPos, (float) width - 1.0f, (float) (y + height) - sliderPos,
                             8.0f, 8.0f, true, true, false, false);
    g.setColour (thumb);
    g.fillPath (bar);
}

//==============================================================================
int KwCLAF_OctSlider::selectedCell (double value) noexcept
{
    // Values -2..2 map to cells 0..4, so 0 selects the middle cell, 2.
    const double cell = value + 2.0;
    // Far outside the int range the truncation itself would be undefined.
    if (! (cell > -1.0 && cell < 5.0))
        return -1;
    // The cast drops the fraction toward zero: 0.9 still gives cell 2, and -2.5 becomes -0.5 and
    // gives cell 0. NaN fails the range test above and has already returned -1.
    return (int) cell;
}

void KwCLAF_OctSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                         juce::Slider::SliderStyle, juce::Slider& slider)
{
    const float W = (float) slider.getWidth(), H = (float) slider.getHeight();
    const float cellWidth = 0.2f * W;
    const int selected = selectedCell (slider.getValue());

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    float left = (W - 5.0f * cellWidth) / 2.0f;
    for (int i = 0; i < 5; ++i, left += cellWidth)
    {
        // Half a pixel off each side leaves a one-pixel gap between neighbours, where the
        // background shows.
        const juce::Rectangle<float> r (left + 0.5f, 0.0f, juce::jmax (0.0f, cellWidth - 1.0f), H);
        // An answer of -1 matches no cell, so all five are drawn unselected.
        if (i == selected)
        {
            g.setColour (slider.findColour (juce::Slider::thumbColourId));
            g.fillRect (r);
        }
        else
        {
            g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
            g.fillRect (r);
            g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
            g.drawRect (r, 1.0f);
        }
    }

    if (kwlook::isHovered (slider))
    {
        // The cast picks the byte overload of withAlpha, where 178 of 255 is about 70 percent
        // opaque. Drawn last, the frame lies over the cells.
        g.setColour (slider.findColour (juce::Slider::thumbColourId).darker (0.5f).withAlpha ((juce::uint8) 178));
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, W, H), 2.0f);
    }
}
