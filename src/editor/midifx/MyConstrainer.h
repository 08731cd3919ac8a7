#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class KwEnvPointsControlField;

// Keeps a dragged curve point's centre inside the field and pins the two end points to
// the left and right edges, so they move only vertically.
class MyConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    explicit MyConstrainer (const KwEnvPointsControlField& field) : field (field) {}

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

private:
    const KwEnvPointsControlField& field;
};
