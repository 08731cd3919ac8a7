#pragma once

#include "KwCLAF_KnobLooks.h"
#include "WaveShapePathLibrary.h"

#include <array>

// The knob, number-box and slider looks of the modulation unit editors. Names and
// text-value suffixes the panels give their sliders pick the texts and shapes.

// The LFO editor's knobs: a faint track arc, the value arc, a pointer and the name.
class KwCLAF_FlatKnob : public KwCLAF_KnobBase
{
public:
    KwCLAF_FlatKnob();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};

// Rate and percent boxes: a free rate in Hz (suffix "nosync") or a synced rate name.
class KwMod2_CLAF_NumbBoxSlider : public KwCLAF_Base
{
public:
    KwMod2_CLAF_NumbBoxSlider();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    juce::String valueText (const juce::Slider& slider) const;
    // The sync name for a value 0..1; values outside it take the nearest end.
    const juce::String& syncRateName (double value) const;

    const std::array<juce::String, 27> syncRateNames;
};

// The step-LFO strip's boxes, the rate multiplier and the loop speed, in a frame of
// corner brackets.
class KwMod2_CLAF_NumbBoxSlider2 : public KwCLAF_Base
{
public:
    KwMod2_CLAF_NumbBoxSlider2();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    struct Text
    {
        juce::String text;
        float pointFactor;   // of the box's height
    };
    static Text valueText (const juce::Slider& slider);

    // In a 100 by 25 box, arms 7 long; drawn stretched over the box, never changed.
    const juce::Path framePath;
};

// A step of the step LFO: its wave (the suffix holds the wave index) at its level.
class KwMod2_CLAF_WaveSlider : public KwCLAF_Base
{
public:
    KwMod2_CLAF_WaveSlider();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    // The wave at the slider's value; empty when there is none to draw.
    juce::Path shapeFor (const juce::Slider& slider) const;

private:
    KwShared<WaveShapePathLibrary> waveShapes;

public:
    const std::array<juce::String, WaveShapePathLibrary::numStepWaves> waveIndexTexts;
};

// The probability LFO's vertical bars.
class KwMod2_CLAF_ProbLFO_ProbSlider : public KwCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};
