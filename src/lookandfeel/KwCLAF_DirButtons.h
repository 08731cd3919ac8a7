#pragma once

#include "KwCLAF_Base.h"

// Multi-choice buttons of the control panels and bottom pages, the sequencer
// type selector and the host-sync tick box.

// A rounded face, filled while on and a faint outline while off, its corners
// square on connected edges; ">" and "<" as chevrons, other texts at the height
// factor in the property "fontsizefactor" (default 0.6).
class KwCLAF_SeqDirButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// The clock panel's "Re-Start" and "Re-Sync" buttons, drawn as direction buttons.
class KwCLAF_ReButton : public KwCLAF_SeqDirButton
{
};

// The sequencer type buttons: a dark frame round a face with a vertical gradient.
class KwCLAF_SeqModeButton2 : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// The host-sync tick box: a box 4 px from the left, its label 10 px after it.
class KwCLAF_TickButton : public KwCLAF_Base
{
public:
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked, bool enabled,
                      bool highlighted, bool down) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override;

    // Where the label goes on a button of that size.
    static juce::Rectangle<int> labelBox (int width, int height);
};
