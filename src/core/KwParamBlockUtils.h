#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include "core/StateNumberText.h"
#include "core/StateTextWriter.h"
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Shared pieces of the data blocks: plain-value conversion, atomic stores, the mod-active
// rule, an allocation-free ID lookup and the snapshot-tree reader/writer.
namespace kwblock
{
static constexpr int kNumSnapshots = 12;
static constexpr int kMaxModSource = 12;   // 1..4 modulation units, 5..12 macros

// Plain value truncated toward zero. NaN gives 0 and huge magnitudes saturate, so the
// int conversion is always defined.
inline int truncToInt (float v) noexcept
{
    if (! (v == v)) return 0;
    if (v >= 2147483520.0f) return 2147483520;
    if (v <= -2147483520.0f) return -2147483520;
    return (int) v;
}

inline int truncClamped (float v, int lo, int hi) noexcept { return juce::jlimit (lo, hi, truncToInt (v)); }

// An on/off parameter is on strictly above one half.
inline bool isOn (float v) noexcept { return v > 0.5f; }

// A source selects a channel of the modulation buffer, so it is never outside 0..12.
inline int toModSource (float v) noexcept { return truncClamped (v, 0, kMaxModSource); }

// NaN depths count as non-zero, as the engines' `!= 0` test does.
inline bool slotActive (int source, double depth) noexcept { return source > 0 && depth != 0.0; }

inline int clampSnapshot (int s) noexcept { return juce::jlimit (0, kNumSnapshots - 1, s); }

// Bit s - 1 of a source mask stands for modulation source s (1..12); 0 and anything out of
// range name no channel.
inline juce::uint32 sourceBit (int source) noexcept
{
    return source >= 1 && source <= kMaxModSource ? (juce::uint32) 1 << (source - 1) : 0u;
}

// Moves on whenever a modulation slot may have been pointed at another source (any
// instance, any thread), so the audio thread knows when to look at the slots again
// instead of on every block.
inline std::atomic<juce::uint32>& modRoutingGeneration() noexcept
{
    static std::atomic<juce::uint32> generation { 0 };
    return generation;
}

inline void modRoutingMayHaveChanged() noexcept { modRoutingGeneration().fetch_add (1, std::memory_order_acq_rel); }

template <typename T, typename V>
inline void put (std::atomic<T>& a, V v) noexcept { a.exchange ((T) v); }

template <typename T>
inline void copyAtomic (std::atomic<T>& dst, const std::atomic<T>& src) noexcept { dst.exchange (src.load()); }

//==============================================================================
// A control with one or two modulation slots, stored as it arrives: the one modulated
// value of the sequencer blocks and the rack units. Depths are kept as set; the offset
// (core/KwModOffset.h) applies the depth curve where the value is used.
template <int NumSlots, typename ValueT = float>
struct ModControl
{
    static_assert (NumSlots == 1 || NumSlots == 2, "one or two slots");
    static constexpr int numSlots = NumSlots;

    ModControl() noexcept = default;
    explicit ModControl (ValueT initial) noexcept { value.store (initial); }

    ValueT get() const noexcept { return value.load (std::memory_order_relaxed); }
    bool isModActive() const noexcept { return modActive.load (std::memory_order_relaxed); }

    std::atomic<ValueT> value { ValueT() };
    std::atomic<ValueT> depth[NumSlots] {};
    std::atomic<int> source[NumSlots] {};
    std::atomic<bool> modActive { false };

    bool computeModActive() const noexcept
    {
        for (int k = 0; k < NumSlots; ++k)
            if (slotActive (source[k].load(), (double) depth[k].load()))
                return true;
        return false;
    }

    void updateModActive() noexcept { put (modActive, computeModActive()); }

    void setSource (int slot, float v) noexcept
    {
        const int s = toModSource (v);
        if (source[slot].exchange (s) != s)
            modRoutingMayHaveChanged();
        updateModActive();
    }
    void setDepth (int slot, float v) noexcept  { put (depth[slot], (ValueT) v); updateModActive(); }

    void reset (ValueT defaultValue) noexcept
    {
        put (value, defaultValue);
        bool routed = false;
        for (int k = 0; k < NumSlots; ++k) { put (depth[k], ValueT()); routed |= source[k].exchange (0) != 0; }
        put (modActive, false);
        if (routed)
            modRoutingMayHaveChanged();
    }

    // No routing notice: whole-record writers give it through their write scope, and the
    // audio thread's own latched copies must not raise it every block.
    void copyFrom (const ModControl& o) noexcept
    {
        copyAtomic (value, o.value);
        for (int k = 0; k < NumSlots; ++k) { copyAtomic (depth[k], o.depth[k]); copyAtomic (source[k], o.source[k]); }
        copyAtomic (modActive, o.modActive);
    }
};

//==============================================================================
// Maps the block's parameter IDs to their list positions. Built once on the message
// thread; find() hashes the caller's string and compares refcounted strings, so the
// lookup allocates nothing and can run on the audio thread.
class ParamIdIndex
{
public:
    void clear()
    {
        ids.clearQuick();
        positions.clear();
    }

