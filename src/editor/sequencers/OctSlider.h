#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// One step's octave (-2..+2) as five cells, the bars rising towards the middle. A press
// on a cell selects its octave; there is no dragging.
class OctSlider : public juce::Slider
{
public:
    OctSlider();
    ~OctSlider() override;

    // The first cell holding p, or -1.
    int findCellAt (juce::Point<float> p) const;
    // The cell the value selects: clamp (floor (value + 2), 0, 4).
    static int selectedCellFor (double value) noexcept;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}

    juce::Array<juce::Rectangle<float>> cells;   // empty until the first layout
    bool hovering = false;
    int hoveredCell = -1;                        // none
    std::array<float, 5> insets {};              // vertical inset per cell

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctSlider)
};
