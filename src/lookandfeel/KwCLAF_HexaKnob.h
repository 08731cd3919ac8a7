#pragma once

#include "KwCLAF_KnobLooks.h"

// The Hexa page's pitch knob: thirteen ticks over its 198 degree arc, a pointer,
// the two modulation rings and the note name (the "Pitch" property) in its lower
// half. It draws no background: the page shows through.
class KwCLAF_HexaKnob : public KwCLAF_KnobBase
{
public:
    KwCLAF_HexaKnob();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
