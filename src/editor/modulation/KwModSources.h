#pragma once

#include "lookandfeel/GuiColourPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The modulation sources as the Mod page's handles and the slots name them. Source
// values: 0 none, 1..4 the modulation units, 5..12 the macros.
namespace kwmodsrc
{
constexpr int numSources = 12;
constexpr int numUnits = 4;

// "Mod1".."Mod4", then "Macro1".."Macro8": position + 1 is the source value.
const juce::StringArray& dragDescriptions();
// The source value a drag description stands for; 0 for any other description.
int sourceForDescription (const juce::var& description);
// The description of source 1..12; empty for anything else.
juce::String descriptionFor (int source);

// A slot's colour for a source: the unit's slot colour (palette 98..101) or the macro
// colour (palette 106); transparent for none or an unknown source.
juce::Colour slotColourFor (const GuiColourPalette& palette, int source);
} // namespace kwmodsrc
