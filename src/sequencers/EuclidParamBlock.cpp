/*
 * Holds the settings of the Euclid tracks per snapshot and tells the engine which tracks need
 * their pattern rebuilt. storeParameter finds the field through targets, writes it, and marks the
 * track dirty when the change concerns steps or pulses. takeTrackDirty hands that mark over once
 * and clears it. Finished patterns come back through publishEuclidPatterns, which applies the
 * rotations and publishes the whole set together. The ID list and the properties build their names
 * from the same track stem and suffix table.
 */
#include "EuclidParamBlock.h"

using namespace kwblock;

namespace
{
using Track = EuclidTrackRecord;

// One column per track across the four tables: the first track starts with 15 steps, 3 pulses,
// rotation 0 and pitch 60, the second with 7, 1, 2 and 64.
constexpr float kSteps[] = { 15, 7, 11, 7 };
constexpr float kPulses[] = { 3, 1, 2, 5 };
constexpr float kRotations[] = { 0, 2, 6, 0 };
constexpr float kPitches[] = { 60, 64, 67, 71 };

// Parameter-ID suffixes in control order.
const char* const kControlSuffix[Track::numControls] = { "_steps", "_pulse", "_rot", "_pitch",
                                                         "_velo", "_gate", "_acc", "_pshift" };

// Rotation is not among them, because it is applied to the unrotated pattern in
// publishEuclidPatterns and needs no rebuild.
bool marksPattern (int control) noexcept { return control == Track::steps || control == Track::pulses; }

juce::String trackStem (int t) { return "euclid_trk" + juce::String (t + 1); }
} // namespace

//==============================================================================
float EuclidSnapshotRecord::defaultValue (int track, EuclidTrackRecord::Control c) noexcept
{
    // A track out of range takes the nearest track's values.
    const auto t = (size_t) juce::jlimit (0, numTracks - 1, track);
    switch (c)
    {
        case Track::steps:    return kSteps[t];
        case Track::pulses:   return kPulses[t];
        case Track::rotation: return kRotations[t];
        case Track::pitch:    return kPitches[t];
        case Track::velocity: return 0.63f;
        case Track::gate:     return 0.5f;
        // These fall through to the 0 below. Naming each one, with no default label, lets a
        // compiler warn when a new control has no case.
        case Track::accent:
        case Track::pShift:
        case Track::numControls: break;
    }
    return 0.0f;
}

EuclidSnapshotRecord::EuclidSnapshotRecord() noexcept
{
    setAllDefaults();
}

// Sets every field of every track, for a newly made record; resetToDefaults is the narrower one.
void EuclidSnapshotRecord::setAllDefaults() noexcept
{
    for (int t = 0; t < numTracks; ++t)
    {
        auto& tr = tracks[(size_t) t];
        put (tr.onOff, true);
        put (tr.pitchModRange, 0.0f);
        put (tr.relativeMode, false);
        for (int c = 0; c < Track::numControls; ++c)
            tr.controls[c].reset (defaultValue (t, (Track::Control) c));
    }
}

// Leaves part of each track alone: onOff, pitchModRange and relativeMode stay, and so do the
// values of velocity, gate, accent and pShift. Steps, pulses, rotation and pitch go back to their
// defaults, and all eight controls lose both modulation slots. A velocity of 0.9 therefore
// survives, but its modulation does not.
void EuclidSnapshotRecord::resetToDefaults() noexcept
{
    for (int t = 0; t < numTracks; ++t)
    {
        auto& tr = tracks[(size_t) t];
        for (int c = 0; c < Track::numControls; ++c)
        {
            auto& control = tr.controls[c];
            // Relies on the order of the Control enum: the controls up to pitch are reset, so one
            // inserted before pitch would be reset too.
            if (c <= Track::pitch)
                put (control.value, defaultValue (t, (Track::Control) c));
            for (int k = 0; k < 2; ++k)
            {
                put (control.source[k], 0);
                put (control.depth[k], 0.0f);
            }
            // With no slot left, no flag stays set.
            control.updateModActive();
        }
    }
}

