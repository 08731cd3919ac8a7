/*
 * Stores the per-step values of the M5816 sequencer and reaches them by two routes. Parameter
 * changes arrive by position: buildParameterIds() registers a target for each ID, and
 * storeParameter() uses that target's row, step and slot to find the field. Snapshot properties
 * instead carry accessors, set up in buildProperties(), that pick the field from a given record.
 * Both routes share the row lookups below, so a new row has to be added to each of them and to the
 * record's reset and copy.
 */
#include "M5816ParamBlock.h"

using namespace kwblock;
using namespace kwseqblock;

namespace
{
using M5816Rec = M5816SnapshotRecord;

// Covers the rows stored as plain floats, probability included. Null tells storeParameter() that
// the row is of another kind; buildProperties() indexes the result directly, so its switchRows
// table may list only rows handled here.
std::atomic<float>* switchRowOf (M5816Rec& r, int row) noexcept
{
    switch (row)
    {
        case M5816ParamBlock::slideRow:       return r.slide;
        case M5816ParamBlock::skipRow:        return r.skip;
        case M5816ParamBlock::onRow:          return r.on;
        case M5816ParamBlock::probabilityRow: return r.probability;
        default:                              return nullptr;
    }
}

// Pitch is absent because it is a ModControl<2>, a different type from these one-slot controls.
// The oneSlotRows table in buildProperties() depends on a non-null result for its rows.
kwblock::ModControl<1>* oneSlotRowOf (M5816Rec& r, int row) noexcept
{
    switch (row)
    {
        case M5816ParamBlock::octaveRow:   return r.octave;
        case M5816ParamBlock::velocityRow: return r.velocity;
        case M5816ParamBlock::gateRow:     return r.gate;
        default:                           return nullptr;
    }
}
} // namespace

//==============================================================================
void M5816SnapshotRecord::resetToDefaults() noexcept
{
    // These defaults repeat the ones given to the properties in buildProperties(). Change both
    // together, or a reset record and one loaded without a property will differ.
    for (int s = 0; s < numSteps; ++s)
    {
        pitch[s].reset (0.0f);
        octave[s].reset (0.0f);
        velocity[s].reset (0.63f);
        gate[s].reset (0.5f);
        put (stepCount[s], plainStepCount);
        for (auto& o : subStepOn[s]) put (o, true);
        for (auto& l : subStepLink[s]) put (l, false);
        put (slide[s], 0.0f);
        put (skip[s], 0.0f);
        put (on[s], 1.0f);
        put (probability[s], 1.0f);
    }
}

void M5816SnapshotRecord::copyFrom (const M5816SnapshotRecord& o) noexcept
{
    // Copying a record onto itself would change nothing, so the walk over the steps is skipped.
    // Otherwise fields are copied one at a time, not as one indivisible update.
    if (&o == this)
        return;
    for (int s = 0; s < numSteps; ++s)
    {
        pitch[s].copyFrom (o.pitch[s]);
        octave[s].copyFrom (o.octave[s]);
        velocity[s].copyFrom (o.velocity[s]);
        gate[s].copyFrom (o.gate[s]);
        copyAtomic (stepCount[s], o.stepCount[s]);
        for (int j = 0; j < numSubSteps; ++j) copyAtomic (subStepOn[s][j], o.subStepOn[s][j]);
        for (int j = 0; j < numLinks; ++j) copyAtomic (subStepLink[s][j], o.subStepLink[s][j]);
        copyAtomic (slide[s], o.slide[s]);
        copyAtomic (skip[s], o.skip[s]);
        copyAtomic (on[s], o.on[s]);
        copyAtomic (probability[s], o.probability[s]);
    }
}

//==============================================================================
M5816ParamBlock::M5816ParamBlock() : KwSnapshotRecordBlock ("M5816_Snapshot")
{
    buildProperties();
    initialiseRecords();
}

