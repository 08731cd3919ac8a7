/*
 * Converts a modulation source number to and from its drag description and picks its slot colour,
 * with the order of one text list fixing the numbering.
 */
#include "KwModSources.h"

namespace kwmodsrc
{
const juce::StringArray& dragDescriptions()
{
    static const juce::StringArray texts { "Mod1", "Mod2", "Mod3", "Mod4", "Macro1", "Macro2",
                                           "Macro3", "Macro4", "Macro5", "Macro6", "Macro7", "Macro8" };
    return texts;
}

int sourceForDescription (const juce::var& description)
{
    // An unknown text gives index -1, which the + 1 turns into 0, no source; "Macro1" at index 4
    // gives 5.
    return dragDescriptions().indexOf (description.toString()) + 1;
}

juce::String descriptionFor (int source)
{
    return juce::isPositiveAndNotGreaterThan (source, numSources) && source > 0 ? dragDescriptions()[source - 1]
                                                                               : juce::String();
}

juce::Colour slotColourFor (const GuiColourPalette& palette, int source)
{
    if (source >= 1 && source <= numUnits)
        return palette.getColour (97 + source);
    if (source > numUnits && source <= numSources)
        return palette.getColour (106);
    return juce::Colours::transparentBlack;
}
} // namespace kwmodsrc
