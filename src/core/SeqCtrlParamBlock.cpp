/*
 * Ties the shared sequencer controls to the host's parameter positions and to the saved snapshot
 * properties. One table gives each control its id, defaults and range. Building the parameter ids
 * also fills a parallel slot list, and storing a parameter looks up its position there to reach
 * either a field of one snapshot's record or a global of the block. Saving and loading take a
 * separate path, through getter and setter pairs registered once in the constructor.
 */
#include "SeqCtrlParamBlock.h"

using namespace kwblock;

namespace
{
// A row's place is its enum value, so a new control needs its row at the same place in both lists;
// otherwise the controls after it take on a neighbour's id and range.
struct ControlInfo
{
    const char* id;
    float def, absent, lo, hi;
};

// Indexed by SeqCtrlSnapshotRecord::Control; ranges are the host ranges.
const ControlInfo controlInfo[SeqCtrlSnapshotRecord::numControls] = {
    { "seq_dir",         0.0f,  0.0f,  0.0f,  5.0f },
    { "seq_clkmul",      0.5f,  0.0f,  0.0f,  1.0f },   // an old snapshot without it reads 0
    { "seq_shuffle",     0.5f,  0.5f,  0.0f,  1.0f },
    { "seq_strt",        0.0f,  0.0f,  0.0f,  15.0f },
    { "seq_size",        15.0f, 15.0f, 0.0f,  15.0f },
    { "seq_velo",        0.5f,  0.5f,  0.0f,  1.0f },
    { "seq_gate",        0.5f,  0.5f,  0.0f,  1.0f },
    { "seq_acc",         0.5f,  0.5f,  0.0f,  1.0f },
    { "seq_reset",       0.0f,  0.0f,  0.0f,  1024.0f },
    { "darkseq_dir1",    0.0f,  0.0f,  0.0f,  2.0f },
    { "darkseq_dir2",    0.0f,  0.0f,  0.0f,  2.0f },
    { "darkseq_oct1",    1.0f,  1.0f,  0.0f,  2.0f },
    { "darkseq_oct2",    1.0f,  1.0f,  0.0f,  2.0f },
    { "darkseq_knobrng", 0.0f,  0.0f,  0.0f,  4.0f },
    { "seq_pshift",      0.0f,  0.0f,  -24.0f, 24.0f },
};

using R = SeqCtrlSnapshotRecord;

// Order of the saved value / flag pairs (seq_reset after the Dark controls, seq_pshift apart).
const int savedOrder[] = { R::seqDir, R::seqClkMul, R::seqShuffle, R::seqStrt, R::seqSize, R::seqVelo,
                           R::seqGate, R::seqAcc, R::darkDir1, R::darkDir2, R::darkOct1, R::darkOct2,
                           R::darkKnobRng, R::seqReset };

// Needed before juce::jlimit, whose comparisons are all false for NaN and would let it through.
float finiteOr (double v, float fallback) noexcept
{
    return std::isfinite (v) ? (float) v : fallback;
}
} // namespace

//==============================================================================
SeqCtrlSnapshotRecord::SeqCtrlSnapshotRecord (int index) noexcept : snapshotIndex (index)
{
    resetToDefaults();
}

const char* SeqCtrlSnapshotRecord::controlId (int c) noexcept { return controlInfo[c].id; }
float SeqCtrlSnapshotRecord::defaultValue (int c) noexcept    { return controlInfo[c].def; }
float SeqCtrlSnapshotRecord::absentValue (int c) noexcept     { return controlInfo[c].absent; }
float SeqCtrlSnapshotRecord::minValue (int c) noexcept        { return controlInfo[c].lo; }
float SeqCtrlSnapshotRecord::maxValue (int c) noexcept        { return controlInfo[c].hi; }

// Leaves snapshotIndex alone, so a reset record still knows its place among the snapshots.
void SeqCtrlSnapshotRecord::resetToDefaults() noexcept
{
    for (int c = 0; c < numControls; ++c)
        controls[c].reset (controlInfo[c].def);
    put (veloGlobalStep, false);
    put (gateGlobalStep, false);
}

void SeqCtrlSnapshotRecord::copyFrom (const SeqCtrlSnapshotRecord& other) noexcept
{
    if (&other == this) return;
    // Fields are copied one after another, so a thread reading meanwhile can meet some new values
    // beside old ones.
    for (int c = 0; c < numControls; ++c)
        controls[c].copyFrom (other.controls[c]);
    copyAtomic (veloGlobalStep, other.veloGlobalStep);
    copyAtomic (gateGlobalStep, other.gateGlobalStep);
}

