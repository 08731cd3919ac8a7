#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <vector>
#include "core/KwModControlProps.h"

// Where each position of a sequencer block's ID list stores, for the blocks whose values
// run over the sixteen steps.
namespace kwseqblock
{
static constexpr int kNumSteps = 16;

using Part = kwblock::ControlPart;

// Where one list position stores: a row (a kind of value) of the record, the step or entry
// within it, and for a modulated control the part and slot. Rows with several values per
// step (sub-step switches) number them in `slot`.
struct Target
{
    unsigned char row = 0, step = 0;
    Part part = Part::value;
    unsigned char slot = 0;
};

// A block's ID list with the target of each position, built once on the message thread.
class TargetList
{
public:
    explicit TargetList (kwblock::ParamIdIndex& index) noexcept : ids (index) {}

    void clear()
    {
        ids.clear();
        targets.clear();
    }

    void add (const juce::String& id, Target t)
    {
        ids.add (id);
        targets.push_back (t);
    }

    // stem1..stem16, then (with slots) each step's sources, slot 1 first, then each
    // step's depths: the order of the host-parameter table.
    void addStepRow (const juce::String& stem, int row, int slots = 0)
    {
        kwblock::forEachRowId (stem, kNumSteps, slots, [this, row] (const juce::String& id, int step, Part part, int slot)
                               { add (id, { (unsigned char) row, (unsigned char) step, part, (unsigned char) slot }); });
    }

    // Null for a position outside the list.
    const Target* at (int position) const noexcept
    {
        return juce::isPositiveAndBelow (position, (int) targets.size()) ? &targets[(size_t) position] : nullptr;
    }

private:
    kwblock::ParamIdIndex& ids;
    std::vector<Target> targets;
};
} // namespace kwseqblock
