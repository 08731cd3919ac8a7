#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <array>

// Turns a velocity-curve point tree ("velocurve": children in x order with "xfactor",
// "yfactor" from the top edge and "breakflag") into the 1024-point table the Velocity
// engine reads: entry i is the curve's output for input velocity i / 1023.
// Runs on the message thread; needs no editor.
namespace VeloCurveSampler
{
    using Table = std::array<float, 1024>;

    // False (table untouched) when the tree is invalid or has fewer than two points.
    bool sampleTree (const juce::ValueTree& curveTree, Table& table);

    void fillIdentity (Table& table) noexcept;

    // Makes `curve` the straight default curve, (0, 0) to (1, 1) in the editor's y-down
    // coordinates, keeping its type and listeners.
    void writeDefaultCurve (juce::ValueTree& curve);

    // The curve tree of a "velocurve" node, or its "velocurve" child (unit preset trees).
    juce::ValueTree findCurveTree (const juce::ValueTree& tree);
}