//==============================================================================
SeqCtrlParamBlock::SeqCtrlParamBlock() : KwSnapshotRecordBlock ("SeqCtrl_Snapshot")
{
    buildSnapshotProperties();
    initialiseRecords();
}

// Both lists grow together, so one index describes the same parameter in each. Globals keep the
// default control of -1, which must not be used to index the controls.
void SeqCtrlParamBlock::addId (const juce::String& id, Target target, int control)
{
    ids.add (id);
    slots.push_back ({ target, control });
}

// Takes five consecutive positions in this fixed order: seq_dir has 0 to 4, seq_clkmul 5 to 9.
void SeqCtrlParamBlock::addControlIds (int control)
{
    const juce::String id (SeqCtrlSnapshotRecord::controlId (control));
    addId (id, Target::value, control);
    addId (id + "_modsrc1", Target::source1, control);
    addId (id + "_modsrc2", Target::source2, control);
    addId (id + "_moddep1", Target::depth1, control);
    addId (id + "_moddep2", Target::depth2, control);
}

// The order of the calls defines the positions storeParameter receives, so moving one shifts the
// meaning of those after it. Clearing first keeps a repeated call from appending a second set.
void SeqCtrlParamBlock::buildParameterIds()
{
    ids.clear();
    slots.clear();
    slots.reserve (85);

    // Not the enum's order: seq_reset follows the two global step flags, which puts its value at
    // position 67. A position therefore can't be worked out from the enum value.
    for (int c : { R::seqDir, R::seqClkMul, R::seqShuffle, R::seqStrt, R::seqSize, R::seqVelo, R::seqGate,
                   R::seqAcc, R::darkDir1, R::darkDir2, R::darkOct1, R::darkOct2, R::darkKnobRng })
        addControlIds (c);

    addId ("seqctrl_velo_globalstep", Target::veloGlobalStep);
    addId ("seqctrl_gate_globalstep", Target::gateGlobalStep);
    addControlIds (R::seqReset);
    addId ("seq_mode", Target::seqMode);
    addId ("seq_clock", Target::seqClock);
    addId ("seq_clktype", Target::clockType);
    addId ("snapshot_snap", Target::snapshotSnap);
    addControlIds (R::seqPShift);
    addId ("seq_clkstrthostsync", Target::hostSync);
    addId ("seq_midich", Target::midiChannel);
    addId ("seq_restart", Target::restart);
    addId ("seq_resync", Target::resync);
    // 15 controls with five ids each make 75, and the ten single ids bring the total to 85.
    jassert (ids.size() == 85);
}

void SeqCtrlParamBlock::storeParameter (int position, float value, int snapshot) noexcept
{
    // Also covers the time before the ids are built, when no position is valid.
    if (position < 0 || position >= (int) slots.size()) return;

    const auto slot = slots[(size_t) position];
    // Fetched for globals too, which ignore it.
    auto& rec = getRecord (snapshot);

    switch (slot.target)
    {
        case Target::value:          put (rec.controls[slot.control].value, value); break;
        case Target::source1:        rec.controls[slot.control].setSource (0, value); break;
        // Position 7, for example, is seq_clkmul_modsrc2 and arrives here with control seqClkMul,
        // setting source index 1.
        case Target::source2:        rec.controls[slot.control].setSource (1, value); break;
        case Target::depth1:         rec.controls[slot.control].setDepth (0, value); break;
        case Target::depth2:         rec.controls[slot.control].setDepth (1, value); break;
        case Target::veloGlobalStep: put (rec.veloGlobalStep, isOn (value)); break;
        case Target::gateGlobalStep: put (rec.gateGlobalStep, isOn (value)); break;

        // Globals that index tables are kept inside their host ranges.
        case Target::seqMode:      put (sequencerType, truncClamped (value, 0, 5));   put (clockChanged, true); break;
        // The flag goes up after the value it announces. In the reverse order the main engine
        // could clear it before the new rate arrived and miss the change.
        case Target::seqClock:     put (clockRate, truncClamped (value, 0, 9));       put (clockChanged, true); break;
        case Target::clockType:    put (clockType, truncClamped (value, 0, 2));       put (clockChanged, true); break;
        case Target::snapshotSnap: put (currentSnapshot, truncClamped (value, 0, kNumSnapshots - 1)); put (clockChanged, true); break;
        case Target::hostSync:     put (hostSyncStart, isOn (value)); break;
        // The host value counts from 0 and the channel from 1: 0 gives 1, 15 gives 16, and
        // anything higher stays at 16.
        case Target::midiChannel:  put (midiChannel, juce::jlimit (1, 16, truncToInt (value + 1.0f))); break;

        // Requests latch: only the main engine clears them.
        case Target::restart: if (isOn (value)) put (restartRequest, true); break;
        // An off value does nothing, so a 1 followed by a 0 before the engine looks still leaves
        // the request pending.
        case Target::resync:  if (isOn (value)) put (resyncRequest, true); break;
    }
}

