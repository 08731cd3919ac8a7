#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The column grid the three Note Echo step rows share.
namespace kwnecho
{
constexpr int numSteps = 8;

// "<stem><k>" for step k (1..8).
inline juce::String stepParameterId (const char* stem, int step) { return juce::String (stem) + juce::String (step); }

// Control i gets the x of cell i and the width of cell 0 over the row's height; a missing
// cell counts as x 0 and an empty grid as width 0.
template <class Control>
void placeStepControls (const juce::RectangleList<int>& cells, std::array<Control, numSteps>& controls, int height)
{
    const int w = cells.isEmpty() ? 0 : cells.getRectangle (0).getWidth();
    for (int i = 0; i < numSteps; ++i)
    {
        const int x = i < cells.getNumRectangles() ? cells.getRectangle (i).getX() : 0;
        controls[(size_t) i].setBounds (x, 0, w, height);
    }
}

template <class Control>
void enableFirstSteps (std::array<Control, numSteps>& controls, int count)
{
    for (int i = 0; i < numSteps; ++i)
        controls[(size_t) i].setEnabled (i < count);
}

// Step k's value under "<stem><k>", read as a number, for each step the tree holds.
template <class Apply>
void forEachStepInTree (const juce::ValueTree& tree, const char* stem, Apply&& apply)
{
    for (int k = 1; k <= numSteps; ++k)
        if (const juce::Identifier id (stepParameterId (stem, k)); tree.hasProperty (id))
            apply (k - 1, tree[id].toString().getDoubleValue());
}
} // namespace kwnecho
