/*
 * Checks how a HexaParamBlock stores its parameters in twelve snapshot records and carries them to
 * and from a ValueTree. A change arrives as a string ID, a float and a snapshot number, and ends
 * up in one atomic field of that record, with the modulation flags updated along the way. Saving
 * writes one child per record, and reading fills missing properties from the default tree. Many
 * tests compare whole records by writing them to trees, so a field that was lost or mixed up shows
 * without being named. The ID list has to be built before it is used, which the fixture does in
 * its constructor.
 */
#include <gtest/gtest.h>
#include "sequencers/HexaParamBlock.h"
#include "core/KwHostParamTable.h"
#include "support/SnapshotBlockChecks.h"
#include <set>

namespace
{
struct HexaBlockTest : ::testing::Test
{
    HexaBlockTest() { block.buildParameterIds(); }

    // The snapshot defaults to 0, so tests that do not name one read their results from
    // snapshots[0].
    void set (const juce::String& id, float v, int snap = 0) { ASSERT_TRUE (block.handleParameterChange (id, v, snap)) << id; }

    // One record as the saved properties see it: every field, flags included.
    juce::ValueTree asTree (const HexaSnapshotRecord& r) const
    {
        juce::ValueTree t ("r");
        block.writeSnapshot (r, t);
        return t;
    }

    // Gives every ID of every snapshot a distinct in-range value.
    void fillDistinct (HexaParamBlock& b)
    {
        const auto& ids = b.getParameterIds();
        for (int s = 0; s < HexaParamBlock::numSnapshots; ++s)
            for (int i = 0; i < ids.size(); ++i)
            {
                const auto& id = ids[i];
                float v = (float) ((i * 7 + s * 3) % 11) / 10.0f;   // 0..1
                // The companion IDs are tested first because they also start with the name of
                // their parameter: hexa_pitch1_modsrc1 would otherwise be given a pitch. Sources
                // run from 1 to 12, depths from -1 to 1 and pitches from 0 to 12, so the block
                // stores them without clamping.
                if (id.contains ("_modsrc")) v = (float) ((i + s) % 12 + 1);
                else if (id.contains ("_moddep")) v = v * 2.0f - 1.0f;
                else if (id.startsWith ("hexa_pitch")) v = (float) ((i + s) % 13);
                ASSERT_TRUE (b.handleParameterChange (id, v, s));
            }
    }

    HexaParamBlock block;
};

// Expects the record to describe the plain walk: move 1, the centre's second weight and the middle
// octave at 1, the other weights at 0, and a trigger that always fires.
void expectHexaDefaults (const HexaSnapshotRecord& r, int index)
{
    EXPECT_EQ (r.snapshotIndex.load(), index);
    for (int i = 0; i < HexaSnapshotRecord::numPitches; ++i)
        EXPECT_EQ (r.pitch[i].value.load(), 0.0f);
    for (int i = 0; i < HexaSnapshotRecord::numMoves; ++i)
        EXPECT_EQ (r.stepAct[i].value.load(), i == 0 ? 1.0f : 0.0f) << "move " << i;
    for (int i = 0; i < HexaSnapshotRecord::numCentre; ++i)
        EXPECT_EQ (r.centerStepAct[i].value.load(), i == 1 ? 1.0f : 0.0f) << "centre " << i;
    for (int i = 0; i < HexaSnapshotRecord::numOctaves; ++i)
        EXPECT_EQ (r.stepOct[i].value.load(), i == 2 ? 1.0f : 0.0f) << "octave " << i;
    EXPECT_EQ (r.trigProb.value.load(), 1.0);
    EXPECT_EQ (r.slurProb.value.load(), 0.0f);
    EXPECT_EQ (r.accProb.value.load(), 0.0f);
    EXPECT_FALSE (r.pitch[3].modActive.load());
    EXPECT_FALSE (r.trigProb.modActive.load());
    EXPECT_FALSE (r.stepActGroupActive.load() || r.centerStepActGroupActive.load() || r.stepOctGroupActive.load());
}
} // namespace

TEST_F (HexaBlockTest, ConstructionAndResetGiveDefaultsInEveryRecord)
{
    for (int s = 0; s < HexaParamBlock::numSnapshots; ++s)
        expectHexaDefaults (block.snapshots[(size_t) s], s);

    // Fills the records first, so that the reset has something to undo; on a new block the check
    // below would pass even if resetSnapshots did nothing.
    fillDistinct (block);
    block.resetSnapshots();
    for (int s = 0; s < HexaParamBlock::numSnapshots; ++s)
    {
        expectHexaDefaults (block.snapshots[(size_t) s], s);
        // The default tree a missing child reads from holds the same values.
        juce::ValueTree t (block.defaultTree.getType());
        block.writeSnapshot (block.snapshots[(size_t) s], t);
        EXPECT_TRUE (t.isEquivalentTo (block.defaultTree)) << "snapshot " << s;
    }
}

