#pragma once

#include "KwCLAF_TextLabels.h"

// Label looks that draw a shape in place of, or instead of, the label's text.

// The Hexa step LED: an ellipse in the text colour, inset 0.15 × height; no background.
class KwCLAF_HexaStepLedLabel : public KwCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

// The Hexa slider row labels: text as KwCLAF_SecLabel3 draws it, or, while the
// label has the property "SVG", the icon its text names (">", "<", "=", "?", "C").
class KwCLAF_HexaMsliderLabel : public KwCLAF_SecLabel3
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // The icon box of icon mode; empty for a text that names no icon.
    static juce::Rectangle<float> iconBox (const juce::Label&);
};

// The info bar's information sign, inset 1, at alpha 0.9 of the text colour.
class KwCLAF_InfoSvgLabel : public KwCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};
