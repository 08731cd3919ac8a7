/*
 * Turns incoming parameter values into the atomic fields that the modulation engines read, and
 * converts the envelope table to and from text. A setter hands the ID to storeById, and
 * storeParameter then works from the parameter's position in the record's ID list, so the order in
 * which a build method adds IDs and the index decoding in storeParameter must change together.
 * Most values are stored as they arrive, with range limits left to the reader. Where an engine has
 * derived data to refresh, a changed flag is raised after the value. The envelope tables are plain
 * arrays, so they are copied under envelopeLock instead.
 */
#include "ModParamBlocks.h"
#include <cmath>
#include <cstring>

int kwTruncParam (float value) noexcept
{
    // NaN needs its own branch because it fails both comparisons in jlimit and would reach the
    // cast, where converting it to int is undefined. Ordinary values lose their fraction: 2.9
    // gives 2 and -0.7 gives 0.
    if (! std::isfinite (value))
        return std::isnan (value) ? 0 : (value > 0.0f ? 1000000 : -1000000);
    return (int) juce::jlimit (-1000000.0f, 1000000.0f, value);
}

namespace
{
    // Unit indices count from 0 but the IDs count from 1, so 0 gives "mod1" and 3 gives "mod4". An
    // index outside 0..3 is clamped and therefore yields the same prefix as the nearest valid
    // unit.
    juce::String unitPrefix (int unitIndex)
    {
        return "mod" + juce::String (juce::jlimit (0, kNumModUnits - 1, unitIndex) + 1);
    }
}

//==============================================================================
ModUnitParamBlock::ModUnitParamBlock() noexcept
{
    for (int i = 0; i < kNumModUnits; ++i)
    {
        type[(size_t) i].store (0);
        on[(size_t) i].store (true);
    }
}

void ModUnitParamBlock::buildModUnitParamIds()
{
    // Clearing first lets the list be rebuilt without doubling it. The four types take positions
    // 0..3 and the four switches 4..7, which is the split storeParameter relies on.
    ids.clear();
    for (int i = 0; i < kNumModUnits; ++i) ids.add ("mod_unit" + juce::String (i + 1) + "_type");
    for (int i = 0; i < kNumModUnits; ++i) ids.add ("mod_unit" + juce::String (i + 1) + "_onoff");
}

bool ModUnitParamBlock::setModUnitParam (const juce::String& id, float value) noexcept
{
    return storeById (id, value);
}

// Position 5, for example, is past the four types and lands in on[1], the switch of unit 2. The
// type is stored without a range check because getType clamps it on each read.
void ModUnitParamBlock::storeParameter (int index, float value, int) noexcept
{
    if (index < 0 || index >= 2 * kNumModUnits) return;
    if (index < kNumModUnits) type[(size_t) index].store (kwTruncParam (value));
    else                      on[(size_t) (index - kNumModUnits)].store (value > 0.5f);
}

// A unit outside 0..3 reads as type 0, and a stored type of 9 reads as 4, so the result can index
// a table of kNumModUnitTypes entries directly.
int ModUnitParamBlock::getType (int unit) const noexcept
{
    if (unit < 0 || unit >= kNumModUnits) return 0;
    return juce::jlimit (0, kNumModUnitTypes - 1, type[(size_t) unit].load());
}

bool ModUnitParamBlock::isOn (int unit) const noexcept
{
    // The range tests come first so that short-circuiting keeps a bad unit from indexing the
    // array; such a unit reads as off.
    return unit >= 0 && unit < kNumModUnits && on[(size_t) unit].load();
}

//==============================================================================
MacroParamBlock::MacroParamBlock() noexcept
{
    for (auto& v : value) v.store (0.0f);
}

void MacroParamBlock::buildMacroParamIds()
{
    ids.clear();
    for (int i = 1; i <= kNumMacros; ++i) ids.add ("mod_macro" + juce::String (i));
}

bool MacroParamBlock::setMacroParam (const juce::String& id, float v) noexcept
{
    return storeById (id, v);
}

void MacroParamBlock::storeParameter (int index, float v, int) noexcept
{
    if (index >= 0 && index < kNumMacros)
        value[(size_t) index].store (v);
}

//==============================================================================
LfoParamBlock::LfoParamBlock()
{
    // These are stored forms, not parameter values: offset 0.0 here corresponds to a parameter
    // value of 0.5.
    wave.store (0); rate.store (0.5f); sync.store (false); phase.store (0.0f);
    invert.store (false); offset.store (0.0f); jitter.store (0.0f);
    square.store (false); saturate.store (false); width.store (1.0f); smooth.store (0.0f);
}

