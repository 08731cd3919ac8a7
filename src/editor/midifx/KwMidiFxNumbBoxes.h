#pragma once

#include "editor/modulation/KwModulatableNumbBox.h"
#include "lookandfeel/KwColourShades.h"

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
} // namespace kwfxboxes
