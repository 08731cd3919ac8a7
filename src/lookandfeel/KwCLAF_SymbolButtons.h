#pragma once

#include "KwCLAF_Base.h"
#include "KwIcons.h"

// Symbol buttons of the top bar, the effect units, the bottom page selector and
// the recorder, drawn from the shared icon set.

// Preset bar buttons: "<", ">", "Undo", "Redo", "Menu" and "Bottom" as icons, any
// other text as text; a yellow face while toggled on.
class KwCLAF_PresetButton2 : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// Menu buttons: three bars.
class KwCLAF_MenuButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    // The bounds less max(1, 0.08 × height) on every side.
    static juce::Rectangle<float> iconBox (const juce::Component&);
};

// The move handle: a four-way arrow, lit while the mouse is over it.
class KwCLAF_UpDownButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// "Power" buttons: the power symbol by the toggle state.
class KwCLAF_PowerButton2 : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

// Show/hide arrows: a caret down while open (on), right while closed.
class KwCLAF_ShowHideArrowButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

// Bottom page buttons: the icon the property "iconindex" names (0 pulse, 1 camera,
// 2 stopwatch, 3 keyboard; any other number the pulse); none without the property.
class KwCLAF_SvgIconButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    static KwIcon iconFor (const juce::var& iconIndex);
};

// The record button: a dot, filled while armed, in a rounded frame.
class KwCLAF_RecButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};