void LfoParamBlock::buildLfoParamIds (int unitIndex)
{
    ids.clear();
    const auto p = unitPrefix (unitIndex);
    // Positions 0..10 in this list are the case numbers in storeParameter, so a new suffix belongs
    // at the end, together with a new case.
    for (auto* s : { "_lfo_wave", "_lfo_rate", "_lfo_sync", "_lfo_ph", "_lfo_inv", "_lfo_offst",
                     "_lfo_jit", "_lfo_squ", "_lfo_sat", "_lfo_wid", "_lfo_smth" })
        ids.add (p + s);
}

bool LfoParamBlock::setLfoParam (const juce::String& id, float v) noexcept
{
    return storeById (id, v);
}

// Switches here turn on for any value above 0, whereas the other records use a threshold of 0.5. A
// value of 0.3 is therefore on in this record and off in those.
void LfoParamBlock::storeParameter (int index, float v, int) noexcept
{
    switch (index)
    {
        case 0:  wave.store (kwTruncParam (v)); break;
        case 1:  rate.store (v); break;
        case 2:  sync.store (v > 0.0f); break;
        case 3:  phase.store (v); break;
        case 4:  invert.store (v > 0.0f); break;
        // Recentres 0..1 to -1..1, so 0.25 becomes -0.5. Nothing is clamped, so an input outside
        // 0..1 gives an offset outside -1..1.
        case 5:  offset.store ((v - 0.5f) * 2.0f); break;
        case 6:  jitter.store (v); break;
        case 7:  square.store (v > 0.0f); break;
        case 8:  saturate.store (v > 0.0f); break;
        case 9:  width.store (v); break;
        case 10: smooth.store (v); break;
        default: break;
    }
}


//==============================================================================
ProbLfoParamBlock::ProbLfoParamBlock()
{
    for (auto& w : weight) w.store (0.5f);
    rateRangeOn.store (false); rateRangeMin.store (0.0f); rateRangeMax.store (1.0f);
    phaseRangeOn.store (false); phaseRangeMin.store (0.0f); phaseRangeMax.store (1.0f);
    rate.store (0.5f); sync.store (false); phase.store (0.0f);
    invert.store (false); square.store (false); saturate.store (false);
    // The flags start raised so that the construction values already count as a pending change.
    rateChanged.store (true); rateRangeChanged.store (true);
    phaseRangeChanged.store (true); weightsChanged.store (true);
}

void ProbLfoParamBlock::buildProbLfoParamIds (int unitIndex)
{
    ids.clear();
    const auto p = unitPrefix (unitIndex);
    // The eight weights occupy positions 0..7, which pushes the named parameters below to 8..19.
    for (int k = 1; k <= 8; ++k) ids.add (p + "_plfo_wp" + juce::String (k));
    for (auto* s : { "_plfo_raterngonoff", "_plfo_raterngmin", "_plfo_raterngmax",
                     "_plfo_phrngonoff", "_plfo_phrngmin", "_plfo_phrngmax",
                     "_plfo_rate", "_plfo_sync", "_plfo_ph", "_plfo_phinv", "_plfo_sat", "_plfo_squ" })
        ids.add (p + s);
}

bool ProbLfoParamBlock::setProbLfoParam (const juce::String& id, float v) noexcept
{
    return storeById (id, v);
}

void ProbLfoParamBlock::storeParameter (int index, float v, int) noexcept
{
    // The value goes in before its flag, so a reader that sees the flag raised also sees this
    // value or a newer one. The same order holds in the cases below. Phase and the three shaping
    // switches have no flag and are simply stored.
    if (index >= 0 && index < 8) { weight[(size_t) index].store (v); weightsChanged.store (true); return; }

    switch (index)
    {
        case 8:  rateRangeOn.store (v > 0.5f);  rateRangeChanged.store (true); break;
        case 9:  rateRangeMin.store (v);        rateRangeChanged.store (true); break;
        case 10: rateRangeMax.store (v);        rateRangeChanged.store (true); break;
        case 11: phaseRangeOn.store (v > 0.5f); phaseRangeChanged.store (true); break;
        case 12: phaseRangeMin.store (v);       phaseRangeChanged.store (true); break;
        case 13: phaseRangeMax.store (v);       phaseRangeChanged.store (true); break;
        case 14: rate.store (v);                rateChanged.store (true); break;
        case 15: sync.store (v > 0.5f);         rateChanged.store (true); break;
        case 16: phase.store (v); break;
        case 17: invert.store (v > 0.5f); break;
        case 18: square.store (v > 0.5f); break;     // "_plfo_sat" switches squaring
        case 19: saturate.store (v > 0.5f); break;   // "_plfo_squ" switches saturation
        default: break;
    }
}


