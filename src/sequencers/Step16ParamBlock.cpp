/*
 * Keeps the Step16 sequencer's per-step values and reaches them in two ways: by position in a list
 * of parameter IDs, and by name through a list of properties. buildParameterIds fills ids and
 * targets in lockstep, so a position in one addresses the same parameter in the other.
 * storeParameter uses that target to pick a field in the chosen snapshot's record.
 * buildProperties, run from the constructor, binds property names to the same fields. Until the ID
 * list is built, storeParameter finds no target and stores nothing.
 */
#include "Step16ParamBlock.h"

using namespace kwblock;

// Velocity, gate and probability take the record's named constants, which buildProperties also
// passes as property defaults, so a fresh record and the defaults agree on 0.63, 0.5 and 1.
void Step16SnapshotRecord::resetToDefaults() noexcept
{
    for (int s = 0; s < numSteps; ++s)
    {
        pitch[s].reset (0.0f);
        octave[s].reset (0.0f);
        velocity[s].reset (defaultVelocity);
        gate[s].reset (defaultGate);
        put (stepAction[s], 0);
        put (repeatMode[s], 0);
        put (probability[s], defaultProbability);
    }
}

// Fields move one at a time, so a reader on another thread can meet new values in the first steps
// and old ones in the later steps while this runs.
void Step16SnapshotRecord::copyFrom (const Step16SnapshotRecord& o) noexcept
{
    if (&o == this)
        return;
    for (int s = 0; s < numSteps; ++s)
    {
        pitch[s].copyFrom (o.pitch[s]);
        octave[s].copyFrom (o.octave[s]);
        velocity[s].copyFrom (o.velocity[s]);
        gate[s].copyFrom (o.gate[s]);
        copyAtomic (stepAction[s], o.stepAction[s]);
        copyAtomic (repeatMode[s], o.repeatMode[s]);
        copyAtomic (probability[s], o.probability[s]);
    }
}

//==============================================================================
Step16ParamBlock::Step16ParamBlock() : KwSnapshotRecordBlock ("Step16_Snapshot")
{
    buildProperties();
    initialiseRecords();
}

// Appends to both lists together; an entry added to one alone would shift later positions against
// their targets.
void Step16ParamBlock::addId (const juce::String& id, Row row, int step, ControlPart part, int slot)
{
    ids.add (id);
    targets.push_back ({ row, (unsigned char) step, part, (unsigned char) slot });
}

void Step16ParamBlock::buildParameterIds()
{
    // Starting from empty lists makes a repeated call give the same positions instead of appending
    // duplicates.
    ids.clear();
    targets.clear();

    // Rows with slots list values, sources, depths; the plain rows only their values.
    struct Family { const char* stem; Row row; int slots; };
    // The order of rows here sets the positions. Pitch has a value, two sources and two depths per
    // step (80 IDs), octave, velocity and gate three IDs per step (48 apiece), and the plain rows
    // one (16 apiece): 80 + 144 + 48 = 272.
    for (auto f : { Family { "step16_pitch", Row::pitch, 2 }, Family { "step16_oct", Row::octave, 1 },
                    Family { "step16_velo", Row::velocity, 1 }, Family { "step16_gate", Row::gate, 1 },
                    Family { "step16_stepact", Row::action, 0 }, Family { "step16_stepactdivmul", Row::mode, 0 },
                    Family { "step16_prob", Row::probability, 0 } })
        forEachRowId (f.stem, Step16SnapshotRecord::numSteps, f.slots,
                      [this, row = f.row] (const juce::String& id, int step, ControlPart part, int slot)
                      { addId (id, row, step, part, slot); });
}

