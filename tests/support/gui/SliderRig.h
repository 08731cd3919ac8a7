#pragma once

#include "support/gui/ComponentRender.h"
#include "support/gui/DrawingRecorder.h"

#include "lookandfeel/KwLookHelpers.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kwtest
{
// A colour of its own for every slider colour ID, so a recorded fill tells which
// colour ID it was drawn in.
namespace sliderColour
{
const juce::Colour background (0xff101010), outline (0xff202080), highlight (0xffff8000), track (0xff00c000),
    thumb (0xff8080ff), text (0xffe0e0e0), boxOutline (0xff606060), boxBackground (0xff303030), fill (0xff404000);
}

// A slider inside a panel-like parent, wearing look, set up as the panels set theirs
// up: rotary knobs through the panels' knob set-up, other styles plainly.
struct SliderRig
{
    SliderRig (juce::LookAndFeel& look, const juce::String& name, int w, int h,
               juce::Slider::SliderStyle style = juce::Slider::RotaryHorizontalVerticalDrag)
    {
        if (style == juce::Slider::RotaryHorizontalVerticalDrag)
        {
            kwSetupRotaryKnob (parent, slider, &look, name, {});
        }
        else
        {
            parent.addAndMakeVisible (slider);
            slider.setName (name);
            slider.setLookAndFeel (&look);
            slider.setSliderStyle (style);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
            slider.setRange (0.0, 1.0);
        }
        using namespace sliderColour;
        const std::pair<int, juce::Colour> colours[] = {
            { juce::Slider::backgroundColourId, background },   { juce::Slider::rotarySliderOutlineColourId, outline },
            { juce::Slider::textBoxHighlightColourId, highlight }, { juce::Slider::trackColourId, track },
            { juce::Slider::thumbColourId, thumb },             { juce::Slider::textBoxTextColourId, text },
            { juce::Slider::textBoxOutlineColourId, boxOutline }, { juce::Slider::textBoxBackgroundColourId, boxBackground },
            { juce::Slider::rotarySliderFillColourId, fill },
        };
        for (auto& [id, c] : colours)
            slider.setColour (id, c);
        parent.setSize (w, h);
        slider.setBounds (0, 0, w, h);
    }

    SliderRig& value (double v)
    {
        slider.setValue (v, juce::dontSendNotification);
        return *this;
    }
    SliderRig& mods (double m1, double m2)
    {
        slider.getProperties().set ("Mod1", m1);
        slider.getProperties().set ("Mod2", m2);
        return *this;
    }

    // What the slider's paint draws, read as paths; hovered puts the stand-in mouse on it.
    Drawing record (bool hovered = false)
    {
        kwlook::ScopedHoverStandIn hover (hovered ? &slider : nullptr);
        return kwtest::record (slider, slider.getWidth(), slider.getHeight());
    }
    juce::Image render (bool hovered = false, float scale = 1.0f)
    {
        kwlook::ScopedHoverStandIn hover (hovered ? &slider : nullptr);
        return kwtest::render (slider, scale);
    }

    juce::Component parent;
    juce::Slider slider;
};

// True when the path covers the point at radius r and angle a around centre.
inline bool coversAt (const juce::Path& p, juce::Point<float> centre, float r, double a)
{
    return p.contains (onCircle (centre, r, a));
}

// Length of the path's cover along the radius at angle a, between r0 and r1.
inline float radialCover (const juce::Path& p, juce::Point<float> centre, double a, float r0, float r1)
{
    constexpr float step = 0.001f;
    int n = 0;
    for (float r = r0; r < r1; r += step)
        n += p.contains (onCircle (centre, r, a)) ? 1 : 0;
    return (float) n * step;
}

// The radii from r0 to r1 at which the path covers the line at angle a (empty when none).
inline juce::Range<float> radialSpan (const juce::Path& p, juce::Point<float> centre, double a, float r0, float r1)
{
    constexpr float step = 0.001f;
    float lo = r1, hi = r0;
    for (float r = r0; r < r1; r += step)
        if (p.contains (onCircle (centre, r, a)))
        {
            lo = juce::jmin (lo, r);
            hi = juce::jmax (hi, r + step);
        }
    return hi > lo ? juce::Range<float> (lo, hi) : juce::Range<float>();
}

constexpr double pi = juce::MathConstants<double>::pi;
} // namespace kwtest
