#pragma once

#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwSharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One point of the envelope editor: a break point the curve passes through, or a curve
// point that bends it. Its factors are the truth; its position follows them at layout
// and turns back into factors only when a drag ends (the field does that).
class EnvControlPoint : public juce::Component
{
public:
    EnvControlPoint();
    ~EnvControlPoint() override;

    float xFactor = 0.0f;   // fraction of the field width
    float yFactor = 1.0f;   // fraction of the field height, 0 at the top
    bool breakflag = true;
    juce::Colour colour { 0xffb3e7ff };

    juce::ComponentBoundsConstrainer& getConstrainer() noexcept { return constrainer; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void passToField (const juce::MouseEvent&, int kind);

    juce::Path outlinePath, shapePath;   // shapePath: the curve point's cross
    juce::Rectangle<float> pointArea;
    juce::ComponentBoundsConstrainer constrainer;
    juce::ComponentDragger dragger;
    bool dragging = false;
    KwShared<GuiColourPalette> palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvControlPoint)
};
