#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The editor's fixed table of 122 colours, built once and shared by every panel
// (hold it through KwShared<GuiColourPalette>). Entries 1..88 and 90..109 come in
// groups of four: a reader takes group base + its column (colourSlot or unit index).
class GuiColourPalette
{
public:
    static constexpr int numEntries = 122;

    GuiColourPalette();

    // An index outside 0..121 answers opaque black rather than reading past the table.
    juce::Colour getColour (int entry) const noexcept;
    juce::Colour operator[] (int entry) const noexcept { return getColour (entry); }

    // Group base plus column, the column limited to 0..3.
    juce::Colour getGroupColour (int groupBase, int column) const noexcept;

private:
    std::array<juce::Colour, numEntries> colours;

    JUCE_DECLARE_WEAK_REFERENCEABLE (GuiColourPalette)
    JUCE_DECLARE_NON_COPYABLE (GuiColourPalette)
};
