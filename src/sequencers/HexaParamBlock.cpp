/*
 * Connects two outside views of the Hexa values to the fields of a snapshot record. Parameter
 * changes arrive as a position in the ID list, which the parallel target list turns into a group,
 * an entry, a part and a slot; the property list reaches the same controls by name through
 * accessor functions. Each one-slot group also has a flag saying whether any of its entries is
 * modulated, so stores, resets and copies have to keep that flag in step with the entries.
 */
#include "HexaParamBlock.h"

using namespace kwblock;

namespace
{
// These three defaults serve both the record reset and the property list, so a change here reaches
// both. In each group one entry has weight 1 and the others 0.
constexpr float defaultMoveWeight (int i) noexcept   { return i == 0 ? 1.0f : 0.0f; }  // "next"
constexpr float defaultCentreWeight (int i) noexcept { return i == 1 ? 1.0f : 0.0f; }  // to ring 1
constexpr float defaultOctaveWeight (int i) noexcept { return i == 2 ? 1.0f : 0.0f; }  // octave 0

// Takes the group as an array reference, so the length is deduced and groups of different sizes
// share one scan. It accepts one-slot controls only and stops at the first active entry.
template <int N, typename T>
bool anyActive (const ModControl<1, T> (&group)[N]) noexcept
{
    for (const auto& c : group)
        if (c.modActive.load())
            return true;
    return false;
}
} // namespace

//==============================================================================
void HexaSnapshotRecord::resetToDefaults() noexcept
{
    // The three group flags are put to false directly at the end instead of being worked out by a
    // scan of the entries.
    for (auto& p : pitch) p.reset (0.0f);
    for (int i = 0; i < numMoves; ++i)   stepAct[i].reset (defaultMoveWeight (i));
    for (int i = 0; i < numCentre; ++i)  centerStepAct[i].reset (defaultCentreWeight (i));
    for (int i = 0; i < numOctaves; ++i) stepOct[i].reset (defaultOctaveWeight (i));
    trigProb.reset (1.0);
    slurProb.reset (0.0f);
    accProb.reset (0.0f);
    put (stepActGroupActive, false);
    put (centerStepActGroupActive, false);
    put (stepOctGroupActive, false);
}

void HexaSnapshotRecord::copyFrom (const HexaSnapshotRecord& o) noexcept
{
    // A record copied onto itself is already complete, so the field-by-field pass is skipped.
    if (&o == this)
        return;
    for (int i = 0; i < numPitches; ++i) pitch[i].copyFrom (o.pitch[i]);
    for (int i = 0; i < numMoves; ++i)   stepAct[i].copyFrom (o.stepAct[i]);
    for (int i = 0; i < numCentre; ++i)  centerStepAct[i].copyFrom (o.centerStepAct[i]);
    for (int i = 0; i < numOctaves; ++i) stepOct[i].copyFrom (o.stepOct[i]);
    trigProb.copyFrom (o.trigProb);
    slurProb.copyFrom (o.slurProb);
    accProb.copyFrom (o.accProb);
    // The flags are copied like the other fields, not worked out again, so they are as right as
    // those of the source record.
    copyAtomic (stepActGroupActive, o.stepActGroupActive);
    copyAtomic (centerStepActGroupActive, o.centerStepActGroupActive);
    copyAtomic (stepOctGroupActive, o.stepOctGroupActive);
}

// Derives the three flags afresh from the entries' modActive states, whatever the flags held
// before. One active entry is enough to set its group's flag.
void HexaSnapshotRecord::updateGroupFlags() noexcept
{
    put (stepActGroupActive, anyActive (stepAct));
    put (centerStepActGroupActive, anyActive (centerStepAct));
    put (stepOctGroupActive, anyActive (stepOct));
}

//==============================================================================
HexaParamBlock::HexaParamBlock() : KwSnapshotRecordBlock ("Hexa_Snapshot")
{
    buildProperties();
    initialiseRecords();
}

// Both lists grow by one entry here, which keeps an ID and its target at the same position. Adding
// to only one of them would send every later change to the wrong field.
void HexaParamBlock::addId (const juce::String& id, Group g, int entry, Kind k, int slot)
{
    ids.add (id);
    targets.push_back ({ g, (unsigned char) entry, k, (unsigned char) slot });
}