TEST_F (HexaBlockTest, IdListHoldsEveryParameterOnceAndOnlyThoseDispatch)
{
    const auto& ids = block.getParameterIds();
    // Seven pitches and three probabilities have a value and two modulation slots, so 10 x 5 = 50
    // IDs. The 5 + 7 + 5 = 17 weights have one slot each, so 17 x 3 = 51. Together that makes 101.
    ASSERT_EQ (ids.size(), 101);
    // A set drops duplicates, so an equal size means that no ID occurs twice.
    EXPECT_EQ (std::set<juce::String> (ids.begin(), ids.end()).size(), 101u);
    for (auto* id : { "hexa_pitch1", "hexa_pitch7_moddep2", "hexa_stepact5_modsrc1", "hexa_centerstepact7_moddep1",
                      "hexa_stepoct3", "hexa_trigprob_moddep2", "hexa_accprob_modsrc1" })
        EXPECT_TRUE (ids.contains (id)) << id;
    // The first of these is refused because a weight has a single modulation slot, unlike a pitch;
    // the next two lie just outside pitches 1 to 7.
    for (auto* id : { "hexa_stepact1_modsrc2", "hexa_pitch8", "hexa_pitch0", "seq_velo", "" })
    {
        EXPECT_FALSE (ids.contains (id)) << id;
        EXPECT_FALSE (block.handleParameterChange (id, 1.0f, 0)) << id;
    }

    // Building again gives the same list, not a doubled one.
    block.buildParameterIds();
    EXPECT_EQ (block.getParameterIds(), ids);
}

TEST_F (HexaBlockTest, OwnsExactlyTheHexaHostParametersWithTheirDefaults)
{
    HostParameterTable table;
    std::set<juce::String> hostIds;
    // The range includes both ends, 182 - 82 + 1 = 101 entries, as many as the block has IDs.
    for (int i = 82; i <= 182; ++i)
    {
        const auto& id = table.getId (i);
        hostIds.insert (id);
        // Values are saved under their own ID; every companion defaults to 0.
        const auto saved = id.contains ("_mod") ? 0.0 : (double) block.defaultTree.getProperty (id, -99.0);
        EXPECT_NEAR (saved, (double) table.getDefault (i), 1e-9) << id;
    }
    const auto& ids = block.getParameterIds();
    // Comparing sets ignores the order, and it fails both for a host parameter the block lacks and
    // for a block ID the host table lacks.
    EXPECT_EQ (std::set<juce::String> (ids.begin(), ids.end()), hostIds);
}

TEST_F (HexaBlockTest, ChangesGoToTheRoutedSnapshotOnly)
{
    set ("hexa_pitch4", 9.0f, 5);
    set ("hexa_trigprob", 0.25f, 5);
    EXPECT_EQ (block.snapshots[5].pitch[3].value.load(), 9.0f);
    // The trigger probability is stored as a double, unlike the pitch.
    EXPECT_EQ (block.snapshots[5].trigProb.value.load(), (double) 0.25f);
    for (int s = 0; s < HexaParamBlock::numSnapshots; ++s)
        if (s != 5)
        {
            EXPECT_EQ (block.snapshots[(size_t) s].pitch[3].value.load(), 0.0f);
            EXPECT_EQ (block.snapshots[(size_t) s].trigProb.value.load(), 1.0);
        }

    // A routed snapshot out of range lands in a real record instead of past the array.
    set ("hexa_pitch1", 3.0f, 40);
    set ("hexa_pitch1", 2.0f, -3);
    EXPECT_EQ (block.snapshots[11].pitch[0].value.load(), 3.0f);
    EXPECT_EQ (block.snapshots[0].pitch[0].value.load(), 2.0f);
}

TEST_F (HexaBlockTest, SourcesAreTruncatedAndKeptToTheBufferChannels)
{
    struct Case { float in; int stored; };
    // The stored source later selects a buffer channel, so it has to stay within 0..12, where 0
    // means no source. NaN needs its own answer, since converting it to an int is undefined in
    // C++.
    for (auto c : { Case { 3.9f, 3 }, Case { 12.0f, 12 }, Case { 13.0f, 12 }, Case { 1.0e9f, 12 },
                    Case { -2.0f, 0 }, Case { std::numeric_limits<float>::quiet_NaN(), 0 } })
    {
        set ("hexa_stepoct2_modsrc1", c.in);
        set ("hexa_trigprob_modsrc2", c.in);
        EXPECT_EQ (block.snapshots[0].stepOct[1].source[0].load(), c.stored) << c.in;
        EXPECT_EQ (block.snapshots[0].trigProb.source[1].load(), c.stored) << c.in;
    }
}