//==============================================================================
StepLfoParamBlock::StepLfoParamBlock()
{
    for (int k = 0; k < kNumSteps; ++k)
    {
        // Wave 12 is the engine's constant wave, kLevelWave. The mode-2 rate below holds the
        // mapped multiplier, so 1.0 matches a parameter value of 0.5.
        wave[(size_t) k].store (12);
        level[(size_t) k].store (0.0f);
        mode1Rate[(size_t) k].store (0);
        mode2Rate[(size_t) k].store (1.0f);
        stepOn[(size_t) k].store (1.0f);
        mode1RateHz[(size_t) k].store (0.0f);
        stepLock[(size_t) k].store (false);
    }
    panelWave.store (13);
    stepRateMode.store (0); speedIndex.store (9); start.store (0); size.store (15);
    swing.store (0.5f); speedChanged.store (true); mode1RatesChanged.store (true);
}

// Lays out 102 positions: 0..4 for the pattern-wide settings, 5..84 for five groups of 16 step
// values, 85 for the panel wave and 86..101 for the step locks.
void StepLfoParamBlock::buildStepLfoParamIds (int index)
{
    unitIndex = juce::jlimit (0, kNumModUnits - 1, index);
    ids.clear();
    const auto p = unitPrefix (unitIndex);
    for (auto* s : { "_slfo_spd", "_slfo_start", "_slfo_size", "_slfo_stepratemode", "_slfo_swg" })
        ids.add (p + s);
    // The suffix must be the outer loop and the step the inner one, because storeParameter
    // recovers both by dividing by kNumSteps.
    for (auto* s : { "_slfo_w", "_slfo_vl", "_slfo_m1_r", "_slfo_m2_r", "_slfo_on" })
        for (int k = 1; k <= kNumSteps; ++k)
            ids.add (p + s + juce::String (k));
    panelIds.clear();
    panelIds.add (p + "_slfo_wave");
    for (int k = 1; k <= kNumSteps; ++k)
        panelIds.add (p + "_slfo_lk" + juce::String (k));
    // The engine IDs must come first: storeParameter treats ids.size() as the position where the
    // panel's parameters begin.
    ownedIds = ids;
    ownedIds.addArray (panelIds);
    publishedStep.store (0);
}

// Two straight lines meet at 1: 0.25 gives 0.55 and 0.75 gives 10.5, with 0.1 and 20 at the ends.
// NaN fails both comparisons and gives 1, while values outside 0..1 are extrapolated rather than
// clamped.
float StepLfoParamBlock::mapMode2Rate (float v) noexcept
{
    if (v > 0.5f) return (v - 0.5f) * 2.0f * 19.0f + 1.0f;
    if (v < 0.5f) return v * 2.0f * 0.9f + 0.1f;
    return 1.0f;
}

bool StepLfoParamBlock::setStepLfoParam (const juce::String& id, float value) noexcept
{
    return storeById (id, value);
}

