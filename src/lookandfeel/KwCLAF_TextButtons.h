#pragma once

#include "KwCLAF_Base.h"

// Buttons of the effect panels and the MIDI map tab that show a word on a
// coloured face.

// Page buttons: a rounded face, lighter while on, the text in the whole bounds.
class KwCLAF_PageButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// The relative-pitch toggle: always the word "Relative", whatever its text.
class KwCLAF_PitchRelativeButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    // Where "Relative" goes: the bounds less 0.05 × width (whole pixels) at left and right.
    static juce::Rectangle<int> textBox (const juce::Component&);
};

// The root-shift toggle, its text on up to two lines.
class KwCLAF_RootShiftButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// MIDI map tab buttons; their font comes from the properties "fontface"
// (default "Medium") and "fontsize" (point height over button height, default 0.75).
class KwCLAF_MidiMapButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    static juce::Font fontFor (const juce::Component&);
};
