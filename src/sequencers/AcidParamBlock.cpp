/*
 * Connects two outside views of the Acid steps, the positions in the parameter ID list and the
 * named snapshot properties, to the atomics of a record. buildParameterIds records a row, step,
 * part and slot for each ID, and storeParameter looks its position up there, so the IDs must be
 * built before a change can land. The ID list and the properties both walk modulatedRows and reach
 * the steps through rowOf, which keeps the two views on the same fields.
 */
#include "AcidParamBlock.h"

using namespace kwblock;
using namespace kwseqblock;

namespace
{
// The modulated rows in list and saved order, with their ID stems.
struct RowName { AcidParamBlock::Row row; const char* stem; };
// The order here sets both the ID positions and the order of the properties. Probability is left
// out because it is a bare float with no modulation slots, and is added by hand in both places.
constexpr RowName modulatedRows[] = { { AcidParamBlock::pitchRow, "seq_pitch" }, { AcidParamBlock::octaveRow, "seq_oct" },
                                      { AcidParamBlock::accentRow, "seq_acc" },  { AcidParamBlock::slideRow, "seq_sld" },
                                      { AcidParamBlock::onRow, "seq_on" } };

// Gives null for probabilityRow, which has no Row array; storeParameter deals with that row first,
// and buildProperties passes modulated rows only.
AcidSnapshotRecord::Row* rowOf (AcidSnapshotRecord& r, int row) noexcept
{
    switch (row)
    {
        case AcidParamBlock::pitchRow:  return r.pitch;
        case AcidParamBlock::octaveRow: return r.octave;
        case AcidParamBlock::accentRow: return r.accent;
        case AcidParamBlock::slideRow:  return r.slide;
        case AcidParamBlock::onRow:     return r.on;
        default:                        return nullptr;
    }
}
} // namespace

//==============================================================================
void AcidSnapshotRecord::resetToDefaults() noexcept
{
    // These values repeat the property defaults in buildProperties: 1 for on and probability, 0
    // for the rest. Change them in both places.
    for (int s = 0; s < numSteps; ++s)
    {
        pitch[s].reset (0.0f);
        octave[s].reset (0.0f);
        accent[s].reset (0.0f);
        slide[s].reset (0.0f);
        on[s].reset (1.0f);
        put (probability[s], 1.0f);
    }
}

void AcidSnapshotRecord::copyFrom (const AcidSnapshotRecord& o) noexcept
{
    if (&o == this)
        return;
    for (int s = 0; s < numSteps; ++s)
    {
        pitch[s].copyFrom (o.pitch[s]);
        octave[s].copyFrom (o.octave[s]);
        accent[s].copyFrom (o.accent[s]);
        slide[s].copyFrom (o.slide[s]);
        on[s].copyFrom (o.on[s]);
        copyAtomic (probability[s], o.probability[s]);
    }
}

//==============================================================================
AcidParamBlock::AcidParamBlock() : KwSnapshotRecordBlock ("Acid_Snapshot")
{
    buildProperties();
    initialiseRecords();
}

void AcidParamBlock::buildParameterIds()
{
    targets.clear();
    for (const auto& r : modulatedRows)
        targets.addStepRow (r.stem, r.row, 2);
    targets.addStepRow ("seq_prob", probabilityRow);
}

void AcidParamBlock::storeParameter (int position, float value, int snapshot) noexcept
{
    const auto* t = targets.at (position);
    if (t == nullptr)
        return;
    auto& r = getRecord (snapshot);
    // A step past the end lands on the last one instead of outside the arrays.
    const int s = juce::jmin ((int) t->step, AcidSnapshotRecord::numSteps - 1);

    if (t->row == probabilityRow)
        put (r.probability[s], value);
    else if (auto* row = rowOf (r, t->row))
        // The on switch is kept as 1 or 0, so a stored half means off.
        storeControlPart (row[s], t->part, t->slot, t->row == onRow && t->part == ControlPart::value ? (isOn (value) ? 1.0f : 0.0f) : value);
}

void AcidParamBlock::buildProperties()
{
    using Rec = AcidSnapshotRecord;
    const auto n = [] (int k) { return juce::String (k); };

    for (int s = 0; s < Rec::numSteps; ++s)
    {
        const auto N = n (s + 1);
        for (const auto& row : modulatedRows)
        {
            const juce::String stem (row.stem);
            const int which = row.row;
            // Captures the row and step by value, since the property list keeps these functions
            // after the loop has moved on.
            auto control = [which, s] (Rec& r) -> Rec::Row& { return rowOf (r, which)[s]; };
            // On is read back as a strict switch: 0.5 becomes 0 and 0.51 becomes 1. The const_cast
            // is there because rowOf takes a mutable record; the getter only loads.
            if (which == onRow)
                props.add (stem + N, PropType::Boolean, 1.0,
                           [control] (const Rec& r) { return (double) control (const_cast<Rec&> (r)).value.load(); },
                           [control] (Rec& r, double v) { put (control (r).value, v > 0.5 ? 1.0f : 0.0f); });
            else
                addControlValue (props, stem + N, 0.0, control);
            addControlFlag (props, stem + "_modactivestate" + N, PropType::Number, control);
        }
        addField (props, "seq_prob" + N, PropType::Number, 1.0,
                        [s] (Rec& r) -> std::atomic<float>& { return r.probability[s]; },
                        [] (double v) { return (float) v; });

        // The slot loop is outside the row loop, so slot 1 of all five rows comes before slot 2.
        // Names count from 1 and indices from 0: step 0, slot 0 of pitch is seq_pitch1_modsrc1.
        for (int k = 0; k < 2; ++k)
            for (const auto& row : modulatedRows)
            {
                const juce::String stem (row.stem);
                const int which = row.row;
                addControlSlot (props, stem + N + "_modsrc" + n (k + 1), stem + N + "_moddep" + n (k + 1), k,
                                PropType::Number, [which, s] (Rec& r) -> Rec::Row& { return rowOf (r, which)[s]; });
            }
    }
}
