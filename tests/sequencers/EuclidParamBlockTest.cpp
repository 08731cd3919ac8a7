/*
 * Checks a block of twelve snapshot records, with four Euclid tracks in a record, from the store
 * of one host parameter to the saved tree. A store names a parameter ID and a snapshot; the tests
 * then read the fields directly, or write the record out as a tree and compare trees. The ID list
 * is built before anything is stored or read back, while construction alone is enough to hold the
 * defaults. The snapshot index, the modulation flags and the dirty flags are not among the tree's
 * properties, so they are checked on their own.
 */
#include <gtest/gtest.h>
#include "sequencers/EuclidParamBlock.h"
#include "core/KwHostParamTable.h"
#include "support/SnapshotBlockChecks.h"
#include <set>

namespace
{
using Track = EuclidTrackRecord;

struct EuclidBlockTest : ::testing::Test
{
    // Google Test makes a new fixture for each test, so stores and taken dirty flags never carry
    // over from one test to the next.
    EuclidBlockTest() { block.buildParameterIds(); }

    // A failed ASSERT here ends only this helper; the calling test is marked as failed but runs
    // on.
    void set (const juce::String& id, float v, int snap = 0) { ASSERT_TRUE (block.handleParameterChange (id, v, snap)) << id; }

    // Comparing whole trees catches a change in any of the 172 saved values without naming the
    // fields.
    juce::ValueTree asTree (const EuclidSnapshotRecord& r) const
    {
        juce::ValueTree t ("r");
        block.writeSnapshot (r, t);
        return t;
    }

    // Every ID of every snapshot a distinct value in its host range.
    static void fillDistinct (EuclidParamBlock& b)
    {
        const auto& ids = b.getParameterIds();
        for (int s = 0; s < EuclidParamBlock::kNumSnapshots; ++s)
            for (int i = 0; i < ids.size(); ++i)
            {
                const auto& id = ids[i];
                // The remainder modulo 11 gives steps of 0.1. ID 6 (euclid_trk1_steps_moddep1) in
                // snapshot 0 has 42 % 11 = 9, so 0.9, which the depth branch below turns into 0.8.
                float v = (float) ((i * 7 + s * 3) % 11) / 10.0f;   // 0..1
                // The slot IDs must be tested first: "_velo_modsrc1" does not end with "_velo" and
                // would fall through to the 0..15 branch. Sources run from 1 to 12, never 0. The
                // two depths of a control are neighbours in the list, 7 apart modulo 11, so they
                // cannot both be 0, and every filled control ends up with an active slot.
                if (id.contains ("_modsrc")) v = (float) ((i + s) % 12 + 1);
                else if (id.contains ("_moddep")) v = v * 2.0f - 1.0f;
                else if (id.endsWith ("_onoff") || id.endsWith ("_prelmode")) v = (float) ((i + s) % 2);
                else if (! id.endsWith ("_velo") && ! id.endsWith ("_gate") && ! id.endsWith ("_acc")) v = (float) ((i + s) % 16);
                ASSERT_TRUE (b.handleParameterChange (id, v, s));
            }
    }

    EuclidParamBlock block;
};

// The order matters: the expected ID list below is built from it.
const char* const kControls[] = { "_steps", "_pulse", "_rot", "_pitch", "_velo", "_gate", "_acc", "_pshift" };
} // namespace

TEST_F (EuclidBlockTest, IdListInTrackOrderAndOnlyThoseDispatch)
{
    juce::StringArray expected;
    for (int t = 1; t <= 4; ++t)
    {
        const juce::String stem = "euclid_trk" + juce::String (t);
        // One track gives 3 IDs without slots and 8 controls of 5 IDs each, 43 in all; four tracks
        // make the 172 checked below.
        expected.addArray ({ stem + "_onoff", stem + "_pmodrng", stem + "_prelmode" });
        for (auto* c : kControls)
            expected.addArray ({ stem + c, stem + c + "_modsrc1", stem + c + "_modsrc2", stem + c + "_moddep1", stem + c + "_moddep2" });
    }
    EXPECT_EQ (block.getParameterIds(), expected);
    EXPECT_EQ (expected.size(), 172);

    block.buildParameterIds();
    EXPECT_EQ (block.getParameterIds(), expected) << "building again gives the same list";

    const auto before = asTree (block.snapshots[0]);
    // Tracks are numbered 1 to 4 in the IDs, so 0 and 5 are refused, and a switch such as _onoff
    // has no modulation slots.
    for (auto* id : { "hexa_pitch1", "euclid_trk5_steps", "euclid_trk0_pulse", "euclid_trk1_onoff_modsrc1", "seq_velo", "" })
        EXPECT_FALSE (block.handleParameterChange (id, 3.0f, 0)) << id;
    EXPECT_TRUE (asTree (block.snapshots[0]).isEquivalentTo (before));
}

