#pragma once

#include "lookandfeel/KwColourShades.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <cmath>

// Small pieces the effect units share in their set-up and layout.
namespace kwfxlayout
{
inline int roundHalfEven (float v) noexcept { return (int) std::nearbyint (v); }

// A read-out label that always shows the slider's value through its look: centred, on
// palette entry 112, in the light text shade, not editable.
inline void setUpValueLabel (juce::Label& label, KwMarlune2_GuiBase& unit, juce::LookAndFeel* look, juce::Slider& slider)
{
    unit.addAndMakeVisible (label);
    kwWearLook (label, look);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::backgroundColourId, unit.palette->getColour (112));
    label.setColour (juce::Label::textColourId, kwshade::lighten (unit.palette->getColour (111), 0.43478262f));
    label.setEditable (false, false, false);
    label.getTextValue().referTo (slider.getValueObject());
}
} // namespace kwfxlayout
