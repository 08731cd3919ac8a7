/*
 * Stores the Dark steps by parameter position or property name, and keeps a summary of the flow
 * row's jumps and stops beside them. Whatever changes buttonB has to be followed by updateDerived:
 * reset, copy and storeParameter call it themselves, while the property setters leave it to
 * recordsRead, which refreshes every record. Positions work through two parallel lists, ids and
 * targets, filled together by buildParameterIds.
 */
#include "DarkParamBlock.h"

using namespace kwblock;

void DarkSnapshotRecord::resetToDefaults() noexcept
{
    for (int s = 0; s < numSteps; ++s)
    {
        pitch[s].reset (0.0f);
        put (buttonA[s], (int) on);
        put (buttonB[s], (int) cont);
    }
    // Has to come after the loop, as it reads the row just written; with every step at cont it
    // gives no jumps and -1 for the three positions.
    updateDerived();
}

void DarkSnapshotRecord::copyFrom (const DarkSnapshotRecord& o) noexcept
{
    if (&o == this)
        return;
    for (int s = 0; s < numSteps; ++s)
    {
        pitch[s].copyFrom (o.pitch[s]);
        copyAtomic (buttonA[s], o.buttonA[s]);
        copyAtomic (buttonB[s], o.buttonB[s]);
    }
    updateDerived();
}

// One pass over the row, counted in locals so that each field is stored once with its final value.
// Jumps at steps 2, 5 and 9 with stops at 4 and 12 give count 3, first 2, last 9 and stop 12. A
// lone jump at 5 gives count 1, first 5 and last -1.
void DarkSnapshotRecord::updateDerived() noexcept
{
    int count = 0, first = -1, last = -1, stopAt = -1;
    for (int s = 0; s < numSteps; ++s)
    {
        const int b = buttonB[s].load();
        if (b == jump)
        {
            if (++count == 1)
                first = s;
            else
                last = s;
        }
        else if (b == stop)
        {
            stopAt = s;
        }
    }
    put (numbjumps, count);
    put (firstjump, first);
    put (lastjumps, last);
    put (stoppos, stopAt);
}

//==============================================================================
DarkParamBlock::DarkParamBlock() : KwSnapshotRecordBlock ("Dark_Snapshot")
{
    buildProperties();
    initialiseRecords();
}

// Appends to both lists at once, so an ID's position is also the index of its target.
void DarkParamBlock::addId (const juce::String& id, Row row, int step, ControlPart part, int slot)
{
    ids.add (id);
    targets.push_back ({ row, (unsigned char) step, part, (unsigned char) slot });
}

// Pitch takes five IDs a step (value, two sources, two depths), 80 in all; the two button rows add
// 16 each, making 112. Clearing both lists first keeps a second call from doubling them.
void DarkParamBlock::buildParameterIds()
{
    ids.clear();
    targets.clear();

    struct Family { const char* stem; Row row; int slots; };
    for (auto f : { Family { "darkseq_pitch", Row::pitch, 2 }, Family { "darkseq_buttona", Row::trigger, 0 },
                    Family { "darkseq_buttonb", Row::flow, 0 } })
        forEachRowId (f.stem, DarkSnapshotRecord::numSteps, f.slots,
                      [this, row = f.row] (const juce::String& id, int step, ControlPart part, int slot)
                      { addId (id, row, step, part, slot); });
}

void DarkParamBlock::storeParameter (int position, float value, int snapshot) noexcept
{
    // Until the IDs are built targets is empty, so every position is ignored.
    if (position < 0 || position >= (int) targets.size())
        return;
    const auto& t = targets[(size_t) position];
    auto& r = getRecord (snapshot);
    const int s = DarkSnapshotRecord::clampStep (t.step);
    switch (t.row)
    {
        case Row::pitch:   storeControlPart (r.pitch[s], t.part, t.slot, value); break;
        case Row::trigger: put (r.buttonA[s], truncToInt (value)); break;
        // The new state must be stored before updateDerived, which reads the whole row again.
        case Row::flow:
            put (r.buttonB[s], truncToInt (value));
            r.updateDerived();
            break;
    }
}

void DarkParamBlock::recordsRead() noexcept
{
    for (auto& r : snapshots)
        r.updateDerived();
}

//==============================================================================
void DarkParamBlock::buildProperties()
{
    using Rec = DarkSnapshotRecord;
    auto& p = props;
    const auto n = [] (int k) { return juce::String (k); };

    for (int k = 1; k <= Rec::numSteps; ++k)
    {
        const int s = k - 1;
        auto pitchOf = [s] (Rec& r) -> ModControl<2>& { return r.pitch[s]; };
        addControlValue (p, "darkseq_pitch" + n (k), 0.0, pitchOf);
        addControlFlag (p, "darkseq_pitch_modactivestate" + n (k), PropType::Number, pitchOf);
        addWholeField (p, "darkseq_buttona" + n (k), PropType::Number, 0.0,
                       [s] (Rec& r) -> std::atomic<int>& { return r.buttonA[s]; });
        addWholeField (p, "darkseq_buttonb" + n (k), PropType::Number, 0.0,
                       [s] (Rec& r) -> std::atomic<int>& { return r.buttonB[s]; });
        for (int j = 1; j <= 2; ++j)
            addControlSlot (p, "darkseq_pitch" + n (k) + "_modsrc" + n (j), "darkseq_pitch" + n (k) + "_moddep" + n (j),
                            j - 1, PropType::Number, pitchOf);
    }

    // Written for readers that look for them; reading takes them from the flow row.
    struct Derived { const char* name; std::atomic<int> Rec::* field; double def; };
    // The setter is empty on purpose: a number found in a document is dropped, and recordsRead
    // works the field out from the flow row.
    for (auto d : { Derived { "numbjumps", &Rec::numbjumps, 0.0 }, Derived { "firstjump", &Rec::firstjump, -1.0 },
                    Derived { "lastjumps", &Rec::lastjumps, -1.0 }, Derived { "stoppos", &Rec::stoppos, -1.0 } })
        p.add (d.name, PropType::Integer, d.def,
               [f = d.field] (const Rec& r) { return (double) (r.*f).load(); },
               [] (Rec&, double) {});
}
