/*
 * Checks how parameter ids of the form seq_<row><step> are matched, converted and stored into
 * per-snapshot step records, and how those records go to and from a saved tree. A test stores
 * through set, which hands the id to handleParameterChange, then reads the atomics back through
 * rec. Ids count steps from 1 and records from 0, so seq_acc3 is accent[2]. The saving test goes
 * on from writeSnapshotTree through an edited copy of the tree to readSnapshotTree on a second
 * block.
 */
#include <gtest/gtest.h>
#include "sequencers/AcidParamBlock.h"
#include <functional>
#include <limits>

namespace
{
// GoogleTest constructs a new fixture for each test, so values stored by one test do not reach the
// next.
struct AcidBlockTest : ::testing::Test
{
    AcidBlockTest() { block.buildParameterIds(); }

    // ASSERT_TRUE returns from this helper alone: after a refused id the test is marked failed but
    // its body runs on.
    void set (const juce::String& id, float v, int snap = 0) { ASSERT_TRUE (block.handleParameterChange (id, v, snap)) << id; }
    const AcidSnapshotRecord& rec (int snap = 0) const { return block.snapshots[(size_t) snap]; }

    AcidParamBlock block;
};
} // namespace

TEST_F (AcidBlockTest, NewRecordsHoldSixteenPlainSteps)
{
    for (int snap : { 0, 11 })
        for (int s = 0; s < 16; ++s)
        {
            const auto& r = rec (snap);
            EXPECT_EQ (r.pitch[s].value.load(), 0.0f);
            EXPECT_EQ (r.octave[s].value.load(), 0.0f);
            EXPECT_EQ (r.accent[s].value.load(), 0.0f);
            EXPECT_EQ (r.slide[s].value.load(), 0.0f);
            EXPECT_EQ (r.on[s].value.load(), 1.0f);
            EXPECT_EQ (r.probability[s].load(), 1.0f);
            EXPECT_FALSE (r.pitch[s].modActive.load() || r.on[s].modActive.load());
        }
}

// IDs are matched whole: the controls' accent amount is not a step's accent switch.
TEST_F (AcidBlockTest, ListPositionsAndExactIds)
{
    // A modulatable row takes 80 ids: 16 values, then 16 each for source 1, source 2, depth 1 and
    // depth 2. So seq_on16_moddep2 sits at 4 x 80 + 4 x 16 + 15 = 399. Probability has no
    // modulation slots and fills 400 to 415.
    const auto& ids = block.getParameterIds();
    struct Case { int position; const char* id; };
    for (auto c : { Case { 0, "seq_pitch1" }, Case { 15, "seq_pitch16" }, Case { 16, "seq_pitch1_modsrc1" },
                    Case { 17, "seq_pitch1_modsrc2" }, Case { 47, "seq_pitch16_modsrc2" }, Case { 48, "seq_pitch1_moddep1" },
                    Case { 80, "seq_oct1" }, Case { 160, "seq_acc1" }, Case { 176, "seq_acc1_modsrc1" },
                    Case { 240, "seq_sld1" }, Case { 320, "seq_on1" }, Case { 399, "seq_on16_moddep2" },
                    Case { 400, "seq_prob1" }, Case { 415, "seq_prob16" } })
        EXPECT_EQ (ids[c.position], c.id) << c.position;

    // Steps outside 1..16, a row name with no step and a modulation slot on probability must all
    // be refused.
    for (auto* id : { "seq_acc", "seq_acc0", "seq_acc17", "seq_prob1_modsrc1", "seq_pitch", "seq_velo", "seq_accN" })
        EXPECT_FALSE (block.handleParameterChange (id, 1.0f, 0)) << id;
    set ("seq_acc3", 1.0f);
    EXPECT_EQ (rec().accent[2].value.load(), 1.0f);
    EXPECT_EQ (rec().accent[0].value.load(), 0.0f);
}

TEST_F (AcidBlockTest, StoresConvertAsTheirRowsNeed)
{
    struct Case { const char* id; float in; std::function<float (const AcidSnapshotRecord&)> read; float stored; };
    // A switch needs more than 0.5 to turn on, so exactly 0.5 stores 0. Sources drop their
    // fraction, 12.7 to 12, and 40 reads back as 12. Depth and probability keep their fractions.
    const Case cases[] = {
        { "seq_on9", 0.5f, [] (const AcidSnapshotRecord& r) { return r.on[8].value.load(); }, 0.0f },
        { "seq_on9", 0.51f, [] (const AcidSnapshotRecord& r) { return r.on[8].value.load(); }, 1.0f },
        { "seq_oct2_modsrc1", 12.7f, [] (const AcidSnapshotRecord& r) { return (float) r.octave[1].source[0].load(); }, 12.0f },
        { "seq_oct2_modsrc1", 40.0f, [] (const AcidSnapshotRecord& r) { return (float) r.octave[1].source[0].load(); }, 12.0f },
        { "seq_pitch4_moddep2", 0.5f, [] (const AcidSnapshotRecord& r) { return r.pitch[3].depth[1].load(); }, 0.5f },   // as set
        { "seq_prob7", 0.25f, [] (const AcidSnapshotRecord& r) { return r.probability[6].load(); }, 0.25f },
        { "seq_sld16", 1.0f, [] (const AcidSnapshotRecord& r) { return r.slide[15].value.load(); }, 1.0f },
    };
    for (const auto& c : cases)
    {
        set (c.id, c.in, 4);
        EXPECT_EQ (c.read (rec (4)), c.stored) << c.id << " = " << c.in;
    }
}