    // Appends an ID; returns its position. A duplicate keeps its first position.
    int add (const juce::String& id)
    {
        const int pos = ids.size();
        ids.add (id);
        positions.emplace (id, pos);
        return pos;
    }

    int find (const juce::String& id) const noexcept
    {
        const auto it = positions.find (id);
        return it == positions.end() ? -1 : it->second;
    }

    bool contains (const juce::String& id) const noexcept { return find (id) >= 0; }
    int size() const noexcept { return ids.size(); }
    const juce::StringArray& list() const noexcept { return ids; }

private:
    juce::StringArray ids;
    std::unordered_map<juce::String, int> positions;
};

//==============================================================================
// Reads a saved property as text parsed as a number (text that is not a number reads 0);
// an absent property gives `absent`.
inline double readNumber (const juce::ValueTree& t, const juce::Identifier& name, double absent)
{
    const auto* v = t.getPropertyPointer (name);
    if (v == nullptr) return absent;
    const double d = (v->isDouble() || v->isInt() || v->isInt64() || v->isBool())
                         ? (double) *v
                         : v->toString().trim().getDoubleValue();
    return std::isfinite (d) ? d : 0.0;
}

enum class PropType { Number, Integer, Boolean };

// A saved snapshot child as the document's text gives it, for reading records without
// building a tree: its attributes in document order, each value decoded and zero-terminated.
struct SavedAttributeText
{
    std::string_view name;
    const char* value;
};

struct SavedRecordText
{
    bool present = false;
    std::vector<SavedAttributeText> attributes;
};

// One saved property of a snapshot record: its name, how it is written, its default (what
// the default tree holds), the value read when a saved child lacks it, and how to take it
// from / put it into a record.
template <typename Record>
struct SnapshotProperty
{
    juce::Identifier name;
    PropType type;
    double defaultValue;
    double absentValue;
    std::function<double (const Record&)> get;
    std::function<void (Record&, double)> set;
};

template <typename Record>
class SnapshotPropertyList
{
public:
    void add (const juce::String& name, PropType type, double defaultValue, double absent,
              std::function<double (const Record&)> get, std::function<void (Record&, double)> set)
    {
        props.push_back ({ juce::Identifier (name), type, defaultValue, absent, std::move (get), std::move (set) });
        // The pooled text of an identifier never moves.
        const auto id = props.back().name.getCharPointer();
        names.emplace_back (id.getAddress(), id.sizeInBytes() - 1);
        positions.emplace (names.back(), (int) props.size() - 1);
        prefixes.push_back (" " + std::string (names.back()) + "=\"");
    }

    // The common case: a missing property reads as the default.
    void add (const juce::String& name, PropType type, double defaultValue,
              std::function<double (const Record&)> get, std::function<void (Record&, double)> set)
    {
        add (name, type, defaultValue, defaultValue, std::move (get), std::move (set));
    }

    int size() const noexcept { return (int) props.size(); }
    const std::vector<SnapshotProperty<Record>>& entries() const noexcept { return props; }

    static juce::var toVar (PropType type, double v)
    {
        switch (type)
        {
            case PropType::Integer: return juce::var ((int) v);
            case PropType::Boolean: return juce::var (v > 0.5);
            case PropType::Number:  break;
        }
        return juce::var (v);
    }

    void write (const Record& r, juce::ValueTree& t) const
    {
        for (const auto& p : props)
            t.setProperty (p.name, toVar (p.type, p.get (r)), nullptr);
    }

    void read (Record& r, const juce::ValueTree& t) const
    {
        for (const auto& p : props)
            p.set (r, readNumber (t, p.name, p.absentValue));
    }

    // Writes the attributes write() would give the tree, as the tree's element text:
    // ` name="value"` each, in list order.
    void writeText (const Record& r, juce::MemoryOutputStream& out) const
    {
        // The record in one piece: a stream call per property would cost more than its digits.
        std::string text;
        text.reserve (props.size() * (StateTextWriter::kMaxNumberText + 32));
        char number[StateTextWriter::kMaxNumberText];
        for (size_t k = 0; k < props.size(); ++k)
        {
            const auto& p = props[k];
            text += prefixes[k];
            // As toVar's value would be written.
            const double v = p.get (r);
            switch (p.type)
            {
                case PropType::Integer: text.append (number, StateTextWriter::formatInt ((int) v, number)); break;
                case PropType::Boolean: text += v > 0.5 ? '1' : '0'; break;
                case PropType::Number:  text.append (number, StateTextWriter::formatDouble (v, number)); break;
            }
            text += '"';
        }
        out.write (text.data(), text.size());
    }

