#pragma once

#include "KnobShapePaths.h"
#include "KwCLAF_Base.h"

// Linear sliders drawn as a track with a movable thumb.

// The Step16 pitch slider: a frame, a flat rounded thumb and up to two modulation
// marks ("Mod1" at the left, "Mod2" at the right) running from the thumb.
class KwCLAF_Step16StepSlider : public KwCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

// A horizontal line with a circular thumb.
class KwCLAF_HoriSlider : public KwCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

// A vertical line with a box-shaped thumb and corner brackets while hovered.
class KwCLAF_MixLevSlider : public KwCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    const KnobShapePaths shapes;
};
