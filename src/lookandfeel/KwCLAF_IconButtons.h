#pragma once

#include "KwCLAF_Base.h"

// Small buttons that show a symbol instead of their text. Each draws its face in
// drawButtonBackground and its icon in drawButtonText from the button's four
// text-button colours; the text itself is never drawn.

// Chevron buttons: the left chevron for the text "<", the right one otherwise.
class KwCLAF_ArrowButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// MIDI-control toggles: a keyboard; the component property "reduce" shrinks it.
class KwCLAF_MidiCtrlButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// Lock toggles: closed padlock while on, open while off; "reduce" as above.
class KwCLAF_LockButton2 : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// Power toggles; the hover outline is in the on-text colour.
class KwCLAF_EuclidPowerButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// Sub-step toggles: the text "onoff" shows power, any other plug in / plug out.
class KwCLAF_StepActButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// Close buttons: a circled cross, darker while the mouse is over it.
class KwCLAF_CloseButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// Pop-out buttons: no face until hovered, so the panel shows through.
class KwCLAF_ModPanelPopupButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};