void StepLfoParamBlock::storeParameter (int index, float v, int) noexcept
{
    // This also rejects every position while the ID lists are still empty, before
    // buildStepLfoParamIds has run.
    if (index < 0 || index >= ownedIds.size()) return;
    if (index >= ids.size())
    {
        // Position 90 becomes panel index 5, which is stepLock[4], the lock of step 5. The
        // subtraction of 1 below skips the panel wave at index 0.
        const int panelIndex = index - ids.size();
        if (panelIndex == 0) panelWave.store (kwTruncParam (v));
        else                 stepLock[(size_t) (panelIndex - 1)].store (v > 0.5f);
        return;
    }

    // The five pattern-wide cases must return here, since index - 5 would be negative for them in
    // the step decoding below.
    switch (index)
    {
        case 0: speedIndex.store (kwTruncParam (v)); speedChanged.store (true); return;
        case 1: start.store (kwTruncParam (v)); return;
        case 2: size.store (kwTruncParam (v)); return;
        case 3: stepRateMode.store (kwTruncParam (v)); return;
        case 4: swing.store (v); return;
        default: break;
    }

    // Position 40 gives 35, so group 2 and step 3: mode1Rate[3], whose ID ends in "_slfo_m1_r4".
    // The last engine position, 84, gives group 4 and step 15.
    const int group = (index - 5) / kNumSteps;
    const auto step = (size_t) ((index - 5) % kNumSteps);
    switch (group)
    {
        case 0: wave[step].store (kwTruncParam (v)); break;
        case 1: level[step].store (v); break;
        // Only the table index is stored here; the raised flag tells the engine that mode1RateHz
        // has to be derived again. Mode-2 rates are mapped on arrival and need no flag.
        case 2: mode1Rate[step].store (kwTruncParam (v)); mode1RatesChanged.store (true); break;
        case 3: mode2Rate[step].store (mapMode2Rate (v)); break;
        case 4: stepOn[step].store (v); break;
        default: break;
    }
}


//==============================================================================
SahParamBlock::SahParamBlock() noexcept
{
    sourceWave.store (4); sourceRate.store (0.5f); sourceSync.store (false); sourcePhase.store (0.0f);
    clockRate.store (0.5f); clockSync.store (false); smoothing.store (0.0f);
    sourceChanged.store (true); clockChanged.store (true);
    displayValue1.store (0.0f); displayValue2.store (0.0f);
}

void SahParamBlock::buildSahParamIds (int unitIndex)
{
    ids.clear();
    const auto p = unitPrefix (unitIndex);
    for (auto* s : { "_sah_srcwave", "_sah_srcrate", "_sah_srcsync", "_sah_srcph",
                     "_sah_dstrate", "_sah_dstsync", "_sah_smth" })
        ids.add (p + s);
}

bool SahParamBlock::setSahParam (const juce::String& id, float v) noexcept
{
    return storeById (id, v);
}

// Source and clock have separate flags, raised by their own rate or sync edits. Wave, phase and
// smoothing are stored without one.
void SahParamBlock::storeParameter (int index, float v, int) noexcept
{
    switch (index)
    {
        case 0: sourceWave.store (kwTruncParam (v)); break;
        case 1: sourceRate.store (v); sourceChanged.store (true); break;
        case 2: sourceSync.store (v > 0.5f); sourceChanged.store (true); break;
        case 3: sourcePhase.store (v); break;
        case 4: clockRate.store (v); clockChanged.store (true); break;
        case 5: clockSync.store (v > 0.5f); clockChanged.store (true); break;
        case 6: smoothing.store (v); break;
        default: break;
    }
}

//==============================================================================
PlxEnvTableShare::PlxEnvTableShare() = default;

void PlxEnvTableShare::buildPlexenEnvParamIds (int unitIndex)
{
    ids.clear();
    const auto p = unitPrefix (unitIndex);
    for (auto* s : { "_plexen_frate", "_plexen_srate", "_plexen_sync" })
        ids.add (p + s);

    // The tree is created only when there is none, so rebuilding the IDs keeps an envelope already
    // in place. The lock is needed because the tree is exchanged under it.
    const juce::ScopedLock sl (envelopeLock);
    if (! envelopeTree.isValid())
        envelopeTree = juce::ValueTree ("plx" + juce::String (juce::jlimit (0, kNumModUnits - 1, unitIndex) + 1));
}

bool PlxEnvTableShare::setPlexenEnvParam (const juce::String& id, float v) noexcept
{
    return storeById (id, v);
}

void PlxEnvTableShare::storeParameter (int index, float v, int) noexcept
{
    switch (index)
    {
        case 0: freeRate.store (v); break;
        case 1: syncedRate.store (v); break;
        case 2: sync.store (v > 0.5f); break;
        default: break;
    }
}

namespace
{
    // Infinity is caught by the finite test and becomes 0, not 1; only finite values above 1 are
    // limited to 1.
    float sanitiseTableValue (float v) noexcept
    {
        if (! std::isfinite (v) || v < 0.0f) return 0.0f;
        return juce::jmin (v, 1.0f);
    }
}

