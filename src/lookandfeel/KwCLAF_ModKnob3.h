#pragma once

#include "KnobShapePaths.h"
#include "KwCLAF_Base.h"

// The depth knob of a modulation slot. With a source (the slider's text-value suffix
// holds its number) a dark disc, a ring segment from twelve o'clock towards the depth
// and the number; without one, or disabled, a circle with a plus cut out of it.
class KwCLAF_ModKnob3 : public KwCLAF_Base
{
public:
    KwCLAF_ModKnob3();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // In a 1200 by 1200 box: the circle counter-clockwise, the plus clockwise, so the
    // plus is a hole under non-zero winding.
    static juce::Path makePlusIcon();

    const KnobShapePaths shapes;

private:
    const juce::Path plusIcon;
};
