#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <vector>
#include "core/KwParamBlockUtils.h"

// Pieces the sequencer blocks share: where each position of a block's ID list stores, the
// ID rows of blocks whose values run over the sixteen steps, the store into a modulated
// control and the saved properties of one.
namespace kwseqblock
{
static constexpr int kNumSteps = 16;

enum class Part : unsigned char { value, source, depth };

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
        const auto n = [] (int k) { return juce::String (k); };
        for (int s = 0; s < kNumSteps; ++s)
            add (stem + n (s + 1), { (unsigned char) row, (unsigned char) s, Part::value, 0 });
        for (auto part : { Part::source, Part::depth })
            for (int s = 0; s < kNumSteps; ++s)
                for (int k = 0; k < slots; ++k)
                    add (stem + n (s + 1) + (part == Part::source ? "_modsrc" : "_moddep") + n (k + 1),
                         { (unsigned char) row, (unsigned char) s, part, (unsigned char) k });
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

// A value as it arrives, a source truncated into the buffer's channels, a depth as set (the
// engine curves it on use); a slot change recomputes the control's mod-active flag.
template <int N, typename T>
void storeControl (kwblock::ModControl<N, T>& c, Part part, int slot, float value) noexcept
{
    slot = juce::jlimit (0, N - 1, slot);
    switch (part)
    {
        case Part::value:  kwblock::put (c.value, (T) value); break;
        case Part::source: c.setSource (slot, value); break;
        case Part::depth:  c.setDepth (slot, value); break;
    }
}

//==============================================================================
// Saved properties of one modulated control of a record. `access` gives the control of a
// record (Record& -> ModControl&).
template <typename Record, typename Access>
void addControlValue (kwblock::SnapshotPropertyList<Record>& p, const juce::String& name, double defaultValue,
                      Access access)
{
    using T = decltype (access (std::declval<Record&>()).get());
    p.add (name, kwblock::PropType::Number, defaultValue,
           [access] (const Record& r) { return (double) access (const_cast<Record&> (r)).value.load(); },
           [access] (Record& r, double v) { kwblock::put (access (r).value, (T) v); });
}

// The saved flag is taken as it is, not recomputed from the slots.
template <typename Record, typename Access>
void addControlFlag (kwblock::SnapshotPropertyList<Record>& p, const juce::String& name, kwblock::PropType type,
                     Access access)
{
    p.add (name, type, 0.0,
           [access] (const Record& r) { return access (const_cast<Record&> (r)).modActive.load() ? 1.0 : 0.0; },
           [access] (Record& r, double v) { kwblock::put (access (r).modActive, v > 0.5); });
}

template <typename Record, typename Access>
void addControlSlot (kwblock::SnapshotPropertyList<Record>& p, const juce::String& sourceName,
                     const juce::String& depthName, int slot, kwblock::PropType sourceType, Access access)
{
    using T = decltype (access (std::declval<Record&>()).get());
    p.add (sourceName, sourceType, 0.0,
           [access, slot] (const Record& r) { return (double) access (const_cast<Record&> (r)).source[slot].load(); },
           [access, slot] (Record& r, double v) { kwblock::put (access (r).source[slot], kwblock::toModSource ((float) v)); });
    p.add (depthName, kwblock::PropType::Number, 0.0,
           [access, slot] (const Record& r) { return (double) access (const_cast<Record&> (r)).depth[slot].load(); },
           [access, slot] (Record& r, double v) { kwblock::put (access (r).depth[slot], (T) v); });
}

// A plain atomic of a record, saved as a number; `fromSaved` turns what was read into the
// stored value.
template <typename Record, typename Access, typename FromSaved>
void addAtomicValue (kwblock::SnapshotPropertyList<Record>& p, const juce::String& name, kwblock::PropType type,
                     double defaultValue, Access access, FromSaved fromSaved)
{
    p.add (name, type, defaultValue,
           [access] (const Record& r) { return (double) access (const_cast<Record&> (r)).load(); },
           [access, fromSaved] (Record& r, double v) { kwblock::put (access (r), fromSaved (v)); });
}
} // namespace kwseqblock
