/*
 * Changes the pitch or velocity of a block's live notes in four units: octave shift, semitone
 * shift, scale map and velocity curve. Each processNotes leaves early when its model is off or no
 * note is live, reads its setting, adds modulation and lets forEachLiveNote edit the notes in
 * place. The scale and velocity units also keep a working copy of a table from the model. They
 * fetch it under a try-lock before the live-note test, so a new table is picked up in silent
 * blocks too and the audio thread does not wait for the lock.
 */
#include "KwMidiFX_OctEngine.h"
#include "KwMidiFX_TranspEngine.h"
#include "KwMidiFX_ScalerEngine.h"
#include "KwMidiFX_VeloEngine.h"
#include "MidiFxOctData.h"
#include "MidiFxTranspData.h"
#include "MidiFxScaleData.h"
#include <cmath>

namespace
{
void shiftLiveNotes (std::vector<SeqNoteEvent>& notes, std::vector<FxNoteEvent>& added,
                     std::vector<FxNoteEvent>& echo, int shift)
{
    // Notes at the ends of the range stick there instead of wrapping or being dropped: 120 shifted
    // by 12 becomes 127, so different notes can end on the same pitch.
    forEachLiveNote (notes, added, echo, [shift] (int& note, float&)
    {
        note = juce::jlimit (0, 127, note + shift);
    });
}

// floor() of a float that may be far outside int range.
int floorToInt (float x, int lo, int hi) noexcept
{
    // NaN or infinity counts as 0, which the shift units treat as no shift.
    if (! std::isfinite (x)) return 0;
    // The clamp has to come before the cast, since converting a float outside int range is
    // undefined. It leaves one step of room on both sides, so callers clamp again: with bounds
    // -2..2, an input of 9.0 gives 3.
    return (int) std::floor (juce::jlimit ((float) lo - 1.0f, (float) hi + 1.0f, x));
}
}

//==============================================================================
void KwMidiFX_OctEngine::processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                                       std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                                       double, int, int numSamples)
{
    if (! data.enabled.load() || ! anyLiveNote (notes, addedNotes, echoNotes))
        return;

    float b = juce::jlimit (-2.0f, 2.0f, data.shift.get());

    if (data.shift.isModActive())
    {
        const int index = modulationSampleIndex (notes, numSamples);
        const float offset = computeModOffset (modBlock, data.shift, index);
        // The factor 4.5 lets a nearly full offset cross the whole range: from -2, an offset of
        // 0.999 gives 2.49, floored to 2. Flooring also means that a small negative offset from 0,
        // such as -0.1, already moves one octave down.
        b = (float) juce::jlimit (-2, 2, floorToInt (offset * 4.5f + b, -2, 2));
    }

    const int s = (int) (b * 12.0f);
    if (s != 0)
        shiftLiveNotes (notes, addedNotes, echoNotes, s);
}

//==============================================================================
void KwMidiFX_TranspEngine::processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                                          std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                                          const juce::dsp::AudioBlock<float>& modBlock,
                                          const std::vector<KeyZoneEvent>& keyZoneEvents,
                                          double, int, int numSamples)
{
    if (! data.enabled.load() || ! anyLiveNote (notes, addedNotes, echoNotes))
        return;

    float b = juce::jlimit (-12.0f, 12.0f, data.amount.get());

    // A key played in the transpose zone sets the amount for this block already; the
    // processor's timer stores it into fx_tp shortly after.
    if (data.midiCtrl.load())
    {
        // The range spans 25 keys with no shift in the middle: with base 36, key 36 gives -12, key
        // 48 gives 0 and key 60 gives 12. If several keys match in one block, the last in the list
        // wins.
        const juce::int64 base = data.keyZoneBaseNote.load();
        // Only the transpose zone's key presses: a trigger key inside the range, or its
        // release, must not move the pitch.
        for (const auto& k : keyZoneEvents)
            if (k.zone == KeyZoneEvent::transpose && k.on == 1 && k.key >= base && k.key <= base + 24)
                b = (float) juce::jlimit ((juce::int64) -12, (juce::int64) 12, k.key - base - 12);
    }

    int shift;
    if (data.amount.isModActive())
    {
        const int index = modulationSampleIndex (notes, numSamples);
        const float offset = computeModOffset (modBlock, data.amount, index);
        // Modulation adds to the key's amount if one was played, otherwise to the knob's. Offset
        // 0.5 on an amount of 0 gives 12.25, so 12 semitones.
        shift = juce::jlimit (-12, 12, floorToInt (offset * 24.5f + b, -12, 12));
    }
    else
    {
        shift = juce::jlimit (-12, 12, (int) b);
    }

    if (shift != 0)
        shiftLiveNotes (notes, addedNotes, echoNotes, shift);
}

