/*
 * Checks the Dark step parameters as stored by id, copied between snapshots, reset, and saved to
 * and read from a tree. Besides the values, each record holds four fields worked out from its
 * buttonB row: the number of jumps, the first and last jump and the stop position. The tests
 * follow these through stores, copies and loading, since they must agree with the row even when a
 * saved tree says otherwise. The shared helpers compare the block with the host parameter table.
 */
#include <gtest/gtest.h>
#include "sequencers/DarkParamBlock.h"
#include "support/SnapshotBlockChecks.h"

namespace
{
struct DarkBlockTest : ::testing::Test
{
    DarkBlockTest() { block.buildParameterIds(); }

    void set (const juce::String& id, float v, int snap = 0) { ASSERT_TRUE (block.handleParameterChange (id, v, snap)) << id; }
    const DarkSnapshotRecord& rec (int s = 0) const { return block.snapshots[(size_t) s]; }

    HostParameterTable table;
    DarkParamBlock block;
};

// Positions count from 0 and -1 means none. last is set from two jumps up, so a lone jump at 2
// gives { 1, 2, -1, -1 }. stop is the highest stop in the row.
struct Derived { int jumps, first, last, stop; };

Derived derivedOf (const DarkSnapshotRecord& r)
{
    return { r.numbjumps.load(), r.firstjump.load(), r.lastjumps.load(), r.stoppos.load() };
}

void expectDerived (const DarkSnapshotRecord& r, Derived d, const juce::String& what)
{
    const auto got = derivedOf (r);
    EXPECT_EQ (got.jumps, d.jumps) << what;
    EXPECT_EQ (got.first, d.first) << what;
    EXPECT_EQ (got.last, d.last) << what;
    EXPECT_EQ (got.stop, d.stop) << what;
}

void expectDarkDefaults (const DarkSnapshotRecord& r, int index)
{
    // Each record carries the number of its own slot, which defaults and copies must not disturb.
    EXPECT_EQ (r.snapshotIndex.load(), index);
    for (int s = 0; s < DarkSnapshotRecord::numSteps; ++s)
    {
        EXPECT_EQ (r.pitch[s].value.load(), 0.0f) << s;
        EXPECT_EQ (r.buttonA[s].load(), 0) << s;
        EXPECT_EQ (r.buttonB[s].load(), 0) << s;
        EXPECT_FALSE (r.pitch[s].modActive.load()) << s;
    }
    expectDerived (r, { 0, -1, -1, -1 }, "defaults of " + juce::String (index));
}
} // namespace

TEST_F (DarkBlockTest, OwnsTheDarkStepRowsWithTheirDefaults)
{
    // 112 is 16 steps x 7 rows: pitch, its two sources and two depths, then buttona and buttonb.
    // Buttons have no modulation, so buttona starts at 5 x 16 = 80 and buttonb ends at 111.
    kwtest::expectOwnsTheTableRows (block, table, { "darkseq_pitch", "darkseq_button" }, 112);
    const auto& ids = block.getParameterIds();
    struct At { int position; const char* id; };
    for (auto a : { At { 0, "darkseq_pitch1" }, At { 16, "darkseq_pitch1_modsrc1" }, At { 47, "darkseq_pitch16_modsrc2" },
                    At { 48, "darkseq_pitch1_moddep1" }, At { 80, "darkseq_buttona1" }, At { 111, "darkseq_buttonb16" } })
        EXPECT_EQ (ids[a.position], a.id) << a.position;
    // Direction and knob range live in the shared control record, and numbjumps is worked out from
    // the row, so this block must refuse them.
    for (auto* id : { "darkseq_dir1", "darkseq_knobrng", "darkseq_buttonc1", "numbjumps", "" })
        EXPECT_FALSE (block.handleParameterChange (id, 1.0f, 0)) << id;
}

TEST_F (DarkBlockTest, ConstructionAndResetGiveDefaultsInEveryRecord)
{
    kwtest::expectDefaultsBeforeAndAfterReset (block, table, expectDarkDefaults);
}

TEST_F (DarkBlockTest, FlowStoresRecomputeJumpsAndStop)
{
    struct Case { const char* id; float value; Derived after; };
    // The rows build on each other in snapshot 2, so their order matters. By the last one, jumps
    // remain at 8 and 11 and a stop at 4. Turning step 8 from jump to stop leaves the one jump at
    // 11, drops last to -1 and moves the stop to 8.
    const Case cases[] = {
        { "darkseq_buttonb3", 1, { 1, 2, -1, -1 } },    // one jump: no last jump
        { "darkseq_buttonb9", 1, { 2, 2, 8, -1 } },
        { "darkseq_buttonb12", 1, { 3, 2, 11, -1 } },
        { "darkseq_buttonb3", 0, { 2, 8, 11, -1 } },
        { "darkseq_buttonb5", 2, { 2, 8, 11, 4 } },
        { "darkseq_buttonb14", 2.7f, { 2, 8, 11, 13 } },  // the last stop counts; truncated
        { "darkseq_buttonb14", 0, { 2, 8, 11, 4 } },
        { "darkseq_buttonb9", 2, { 1, 11, -1, 8 } },      // a jump turned stop
    };
    for (const auto& c : cases)
    {
        set (c.id, c.value, 2);
        expectDerived (rec (2), c.after, juce::String (c.id) + " = " + juce::String (c.value));
        expectDerived (rec (1), { 0, -1, -1, -1 }, "another snapshot");
    }
}