// Construction holds what the host table declares, in every record and in the default tree.
TEST_F (EuclidBlockTest, ConstructionHoldsTheHostDefaults)
{
    HostParameterTable table;
    std::set<juce::String> hostIds;
    for (int i = 0; i < table.size(); ++i)
        if (table.getId (i).startsWith ("euclid_"))
        {
            const auto& id = table.getId (i);
            hostIds.insert (id);
            // A missing property reads as -99, so it cannot pass for a default of 0.
            EXPECT_EQ ((double) block.defaultTree.getProperty (id, -99.0), (double) table.getDefault (i)) << id;
            for (int s = 0; s < EuclidParamBlock::kNumSnapshots; ++s)
                EXPECT_EQ ((double) asTree (block.snapshots[(size_t) s]).getProperty (id), (double) table.getDefault (i)) << id;
        }
    const auto& ids = block.getParameterIds();
    // Comparing sets works both ways: it fails on a host ID the block lacks and on a block ID the
    // host does not declare.
    EXPECT_EQ (std::set<juce::String> (ids.begin(), ids.end()), hostIds);
    EXPECT_EQ (block.defaultTree.getNumProperties(), 172);

    struct Defaults { float steps, pulses, rot, pitch; };
    // One row per track, the same in all twelve snapshots.
    const Defaults d[] = { { 15, 3, 0, 60 }, { 7, 1, 2, 64 }, { 11, 2, 6, 67 }, { 7, 5, 0, 71 } };
    for (int s = 0; s < EuclidParamBlock::kNumSnapshots; ++s)
    {
        const auto& r = block.snapshots[(size_t) s];
        EXPECT_EQ (r.snapshotIndex.load(), s);
        for (int t = 0; t < 4; ++t)
        {
            const auto& tr = r.track (t);
            EXPECT_EQ (tr[Track::steps].get(), d[t].steps);
            EXPECT_EQ (tr[Track::pulses].get(), d[t].pulses);
            EXPECT_EQ (tr[Track::rotation].get(), d[t].rot);
            EXPECT_EQ (tr[Track::pitch].get(), d[t].pitch);
            EXPECT_EQ (tr[Track::velocity].get(), 0.63f);
            EXPECT_TRUE (tr.onOff.load());
        }
    }
    // The tree holds the float widened to double, about 0.629999995, so comparing with the double
    // 0.63 would fail.
    EXPECT_EQ ((double) block.defaultTree["euclid_trk3_velo"], (double) 0.63f);
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE (block.takeTrackDirty (t)) << "every track is built on the first step";
}