//==============================================================================
KwMidiFX_ScalerEngine::KwMidiFX_ScalerEngine (MidiFxScaleData& model)
    : data (model), workingMap (MidiFxScaleData::identityMap())
{
}

int KwMidiFX_ScalerEngine::mapNote (int n, const std::array<int, 12>& map, int root, bool rootShift) noexcept
{
    // Already dropped notes pass through unchanged; a negative note would also make a negative map
    // index below.
    if (n < 0)
        return n;

    // Without rootShift the map is read relative to the root: for note 64, root 2 and map[2] = 2,
    // d is 62 and the result 60 + 2 + 2 = 64. With rootShift it is read from the note itself and
    // the root is added on top: d is 64, and map[4] = 4 gives 66. Notes below the root count as
    // the root when rootShift is off.
    const int d = rootShift ? n : juce::jmax (0, n - root);
    const int e = map[(size_t) (d % 12)];
    if (e < 0)
        return -1;
    return juce::jlimit (0, 127, (d / 12) * 12 + e + root);
}

void KwMidiFX_ScalerEngine::processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                                          std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                                          const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                                          double, int, int numSamples)
{
    // While the unit is off, mapChanged stays set, so a waiting map is fetched in the first block
    // after it is switched on.
    if (! data.enabled.load())
        return;

    // A new map waits in the model; if the message thread holds the lock right now it is
    // taken over in a later block.
    if (data.mapChanged.load())
    {
        const juce::ScopedTryLock sl (data.modelLock);
        if (sl.isLocked())
        {
            // Copy first, then clear the flag, both under the lock; if the lock was not obtained,
            // the flag stays set and the next enabled block tries again.
            workingMap = data.map;
            data.mapChanged.store (false);
        }
    }

    if (! anyLiveNote (notes, addedNotes, echoNotes))
        return;

    float r = data.root.get();
    if (data.root.isModActive())
    {
        const int index = modulationSampleIndex (notes, numSamples);
        const float offset = computeModOffset (modBlock, data.root, index);
        // The offset moves the root in whole steps: root 2 with offset 0.5 gives 6 + 2 = 8. The
        // result does not wrap round the octave; the clamp below stops it at 0 or 11.
        r = std::round (offset * 11.0f) + juce::jlimit (-100.0f, 100.0f, r);
        r = std::round (r);
    }
    const int root = juce::jlimit (0, 11, (int) juce::jlimit (0.0f, 11.0f, r));
    const bool shiftMode = data.rootShift.load();

    forEachLiveNote (notes, addedNotes, echoNotes, [&] (int& note, float&)
    {
        note = mapNote (note, workingMap, root, shiftMode);
    });
}

//==============================================================================
KwMidiFX_VeloEngine::KwMidiFX_VeloEngine (MidiFxVeloData& model) : data (model)
{
    // Identity until the first curve arrives.
    for (int k = 0; k < MidiFxVeloData::curveSize; ++k)
        curve[(size_t) k] = (float) k / (float) (MidiFxVeloData::curveSize - 1);
    // One extra entry repeats the last value, so curveAt can read entry i + 1 even at velocity
    // 1.0. Whoever rewrites the curve must set it again.
    curve[MidiFxVeloData::curveSize] = curve[MidiFxVeloData::curveSize - 1];
    random.setSeedRandomly();
}

