#pragma once

#include "KwCLAF_Base.h"

// Sliders drawn as number boxes: rotary sliders (so the framework asks for a rotary
// drawing, the angles are ignored) that show their value as text.

// The value text on a plain background, outlined while hovered.
class KwCLAF_NoteEchoNumbBox : public KwCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};

// "Smooth :" over a three-digit percentage.
class KwCLAF_SmthSlider : public KwCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // 0.5 gives "050 %", 0.999 "099 %" (floored).
    static juce::String percentText (double value);
};

// The value text in a filled rounded box; a disabled box shows no value.
class KwCLAF_MinMaxNumbBoxSlider : public KwCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};

// A chainer step: the snapshot number (value + 1) in an arrow pointing right.
class KwCLAF_ChainerStepNumbBoxSliderl : public KwCLAF_Base
{
public:
    KwCLAF_ChainerStepNumbBoxSliderl();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    static juce::String stepText (double value);

    // In a 100 by 60 box; drawn stretched over the box, never changed.
    const juce::Path arrow;
};

// The number box without a label; its name picks the value's format.
class KwCLAF_NumbBoxSliderNoLabel : public KwCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    struct Text
    {
        juce::String text;
        float pointFactor;   // of the text area's height
    };
    static Text valueText (juce::Slider& slider);
};
