/*
 * Checks the parameter block that holds the sequencer's twelve snapshots of sixteen steps each.
 * Values go in by parameter id through handleParameterChange and are read back straight from the
 * snapshot records, so the tests pin the path from id to field: position in the id list,
 * conversion, limits and the flags that mark a modulated entry. The last test sends the same
 * records through a saved tree and XML into a second block. Ids count steps, slots and sub-steps
 * from 1, records count them from 0.
 */
#include <gtest/gtest.h>
#include "sequencers/M5816ParamBlock.h"
#include <functional>

namespace
{
struct M5816BlockTest : ::testing::Test
{
    M5816BlockTest() { block.buildParameterIds(); }

    // A failed ASSERT leaves only this helper, not the test that called it, so an unknown id is
    // reported here and the test's later checks still run.
    void set (const juce::String& id, float v, int snap = 0) { ASSERT_TRUE (block.handleParameterChange (id, v, snap)) << id; }
    // snap counts from 0, while the saved tree names its children from snap1: index 2 is snap3.
    const M5816SnapshotRecord& rec (int snap = 0) const { return block.snapshots[(size_t) snap]; }

    M5816ParamBlock block;
};
} // namespace

TEST_F (M5816BlockTest, NewRecordsHoldSixteenPlainSteps)
{
    // The first and the last of the twelve snapshots stand for the rest.
    for (int snap : { 0, 11 })
        for (int s = 0; s < 16; ++s)
        {
            const auto& r = rec (snap);
            // Choice 3 is the plain step: 0 to 2 divide it by 4, 3 and 2, and 4 to 6 stretch it
            // over 2, 3 and 4 clock steps.
            EXPECT_EQ (r.stepCount[s].load(), 3);
            EXPECT_EQ (r.velocity[s].value.load(), 0.63f);
            EXPECT_EQ (r.gate[s].value.load(), 0.5f);
            EXPECT_EQ (r.on[s].load(), 1.0f);
            EXPECT_EQ (r.probability[s].load(), 1.0f);
            EXPECT_EQ (r.skip[s].load() + r.slide[s].load() + r.pitch[s].value.load() + r.octave[s].value.load(), 0.0f);
            for (int j = 0; j < 4; ++j) EXPECT_TRUE (r.subStepOn[s][j].load());
            for (int j = 0; j < 3; ++j) EXPECT_FALSE (r.subStepLink[s][j].load());
        }
}

TEST_F (M5816BlockTest, ListPositions)
{
    const auto& ids = block.getParameterIds();
    // Each modulated row lists its sixteen values, then its sources, then its depths. Pitch has
    // two slots, so it takes 16 + 32 + 32 = 80 places and octave starts at 80; octave has one
    // slot, takes 48 and ends before 128. Switches and links are grouped by step: step 1 holds 240
    // to 243.
    struct Case { int position; const char* id; };
    for (auto c : { Case { 0, "m5816_pitch1" }, Case { 16, "m5816_pitch1_modsrc1" }, Case { 47, "m5816_pitch16_modsrc2" },
                    Case { 48, "m5816_pitch1_moddep1" }, Case { 80, "m5816_oct1" }, Case { 96, "m5816_oct1_modsrc1" },
                    Case { 112, "m5816_oct1_moddep1" }, Case { 128, "m5816_velo1" }, Case { 176, "m5816_gate1" },
                    Case { 223, "m5816_gate16_moddep1" }, Case { 224, "m5816_scount1" }, Case { 240, "m5816_step1_subonoff1" },
                    Case { 243, "m5816_step1_subonoff4" }, Case { 303, "m5816_step16_subonoff4" },
                    Case { 304, "m5816_step1_subconnect1" }, Case { 351, "m5816_step16_subconnect3" },
                    Case { 352, "m5816_sld1" }, Case { 368, "m5816_skip1" }, Case { 384, "m5816_on1" }, Case { 415, "m5816_prob16" } })
        EXPECT_EQ (ids[c.position], c.id) << c.position;
    // Each id lies one past the end of its row: octave has one slot, a step has four switches and
    // three links, and there are sixteen steps.
    for (auto* id : { "m5816_oct1_modsrc2", "m5816_step1_subonoff5", "m5816_step1_subconnect4", "m5816_scount17" })
        EXPECT_FALSE (block.handleParameterChange (id, 1.0f, 0)) << id;
}

