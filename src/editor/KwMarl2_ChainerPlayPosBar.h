#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The thin bar over the chainer steps that lights the step being played. Its image is
// rendered when the step or the step rectangles change; painting only draws it.
class KwMarl2_ChainerPlayPosBar : public juce::Component,
                                  private juce::Value::Listener
{
public:
    KwMarl2_ChainerPlayPosBar (juce::Colour background, juce::Colour marker, const juce::Value& chainerStep);
    ~KwMarl2_ChainerPlayPosBar() override;

    void setStepRectangles (const juce::Array<juce::Rectangle<int>>& rects);
    void renderPlayPosImage (int step);
    void paint (juce::Graphics&) override;

    juce::Image getCachedImage() const;

private:
    void valueChanged (juce::Value&) override;

    juce::Array<juce::Rectangle<int>> stepRects;
    juce::Colour backgroundColour, markerColour;
    juce::Image cachedImage;
    juce::Value stepValue;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_ChainerPlayPosBar)
};