void Step16ParamBlock::storeParameter (int position, float value, int snapshot) noexcept
{
    if (position < 0 || position >= (int) targets.size())
        return;
    const auto& t = targets[(size_t) position];
    auto& r = getRecord (snapshot);
    const int s = Step16SnapshotRecord::clampStep (t.step);
    switch (t.row)
    {
        case Row::pitch:       storeControlPart (r.pitch[s], t.part, t.slot, value); break;
        case Row::octave:      storeControlPart (r.octave[s], t.part, t.slot, value); break;
        case Row::velocity:    storeControlPart (r.velocity[s], t.part, t.slot, value); break;
        case Row::gate:        storeControlPart (r.gate[s], t.part, t.slot, value); break;
        // The action is not limited to the Action values here, as the engine plays unknown numbers
        // as normal.
        case Row::action:      put (r.stepAction[s], truncToInt (value)); break;
        case Row::mode:        put (r.repeatMode[s], truncToInt (value)); break;
        case Row::probability: put (r.probability[s], value); break;
    }
}

//==============================================================================
void Step16ParamBlock::buildProperties()
{
    using Rec = Step16SnapshotRecord;
    auto& p = props;
    const auto n = [] (int k) { return juce::String (k); };

    for (int k = 1; k <= Rec::numSteps; ++k)
    {
        // Names count from 1 and arrays from 0, so step16_pitch16 is pitch[15]. The accessors
        // capture s by value because a reference would dangle after this pass of the loop.
        const int s = k - 1;
        auto pitchOf = [s] (Rec& r) -> ModControl<2>& { return r.pitch[s]; };
        auto octOf = [s] (Rec& r) -> ModControl<1>& { return r.octave[s]; };
        auto veloOf = [s] (Rec& r) -> ModControl<1>& { return r.velocity[s]; };
        auto gateOf = [s] (Rec& r) -> ModControl<1>& { return r.gate[s]; };

        addControlValue (p, "step16_pitch" + n (k), 0.0, pitchOf);
        // Flag names put the step number last (step16_pitch_modactivestate3), while slot names put
        // it before the suffix (step16_pitch3_modsrc1).
        addControlFlag (p, "step16_pitch_modactivestate" + n (k), PropType::Number, pitchOf);
        addControlValue (p, "step16_oct" + n (k), 0.0, octOf);
        addControlFlag (p, "step16_oct_modactivestate" + n (k), PropType::Number, octOf);
        addControlValue (p, "step16_velo" + n (k), (double) Rec::defaultVelocity, veloOf);
        addControlFlag (p, "step16_velo_modactivestate" + n (k), PropType::Number, veloOf);
        addControlValue (p, "step16_gate" + n (k), (double) Rec::defaultGate, gateOf);
        addControlFlag (p, "step16_gate_modactivestate" + n (k), PropType::Number, gateOf);

        // Slot 2 in the name is slot index 1 in the control.
        for (int j = 1; j <= 2; ++j)
            addControlSlot (p, "step16_pitch" + n (k) + "_modsrc" + n (j), "step16_pitch" + n (k) + "_moddep" + n (j),
                            j - 1, PropType::Number, pitchOf);
        addControlSlot (p, "step16_oct" + n (k) + "_modsrc1", "step16_oct" + n (k) + "_moddep1", 0, PropType::Number, octOf);
        addControlSlot (p, "step16_velo" + n (k) + "_modsrc1", "step16_velo" + n (k) + "_moddep1", 0, PropType::Number, veloOf);
        addControlSlot (p, "step16_gate" + n (k) + "_modsrc1", "step16_gate" + n (k) + "_moddep1", 0, PropType::Number, gateOf);

        addWholeField (p, "step16_stepact" + n (k), PropType::Integer, 0.0,
                       [s] (Rec& r) -> std::atomic<int>& { return r.stepAction[s]; });
        addWholeField (p, "step16_stepactdivmul" + n (k), PropType::Integer, 0.0,
                       [s] (Rec& r) -> std::atomic<int>& { return r.repeatMode[s]; });
        p.add ("step16_prob" + n (k), PropType::Number, (double) Rec::defaultProbability,
               [s] (const Rec& r) { return (double) r.probability[s].load(); },
               [s] (Rec& r, double v) { put (r.probability[s], (float) v); });
    }
}