// The order of the calls below defines the positions that storeParameter receives. Both lists are
// emptied first, so a second call rebuilds them instead of appending duplicates.
void HexaParamBlock::buildParameterIds()
{
    ids.clear();
    targets.clear();

    // Values come first, then all sources, then all depths: positions 0 to 6, 7 to 20 and 21 to
    // 34. Position 8 is therefore hexa_pitch1_modsrc2, stored as entry 0, slot 1. Names count from
    // 1, targets from 0.
    for (int k = 1; k <= 7; ++k)
        addId ("hexa_pitch" + juce::String (k), Group::pitch, k - 1, Kind::value, 0);
    for (int k = 1; k <= 7; ++k)
        for (int j = 1; j <= 2; ++j)
            addId ("hexa_pitch" + juce::String (k) + "_modsrc" + juce::String (j), Group::pitch, k - 1, Kind::source, j - 1);
    for (int k = 1; k <= 7; ++k)
        for (int j = 1; j <= 2; ++j)
            addId ("hexa_pitch" + juce::String (k) + "_moddep" + juce::String (j), Group::pitch, k - 1, Kind::depth, j - 1);

    // The same order of values, sources and depths, but each entry has a single modulation slot,
    // hence only the _modsrc1 and _moddep1 names.
    struct OneSlotFamily { const char* stem; Group group; int count; };
    for (auto f : { OneSlotFamily { "hexa_stepact", Group::stepAct, HexaSnapshotRecord::numMoves },
                    OneSlotFamily { "hexa_centerstepact", Group::centre, HexaSnapshotRecord::numCentre },
                    OneSlotFamily { "hexa_stepoct", Group::octave, HexaSnapshotRecord::numOctaves } })
    {
        const juce::String stem (f.stem);
        for (int k = 1; k <= f.count; ++k) addId (stem + juce::String (k), f.group, k - 1, Kind::value, 0);
        for (int k = 1; k <= f.count; ++k) addId (stem + juce::String (k) + "_modsrc1", f.group, k - 1, Kind::source, 0);
        for (int k = 1; k <= f.count; ++k) addId (stem + juce::String (k) + "_moddep1", f.group, k - 1, Kind::depth, 0);
    }

    // Here the parts stay together per control: value, both sources, both depths. These groups
    // hold one control each, so the entry is 0 and is not used by the store.
    struct Prob { const char* id; Group group; };
    for (auto p : { Prob { "hexa_trigprob", Group::trig }, Prob { "hexa_slurprob", Group::slur },
                    Prob { "hexa_accprob", Group::acc } })
    {
        const juce::String id (p.id);
        addId (id, p.group, 0, Kind::value, 0);
        addId (id + "_modsrc1", p.group, 0, Kind::source, 0);
        addId (id + "_modsrc2", p.group, 0, Kind::source, 1);
        addId (id + "_moddep1", p.group, 0, Kind::depth, 0);
        addId (id + "_moddep2", p.group, 0, Kind::depth, 1);
    }
}

// A position outside the target list is ignored. Until buildParameterIds has run the list is
// empty, so every change is dropped.
void HexaParamBlock::storeParameter (int position, float value, int snapshot) noexcept
{
    if (position >= 0 && position < (int) targets.size())
        store (targets[(size_t) position], value, getRecord (snapshot));
}

// The entry is limited to the last index of its array before use; it is held unsigned, so no lower
// limit is needed. One-slot groups pass slot 0 whatever the target says.
void HexaParamBlock::store (const Target& t, float value, HexaSnapshotRecord& r) noexcept
{
    const auto kind = t.kind;
    const int slot = t.slot;
    switch (t.group)
    {
        case Group::pitch:
            storeControlPart (r.pitch[juce::jmin ((int) t.entry, HexaSnapshotRecord::numPitches - 1)], kind, slot, value);
            break;
        case Group::stepAct:
            storeControlPart (r.stepAct[juce::jmin ((int) t.entry, HexaSnapshotRecord::numMoves - 1)], kind, 0, value);
            // The rescan follows the store so that it sees the entry's new state. It covers the
            // whole group because switching one entry off must not clear the flag while another is
            // still active. A plain value change skips it.
            if (t.kind != Kind::value) put (r.stepActGroupActive, anyActive (r.stepAct));
            break;
        case Group::centre:
            storeControlPart (r.centerStepAct[juce::jmin ((int) t.entry, HexaSnapshotRecord::numCentre - 1)], kind, 0, value);
            if (t.kind != Kind::value) put (r.centerStepActGroupActive, anyActive (r.centerStepAct));
            break;
        case Group::octave:
            storeControlPart (r.stepOct[juce::jmin ((int) t.entry, HexaSnapshotRecord::numOctaves - 1)], kind, 0, value);
            if (t.kind != Kind::value) put (r.stepOctGroupActive, anyActive (r.stepOct));
            break;
        case Group::trig: storeControlPart (r.trigProb, kind, slot, value); break;
        case Group::slur: storeControlPart (r.slurProb, kind, slot, value); break;
        case Group::acc:  storeControlPart (r.accProb, kind, slot, value); break;
    }
}

//==============================================================================
namespace
{
using Rec = HexaSnapshotRecord;
using Props = SnapshotPropertyList<Rec>;

// The pointer to member lets one helper serve all three flags: it is captured by value and applied
// to whichever record the getter or setter is given.
void addGroupFlag (Props& p, const juce::String& name, std::atomic<bool> Rec::* flag)
{
    // Numbers stand for the flag in this list: it reads as 1.0 or 0.0, and only a value above 0.5
    // sets it, so exactly 0.5 gives false.
    p.add (name, PropType::Boolean, 0.0,
           [flag] (const Rec& r) { return (r.*flag).load() ? 1.0 : 0.0; },
           [flag] (Rec& r, double v) { put (r.*flag, v > 0.5); });
}
} // namespace

