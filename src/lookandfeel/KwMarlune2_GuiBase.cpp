/*
 * Base behaviour for panels: passing on the main colour and setting up rotary knobs. Knob set-up
 * lives in a free function, so a component that is not a panel can use it too; the virtual method
 * just forwards to it.
 */
#include "KwMarlune2_GuiBase.h"
#include "lookandfeel/KwComponentColours.h"

KwMarlune2_GuiBase::KwMarlune2_GuiBase() = default;

// Members go in reverse: the name list, then the palette, then the bases.
KwMarlune2_GuiBase::~KwMarlune2_GuiBase() = default;

void KwMarlune2_GuiBase::setMainColour (const juce::Colour& colour)
{
    // Stored first, so an applyMainColour override already finds the new value in mainColour.
    mainColour = colour;
    applyMainColour (colour);
}

void KwMarlune2_GuiBase::setupRotarySlider (juce::Slider& slider, juce::LookAndFeel* look,
                                            juce::String name, juce::String tooltip)
{
    kwSetupRotaryKnob (*this, slider, look, name, tooltip);
}

void kwSetupRotaryKnob (juce::Component& parent, juce::Slider& slider, juce::LookAndFeel* look,
                        const juce::String& name, const juce::String& tooltip)
{
    parent.addAndMakeVisible (slider);
    slider.setName (name);
    slider.setTooltip (tooltip);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (slider, look);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The sweep is 1.6 pi, centred on 2 pi, so with the linear 0..1 range below, 0.5 points to
    // twelve o'clock.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    slider.setRange (0.0, 1.0, 0.0);
    kwcolours::set (slider, { { juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000) },
                              { juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd) } });
}
