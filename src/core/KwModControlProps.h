#pragma once
#include "core/KwParamBlockUtils.h"
#include <type_traits>

// Stores into and saved properties of the kwblock::ModControl entries that the snapshot
// blocks keep. `access` maps a record to one of its controls.
namespace kwblock
{
enum class ControlPart : unsigned char { value, source, depth };

// A plain value into one part of a control: the value as the control's type, a source
// truncated into 0..12, a depth as set (the engine curves it on use); the mod-active flag
// follows a source or depth.
template <int N, typename T>
void storeControlPart (ModControl<N, T>& c, ControlPart part, int slot, float value) noexcept
{
    slot = juce::jlimit (0, N - 1, slot);
    switch (part)
    {
        case ControlPart::value:  put (c.value, (T) value); break;
        case ControlPart::source: c.setSource (slot, value); break;
        case ControlPart::depth:  c.setDepth (slot, value); break;
    }
}

template <typename Record, typename Access>
using ControlOf = std::remove_reference_t<decltype (std::declval<Access> () (std::declval<Record&> ()))>;

template <typename Record, typename Access>
void addControlValue (SnapshotPropertyList<Record>& p, const juce::String& name, double absent, Access access)
{
    using V = decltype (std::declval<ControlOf<Record, Access>&> ().value.load());
    p.add (name, PropType::Number, absent,
           [access] (const Record& r) { return (double) access (const_cast<Record&> (r)).value.load(); },
           [access] (Record& r, double v) { put (access (r).value, (V) v); });
}

template <typename Record, typename Access>
void addControlFlag (SnapshotPropertyList<Record>& p, const juce::String& name, PropType type, Access access)
{
    p.add (name, type, 0.0,
           [access] (const Record& r) { return access (const_cast<Record&> (r)).modActive.load() ? 1.0 : 0.0; },
           [access] (Record& r, double v) { put (access (r).modActive, v > 0.5); });
}

template <typename Record, typename Access>
void addControlSlot (SnapshotPropertyList<Record>& p, const juce::String& sourceName, const juce::String& depthName,
                     int slot, PropType sourceType, Access access)
{
    using V = decltype (std::declval<ControlOf<Record, Access>&> ().value.load());
    p.add (sourceName, sourceType, 0.0,
           [access, slot] (const Record& r) { return (double) access (const_cast<Record&> (r)).source[slot].load(); },
           [access, slot] (Record& r, double v) { put (access (r).source[slot], toModSource ((float) v)); });
    p.add (depthName, PropType::Number, 0.0,
           [access, slot] (const Record& r) { return (double) access (const_cast<Record&> (r)).depth[slot].load(); },
           [access, slot] (Record& r, double v) { put (access (r).depth[slot], (V) v); });
}

// The IDs of a row of stepped controls in list order: every step's value (stem + step
// number 1..numSteps), then each step's sources (stem + number + "_modsrc" + slot), then
// each step's depths. fn (id, step 0.., part, slot 0..).
template <typename Fn>
void forEachRowId (const juce::String& stem, int numSteps, int slots, Fn&& fn)
{
    for (int s = 0; s < numSteps; ++s)
        fn (stem + juce::String (s + 1), s, ControlPart::value, 0);
    for (auto part : { ControlPart::source, ControlPart::depth })
        for (int s = 0; s < numSteps; ++s)
            for (int k = 0; k < slots; ++k)
                fn (stem + juce::String (s + 1) + (part == ControlPart::source ? "_modsrc" : "_moddep") + juce::String (k + 1),
                    s, part, k);
}

// A plain whole-number field of a record (an action, a button), saved as `type`.
template <typename Record, typename Access>
void addWholeField (SnapshotPropertyList<Record>& p, const juce::String& name, PropType type, double absent,
                    Access access)
{
    p.add (name, type, absent,
           [access] (const Record& r) { return (double) access (const_cast<Record&> (r)).load(); },
           [access] (Record& r, double v) { put (access (r), truncToInt ((float) v)); });
}
} // namespace kwblock
