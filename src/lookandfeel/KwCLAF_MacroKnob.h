#pragma once

#include "KwCLAF_KnobLooks.h"

// The macro knob of the modulation page: a faint track arc, a brighter value arc up
// to the position, a pointer and the name in the strip below. No modulation rings.
class KwCLAF_MacroKnob : public KwCLAF_KnobBase
{
public:
    KwCLAF_MacroKnob();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;
};