TEST_F (HexaBlockTest, DepthsAreStoredAsSet)
{
    // Curving on store would give 0.4061 and, through snapshot recall, curve again.
    set ("hexa_pitch2_moddep1", 0.5f);
    set ("hexa_stepact3_moddep1", -0.5f);
    set ("hexa_trigprob_moddep2", 0.3f);
    EXPECT_EQ (block.snapshots[0].pitch[1].depth[0].load(), 0.5f);
    EXPECT_EQ (block.snapshots[0].stepAct[2].depth[0].load(), -0.5f);
    // The depth is a double here, so the expected value is the float 0.3f widened; the literal 0.3
    // is a slightly different number.
    EXPECT_EQ (block.snapshots[0].trigProb.depth[1].load(), (double) 0.3f);
}

TEST_F (HexaBlockTest, TwoSlotModActiveFollowsBothSlots)
{
    // A reference to the live record, so each check below sees the effect of the set() call before
    // it.
    const auto& p3 = block.snapshots[0].pitch[2];
    set ("hexa_pitch3_modsrc2", 5.0f);
    // A slot counts as active only when its source and its depth are both nonzero. Here the source
    // is 5 but the depth is still 0.
    EXPECT_FALSE (p3.modActive.load());
    set ("hexa_pitch3_moddep2", -0.2f);
    EXPECT_TRUE (p3.modActive.load());
    set ("hexa_pitch3_modsrc2", 0.0f);
    // The depth of -0.2 stays in slot 2, but without a source it no longer counts. Slot 1 then
    // switches the flag on and off in the same way.
    EXPECT_FALSE (p3.modActive.load());
    set ("hexa_pitch3_modsrc1", 1.0f);
    set ("hexa_pitch3_moddep1", 0.7f);
    EXPECT_TRUE (p3.modActive.load());
    set ("hexa_pitch3_moddep1", 0.0f);
    EXPECT_FALSE (p3.modActive.load());
}

TEST_F (HexaBlockTest, WeightGroupFlagsFollowTheirMembers)
{
    // The flag is held as a reference, so copying a Group in the loop still reads the record's own
    // atomic.
    struct Group { const char* stem; const std::atomic<bool>& flag; };
    const auto& r = block.snapshots[0];
    for (auto g : { Group { "hexa_stepact", r.stepActGroupActive }, Group { "hexa_centerstepact", r.centerStepActGroupActive },
                    Group { "hexa_stepoct", r.stepOctGroupActive } })
    {
        const juce::String stem (g.stem);
        set (stem + "4_modsrc1", 2.0f);
        EXPECT_FALSE (g.flag.load()) << g.stem;
        set (stem + "4_moddep1", 0.4f);
        EXPECT_TRUE (g.flag.load()) << g.stem;
        set (stem + "2_modsrc1", 7.0f);
        set (stem + "2_moddep1", -1.0f);
        // Member 4 goes inactive while member 2 is still modulated. A flag that merely followed
        // the last change would drop here; it has to take the whole group into account.
        set (stem + "4_moddep1", 0.0f);
        EXPECT_TRUE (g.flag.load()) << g.stem << ": member 2 still active";
        set (stem + "2_modsrc1", 0.0f);
        EXPECT_FALSE (g.flag.load()) << g.stem;
    }
    // A value change leaves the flags alone.
    set ("hexa_centerstepact4_modsrc1", 3.0f);
    set ("hexa_centerstepact4_moddep1", 1.0f);
    set ("hexa_centerstepact4", 0.2f);
    EXPECT_TRUE (r.centerStepAct[3].modActive.load());
    EXPECT_TRUE (r.centerStepActGroupActive.load());
    EXPECT_FALSE (r.stepActGroupActive.load());
}

TEST_F (HexaBlockTest, CopyReproducesEveryFieldAndKeepsTheTargetIndex)
{
    fillDistinct (block);
    // The target comes first and the source second: record 7 receives the contents of record 2.
    block.copySnapshotRecord (7, 2);
    EXPECT_TRUE (asTree (block.snapshots[7]).isEquivalentTo (asTree (block.snapshots[2])));
    EXPECT_EQ (block.snapshots[7].snapshotIndex.load(), 7);

    const auto before = asTree (block.snapshots[3]);
    // A record copied onto itself stays as it is, and an index outside 0..11 on either side
    // changes nothing in record 3.
    block.copySnapshotRecord (3, 3);
    block.copySnapshotRecord (3, 12);
    block.copySnapshotRecord (-1, 3);
    EXPECT_TRUE (asTree (block.snapshots[3]).isEquivalentTo (before));
}

