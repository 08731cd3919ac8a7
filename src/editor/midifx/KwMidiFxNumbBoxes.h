#pragma once

#include "editor/modulation/KwModulatableNumbBox.h"
#include "lookandfeel/KwColourShades.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"

// Set-up the units with number boxes share (Velocity, Chance).
namespace kwfxboxes
{
// A visible box in the min/max look: slider on palette 116, text and outline shades of 111,
// accent 112, both slots' outline 119.
inline void setUpUnitNumbBox (KwMarlune2_GuiBase& unit, KwModulatableNumbBox& box)
{
    const auto base = unit.palette->getColour (111);
    unit.addAndMakeVisible (box);
    box.useMinMaxNumbBoxLook();
    box.setModNumbBoxBackground (unit.palette->getColour (116));
    box.setModNumbBoxTextColour (kwshade::darken (base, 0.625f));
    box.setModNumbBoxOutlineColour (kwshade::lighten (base, 0.33333334f));
    box.setModNumbBoxAccentColour (unit.palette->getColour (112));
    for (int k = 0; k < 2; ++k)
        box.getSlot (k).setModSlotOutlineColour (unit.palette->getColour (119));
    // Fractions of 0..1: two places read better than the parameter's seven.
    box.getNumberBox().textFromValueFunction = [] (double v) { return juce::String (v, 2); };
}

// An opaque label in look, with its text, justification and colours.
inline void setUpUnitLabel (juce::Label& label, juce::LookAndFeel* look, const juce::String& text,
                            juce::Justification justification, juce::Colour background, juce::Colour textColour)
{
    kwWearLook (label, look);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, textColour);
    label.setOpaque (true);
}

// The box's value under id, then per slot its source and depth, each only when the tree
// holds it; every set notifies, so the parameters follow.
inline void refreshNumbBoxFromTree (KwModulatableNumbBox& box, const juce::ValueTree& tree, const juce::String& id)
{
    if (tree.hasProperty (id))
        box.setModNumbBoxValueAt (0, tree.getProperty (id));
    for (int k = 1; k <= 2; ++k)
    {
        if (const auto src = id + "_modsrc" + juce::String (k); tree.hasProperty (src))
            box.setModNumbBoxValueAt (k + 2, tree.getProperty (src));
        if (const auto dep = id + "_moddep" + juce::String (k); tree.hasProperty (dep))
            box.setModNumbBoxValueAt (k, tree.getProperty (dep));
    }
}
// A plain range or minimum box of the controller units ("Rng", "Min"): visible, in the
// min/max look, dragged either way, on palette 112 with the text and outline shades of 111.
inline void setUpMinMaxBox (KwMarlune2_GuiBase& unit, juce::Slider& box, juce::LookAndFeel* look, const juce::String& name)
{
    constexpr float pi = juce::MathConstants<float>::pi;
    const auto base = unit.palette->getColour (111);
    unit.addAndMakeVisible (box);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (box, look);
    box.setName (name);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setRotaryParameters (pi * 1.3f, pi * 2.7f, true);
    box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    box.setOpaque (true);
    box.setColour (juce::Slider::backgroundColourId, unit.palette->getColour (112));
    box.setColour (juce::Slider::textBoxTextColourId, kwshade::darken (base, 0.625f));
    box.setColour (juce::Slider::textBoxOutlineColourId, kwshade::lighten (base, 0.33333334f));
    // Fractions of 0..1: two places read better than the parameter's seven.
    box.textFromValueFunction = [] (double v) { return juce::String (v, 2); };
}

// The value knob of a controller unit: accent 112, slots outlined in 119, thumb 118, its
// value in a bubble while dragged and after 2 s of hovering.
inline void setUpControllerKnob (KwMarlune2_GuiBase& unit, KwModulatableKnob& knob, const juce::String& name)
{
    unit.addAndMakeVisible (knob);
    auto& main = knob.getMainKnob();
    main.setName (name);
    knob.setModKnobAccentColour (unit.palette->getColour (112));
    for (int k = 0; k < 2; ++k)
        knob.getSlot (k).setModSlotOutlineColour (unit.palette->getColour (119));
    main.setColour (juce::Slider::thumbColourId, unit.palette->getColour (118));
    main.setTooltip ("CC Ctrl: Sets the value to send assigned cc");
    main.setPopupDisplayEnabled (true, true, nullptr, 2000);
}
} // namespace kwfxboxes