//==============================================================================
void SeqCtrlParamBlock::buildSnapshotProperties()
{
    // Values read from a file are limited to the host range so a bad state cannot hand
    // the engines an index outside what the host could set; sources to 0..12.
    auto valueProp = [this] (int c)
    {
        const juce::String id (R::controlId (c));
        // The accessors capture by value because they run long after this function has returned.
        // On reading, a seq_strt of 20 becomes 15, and a value that is not finite becomes the
        // absent value, which for seq_clkmul is 0 and not its default of 0.5.
        props.add (id, PropType::Number, R::defaultValue (c), R::absentValue (c),
                   [c] (const R& r) { return (double) r.controls[c].value.load(); },
                   [c] (R& r, double v) { put (r.controls[c].value, juce::jlimit (R::minValue (c), R::maxValue (c),
                                                                                  finiteOr (v, R::absentValue (c)))); });
    };
    auto flagProp = [this] (const juce::String& name, PropType type, std::atomic<bool> R::*flag)
    {
        // Saved as 1 or 0 and read back against 0.5; NaN compares false and so reads as off.
        props.add (name, type, 0.0,
                   [flag] (const R& r) { return (r.*flag).load() ? 1.0 : 0.0; },
                   [flag] (R& r, double v) { put (r.*flag, v > 0.5); });
    };
    // The type is passed in because seq_pshift registers its flag as Boolean while the other
    // controls use Number.
    auto modFlagProp = [this] (int c, PropType type)
    {
        props.add (juce::String (R::controlId (c)) + "_modactivestate", type, 0.0,
                   [c] (const R& r) { return r.controls[c].modActive.load() ? 1.0 : 0.0; },
                   [c] (R& r, double v) { put (r.controls[c].modActive, v > 0.5); });
    };

    for (int c : savedOrder)
    {
        valueProp (c);
        modFlagProp (c, PropType::Number);
    }
    flagProp ("seqctrl_velo_globalstep", PropType::Number, &R::veloGlobalStep);
    flagProp ("seqctrl_gate_globalstep", PropType::Number, &R::gateGlobalStep);
    valueProp (R::seqPShift);
    modFlagProp (R::seqPShift, PropType::Boolean);

    // The slot is the outer loop, so the first source and depth of every control are registered
    // before any second one.
    for (int k = 0; k < 2; ++k)
    {
        auto slotProps = [this, k] (int c)
        {
            const juce::String id (R::controlId (c));
            // Names count the slots from 1, the arrays from 0: "_modsrc1" is source[0].
            props.add (id + "_modsrc" + juce::String (k + 1), PropType::Integer, 0.0,
                       [c, k] (const R& r) { return (double) r.controls[c].source[k].load(); },
                       [c, k] (R& r, double v) { put (r.controls[c].source[k], toModSource ((float) v)); });
            // Depths are signed and limited to -1..1; one that is not finite reads as 0, which is
            // no modulation.
            props.add (id + "_moddep" + juce::String (k + 1), PropType::Number, 0.0,
                       [c, k] (const R& r) { return (double) r.controls[c].depth[k].load(); },
                       [c, k] (R& r, double v) { put (r.controls[c].depth[k], juce::jlimit (-1.0f, 1.0f, finiteOr (v, 0.0f))); });
        };
        for (int c : savedOrder)
            slotProps (c);
        slotProps (R::seqPShift);
    }
    // Value and flag for 15 controls make 30, the global step flags 2, and two sources and two
    // depths per control another 60. A new control adds six.
    jassert (props.size() == 92);
}
