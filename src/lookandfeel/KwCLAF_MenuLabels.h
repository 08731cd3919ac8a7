#pragma once

#include "KwCLAF_TextLabels.h"

// Labels of the top bar, the effect units, the clock panel and the recorder, and
// the compact step menu.

// The preset name field: a rounded dark field with a frame, "Medium" at 0.9 × height.
class KwCLAF_MenuLabel : public KwCLAF_TextLabelLook
{
public:
    juce::Font fontFor (const juce::Label&) const override;
protected:
    void decorate (juce::Graphics&, const juce::Label&) const override;
    void decorateAfter (juce::Graphics&, const juce::Label&) const override;
};

// Effect unit titles: the framework's default sans-serif font at 0.8 × height, plain.
class KwCLAF_FxUnitLabel : public KwCLAF_TextLabelLook
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

class KwCLAF_MacroButtonLabel : public KwCLAF_TextLabelLook   // "SemiBold" at a point height of 0.7 × height
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

class KwCLAF_ParamLabel : public KwCLAF_TextLabelLook         // "SemiBold", 0.95 × height
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

// Recorder section labels: the face in "fontface" (default "Medium") at "fontsize"
// × height (default 0.8).
class KwCLAF_SecLabel4 : public KwCLAF_TextLabelLook
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

// The compact combo boxes: the text from x 2, the right fifth left to two arrows.
class KwCLAF_SeqStepMenu : public KwCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
};
