#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The thin bar over the chainer steps that lights the step being played: two fills, drawn
// directly; a step change repaints the step left and the step lit.
class KwMarl2_ChainerPlayPosBar : public juce::Component,
                                  private juce::Value::Listener
{
public:
    KwMarl2_ChainerPlayPosBar (juce::Colour background, juce::Colour marker, const juce::Value& chainerStep);
    ~KwMarl2_ChainerPlayPosBar() override;

    void setStepRectangles (const juce::Array<juce::Rectangle<int>>& rects);
    // Lights step (0..15), or none for -1.
    void showPlayPosition (int step);
    void paint (juce::Graphics&) override;

    // What the bar shows, at 1x.
    juce::Image getShownImage() const;

private:
    void valueChanged (juce::Value&) override;
    void paintBar (juce::Graphics&) const;

    juce::Array<juce::Rectangle<int>> stepRects;
    juce::Colour backgroundColour, markerColour;
    juce::Value stepValue;
    int shownStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_ChainerPlayPosBar)
};