TEST_F (AcidBlockTest, ModActiveFollowsBothSlotsOfTheRow)
{
    // A slot counts when both its source and its depth are non-zero, and the flag is set while
    // either slot counts. A source alone therefore leaves it false.
    const auto& slide5 = rec().slide[4];
    set ("seq_sld5_modsrc2", 3.0f);
    EXPECT_FALSE (slide5.modActive.load());
    set ("seq_sld5_moddep2", 0.4f);
    EXPECT_TRUE (slide5.modActive.load());
    set ("seq_sld5_modsrc1", 1.0f);
    set ("seq_sld5_moddep1", -1.0f);
    set ("seq_sld5_modsrc2", 0.0f);
    EXPECT_TRUE (slide5.modActive.load()) << "slot 1 still in use";
    // Now slot 1 has a source without a depth and slot 2 a depth of 0.4 without a source, so
    // neither counts.
    set ("seq_sld5_moddep1", 0.0f);
    EXPECT_FALSE (slide5.modActive.load());
    // NaN compares unequal to 0, so it passes as a depth once a source is set.
    set ("seq_on3_moddep1", std::numeric_limits<float>::quiet_NaN());
    set ("seq_on3_modsrc1", 2.0f);
    EXPECT_TRUE (rec().on[2].modActive.load()) << "a depth that is not a number counts";
    EXPECT_FALSE (rec().on[3].modActive.load());
}

TEST_F (AcidBlockTest, SavedPropertiesInTheirOrderAndKinds)
{
    const auto& d = block.defaultTree;
    // 31 properties a step: five rows with value and flag make 10, probability 1, and five rows
    // with two source and depth pairs 20. Slot 1 of the rows comes before slot 2, which puts
    // seq_on1_moddep2 at 30.
    ASSERT_EQ (d.getNumProperties(), 16 * 31);
    const char* firstStep[] = { "seq_pitch1", "seq_pitch_modactivestate1", "seq_oct1", "seq_oct_modactivestate1",
                                "seq_acc1", "seq_acc_modactivestate1", "seq_sld1", "seq_sld_modactivestate1",
                                "seq_on1", "seq_on_modactivestate1", "seq_prob1", "seq_pitch1_modsrc1",
                                "seq_pitch1_moddep1", "seq_oct1_modsrc1" };
    for (int i = 0; i < (int) std::size (firstStep); ++i)
        EXPECT_EQ (d.getPropertyName (i).toString(), firstStep[i]) << i;
    EXPECT_EQ (d.getPropertyName (30).toString(), "seq_on1_moddep2");
    EXPECT_EQ (d.getPropertyName (31).toString(), "seq_pitch2");
    EXPECT_TRUE (d["seq_on1"].isBool());
    EXPECT_TRUE ((bool) d["seq_on1"]);
    EXPECT_TRUE (d["seq_pitch1_modsrc1"].isDouble());
    EXPECT_EQ ((double) d["seq_prob16"], 1.0);

    // A saved child without a property reads its default; flags are taken as saved.
    set ("seq_prob3", 0.2f, 1);
    set ("seq_on3", 0.0f, 1);
    block.writeSnapshotTree();
    // A ValueTree is a handle to shared data, so the edits below need a deep copy to leave the
    // block's own tree alone. Record 1 is saved as child snap2.
    auto tree = block.snapshotTree.createCopy();
    auto snap2 = tree.getChildWithName ("snap2");
    snap2.removeProperty ("seq_prob3", nullptr);
    // Step 2 has no source or depth here, so a flag worked out again on reading would come back
    // false.
    snap2.setProperty ("seq_pitch_modactivestate2", 1.0, nullptr);
    AcidParamBlock other;
    other.readSnapshotTree (tree);
    EXPECT_EQ (other.snapshots[1].probability[2].load(), 1.0f);
    EXPECT_EQ (other.snapshots[1].on[2].value.load(), 0.0f);
    EXPECT_TRUE (other.snapshots[1].pitch[1].modActive.load());
}