    // Reads a saved child's attributes as read() reads the tree the framework makes of
    // them: the first attribute of a name counts, a missing one reads its absent value,
    // and the setters run in list order. `values` is scratch of size() entries.
    void readText (Record& r, const SavedRecordText& saved, std::vector<double>& values, std::vector<char>& seen) const
    {
        const size_t count = props.size();
        values.resize (count);
        seen.assign (count, 0);
        size_t next = 0;
        for (const auto& a : saved.attributes)
        {
            // A saved child lists its properties in list order: the next one is tried first.
            size_t k = next;
            if (k >= count || a.name != names[k])
            {
                const auto it = positions.find (a.name);
                if (it == positions.end())
                    continue;
                k = (size_t) it->second;
            }
            next = k + 1;
            if (seen[k] != 0)
                continue;
            seen[k] = 1;
            const double d = statetext::readDouble (a.value);
            values[k] = std::isfinite (d) ? d : 0.0;
        }
        for (size_t k = 0; k < count; ++k)
            props[k].set (r, seen[k] != 0 ? values[k] : props[k].absentValue);
    }

    // Every property at its default: the tree a missing snapshot child reads from.
    void writeDefaults (juce::ValueTree& t) const
    {
        for (const auto& p : props)
            t.setProperty (p.name, toVar (p.type, p.defaultValue), nullptr);
    }

private:
    std::vector<SnapshotProperty<Record>> props;
    std::vector<std::string_view> names;                   // the pooled texts of the names
    std::vector<std::string> prefixes;                     // ` name="` of each
    std::unordered_map<std::string_view, int> positions;   // first property of each name
};

inline juce::Identifier snapChildType (int oneBased) { return juce::Identifier ("snap" + juce::String (oneBased)); }

// Rebuilds `tree` with the children "snap1".."snapN", one per record, all always written.
template <typename Record>
void writeSnapshotTree (juce::ValueTree& tree, const SnapshotPropertyList<Record>& props,
                        const Record* records, int count)
{
    tree.removeAllChildren (nullptr);
    for (int i = 0; i < count; ++i)
    {
        juce::ValueTree scratch ("scratch");
        props.write (records[i], scratch);
        juce::ValueTree child (snapChildType (i + 1));
        child.copyPropertiesFrom (scratch, nullptr);
        tree.appendChild (child, nullptr);
    }
}

// The element text writeSnapshotTree and the tree's element conversion give for `type`,
// written straight out: a tree searches its property list once per property.
template <typename Record>
void writeSnapshotText (juce::MemoryOutputStream& out, const juce::Identifier& type,
                        const SnapshotPropertyList<Record>& props, const Record* records, int count)
{
    out << '<' << type.toString();
    if (count == 0)
    {
        out << "/>";
        return;
    }
    out << '>';
    for (int i = 0; i < count; ++i)
    {
        out << "<snap" << (i + 1);
        props.writeText (records[i], out);
        out << "/>";
    }
    out << "</" << type.toString() << '>';
}

// What readSnapshotTree does with the tree the framework would make of the saved text:
// `saved` holds the first child named "snap<i+1>" for each record.
template <typename Record>
void readSnapshotText (const SavedRecordText* saved, const juce::ValueTree& defaults,
                       const SnapshotPropertyList<Record>& props, Record* records, int count)
{
    std::vector<double> values;
    std::vector<char> seen;
    for (int i = 0; i < count; ++i)
    {
        if (saved[i].present)
            props.readText (records[i], saved[i], values, seen);
        else
            props.read (records[i], defaults);
    }
}

// Applies a saved tree: record i from child "snap<i+1>", or from `defaults` when missing.
// An invalid tree leaves every record as it is.
template <typename Record>
void readSnapshotTree (const juce::ValueTree& tree, const juce::ValueTree& defaults,
                       const SnapshotPropertyList<Record>& props, Record* records, int count)
{
    if (! tree.isValid()) return;
    for (int i = 0; i < count; ++i)
    {
        const auto child = tree.getChildWithName (snapChildType (i + 1));
        props.read (records[i], child.isValid() ? child : defaults);
    }
}
//==============================================================================
// Whole-record writers (copy, reset, tree load) count their work, so a reader on the
// audio thread can take a consistent copy of a record without ever waiting for them.
class RecordWriteSequence
{
public:
    struct Scope
    {
        explicit Scope (RecordWriteSequence& s) noexcept : seq (s) { seq.counter.fetch_add (1); }
        // A whole-record write (copy, reset, tree load) may point slots anywhere.
        ~Scope() { seq.counter.fetch_add (1); modRoutingMayHaveChanged(); }
        RecordWriteSequence& seq;
    };

    juce::uint32 begin() const noexcept { return counter.load(); }
    bool unchangedSince (juce::uint32 start) const noexcept { return (start & 1u) == 0 && counter.load() == start; }

private:
    std::atomic<juce::uint32> counter { 0 };
};

// The audio thread's copy of one record: either the whole record before a concurrent
// whole-record write or the whole record after it, never a mix of the two.
template <typename Record>
class LatchedRecord
{
public:
    const Record& latch (const Record& source, const RecordWriteSequence& writes) noexcept
    {
        const auto start = writes.begin();
        if ((start & 1u) == 0)
        {
            auto& next = buffers[1 - current];
            next.copyFrom (source);
            if (writes.unchangedSince (start))
                current = 1 - current;
        }
        return buffers[current];
    }

    const Record& get() const noexcept { return buffers[current]; }

private:
    Record buffers[2];
    int current = 0;
};
} // namespace kwblock