TEST_F (HexaBlockTest, SavedTreeHasTwelveFullChildrenAndRoundTrips)
{
    fillDistinct (block);
    // Group flags are saved, not recomputed, so give them a mix.
    set ("hexa_stepact2_modsrc1", 4.0f, 6);
    set ("hexa_stepact2_moddep1", 0.9f, 6);

    block.writeSnapshotTree();
    block.writeSnapshotTree();   // rebuilding does not pile up children
    const auto& tree = block.snapshotTree;
    EXPECT_EQ (tree.getType(), juce::Identifier ("Hexa_Snapshot"));
    ASSERT_EQ (tree.getNumChildren(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (tree.getChild (i).getType().toString(), "snap" + juce::String (i + 1));
        // The 101 parameter values plus 30 flags: one for each of the 7 pitches, 17 weights and 3
        // probabilities, and one for each of the 3 weight groups.
        EXPECT_EQ (tree.getChild (i).getNumProperties(), 131);
    }
    const auto& first = tree.getChild (0);
    // The order of the properties is checked too: a pitch is followed directly by its flag, and
    // the flag of the octave group closes the list.
    EXPECT_EQ (first.getPropertyName (0).toString(), "hexa_pitch1");
    EXPECT_EQ (first.getPropertyName (1).toString(), "hexa_pitch_modactivestate1");
    EXPECT_EQ (first.getPropertyName (130).toString(), "isstepoctmodactive");
    EXPECT_TRUE (first.getProperty ("hexa_pitch1_modsrc1").isInt());
    EXPECT_TRUE (first.getProperty ("hexa_pitch_modactivestate1").isBool());
    EXPECT_TRUE (first.getProperty ("hexa_trigprob").isDouble());

    // Through XML text, as the state document carries it.
    const auto reread = juce::ValueTree::fromXml (tree.toXmlString());
    HexaParamBlock fresh;
    fresh.buildParameterIds();
    fresh.readSnapshotTree (reread);
    for (int s = 0; s < 12; ++s)
    {
        EXPECT_TRUE (asTree (fresh.snapshots[(size_t) s]).isEquivalentTo (asTree (block.snapshots[(size_t) s]))) << "snapshot " << s;
        EXPECT_EQ (fresh.snapshots[(size_t) s].snapshotIndex.load(), s);
    }
    EXPECT_TRUE (fresh.snapshots[6].stepActGroupActive.load());
    // The float has to come back from its text exactly, not just nearly.
    EXPECT_EQ (fresh.snapshots[6].stepAct[1].depth[0].load(), 0.9f);

    HexaParamBlock fromText;
    fromText.buildParameterIds();
    kwtest::expectTextAsTree (block, fromText);
}

TEST_F (HexaBlockTest, MissingChildrenAndPropertiesReadTheirDefaults)
{
    fillDistinct (block);
    block.writeSnapshotTree();
    auto tree = block.snapshotTree.createCopy();
    tree.removeChild (tree.getChildWithName ("snap4"), nullptr);
    auto snap2 = tree.getChildWithName ("snap2");
    // The first three properties removed have a default of 1, so reading a missing one as 0 would
    // fail below. The fourth has a default of 0.
    snap2.removeProperty ("hexa_centerstepact2", nullptr);
    snap2.removeProperty ("hexa_trigprob", nullptr);
    snap2.removeProperty ("hexa_stepoct3", nullptr);
    snap2.removeProperty ("hexa_pitch5_moddep2", nullptr);
    // Text that is not a number reads as 0, while the text 99 is converted and then held to 12,
    // the same limit that a parameter change meets.
    snap2.setProperty ("hexa_pitch2", "not a number", nullptr);
    snap2.setProperty ("hexa_pitch2_modsrc1", "99", nullptr);

    HexaParamBlock fresh;
    fillDistinct (fresh);
    fresh.readSnapshotTree (tree);
    // Child names count from 1 and records from 0, so the removed snap4 is record 3 and the
    // thinned snap2 is record 1.
    expectHexaDefaults (fresh.snapshots[3], 3);
    const auto& r = fresh.snapshots[1];
    EXPECT_EQ (r.centerStepAct[1].value.load(), 1.0f);
    EXPECT_EQ (r.trigProb.value.load(), 1.0);
    EXPECT_EQ (r.stepOct[2].value.load(), 1.0f);
    EXPECT_EQ (r.pitch[4].depth[1].load(), 0.0f);
    EXPECT_EQ (r.pitch[1].value.load(), 0.0f);
    EXPECT_EQ (r.pitch[1].source[0].load(), 12);   // a file cannot point past the buffer

    // An invalid tree leaves every record as it is.
    const auto before = asTree (fresh.snapshots[5]);
    fresh.readSnapshotTree (juce::ValueTree());
    EXPECT_TRUE (asTree (fresh.snapshots[5]).isEquivalentTo (before));
}
