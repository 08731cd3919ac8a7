#pragma once

#include "KwCLAF_Base.h"

// The text label looks. Each fills the label with its background colour and
// draws the label's text in a font of its own, sized by the label's height; the
// label's own font, border and editing state are ignored.
class KwCLAF_TextLabelLook : public KwCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // What is drawn for a label, in drawing order of the standard label.
    virtual juce::String textFor (const juce::Label& l) const { return l.getText(); }
    virtual juce::Font fontFor (const juce::Label&) const = 0;
    virtual juce::Justification justificationFor (const juce::Label& l) const { return l.getJustificationType(); }
    virtual juce::Rectangle<int> textBoxFor (const juce::Label& l) const { return l.getLocalBounds(); }
    virtual juce::Colour textColourFor (const juce::Label& l) const { return l.findColour (juce::Label::textColourId); }
    virtual float minimumHorizontalScale() const { return 0.5f; }

protected:
    // Between the background and the text (the pitch label's outline), and after the text.
    virtual void decorate (juce::Graphics&, const juce::Label&) const {}
    virtual void decorateAfter (juce::Graphics&, const juce::Label&) const {}
};

// "SemiBold" at 0.95 × height, inside a faint outline: the pitch and octave rows.
class KwCLAF_SeqPitchLabel : public KwCLAF_TextLabelLook
{
public:
    juce::Font fontFor (const juce::Label&) const override;
protected:
    void decorate (juce::Graphics&, const juce::Label&) const override;
};

class KwCLAF_StepLabel : public KwCLAF_TextLabelLook        // "SemiBold", 0.95 × height
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

class KwCLAF_ButtonModLabel : public KwCLAF_TextLabelLook    // "SemiBold", 0.83 × height
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

class KwCLAF_SecLabel3 : public KwCLAF_TextLabelLook         // "SemiBold", 0.8 × height
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

class KwCLAF_NumbLabel : public KwCLAF_TextLabelLook         // "SemiBold", 0.62 × height
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

// "SemiBold", 0.49 × height; a line break in the text gives two lines.
class KwCLAF_TwoLinesLabel : public KwCLAF_TextLabelLook
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

// Signed read-outs of the label's number: its floor, "+" above 0, then a suffix.
class KwCLAF_SignedValueLabel : public KwCLAF_TextLabelLook
{
public:
    juce::Font fontFor (const juce::Label&) const override;      // "SemiBold", 0.62 × height
    juce::String textFor (const juce::Label&) const override;

    static juce::String signedReadout (const juce::String& number, const juce::String& suffix);

protected:
    virtual juce::String suffix() const = 0;
};

class KwCLAF_TpLabel : public KwCLAF_SignedValueLabel          // "... st"
{
protected:
    juce::String suffix() const override { return " st"; }
};

class KwCLAF_OctLabel : public KwCLAF_SignedValueLabel         // "... oct"
{
protected:
    juce::String suffix() const override { return " oct"; }
};

// "SemiBold", 1.05 × height, always centred, faint while disabled.
class KwCLAF_SliderLabel : public KwCLAF_TextLabelLook
{
public:
    juce::Font fontFor (const juce::Label&) const override;
    juce::Justification justificationFor (const juce::Label&) const override { return juce::Justification::centred; }
    juce::Colour textColourFor (const juce::Label&) const override;
};

class KwCLAF_MidiTrigLabel : public KwCLAF_TextLabelLook     // "Regular" at a point height of 0.85 × height
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

class KwCLAF_SnapButtonLabel : public KwCLAF_TextLabelLook   // "Medium" at a point height of 0.7 × height
{
public:
    juce::Font fontFor (const juce::Label&) const override;
};

// Always "Mod Range", centred left, "SemiBold" at a point height of 0.78 × height.
class KwCLAF_EuclidModRangeLabel : public KwCLAF_TextLabelLook
{
public:
    juce::Font fontFor (const juce::Label&) const override;
    juce::String textFor (const juce::Label&) const override { return "Mod Range"; }
    juce::Justification justificationFor (const juce::Label&) const override { return juce::Justification::centredLeft; }
};

// The info bar's tooltip line: "Medium" at a whole point height of 0.81 × height,
// inset 1, at alpha 0.7, squeezed down to a tenth before it is shortened.
class KwCLAF_TooltipLabel : public KwCLAF_TextLabelLook
{
public:
    juce::Font fontFor (const juce::Label&) const override;
    juce::Rectangle<int> textBoxFor (const juce::Label& l) const override { return l.getLocalBounds().reduced (1); }
    juce::Colour textColourFor (const juce::Label&) const override;
    float minimumHorizontalScale() const override { return 0.1f; }
};

// A help text of several lines, its font from the properties "fontface"
// (default "Medium") and "fontsize" (of the height, default 0.9).
class KwCLAF_MultilineLabel : public KwCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;

    static juce::Font fontFor (const juce::Label&);
};