void M5816ParamBlock::buildParameterIds()
{
    // Starts from an empty list, so building again does not register the IDs twice.
    targets.clear();
    // The last argument matches the modulation slots of the row's control: two for pitch, one for
    // octave, velocity and gate. Rows without modulation leave it out.
    targets.addStepRow ("m5816_pitch", pitchRow, 2);
    targets.addStepRow ("m5816_oct", octaveRow, 1);
    targets.addStepRow ("m5816_velo", velocityRow, 1);
    targets.addStepRow ("m5816_gate", gateRow, 1);
    targets.addStepRow ("m5816_scount", stepCountRow);
    const auto n = [] (int k) { return juce::String (k); };
    // IDs count from 1 but targets from 0: m5816_step3_subonoff2 is stored with step 2 and slot 1.
    // The slot field, a modulation slot for the control rows, carries the sub-step index here.
    for (int s = 0; s < M5816Rec::numSteps; ++s)
        for (int j = 0; j < M5816Rec::numSubSteps; ++j)
            targets.add ("m5816_step" + n (s + 1) + "_subonoff" + n (j + 1),
                         { (unsigned char) subStepOnRow, (unsigned char) s, ControlPart::value, (unsigned char) j });
    // Links use the same scheme, with numLinks as their own bound; the slot field is the link
    // index.
    for (int s = 0; s < M5816Rec::numSteps; ++s)
        for (int j = 0; j < M5816Rec::numLinks; ++j)
            targets.add ("m5816_step" + n (s + 1) + "_subconnect" + n (j + 1),
                         { (unsigned char) subStepLinkRow, (unsigned char) s, ControlPart::value, (unsigned char) j });
    targets.addStepRow ("m5816_sld", slideRow);
    targets.addStepRow ("m5816_skip", skipRow);
    targets.addStepRow ("m5816_on", onRow);
    targets.addStepRow ("m5816_prob", probabilityRow);
}

void M5816ParamBlock::storeParameter (int position, float value, int snapshot) noexcept
{
    const auto* t = targets.at (position);
    // A position without a target is ignored and leaves the record untouched.
    if (t == nullptr)
        return;
    auto& r = getRecord (snapshot);
    // Keeps the index inside the record's arrays even if a target names a step past the last one.
    const int s = juce::jmin ((int) t->step, M5816Rec::numSteps - 1);

    switch (t->row)
    {
        case pitchRow:     storeControlPart (r.pitch[s], t->part, t->slot, value); break;
        // The count passes through toStepCount() here and in the property reader, so both routes
        // accept the same values.
        case stepCountRow: put (r.stepCount[s], M5816Rec::toStepCount (value)); break;
        case subStepOnRow: put (r.subStepOn[s][juce::jmin ((int) t->slot, M5816Rec::numSubSteps - 1)], isOn (value)); break;
        case subStepLinkRow: put (r.subStepLink[s][juce::jmin ((int) t->slot, M5816Rec::numLinks - 1)], isOn (value)); break;
        default:
            // The remaining rows are tried as one-slot controls, then as plain floats. No row is
            // in both lookups, so the order does not matter, and a row in neither is dropped. The
            // slot is fixed at 0 because these controls have just one.
            if (auto* row = oneSlotRowOf (r, t->row))
                storeControlPart (row[s], t->part, 0, value);
            else if (auto* plain = switchRowOf (r, t->row))
                put (plain[s], value);
            break;
    }
}

