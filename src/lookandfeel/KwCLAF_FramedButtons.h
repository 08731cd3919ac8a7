#pragma once

#include "KwCLAF_Base.h"

// Buttons whose whole face, symbol included, is drawn as their background; the
// text pass draws nothing, so the button's text is never shown.

// The framed icon face: an icon inset from the bounds, a grey outline on hover.
class KwCLAF_FramedIconButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    // The frame box: the bounds less max(0.08 × height, 1) on every side.
    static juce::Rectangle<float> frameBox (const juce::Component&);

protected:
    virtual void drawIcon (juce::Graphics&, juce::Button&, juce::Rectangle<float> frame) = 0;
};

// The Note Echo "Sync" toggle: a metronome coloured by the toggle state.
class KwCLAF_SyncButton : public KwCLAF_FramedIconButton
{
protected:
    void drawIcon (juce::Graphics&, juce::Button&, juce::Rectangle<float> frame) override;
};

// Shift buttons: a rounded chevron, left for the text "<", coloured while pressed.
class KwCLAF_FxArrowButton : public KwCLAF_FramedIconButton
{
protected:
    void drawIcon (juce::Graphics&, juce::Button&, juce::Rectangle<float> frame) override;
};

// Randomise buttons: a die for the text "R", an eraser for any other.
class KwCLAF_RcButton2 : public KwCLAF_FramedIconButton
{
protected:
    void drawIcon (juce::Graphics&, juce::Button&, juce::Rectangle<float> frame) override;
};

// The Note Echo step switches: a filled square when on, an outline when off,
// faint while disabled.
class KwCLAF_NoteEchoOnOffButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

// Macro buttons: a rounded inner box, filled when on.
class KwCLAF_MacroButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};
