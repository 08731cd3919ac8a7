#pragma once

#include "KwSeqPageShared.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// What the 16-step rows share: the cells a row cuts from the page's step columns, and the
// one-step rotation of their values.
namespace kwsteprow
{
constexpr int numSteps = kwseq::numSteps;

using Columns = juce::Array<juce::Rectangle<int>>;
using Cells = std::array<juce::Rectangle<int>, numSteps>;

// Cell i: column i's x, the first column's width, the row's height. A missing column
// puts its cell at x 0; no columns give cells of width 0.
inline Cells cellsFor (const Columns& columns, int rowHeight)
{
    const int w1 = columns.isEmpty() ? 0 : juce::jmax (0, columns.getReference (0).getWidth());
    Cells cells;
    for (int i = 0; i < numSteps; ++i)
        cells[(size_t) i] = { i < columns.size() ? columns.getReference (i).getX() : 0, 0, w1, juce::jmax (0, rowHeight) };
    return cells;
}

// Towards higher steps: step i takes step i - 1's value and step 1 step 16's; the other
// way round otherwise.
using kwseq::rotateSteps;
} // namespace kwsteprow
