/*
 * Checks the 16-step sequencer's parameter block: values go in by ID with a snapshot number and
 * are read back from the record's fields, or pass through the saved tree into a second block. The
 * fixture builds the ID list before each test, and the host table supplies the rows that the
 * shared checks compare with. Steps count from 1 in IDs and from 0 in the record arrays, and
 * snapshots do the same, with snap1 for record 0. Records also keep flags derived from modulation
 * sources and depths, which must agree with them after a store or a load.
 */
#include <gtest/gtest.h>
#include "sequencers/Step16ParamBlock.h"
#include "support/SnapshotBlockChecks.h"
#include <functional>

namespace
{
struct Step16BlockTest : ::testing::Test
{
    Step16BlockTest() { block.buildParameterIds(); }

    void set (const juce::String& id, float v, int snap = 0) { ASSERT_TRUE (block.handleParameterChange (id, v, snap)) << id; }
    const Step16SnapshotRecord& rec (int s = 0) const { return block.snapshots[(size_t) s]; }

    HostParameterTable table;
    Step16ParamBlock block;
};

// Compares exactly, without a tolerance, so a default has to be stored as the same float as the
// literal here.
void expectStep16Defaults (const Step16SnapshotRecord& r, int index)
{
    EXPECT_EQ (r.snapshotIndex.load(), index);
    for (int s = 0; s < Step16SnapshotRecord::numSteps; ++s)
    {
        EXPECT_EQ (r.pitch[s].value.load(), 0.0f) << s;
        EXPECT_EQ (r.octave[s].value.load(), 0.0f) << s;
        EXPECT_EQ (r.velocity[s].value.load(), 0.63f) << s;
        EXPECT_EQ (r.gate[s].value.load(), 0.5f) << s;
        EXPECT_EQ (r.probability[s].load(), 1.0f) << s;
        EXPECT_EQ (r.stepAction[s].load(), 0) << s;
        EXPECT_EQ (r.repeatMode[s].load(), 0) << s;
        EXPECT_FALSE (r.pitch[s].modActive.load() || r.octave[s].modActive.load() || r.velocity[s].modActive.load()
                      || r.gate[s].modActive.load()) << s;
        EXPECT_EQ (r.pitch[s].source[1].load(), 0) << s;
        EXPECT_EQ (r.gate[s].depth[0].load(), 0.0f) << s;
    }
}
} // namespace

TEST_F (Step16BlockTest, OwnsTheStep16HostRowsWithTheirDefaults)
{
    // 272 is 16 steps x 17 values: pitch has a value and two slots of source and depth (5),
    // octave, velocity and gate have a value and one slot (3 each), and action, repeat mode and
    // probability have one each.
    kwtest::expectOwnsTheTableRows (block, table, { "step16_" }, 272);
    const auto& ids = block.getParameterIds();
    // The list order the host table and the store share.
    struct At { int position; const char* id; };
    // Rows run by kind and then by step, with the two pitch sources of a step side by side. Pitch
    // takes 16 values, 32 sources and 32 depths, so octave starts at 80.
    for (auto a : { At { 0, "step16_pitch1" }, At { 16, "step16_pitch1_modsrc1" }, At { 17, "step16_pitch1_modsrc2" },
                    At { 48, "step16_pitch1_moddep1" }, At { 80, "step16_oct1" }, At { 96, "step16_oct1_modsrc1" },
                    At { 127, "step16_oct16_moddep1" }, At { 128, "step16_velo1" }, At { 176, "step16_gate1" },
                    At { 224, "step16_stepact1" }, At { 240, "step16_stepactdivmul1" }, At { 271, "step16_prob16" } })
        EXPECT_EQ (ids[a.position], a.id) << a.position;

    // Octave has a single slot and steps run from 1 to 16, so IDs just outside these limits are
    // refused and not stored in a neighbour.
    for (auto* id : { "step16_oct1_modsrc2", "step16_pitch17", "step16_pitch0", "hexa_pitch1", "" })
        EXPECT_FALSE (block.handleParameterChange (id, 1.0f, 0)) << id;
    block.buildParameterIds();
    EXPECT_EQ (block.getParameterIds(), ids);
}

TEST_F (Step16BlockTest, ConstructionAndResetGiveDefaultsInEveryRecord)
{
    kwtest::expectDefaultsBeforeAndAfterReset (block, table, expectStep16Defaults);
}