TEST_F (EuclidBlockTest, StoresConvertAsTheirKindAsks)
{
    struct Case { const char* id; float in; double stored; };
    // The two switches differ: _onoff turns on only above 0.5, while _prelmode is already on at
    // 0.2. Sources drop their fraction (3.9 gives 3) and are held to 0..12 (40 gives 12, -1 gives
    // 0). Plain values and depths are kept as they come in.
    const Case cases[] = {
        { "euclid_trk4_onoff", 0.5f, 0 },       { "euclid_trk4_onoff", 0.51f, 1 },
        { "euclid_trk2_prelmode", 0.2f, 1 },    { "euclid_trk2_prelmode", 0.0f, 0 },
        { "euclid_trk1_pmodrng", 2.5f, 2.5 },   { "euclid_trk3_steps", 4.7f, (double) 4.7f },   // no rounding
        { "euclid_trk1_rot_modsrc2", 3.9f, 3 }, { "euclid_trk1_rot_modsrc2", 40.0f, 12 },
        { "euclid_trk1_rot_modsrc2", -1.0f, 0 }, { "euclid_trk2_gate_moddep1", 0.5f, 0.5 },      // no curve
        { "euclid_trk2_pshift", -7.0f, -7 },
    };
    for (const auto& c : cases)
    {
        set (c.id, c.in, 4);
        EXPECT_EQ ((double) asTree (block.snapshots[4]).getProperty (c.id), c.stored) << c.id << " = " << c.in;
    }
    // No ID list is needed here, because the records have their defaults from construction.
    const EuclidParamBlock untouched;
    EXPECT_TRUE (asTree (block.snapshots[3]).isEquivalentTo (asTree (untouched.snapshots[3]))) << "another snapshot changed";
    // A routed snapshot out of range lands in a real record.
    set ("euclid_trk1_pitch", 33.0f, 40);
    // Snapshot 40 is held to the last index, 11.
    EXPECT_EQ (block.snapshots[11].track (0)[Track::pitch].get(), 33.0f);
}

TEST_F (EuclidBlockTest, ModActiveFollowsBothSlots)
{
    // The reference stays bound to the live record, so the flag read in the loop shows the store
    // just made.
    const auto& pitch = block.snapshots[0].track (1)[Track::pitch];
    struct Step { const char* id; float v; bool active; };
    // A control is active while at least one slot has both a source and a depth other than 0. Slot
    // 1 keeps its depth of 0.5 when its source goes to 0, so setting source 2 later makes it
    // active again. That is why clearing depth 2 in the seventh step changes nothing, and only
    // clearing depth 1 turns the flag off.
    const Step steps[] = {
        { "euclid_trk2_pitch_modsrc1", 3, false }, { "euclid_trk2_pitch_moddep1", 0.5f, true },
        { "euclid_trk2_pitch_modsrc1", 0, false }, { "euclid_trk2_pitch_modsrc2", 7, false },
        { "euclid_trk2_pitch_moddep2", -0.1f, true }, { "euclid_trk2_pitch_modsrc1", 2, true },
        { "euclid_trk2_pitch_moddep2", 0, true },  { "euclid_trk2_pitch_moddep1", 0, false },
    };
    for (const auto& s : steps)
    {
        set (s.id, s.v);
        EXPECT_EQ (pitch.isModActive(), s.active) << s.id << " = " << s.v;
    }
}

// Steps and pulses, values and slots, mark their own track each time; nothing else does.
TEST_F (EuclidBlockTest, PatternStoresMarkTheirTrackEveryTime)
{
    // Construction leaves all four tracks dirty; taking the flags clears them, so that the cases
    // below see only their own marks.
    for (int t = 0; t < 4; ++t)
        block.takeTrackDirty (t);

    struct Case { const char* id; int track; };   // track -1: none marked
    const Case cases[] = {
        { "euclid_trk3_pulse", 2 }, { "euclid_trk3_pulse", 2 },   // the same value again
        { "euclid_trk1_steps", 0 }, { "euclid_trk4_steps_modsrc2", 3 }, { "euclid_trk2_pulse_moddep1", 1 },
        { "euclid_trk1_rot", -1 },  { "euclid_trk2_pitch", -1 },  { "euclid_trk3_onoff", -1 },
        { "euclid_trk4_rot_modsrc1", -1 },
    };
    for (const auto& c : cases)
    {
        set (c.id, 2.0f, 7);
        // Asking all four tracks shows that no other track was marked, and also clears the flags
        // for the next case. The flag belongs to the track, not to a snapshot: the stores go to
        // snapshot 7, and the take names none.
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ (block.takeTrackDirty (t), t == c.track) << c.id << ", track " << t + 1;
    }
}