void EuclidSnapshotRecord::copyFrom (const EuclidSnapshotRecord& o) noexcept
{
    if (&o == this)
        return;
    for (int t = 0; t < numTracks; ++t)
    {
        auto& dst = tracks[(size_t) t];
        const auto& src = o.tracks[(size_t) t];
        copyAtomic (dst.onOff, src.onOff);
        copyAtomic (dst.pitchModRange, src.pitchModRange);
        copyAtomic (dst.relativeMode, src.relativeMode);
        for (int c = 0; c < Track::numControls; ++c)
            dst.controls[c].copyFrom (src.controls[c]);
    }
}

//==============================================================================
EuclidParamBlock::EuclidParamBlock() : KwSnapshotRecordBlock ("Euclid_Snapshot")
{
    // The first step tick builds every track from the current snapshot.
    for (auto& d : trackDirty)
        d.store (true);
    buildProperties();
    initialiseRecords();
}

// The two lists grow together, so storeParameter can use an ID's position as the index into
// targets.
void EuclidParamBlock::addId (const juce::String& id, int track, Kind kind, int control, int slot)
{
    ids.add (id);
    targets.push_back ({ (unsigned char) track, kind, (unsigned char) control, (unsigned char) slot });
}

// Each track takes 43 positions: three switches and ranges, then five for each of eight controls.
// In the first track _steps is at 3, its _modsrc1 at 4 and _pulse at 8; the second track's _onoff
// is at 43. Changing the order moves every position after it, which is harmless to storeParameter
// because targets is filled in the same pass.
void EuclidParamBlock::buildParameterIds()
{
    ids.clear();
    targets.clear();
    for (int t = 0; t < numTracks; ++t)
    {
        const auto stem = trackStem (t);
        addId (stem + "_onoff", t, Kind::onOff);
        addId (stem + "_pmodrng", t, Kind::pitchModRange);
        addId (stem + "_prelmode", t, Kind::relativeMode);
        for (int c = 0; c < Track::numControls; ++c)
        {
            const auto id = stem + kControlSuffix[c];
            addId (id, t, Kind::value, c);
            addId (id + "_modsrc1", t, Kind::source, c, 0);
            addId (id + "_modsrc2", t, Kind::source, c, 1);
            addId (id + "_moddep1", t, Kind::depth, c, 0);
            addId (id + "_moddep2", t, Kind::depth, c, 1);
        }
    }
}

void EuclidParamBlock::storeParameter (int position, float value, int snapshot) noexcept
{
    // Covers a call before buildParameterIds too, when targets is still empty.
    if (position < 0 || position >= (int) targets.size())
        return;
    const auto& target = targets[(size_t) position];
    const int t = juce::jlimit (0, numTracks - 1, (int) target.track);
    auto& track = getRecord (snapshot).track (t);
    auto& control = track.controls[juce::jlimit (0, Track::numControls - 1, (int) target.control)];
    const int slot = juce::jlimit (0, 1, (int) target.slot);

    switch (target.kind)
    {
        // The three track-wide kinds return at once. Their IDs are added without a control, so
        // target.control means nothing for them and must not reach the pattern check below.
        case Kind::onOff:         put (track.onOff, isOn (value)); return;
        case Kind::pitchModRange: put (track.pitchModRange, value); return;
        case Kind::relativeMode:  put (track.relativeMode, value != 0.0f); return;
        case Kind::value:         put (control.value, value); break;
        // Breaks instead of returning: a modulation slot on steps or pulses marks the track just
        // as a new value does.
        case Kind::source:        control.setSource (slot, value); break;
        case Kind::depth:         control.setDepth (slot, value); break;   // curved where the engine uses it
    }

    // After the value is in place, so the engine's rebuild reads it.
    if (marksPattern (target.control))
        trackDirty[(size_t) t].exchange (true);
}

