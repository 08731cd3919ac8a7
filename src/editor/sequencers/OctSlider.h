#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// One step's octave (-2..+2) as five cells: the octave row lays the cells out, draws them
// and handles the pointer over them.
class OctSlider : public juce::Slider
{
public:
    OctSlider();
    ~OctSlider() override;

    juce::Array<juce::Rectangle<float>> cells;   // empty until the first layout
    bool hovering = false;
    int hoveredCell = -1;                        // none
    std::array<float, 5> insets {};              // vertical inset per cell

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctSlider)
};
