#pragma once
#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwSharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One point of the velocity curve: a small child of the curve field that hands its mouse
// gestures to the field (in the field's coordinates) and draws itself as a disc (break
// point) or a cross (curve point). Message thread only.
class ControlPoint : public juce::Component,
                     public juce::SettableTooltipClient
{
public:
    enum Role { firstPoint = 0, lastPoint = 1, innerPoint = 2 };

    ControlPoint();

    // Keeps the flag and the tooltip together.
    void setBreakFlag (bool isBreak);
    bool isBreakPoint() const noexcept { return breakflag; }

    void setPointColour (juce::Colour c);
    juce::Colour getPointColour() const noexcept { return colour; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    float xfactor = 0.0f;
    float yfactor = 1.0f;
    int pointRole = innerPoint;

private:
    bool isHovered() const;
    juce::Component* field() const { return getParentComponent(); }

    KwShared<GuiColourPalette> palette;
    bool breakflag = true;
    juce::Colour colour { 0xffbcbdbe };
    juce::Rectangle<float> circle;
    juce::Path cross;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlPoint)
};