void M5816ParamBlock::buildProperties()
{
    const auto n = [] (int k) { return juce::String (k); };
    auto asFloat = [] (double v) { return (float) v; };

    struct OneSlotRow { int row; const char* stem; double def; };
    // Velocity's default is widened from the float, so as a double it equals exactly what
    // resetToDefaults() stores; a plain 0.63 would differ slightly.
    const OneSlotRow oneSlotRows[] = { { octaveRow, "m5816_oct", 0.0 }, { velocityRow, "m5816_velo", (double) 0.63f },
                                       { gateRow, "m5816_gate", 0.5 } };
    struct SwitchRow { int row; const char* stem; double def; };
    const SwitchRow switchRows[] = { { slideRow, "m5816_sld", 0.0 }, { skipRow, "m5816_skip", 0.0 },
                                     { onRow, "m5816_on", 1.0 }, { probabilityRow, "m5816_prob", 1.0 } };

    for (int s = 0; s < M5816Rec::numSteps; ++s)
    {
        const auto N = n (s + 1);
        // The step is captured by value because the loop variable does not outlive its pass. The
        // record comes in as an argument, so the accessor is not tied to one snapshot.
        auto pitchOf = [s] (M5816Rec& r) -> ModControl<2>& { return r.pitch[s]; };
        addControlValue (props, "m5816_pitch" + N, 0.0, pitchOf);
        // The step number ends this name, as in m5816_pitch_modactivestate1, but sits in the
        // middle of the slot names, as in m5816_pitch1_modsrc1. Keep both forms when adding rows.
        addControlFlag (props, "m5816_pitch_modactivestate" + N, PropType::Number, pitchOf);
        for (const auto& row : oneSlotRows)
        {
            const juce::String stem (row.stem);
            auto control = [s, which = row.row] (M5816Rec& r) -> ModControl<1>& { return oneSlotRowOf (r, which)[s]; };
            addControlValue (props, stem + N, row.def, control);
            addControlFlag (props, stem + "_modactivestate" + N, PropType::Number, control);
        }
        // The accessor copies the row number rather than referring to the table entry, since the
        // table is local to this function.
        for (const auto& row : switchRows)
            addField (props, row.stem + N, PropType::Number, row.def,
                            [s, which = row.row] (M5816Rec& r) -> std::atomic<float>& { return switchRowOf (r, which)[s]; }, asFloat);

        // Slot k is 0 or 1 in the record but 1 or 2 in the names: for the first step, k = 1 gives
        // m5816_pitch1_modsrc2 and m5816_pitch1_moddep2.
        for (int k = 0; k < 2; ++k)
            addControlSlot (props, "m5816_pitch" + N + "_modsrc" + n (k + 1), "m5816_pitch" + N + "_moddep" + n (k + 1), k,
                            PropType::Number, pitchOf);
        for (const auto& row : oneSlotRows)
        {
            const juce::String stem (row.stem);
            addControlSlot (props, stem + N + "_modsrc1", stem + N + "_moddep1", 0, PropType::Number,
                            [s, which = row.row] (M5816Rec& r) -> ModControl<1>& { return oneSlotRowOf (r, which)[s]; });
        }
        addField (props, "m5816_scount" + N, PropType::Number, (double) M5816Rec::plainStepCount,
                        [s] (M5816Rec& r) -> std::atomic<int>& { return r.stepCount[s]; },
                        [] (double v) { return M5816Rec::toStepCount (v); });

        // The sub-step switches and links travel with their snapshot, under their IDs, so a
        // recall hands them back too; a file without them reads the defaults.
        auto asSwitch = [] (double v) { return v > 0.5; };
        // The switches are kept as numbers and read back as on above 0.5, so exactly 0.5 is off.
        // The default 1.0 therefore means on.
        for (int j = 0; j < M5816Rec::numSubSteps; ++j)
            addField (props, "m5816_step" + N + "_subonoff" + n (j + 1), PropType::Number, 1.0,
                            [s, j] (M5816Rec& r) -> std::atomic<bool>& { return r.subStepOn[s][j]; }, asSwitch);
        for (int j = 0; j < M5816Rec::numLinks; ++j)
            addField (props, "m5816_step" + N + "_subconnect" + n (j + 1), PropType::Number, 0.0,
                            [s, j] (M5816Rec& r) -> std::atomic<bool>& { return r.subStepLink[s][j]; }, asSwitch);
    }
}
