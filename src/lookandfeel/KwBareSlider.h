#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The framework's default slider makes its text box (a label and its colours) at once; the
// usual set-up then throws it away or makes another. Made without one, a slider's set-up
// makes only the box it asks for. Otherwise it is the default slider: linear, horizontal.
class KwBareSlider : public juce::Slider
{
public:
    KwBareSlider() : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox) {}
};