TEST_F (DarkBlockTest, StoresFollowTheirRows)
{
    // Button states drop their fraction: 2.6 becomes 2, where rounding would give 3.
    set ("darkseq_buttona7", 2.6f);
    EXPECT_EQ (rec().buttonA[6].load(), 2);
    set ("darkseq_pitch4", 0.375f);
    EXPECT_EQ (rec().pitch[3].value.load(), 0.375f);

    set ("darkseq_pitch4_modsrc1", 9.0f);
    EXPECT_FALSE (rec().pitch[3].modActive.load()) << "no depth yet";
    set ("darkseq_pitch4_moddep1", -0.25f);
    EXPECT_TRUE (rec().pitch[3].modActive.load());
    EXPECT_EQ (rec().pitch[3].depth[0].load(), -0.25f);
    // Slot 1 keeps its depth but loses its source, so the flag checked below can come from slot 2
    // alone.
    set ("darkseq_pitch4_modsrc1", 0.0f);
    set ("darkseq_pitch4_modsrc2", 12.0f);
    set ("darkseq_pitch4_moddep2", 1.0f);
    EXPECT_TRUE (rec().pitch[3].modActive.load()) << "slot 2";
}

TEST_F (DarkBlockTest, CopyAndTreeNeverCarryDerivedFieldsThatDisagreeWithTheRow)
{
    kwtest::fillDistinct (block, table);
    // The destination comes first: record 7 takes the contents of record 2 but keeps its own
    // index.
    block.copySnapshotRecord (7, 2);
    EXPECT_TRUE (kwtest::snapshotAsTree (block, 7).isEquivalentTo (kwtest::snapshotAsTree (block, 2)));
    EXPECT_EQ (rec (7).snapshotIndex.load(), 7);

    // A document whose derived fields point elsewhere (or past the row) is read from its row.
    block.resetSnapshots();
    // Jumps at 3 and 10 and a stop at 14, in record 5, which is saved as child snap6.
    set ("darkseq_buttonb4", 1, 5);
    set ("darkseq_buttonb11", 1, 5);
    set ("darkseq_buttonb15", 2, 5);
    block.writeSnapshotTree();
    auto tree = block.snapshotTree.createCopy();
    auto snap6 = tree.getChildWithName ("snap6");
    EXPECT_EQ ((int) snap6["numbjumps"], 2);
    EXPECT_EQ ((int) snap6["stoppos"], 14);
    // None of these values matches the row, and 99, -50 and 1000 lie outside its 16 steps, so
    // taking them as saved would give positions that do not exist.
    snap6.setProperty ("numbjumps", 7, nullptr);
    snap6.setProperty ("firstjump", 99, nullptr);
    snap6.setProperty ("lastjumps", -50, nullptr);
    snap6.setProperty ("stoppos", 1000, nullptr);
    // Record 0 has no jumps, so a first jump of 3 must come back as -1.
    tree.getChildWithName ("snap1").setProperty ("firstjump", 3, nullptr);

    DarkParamBlock fresh;
    fresh.buildParameterIds();
    fresh.readSnapshotTree (tree);
    expectDerived (fresh.snapshots[5], { 2, 3, 10, 14 }, "snapshot 5");
    expectDerived (fresh.snapshots[0], { 0, -1, -1, -1 }, "snapshot 0");
}

TEST_F (DarkBlockTest, SavedTreeRoundTripsAllTwelveRecords)
{
    kwtest::fillDistinct (block, table);
    DarkParamBlock fresh;
    fresh.buildParameterIds();
    // Eight properties a step: pitch, its flag, the two buttons and two source and depth pairs.
    // With the four derived fields that makes 16 x 8 + 4 = 132.
    kwtest::expectTreeRoundTrip (block, fresh, "Dark_Snapshot", 16 * 8 + 4);
    for (int s = 0; s < 12; ++s)
        expectDerived (fresh.snapshots[(size_t) s], derivedOf (block.snapshots[(size_t) s]), "snapshot " + juce::String (s));

    const auto first = block.snapshotTree.getChild (0);
    const char* order[] = { "darkseq_pitch1", "darkseq_pitch_modactivestate1", "darkseq_buttona1", "darkseq_buttonb1",
                            "darkseq_pitch1_modsrc1", "darkseq_pitch1_moddep1", "darkseq_pitch1_modsrc2",
                            "darkseq_pitch1_moddep2", "darkseq_pitch2" };
    for (int i = 0; i < (int) std::size (order); ++i)
        EXPECT_EQ (first.getPropertyName (i).toString(), order[i]) << i;
    // The derived fields follow the last step, from 128 for numbjumps to 131 for stoppos.
    EXPECT_EQ (first.getPropertyName (16 * 8).toString(), "numbjumps");
    EXPECT_EQ (first.getPropertyName (16 * 8 + 3).toString(), "stoppos");
}
