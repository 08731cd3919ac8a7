#pragma once

#include "KwCLAF_Base.h"

// The step buttons of the sequencer rows: a short label or a step symbol on a
// small face.

// Rows of 16 step buttons; each button carries its row's kind as its text
// ("Lock", "OnOff", "Slide", "Skip", "Acc").
class KwCLAF_StepButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// The step face with the button's text as a label.
class KwCLAF_StepButton2 : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    // The text box: the bounds less 0.15 × width (whole pixels) at left and right.
    static juce::Rectangle<int> textBox (const juce::Component&);
};

// The step face; "x1", "<", "S<", "M<" and "R<" show symbols, any other text a label.
class KwCLAF_Step16StepActButton : public KwCLAF_StepButton2
{
public:
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// The multiply/divide toggle: "DIV" and "MUL" halves, the chosen one in the on colour.
class KwCLAF_MulDivButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};