// Reads and clears the mark in one atomic operation, so a mark set at the same moment is either
// returned now or kept for the next call. Take the mark first and read the record afterwards,
// since storeParameter writes the value before marking. Several changes between two calls give a
// single true.
bool EuclidParamBlock::takeTrackDirty (int track) noexcept
{
    return trackDirty[(size_t) juce::jlimit (0, numTracks - 1, track)].exchange (false);
}

// Rotates into a local set and publishes it once, when every track is in place. The unrotated set
// is left untouched, so after a change of rotation alone the caller can pass it again with new
// rotations.
void EuclidParamBlock::publishEuclidPatterns (const EuclidPatternSet& unrotated,
                                              const std::array<int, numTracks>& rotations) noexcept
{
    EuclidPatternSet set;
    for (size_t t = 0; t < set.size(); ++t)
        set[t] = rotatedRight (unrotated[t], rotations[t]);
    patterns.publish (set);
}

//==============================================================================
namespace
{
using EuclidRec = EuclidSnapshotRecord;
using EuclidProps = SnapshotPropertyList<EuclidRec>;
} // namespace

// A snapshot child holds every parameter of the record by its ID, as numbers; the
// mod-active flags are not saved but follow the slots as they are read.
void EuclidParamBlock::buildProperties()
{
    auto& p = props;
    for (int t = 0; t < numTracks; ++t)
    {
        const auto stem = trackStem (t);
        p.add (stem + "_onoff", PropType::Number, 1.0,
               [t] (const EuclidRec& r) { return r.track (t).onOff.load() ? 1.0 : 0.0; },
               [t] (EuclidRec& r, double v) { put (r.track (t).onOff, isOn ((float) v)); });
        p.add (stem + "_pmodrng", PropType::Number, 0.0,
               [t] (const EuclidRec& r) { return (double) r.track (t).pitchModRange.load(); },
               [t] (EuclidRec& r, double v) { put (r.track (t).pitchModRange, (float) v); });
        // Any number but 0 means on, the same test as in storeParameter: 0.3 switches this on,
        // while onOff goes through isOn in both places.
        p.add (stem + "_prelmode", PropType::Number, 0.0,
               [t] (const EuclidRec& r) { return r.track (t).relativeMode.load() ? 1.0 : 0.0; },
               [t] (EuclidRec& r, double v) { put (r.track (t).relativeMode, v != 0.0); });

        // The default comes from defaultValue, as it does in a new record, so the two agree:
        // euclid_trk2_pulse is 1 in both.
        for (int c = 0; c < Track::numControls; ++c)
            p.add (stem + kControlSuffix[c], PropType::Number, (double) EuclidRec::defaultValue (t, (Track::Control) c),
                   [t, c] (const EuclidRec& r) { return (double) r.track (t).controls[c].value.load(); },
                   [t, c] (EuclidRec& r, double v) { put (r.track (t).controls[c].value, (float) v); });

        // The slot loop is outermost here, so the first slot of all eight controls precedes the
        // second, unlike the ID list, where a control's slots follow its value. The setters use
        // setSource and setDepth, as storeParameter does.
        for (int k = 0; k < 2; ++k)
            for (int c = 0; c < Track::numControls; ++c)
            {
                const auto id = stem + kControlSuffix[c];
                const auto n = juce::String (k + 1);
                p.add (id + "_modsrc" + n, PropType::Number, 0.0,
                       [t, c, k] (const EuclidRec& r) { return (double) r.track (t).controls[c].source[k].load(); },
                       [t, c, k] (EuclidRec& r, double v) { r.track (t).controls[c].setSource (k, (float) v); });
                p.add (id + "_moddep" + n, PropType::Number, 0.0,
                       [t, c, k] (const EuclidRec& r) { return (double) r.track (t).controls[c].depth[k].load(); },
                       [t, c, k] (EuclidRec& r, double v) { r.track (t).controls[c].setDepth (k, (float) v); });
            }
    }
}
