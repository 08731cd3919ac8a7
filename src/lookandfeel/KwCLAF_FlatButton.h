#pragma once

#include "KwCLAF_Base.h"

// The dialog buttons: a flat face, the on colour while pressed, darker on hover,
// the text at a point height of 0.7 of the box inside a 10 % margin.
class KwCLAF_FlatButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    static juce::Rectangle<int> textBox (const juce::Component&);
};
