#pragma once

#include "KwCLAF_Base.h"

// Sliders drawn as a filled bar or a row of cells.

// Vertical level bar with a bright level line (the Note Echo multi-slider).
class KwCLAF_MSlider : public KwCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

// Horizontal step-probability bar; its sliders are rotary so the framework asks for a
// rotary drawing, the angles are ignored.
class KwCLAF_ProbSlider : public KwCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};

// Vertical bar with rounded top corners (the Hexa multi-slider).
class KwCLAF_ProbLFO_ProbSlider : public KwCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

// Five cells for the octaves -2 .. 2, the value's cell filled.
class KwCLAF_OctSlider : public KwCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    // The cell the value selects, -1 for none: values -2 .. 2 give cells 0 .. 4.
    static int selectedCell (double value) noexcept;
};