float KwMidiFX_VeloEngine::curveAt (float v) const noexcept
{
    if (! std::isfinite (v)) v = 0.0f;
    const float p = juce::jlimit (0.0f, 1.0f, v) * (float) (MidiFxVeloData::curveSize - 1);
    // At v = 1.0, i is the last real entry and the fraction is 0, so the extra entry is read but
    // adds nothing.
    const int i = juce::jmin ((int) p, MidiFxVeloData::curveSize - 1);
    return curve[(size_t) i] + (curve[(size_t) i + 1] - curve[(size_t) i]) * (p - (float) i);
}

void KwMidiFX_VeloEngine::takeCurve() noexcept
{
    {
        const juce::ScopedTryLock sl (data.modelLock);
        if (! sl.isLocked())
            return; // the panel is handing over right now: next block
        // Just the plain copy happens under the lock, which keeps the time it is held short; the
        // working curve is filled from staging afterwards.
        staging = data.curveTable;
        data.curveChanged.store (false);
    }

    for (int k = 0; k < MidiFxVeloData::curveSize; ++k)
        curve[(size_t) k] = staging[(size_t) k];
    curve[MidiFxVeloData::curveSize] = curve[MidiFxVeloData::curveSize - 1];
}

void KwMidiFX_VeloEngine::processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                                        std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                                        const juce::dsp::AudioBlock<float>& modBlock, const std::vector<KeyZoneEvent>&,
                                        double, int, int numSamples)
{
    if (! data.enabled.load())
        return;

    if (data.curveChanged.load())
        takeCurve();

    if (! anyLiveNote (notes, addedNotes, echoNotes))
        return;

    float r = data.rnd.get();
    if (data.rnd.isModActive())
    {
        const int index = modulationSampleIndex (notes, numSamples);
        r += computeModOffset (modBlock, data.rnd, index);
    }
    // The exponent makes low settings finer: 0.5 gives a spread of about 0.41, or roughly 0.2
    // either way. Clamping first keeps a negative base out of pow, which would return NaN.
    const float spread = std::pow (juce::jlimit (0.0f, 1.0f, r), 1.3f);

    // The 0.008 (just over one MIDI velocity step) keeps a velocity equal to the upper
    // bound inside the range.
    float lower = data.rnglo.get();
    // If the upper bound is set well below the lower one, both become equal and the half-open
    // range holds no velocity.
    float upper = juce::jmax (data.rnghi.get() + 0.008f, lower);

    if (data.rnghi.isModActive())
    {
        // Modulated from that bound; the margin goes on after the clamp, so velocity 1.0
        // stays reachable.
        upper = juce::jlimit (0.0f, 1.0f, computeModOffset (modBlock, data.rnghi, -1)
                                          + upper) + 0.008f;
        lower = juce::jmin (lower, upper);
    }
    if (data.rnglo.isModActive())
    {
        lower = juce::jlimit (0.0f, 1.0f, computeModOffset (modBlock, data.rnglo, -1)
                                          + lower);
        upper = juce::jmax (upper, lower);
    }

    forEachLiveNote (notes, addedNotes, echoNotes, [&] (int&, float& v)
    {
        // Written as a negation so that a NaN velocity fails the test too and is left alone.
        // Velocities outside the range skip both the spread and the curve.
        if (! (v >= lower && v < upper))
            return;
        // With no spread nothing is drawn, so the random sequence does not advance.
        if (spread > 0.0f)
        {
            float x = random.nextFloat();
            if (x >= 1.0f) x = 0.9999999f;
            // The draw is centred on the velocity: v 0.8, spread 0.4 and x 0.75 give 0.8 + 0.25 *
            // 0.4 = 0.9. The curve is applied after the spread, so it shapes the randomised value.
            v = juce::jlimit (0.0f, 1.0f, v + (x - 0.5f) * spread);
        }
        v = curveAt (v);
    });
}
