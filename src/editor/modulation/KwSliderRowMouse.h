#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A row whose sliders ignore the mouse hands its events to one slider at a time: a
// press goes to the slider under the pointer, and every drag step releases that one
// and presses the slider under the pointer again, so one drag sets every slider it
// crosses. The search clamps the pointer to the row of sliders, the sliders get the
// real position.
class KwSliderRowMouse
{
public:
    // The row's sliders, left to right.
    std::vector<juce::Slider*> sliders;
    // Whether slider i may take a press now (a locked step may not); all may when empty.
    std::function<bool (int)> mayPress;

    void mouseDown (const juce::MouseEvent& e);
    void mouseDrag (const juce::MouseEvent& e);
    void mouseUp (const juce::MouseEvent& e);
    // As mouseUp, then every slider is released and left.
    void mouseExit (const juce::MouseEvent& e);

    juce::Slider* getCurrentSlider() const noexcept { return current; }

private:
    int sliderAt (juce::Point<int> p) const;
    void press (int index, const juce::MouseEvent& e);
    void release (const juce::MouseEvent& e);

    juce::Slider* current = nullptr;
};
