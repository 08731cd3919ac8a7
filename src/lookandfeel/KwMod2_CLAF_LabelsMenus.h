#pragma once

#include "KwCLAF_LfoButtons.h"
#include "KwCLAF_TextLabels.h"
#include "KwMod2_CLAF_StepLfoButtons.h"

// Captions, indicator labels and drop-down menus of the modulation unit editors.

class KwMod2_CLAF_SectionLabel : public KwCLAF_TextLabelLook   // "SemiBold" 0.7 × height, in a faint frame
{
public:
    juce::Font fontFor (const juce::Label&) const override;
protected:
    void decorateAfter (juce::Graphics&, const juce::Label&) const override;
};

class KwMod2_CLAF_DescriptLabel : public KwCLAF_TextLabelLook  // "SemiBold" 0.55 × height
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

class KwMod2_CLAF_ParamLabel : public KwCLAF_TextLabelLook     // "SemiBold" 1.05 × height
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

// The step indicator fields: a frame in the text colour, no text.
class KwMod2_CLAF_StepLedLabel : public KwCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

// What both menu looks share: their pop-up items and their text font.
class KwMod2_CLAF_MenuItems : public KwCLAF_Base
{
public:
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    // "SemiBold" at a whole point height of 0.63 × the box height.
    juce::Font getComboBoxFont (juce::ComboBox&) override;
};

// Drop-down menus: a framed box with up and down arrows.
class KwMod2_CLAF_FlatMenu : public KwMod2_CLAF_MenuItems
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
};

// The step-rate menus: the whole face a cut-corner tab in the outline colour, no arrows.
class KwMod2_CLAF_StepLfoFlatMenu : public KwMod2_CLAF_MenuItems
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    const juce::Path tabShape = kwStepTabShape();
};

// The LFO wave icon the label's text names ("Sin" for a name it does not know),
// stroked inside a faint frame.
class KwMod2_CLAF_WaveformLabel : public KwCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;

    KwShared<WaveShapePathLibrary> waveShapes;
    const juce::StringArray lfoWaveNames = kwLfoWaveNames();
    // Set by each paint from the label's height.
    float strokeThickness = 1.0f;
};