// The reset puts the pattern and pitch back and clears every slot, so no flag stays set;
// the switches and the other values stay.
TEST_F (EuclidBlockTest, ResetRestoresPatternsAndClearsModulation)
{
    fillDistinct (block);
    // Known values in one record, so the checks at the end can tell what was kept from what was
    // put back.
    set ("euclid_trk2_velo_modsrc1", 4, 9);
    set ("euclid_trk2_velo_moddep1", 0.5f, 9);
    set ("euclid_trk2_velo", 0.25f, 9);
    set ("euclid_trk2_onoff", 0, 9);
    set ("euclid_trk2_prelmode", 1, 9);
    set ("euclid_trk2_pmodrng", 3, 9);
    set ("euclid_trk2_pshift", 5, 9);
    // Without an active flag beforehand, finding it cleared after the reset would prove nothing.
    ASSERT_TRUE (block.snapshots[9].track (1)[Track::velocity].isModActive());

    block.resetSnapshots();

    const EuclidParamBlock fresh;
    for (int s = 0; s < EuclidParamBlock::kNumSnapshots; ++s)
        for (int t = 0; t < 4; ++t)
        {
            const auto& tr = block.snapshots[(size_t) s].track (t);
            // Snapshot 0 can stand for all twelve, since construction gives them the same
            // defaults.
            const auto& def = fresh.snapshots[0].track (t);
            for (int c = 0; c < Track::numControls; ++c)
            {
                const auto& control = tr.controls[c];
                EXPECT_FALSE (control.isModActive()) << s << "/" << t << "/" << c;
                for (int k = 0; k < 2; ++k)
                {
                    EXPECT_EQ (control.source[k].load(), 0);
                    EXPECT_EQ (control.depth[k].load(), 0.0f);
                }
                // Relies on the control order: steps, pulses and rotation come before pitch, and
                // the controls after it keep their values.
                if (c <= Track::pitch)
                    EXPECT_EQ (control.get(), def.controls[c].get()) << s << "/" << t << "/" << c;
            }
        }
    const auto& kept = block.snapshots[9].track (1);
    EXPECT_EQ (kept[Track::velocity].get(), 0.25f);
    EXPECT_EQ (kept[Track::pShift].get(), 5.0f);
    EXPECT_FALSE (kept.onOff.load());
    EXPECT_TRUE (kept.relativeMode.load());
    EXPECT_EQ (kept.pitchModRange.load(), 3.0f);
}

TEST_F (EuclidBlockTest, CopyReproducesEveryFieldAndKeepsTheTargetIndex)
{
    fillDistinct (block);
    // The target comes first: record 7 receives record 2.
    block.copySnapshotRecord (7, 2);
    EXPECT_TRUE (asTree (block.snapshots[7]).isEquivalentTo (asTree (block.snapshots[2])));
    EXPECT_EQ (block.snapshots[7].snapshotIndex.load(), 7);
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < Track::numControls; ++c)
            EXPECT_EQ (block.snapshots[7].track (t).controls[c].isModActive(), block.snapshots[2].track (t).controls[c].isModActive());

    const auto before = asTree (block.snapshots[3]);
    // Copying a record onto itself changes nothing. A source of 12 is ignored, not held to 11 as a
    // store's snapshot would be; otherwise record 3 would now equal record 11.
    block.copySnapshotRecord (3, 3);
    block.copySnapshotRecord (3, 12);
    block.copySnapshotRecord (-1, 3);
    EXPECT_TRUE (asTree (block.snapshots[3]).isEquivalentTo (before));
}