TEST_F (Step16BlockTest, StoresFollowTheirRows)
{
    struct Case { const char* id; float value; std::function<double (const Step16SnapshotRecord&)> field; double stored; };
    // Whole-number fields drop the fraction, so 3.9 gives 3, and a source above 12 is held to 12
    // because it selects a channel.
    const Case cases[] = {
        { "step16_pitch3", 7.0f, [] (auto& r) { return r.pitch[2].value.load(); }, 7.0 },
        { "step16_oct16", -2.0f, [] (auto& r) { return r.octave[15].value.load(); }, -2.0 },
        { "step16_velo7", 0.25f, [] (auto& r) { return r.velocity[6].value.load(); }, 0.25 },
        { "step16_gate1", 0.75f, [] (auto& r) { return r.gate[0].value.load(); }, 0.75 },
        { "step16_prob9", 0.125f, [] (auto& r) { return r.probability[8].load(); }, 0.125 },
        { "step16_stepact4", 2.9f, [] (auto& r) { return r.stepAction[3].load(); }, 2.0 },          // truncated
        { "step16_stepactdivmul4", 0.9f, [] (auto& r) { return r.repeatMode[3].load(); }, 0.0 },    // divide
        { "step16_stepactdivmul5", 1.0f, [] (auto& r) { return r.repeatMode[4].load(); }, 1.0 },
        { "step16_pitch5_modsrc2", 3.9f, [] (auto& r) { return r.pitch[4].source[1].load(); }, 3.0 },
        { "step16_gate2_modsrc1", 40.0f, [] (auto& r) { return r.gate[1].source[0].load(); }, 12.0 },   // a channel of the buffer
        { "step16_pitch5_moddep1", 0.5f, [] (auto& r) { return r.pitch[4].depth[0].load(); }, 0.5 },   // depths as set
        { "step16_oct2_moddep1", -0.25f, [] (auto& r) { return r.octave[1].depth[0].load(); }, -0.25 },
    };
    const Step16SnapshotRecord untouched;
    for (const auto& c : cases)
    {
        set (c.id, c.value, 4);
        EXPECT_EQ (c.field (rec (4)), c.stored) << c.id;
        EXPECT_EQ (c.field (rec (3)), c.field (untouched)) << c.id << " reached another snapshot";
    }
}