bool PlxEnvTableShare::loadPlexenTableFromString (const juce::String& text)
{
    if (text.isEmpty()) return false;

    // Decoding and the size check finish before any flag or table is touched, so a rejected text
    // leaves the whole record as it was.
    juce::MemoryBlock block;
    if (! block.fromBase64Encoding (text) || block.getSize() != (size_t) kTableBytes)
        return false;

    // tableBusy spans the whole replacement. This call lowers tableDirty before writing and raises
    // it again only after both copies are filled, so it does not announce its own half-written
    // table.
    tableBusy.store (true);
    tableDirty.store (false);
    {
        const juce::ScopedLock sl (envelopeLock);
        const auto* bytes = static_cast<const juce::uint8*> (block.getData());
        for (int i = 0; i < kTableSize; ++i)
        {
            // Each entry is four little-endian bytes, which keeps the text independent of the
            // machine's byte order. Copying the bits with memcpy reinterprets them as a float
            // without breaking aliasing rules.
            const juce::uint32 bits = juce::ByteOrder::littleEndianInt (bytes + 4 * i);
            float v;
            std::memcpy (&v, &bits, sizeof (v));
            engineTable[(size_t) i] = stateTable[(size_t) i] = sanitiseTableValue (v);
        }
    }
    tableDirty.store (true);
    tableBusy.store (false);
    return true;
}

juce::String PlxEnvTableShare::getStateTableAsString() const
{
    juce::MemoryBlock block ((size_t) kTableBytes, true);
    auto* bytes = static_cast<char*> (block.getData());
    {
        // The lock covers only the copy into the local block; the slower text encoding runs after
        // it is released.
        const juce::ScopedLock sl (envelopeLock);
        for (int i = 0; i < kTableSize; ++i)
        {
            float v = stateTable[(size_t) i];
            if (! std::isfinite (v)) v = 0.0f;
            juce::uint32 bits;
            std::memcpy (&bits, &v, sizeof (bits));
            // Mirrors the little-endian read in loadPlexenTableFromString, so the text produced
            // here has the size and layout that the loader accepts.
            bits = juce::ByteOrder::swapIfBigEndian (bits);
            std::memcpy (bytes + 4 * i, &bits, sizeof (bits));
        }
    }
    return block.toBase64Encoding();
}

void PlxEnvTableShare::installTable (const float* values, int numValues)
{
    if (values == nullptr || numValues <= 0) return;
    {
        const juce::ScopedLock sl (envelopeLock);
        // A shorter input replaces only the front of the tables: 100 values overwrite entries
        // 0..99 and the rest keep their old contents. Values past 1024 are ignored.
        const int n = juce::jmin (numValues, (int) kTableSize);
        for (int i = 0; i < n; ++i)
            engineTable[(size_t) i] = stateTable[(size_t) i] = sanitiseTableValue (values[i]);
    }
    tableDirty.store (true);
}


//==============================================================================
ModRecordStore::ModRecordStore() = default;

// Has to run before setParameter, since the ID lists are empty until then. Each unit's records
// receive the same index and so share one "mod<N>" prefix.
void ModRecordStore::buildParameterIds()
{
    units.buildModUnitParamIds();
    macros.buildMacroParamIds();
    for (int u = 0; u < kNumModUnits; ++u)
    {
        lfo[(size_t) u].buildLfoParamIds (u);
        probLfo[(size_t) u].buildProbLfoParamIds (u);
        stepLfo[(size_t) u].buildStepLfoParamIds (u);
        envelope[(size_t) u].buildPlexenEnvParamIds (u);
        sah[(size_t) u].buildSahParamIds (u);
    }
}

// Stops at the first record that claims the ID. The IDs differ between records, so the order
// affects only how many are asked. The unit block comes last, and its answer becomes the result
// when nothing else matched.
bool ModRecordStore::setParameter (const juce::String& id, float value) noexcept
{
    for (auto& r : lfo)      if (r.setLfoParam (id, value)) return true;
    for (auto& r : probLfo)  if (r.setProbLfoParam (id, value)) return true;
    for (auto& r : stepLfo)  if (r.setStepLfoParam (id, value)) return true;
    for (auto& r : envelope) if (r.setPlexenEnvParam (id, value)) return true;
    for (auto& r : sah)      if (r.setSahParam (id, value)) return true;
    if (macros.setMacroParam (id, value)) return true;
    return units.setModUnitParam (id, value);
}

ModRecords ModRecordStore::refs() noexcept
{
    // The members are bound by position, so this order must follow the declaration of ModRecords.
    // The references are valid only while this store exists.
    return { units, lfo, probLfo, stepLfo, envelope, sah, macros, meters };
}