TEST_F (EuclidBlockTest, SnapshotTreeRoundTripsAllTwelveRecords)
{
    fillDistinct (block);
    block.writeSnapshotTree();
    block.writeSnapshotTree();   // rebuilding does not pile up children
    const auto& tree = block.snapshotTree;
    EXPECT_EQ (tree.getType().toString(), "Euclid_Snapshot");
    ASSERT_EQ (tree.getNumChildren(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (tree.getChild (i).getType().toString(), "snap" + juce::String (i + 1));
        ASSERT_EQ (tree.getChild (i).getNumProperties(), 172);
        // In the order of the default tree.
        for (int p = 0; p < 172; ++p)
            EXPECT_EQ (tree.getChild (i).getPropertyName (p), block.defaultTree.getPropertyName (p));
    }
    // A track's tree order differs from the ID list. Its 3 switches and ranges and 8 plain values
    // take 0..10, then slot 1 of the 8 controls as source and depth pairs takes 11..26, and slot 2
    // takes 27..42. Track 2 therefore starts at 43.
    const auto& first = tree.getChild (0);
    EXPECT_EQ (first.getPropertyName (0).toString(), "euclid_trk1_onoff");
    EXPECT_EQ (first.getPropertyName (10).toString(), "euclid_trk1_pshift");
    EXPECT_EQ (first.getPropertyName (11).toString(), "euclid_trk1_steps_modsrc1");
    EXPECT_EQ (first.getPropertyName (12).toString(), "euclid_trk1_steps_moddep1");
    EXPECT_EQ (first.getPropertyName (27).toString(), "euclid_trk1_steps_modsrc2");
    EXPECT_EQ (first.getPropertyName (43).toString(), "euclid_trk2_onoff");

    // Through XML text, as the state document carries it.
    const auto reread = juce::ValueTree::fromXml (tree.toXmlString());
    EuclidParamBlock fresh;
    fresh.buildParameterIds();
    fresh.readSnapshotTree (reread);
    for (int s = 0; s < 12; ++s)
    {
        const auto& a = fresh.snapshots[(size_t) s];
        const auto& b = block.snapshots[(size_t) s];
        // Both sides are written anew from their records, so the text values that XML leaves in
        // the reread tree do not disturb the comparison.
        EXPECT_TRUE (asTree (a).isEquivalentTo (asTree (b))) << "snapshot " << s;
        EXPECT_EQ (a.snapshotIndex.load(), s);
        // The flags are not saved; they follow the slots read back.
        for (int t = 0; t < 4; ++t)
            for (int c = 0; c < Track::numControls; ++c)
                EXPECT_EQ (a.track (t).controls[c].isModActive(), b.track (t).controls[c].isModActive()) << s << "/" << t << "/" << c;
    }

    EuclidParamBlock fromText;
    fromText.buildParameterIds();
    kwtest::expectTextAsTree (block, fromText);
}

TEST_F (EuclidBlockTest, MissingChildrenAndPropertiesReadTheirDefaults)
{
    fillDistinct (block);
    block.writeSnapshotTree();
    // A deep copy, so the edits below leave the block's own tree alone.
    auto tree = block.snapshotTree.createCopy();
    // Child names count from 1, so "snap4" is record 3 and "snap2" is record 1.
    tree.removeChild (tree.getChildWithName ("snap4"), nullptr);
    auto snap2 = tree.getChildWithName ("snap2");
    snap2.removeProperty ("euclid_trk3_steps", nullptr);
    snap2.removeProperty ("euclid_trk4_velo", nullptr);
    snap2.removeProperty ("euclid_trk1_onoff", nullptr);
    snap2.setProperty ("euclid_trk2_pitch_modsrc1", "99", nullptr);

    EuclidParamBlock fresh;
    fresh.buildParameterIds();
    // Filling the target first proves that defaults are really written on reading. Track 3's steps
    // in record 1 hold (89 + 1) % 16 = 10 here and must become 11.
    fillDistinct (fresh);
    fresh.readSnapshotTree (tree);

    const EuclidParamBlock defaults;
    EXPECT_TRUE (asTree (fresh.snapshots[3]).isEquivalentTo (asTree (defaults.snapshots[3])));
    const auto& r = fresh.snapshots[1];
    EXPECT_EQ (r.track (2)[Track::steps].get(), 11.0f);
    EXPECT_EQ (r.track (3)[Track::velocity].get(), 0.63f);
    EXPECT_TRUE (r.track (0).onOff.load());
    EXPECT_EQ (r.track (1)[Track::pitch].source[0].load(), 12);   // a file cannot point past the buffer

    // An invalid tree differs from a missing child: the record keeps its values instead of going
    // back to defaults.
    const auto before = asTree (fresh.snapshots[5]);
    fresh.readSnapshotTree (juce::ValueTree());
    EXPECT_TRUE (asTree (fresh.snapshots[5]).isEquivalentTo (before));
}