TEST_F (Step16BlockTest, ModActiveFlagsFollowSourceAndDepth)
{
    const auto& r = rec();
    set ("step16_pitch3_modsrc2", 5.0f);
    // A source without depth moves nothing, so the flag waits for both halves of the same slot.
    EXPECT_FALSE (r.pitch[2].modActive.load());
    set ("step16_pitch3_moddep2", 0.2f);
    EXPECT_TRUE (r.pitch[2].modActive.load());
    set ("step16_pitch3_modsrc1", 2.0f);
    set ("step16_pitch3_moddep1", -1.0f);
    // Slot 2 is cut off through its source and slot 1 below through its depth; the flag falls only
    // when the last live slot is gone.
    set ("step16_pitch3_modsrc2", 0.0f);
    EXPECT_TRUE (r.pitch[2].modActive.load()) << "slot 1 is still live";
    set ("step16_pitch3_moddep1", 0.0f);
    EXPECT_FALSE (r.pitch[2].modActive.load());

    for (auto* stem : { "step16_oct7", "step16_velo7", "step16_gate7" })
    {
        const juce::String s (stem);
        // Binds to the atomic inside the record and not to a copy, so each later load sees the
        // latest store.
        const auto& flag = s.contains ("oct") ? r.octave[6].modActive : s.contains ("velo") ? r.velocity[6].modActive
                                                                                            : r.gate[6].modActive;
        set (s + "_moddep1", -0.5f);
        EXPECT_FALSE (flag.load()) << stem;
        set (s + "_modsrc1", 3.0f);
        EXPECT_TRUE (flag.load()) << stem;
        set (s + "_modsrc1", 0.0f);
        EXPECT_FALSE (flag.load()) << stem;
    }
    set ("step16_velo8_modsrc1", 3.0f);
    // NaN compares unequal to 0 and so counts as set, whereas a check such as depth > 0 would be
    // false for it.
    set ("step16_velo8_moddep1", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (r.velocity[7].modActive.load()) << "a depth that is not a number counts as set";
}

TEST_F (Step16BlockTest, CopyReproducesARecordAndKeepsItsIndex)
{
    kwtest::fillDistinct (block, table);
    block.copySnapshotRecord (7, 2);
    EXPECT_TRUE (kwtest::snapshotAsTree (block, 7).isEquivalentTo (kwtest::snapshotAsTree (block, 2)));
    EXPECT_EQ (rec (7).snapshotIndex.load(), 7);
    // Shows that the fill gave the snapshots different values; between equal records the
    // comparison above would prove nothing.
    EXPECT_FALSE (kwtest::snapshotAsTree (block, 6).isEquivalentTo (kwtest::snapshotAsTree (block, 2)));
}

TEST_F (Step16BlockTest, SavedTreeRoundTripsAllTwelveRecords)
{
    kwtest::fillDistinct (block, table);
    set ("step16_velo3_modsrc1", 4.0f, 6);
    set ("step16_velo3_moddep1", 0.9f, 6);

    Step16ParamBlock fresh;
    fresh.buildParameterIds();
    // Each step saves its 17 values and four flags, for pitch, octave, velocity and gate, which
    // makes 21 properties a step and 336 a snapshot.
    kwtest::expectTreeRoundTrip (block, fresh, "Step16_Snapshot", 16 * 21);
    EXPECT_TRUE (fresh.snapshots[6].velocity[2].modActive.load());
    EXPECT_EQ (fresh.snapshots[6].velocity[2].depth[0].load(), 0.9f);

    const auto first = block.snapshotTree.getChild (0);
    // The saved order goes step by step, unlike the ID list: values with their flags, then sources
    // paired with depths, then the plain fields. The 22nd name shows step 2 beginning after 21
    // properties.
    const char* order[] = { "step16_pitch1", "step16_pitch_modactivestate1", "step16_oct1", "step16_oct_modactivestate1",
                            "step16_velo1", "step16_velo_modactivestate1", "step16_gate1", "step16_gate_modactivestate1",
                            "step16_pitch1_modsrc1", "step16_pitch1_moddep1", "step16_pitch1_modsrc2", "step16_pitch1_moddep2",
                            "step16_oct1_modsrc1", "step16_oct1_moddep1", "step16_velo1_modsrc1", "step16_velo1_moddep1",
                            "step16_gate1_modsrc1", "step16_gate1_moddep1", "step16_stepact1", "step16_stepactdivmul1",
                            "step16_prob1", "step16_pitch2" };
    for (int i = 0; i < (int) std::size (order); ++i)
        EXPECT_EQ (first.getPropertyName (i).toString(), order[i]) << i;
    EXPECT_TRUE (first.getProperty ("step16_stepact1").isInt());
    EXPECT_TRUE (first.getProperty ("step16_velo1").isDouble());
}

TEST_F (Step16BlockTest, MissingChildrenAndPropertiesReadTheirDefaults)
{
    kwtest::fillDistinct (block, table);
    block.writeSnapshotTree();
    auto tree = block.snapshotTree.createCopy();
    tree.removeChild (tree.getChildWithName ("snap4"), nullptr);
    // A ValueTree is a handle to shared data, so edits through snap2 change the copied tree
    // itself.
    auto snap2 = tree.getChildWithName ("snap2");
    for (auto* id : { "step16_velo5", "step16_gate5", "step16_prob5", "step16_stepact5" })
        snap2.removeProperty (id, nullptr);
    snap2.setProperty ("step16_pitch2", "not a number", nullptr);

    Step16ParamBlock fresh;
    fresh.buildParameterIds();
    // Filled first, so that a default found after the read was put there by the read and not left
    // over from construction.
    kwtest::fillDistinct (fresh, table);
    fresh.readSnapshotTree (tree);
    expectStep16Defaults (fresh.snapshots[3], 3);
    const auto& r = fresh.snapshots[1];
    EXPECT_EQ (r.velocity[4].value.load(), 0.63f);
    EXPECT_EQ (r.gate[4].value.load(), 0.5f);
    EXPECT_EQ (r.probability[4].load(), 1.0f);
    EXPECT_EQ (r.stepAction[4].load(), 0);
    EXPECT_EQ (r.pitch[1].value.load(), 0.0f);

    // An invalid tree is ignored as a whole, unlike a missing child in a valid one, which brings
    // the defaults back.
    const auto before = kwtest::snapshotAsTree (fresh, 5);
    fresh.readSnapshotTree (juce::ValueTree());
    EXPECT_TRUE (kwtest::snapshotAsTree (fresh, 5).isEquivalentTo (before));
}