// Value, source and depth names match the parameter IDs, while the active-state names carry the
// number at the end, as in hexa_pitch_modactivestate3. Names and IDs are spelled out separately,
// so renaming one means renaming the other.
void HexaParamBlock::buildProperties()
{
    auto& p = props;
    const auto n = [] (int k) { return juce::String (k); };

    for (int k = 1; k <= 7; ++k)
    {
        const int i = k - 1;
        // The accessor captures the index by value, so it stays valid after the loop has moved on.
        // It returns a reference because a setter has to reach the record's own control, not a
        // copy.
        auto pitchOf = [i] (Rec& r) -> ModControl<2>& { return r.pitch[i]; };
        addControlValue (p, "hexa_pitch" + n (k), 0.0, pitchOf);
        addControlFlag (p, "hexa_pitch_modactivestate" + n (k), PropType::Boolean, pitchOf);
        for (int j = 1; j <= 2; ++j)
            addControlSlot (p, "hexa_pitch" + n (k) + "_modsrc" + n (j), "hexa_pitch" + n (k) + "_moddep" + n (j), j - 1, PropType::Integer, pitchOf);

        auto centreOf = [i] (Rec& r) -> ModControl<1>& { return r.centerStepAct[i]; };
        addControlValue (p, "hexa_centerstepact" + n (k), defaultCentreWeight (i), centreOf);
        addControlFlag (p, "hexa_centerstepact_modactivestate" + n (k), PropType::Boolean, centreOf);
        addControlSlot (p, "hexa_centerstepact" + n (k) + "_modsrc1", "hexa_centerstepact" + n (k) + "_moddep1", 0, PropType::Integer, centreOf);
    }

    // Moves and octaves share this loop as pitches and centre weights share the one above. The
    // accessors index without a limit, so the loop bound must not exceed either array's size.
    for (int k = 1; k <= 5; ++k)
    {
        const int i = k - 1;
        auto moveOf = [i] (Rec& r) -> ModControl<1>& { return r.stepAct[i]; };
        addControlValue (p, "hexa_stepact" + n (k), defaultMoveWeight (i), moveOf);
        addControlFlag (p, "hexa_stepact_modactivestate" + n (k), PropType::Boolean, moveOf);
        addControlSlot (p, "hexa_stepact" + n (k) + "_modsrc1", "hexa_stepact" + n (k) + "_moddep1", 0, PropType::Integer, moveOf);

        auto octOf = [i] (Rec& r) -> ModControl<1>& { return r.stepOct[i]; };
        addControlValue (p, "hexa_stepoct" + n (k), defaultOctaveWeight (i), octOf);
        addControlFlag (p, "hexa_stepoct_modactivestate" + n (k), PropType::Boolean, octOf);
        addControlSlot (p, "hexa_stepoct" + n (k) + "_modsrc1", "hexa_stepoct" + n (k) + "_moddep1", 0, PropType::Integer, octOf);
    }

    // The trigger probability is held as a double, unlike the other two, so its accessor needs its
    // own return type.
    auto trigOf = [] (Rec& r) -> ModControl<2, double>& { return r.trigProb; };
    auto slurOf = [] (Rec& r) -> ModControl<2>& { return r.slurProb; };
    auto accOf = [] (Rec& r) -> ModControl<2>& { return r.accProb; };

    addControlValue (p, "hexa_trigprob", 1.0, trigOf);
    addControlValue (p, "hexa_slurprob", 0.0, slurOf);
    addControlValue (p, "hexa_accprob", 0.0, accOf);
    addControlFlag (p, "hexa_trigprob_modactivestate", PropType::Boolean, trigOf);
    addControlFlag (p, "hexa_slurprob_modactivestate", PropType::Boolean, slurOf);
    addControlFlag (p, "hexa_accprob_modactivestate", PropType::Boolean, accOf);
    for (int j = 1; j <= 2; ++j)
    {
        addControlSlot (p, "hexa_trigprob_modsrc" + n (j), "hexa_trigprob_moddep" + n (j), j - 1, PropType::Integer, trigOf);
        addControlSlot (p, "hexa_slurprob_modsrc" + n (j), "hexa_slurprob_moddep" + n (j), j - 1, PropType::Integer, slurOf);
        addControlSlot (p, "hexa_accprob_modsrc" + n (j), "hexa_accprob_moddep" + n (j), j - 1, PropType::Integer, accOf);
    }

    // These three names have no hexa_ prefix. Setting one writes the flag itself and does not look
    // at the entries; updateGroupFlags or a later source or depth store in that group derives it
    // again.
    addGroupFlag (p, "isstepactmodactive", &Rec::stepActGroupActive);
    addGroupFlag (p, "iscenterstepmodactive", &Rec::centerStepActGroupActive);
    addGroupFlag (p, "isstepoctmodactive", &Rec::stepOctGroupActive);
}