TEST_F (M5816BlockTest, StoresConvertAsTheirRowsNeed)
{
    using R = M5816SnapshotRecord;
    // read turns the stored field into a float, so whole numbers, switches and plain values share
    // one comparison.
    struct Case { const char* id; float in; std::function<float (const R&)> read; float stored; };
    const auto count4 = [] (const R& r) { return (float) r.stepCount[3].load(); };
    // The rows run in order on one snapshot. The switch starts on, so 0.5 has to turn it off and
    // 0.51 has to turn it on again: the limit itself counts as off. Counts and sources are
    // truncated, 5.9 to 5 and 12.7 to 12.
    const Case cases[] = {
        { "m5816_scount4", 5.9f, count4, 5.0f },
        // Kept within the seven choices, so the engine never reads past its table.
        { "m5816_scount4", 7.0f, count4, 6.0f },
        { "m5816_scount4", 1.0e9f, count4, 6.0f },
        { "m5816_scount4", -1.0f, count4, 0.0f },
        { "m5816_step2_subonoff3", 0.5f, [] (const R& r) { return r.subStepOn[1][2].load() ? 1.0f : 0.0f; }, 0.0f },
        { "m5816_step2_subonoff3", 0.51f, [] (const R& r) { return r.subStepOn[1][2].load() ? 1.0f : 0.0f; }, 1.0f },
        { "m5816_step16_subconnect3", 1.0f, [] (const R& r) { return r.subStepLink[15][2].load() ? 1.0f : 0.0f; }, 1.0f },
        { "m5816_skip9", 1.0f, [] (const R& r) { return r.skip[8].load(); }, 1.0f },
        { "m5816_velo3_moddep1", -0.5f, [] (const R& r) { return r.velocity[2].depth[0].load(); }, -0.5f },   // as set
        { "m5816_pitch3_modsrc2", 12.7f, [] (const R& r) { return (float) r.pitch[2].source[1].load(); }, 12.0f },
    };
    for (const auto& c : cases)
    {
        set (c.id, c.in, 2);
        EXPECT_EQ (c.read (rec (2)), c.stored) << c.id << " = " << c.in;
    }
}

// A flag is on only while one slot has both a source and a depth other than 0, so it has to be
// worked out again whichever of the two changes.
TEST_F (M5816BlockTest, ModActiveFlagsFollowTheirSlots)
{
    // A reference into the live record, so each check below sees the latest store.
    const auto& p3 = rec().pitch[2];
    set ("m5816_pitch3_modsrc2", 5.0f);
    EXPECT_FALSE (p3.modActive.load());
    set ("m5816_pitch3_moddep2", 0.2f);
    EXPECT_TRUE (p3.modActive.load());
    set ("m5816_pitch3_modsrc2", 0.0f);
    EXPECT_FALSE (p3.modActive.load());

    // The one-slot rows, either order of source and depth; a source of 0 clears them.
    for (const char* stem : { "m5816_gate7", "m5816_velo7" })
        for (bool sourceFirst : { true, false })
        {
            const juce::String s (stem);
            // The round before leaves its depth of -0.5 behind; without clearing it, the flag
            // could come on before both values of this round are set.
            set (s + "_modsrc1", 0.0f);
            set (s + "_moddep1", 0.0f);
            if (sourceFirst) { set (s + "_modsrc1", 2.0f); set (s + "_moddep1", -0.5f); }
            else             { set (s + "_moddep1", -0.5f); set (s + "_modsrc1", 2.0f); }
            const auto& row = s.contains ("gate") ? rec().gate[6] : rec().velocity[6];
            EXPECT_TRUE (row.modActive.load()) << stem << sourceFirst;
            // The depth is still -0.5 here, so the source alone has to turn the flag off.
            set (s + "_modsrc1", 0.0f);
            EXPECT_FALSE (row.modActive.load()) << stem;
        }
}

// The sub-step switches and links are saved with every snapshot; a file from before
// them reads the defaults, and a step count from a file is kept within the choices.
TEST_F (M5816BlockTest, SubStepSwitchesTravelWithTheirSnapshot)
{
    set ("m5816_step2_subonoff3", 0.0f, 6);
    set ("m5816_step2_subconnect1", 1.0f, 6);
    set ("m5816_step16_subconnect3", 1.0f, 11);
    block.writeSnapshotTree();
    // The trip through XML turns the properties into text, as they are when a file is loaded.
    auto tree = juce::ValueTree::fromXml (block.snapshotTree.toXmlString());
    auto snap12 = tree.getChildWithName ("snap12");
    auto snap3 = tree.getChildWithName ("snap3");
    snap12.removeProperty ("m5816_step16_subconnect3", nullptr);
    snap3.removeProperty ("m5816_step5_subonoff1", nullptr);
    struct Count { const char* saved; int read; };
    // Text is truncated and limited like a live change: 2.7 gives 2, and 1e40, too large for a
    // float, still ends at 6. Text without a number gives 0, the "/4" choice, not the default of
    // 3.
    const Count counts[] = { { "9", 6 }, { "-4", 0 }, { "2.7", 2 }, { "not a number", 0 }, { "1e40", 6 } };
    for (int i = 0; i < (int) std::size (counts); ++i)
        snap3.setProperty ("m5816_scount" + juce::String (i + 1), counts[i].saved, nullptr);

    M5816ParamBlock other;
    // Both fields are set to the opposite of their defaults in each snapshot, so the checks below
    // pass only if reading writes the default for a missing property rather than leaving the field
    // alone.
    for (int s = 0; s < 12; ++s)
    {
        other.snapshots[(size_t) s].subStepOn[4][0] = false;
        other.snapshots[(size_t) s].subStepLink[15][2] = true;
    }
    other.readSnapshotTree (tree);
    EXPECT_FALSE (other.snapshots[6].subStepOn[1][2].load());
    EXPECT_TRUE (other.snapshots[6].subStepLink[1][0].load());
    EXPECT_TRUE (other.snapshots[0].subStepOn[1][2].load());
    EXPECT_FALSE (other.snapshots[11].subStepLink[15][2].load()) << "a missing link reads off";
    EXPECT_TRUE (other.snapshots[2].subStepOn[4][0].load()) << "a missing switch reads on";
    for (int i = 0; i < (int) std::size (counts); ++i)
        EXPECT_EQ (other.snapshots[2].stepCount[i].load(), counts[i].read) << counts[i].saved;
}
