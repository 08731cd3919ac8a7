/*
 * Feeds parameter IDs and plain values straight into the sequencer control block, with no
 * processor around it, and checks its twelve snapshot records and its global fields. The ID
 * decides the field and the snapshot argument the record, while globals such as the clock rate and
 * MIDI channel ignore that argument. Records are then copied, reset, written to a ValueTree and
 * read back. The ID list is built before the first store, and writeSnapshotTree runs before a test
 * looks at the tree.
 */
#include <gtest/gtest.h>
#include "support/SnapshotBlockChecks.h"
#include "core/SeqCtrlParamBlock.h"

namespace
{
using R = SeqCtrlSnapshotRecord;

class SeqCtrlBlockTest : public ::testing::Test
{
protected:
    void SetUp() override { block.buildParameterIds(); }

    bool store (const juce::String& id, float v, int snap = 0) { return block.handleParameterChange (id, v, snap); }
    static juce::String cid (int c) { return R::controlId (c); }

    // Puts distinct values into every field of one record through the dispatch.
    void fill (int snap, juce::Random& rnd)
    {
        // Values are scaled into each control's limits: with limits 0 and 15, a draw of 0.4 stores
        // 6. Slot 1 gets a source from 1 to 12, as nextInt (12) yields 0 to 11. Slot 2 may get
        // source 0, and its depth is 0 about half the time, so controls differ in which slots are
        // in use.
        for (int c = 0; c < R::numControls; ++c)
        {
            const float lo = R::minValue (c), hi = R::maxValue (c);
            store (cid (c), lo + rnd.nextFloat() * (hi - lo), snap);
            store (cid (c) + "_modsrc1", (float) (1 + rnd.nextInt (12)), snap);
            store (cid (c) + "_modsrc2", (float) rnd.nextInt (13), snap);
            store (cid (c) + "_moddep1", rnd.nextFloat() * 2.0f - 1.0f, snap);
            store (cid (c) + "_moddep2", rnd.nextBool() ? 0.0f : rnd.nextFloat() - 0.5f, snap);
        }
        store ("seqctrl_velo_globalstep", rnd.nextBool() ? 1.0f : 0.0f, snap);
        store ("seqctrl_gate_globalstep", 1.0f, snap);
    }

    // Floats are compared exactly because copying and saving must not alter a value. snapshotIndex
    // is left out: it names the record's place, so two records with equal content can differ in
    // it.
    static void expectSameRecord (const R& a, const R& b)
    {
        for (int c = 0; c < R::numControls; ++c)
        {
            SCOPED_TRACE (R::controlId (c));
            EXPECT_EQ (a.controls[c].value.load(), b.controls[c].value.load());
            for (int k = 0; k < 2; ++k)
            {
                EXPECT_EQ (a.controls[c].depth[k].load(), b.controls[c].depth[k].load());
                EXPECT_EQ (a.controls[c].source[k].load(), b.controls[c].source[k].load());
            }
            EXPECT_EQ (a.controls[c].modActive.load(), b.controls[c].modActive.load());
        }
        EXPECT_EQ (a.veloGlobalStep.load(), b.veloGlobalStep.load());
        EXPECT_EQ (a.gateGlobalStep.load(), b.gateGlobalStep.load());
    }

    static void expectDefaults (const R& r)
    {
        for (int c = 0; c < R::numControls; ++c)
        {
            EXPECT_EQ (r.controls[c].value.load(), R::defaultValue (c)) << R::controlId (c);
            for (int k = 0; k < 2; ++k)
            {
                EXPECT_EQ (r.controls[c].depth[k].load(), 0.0f);
                EXPECT_EQ (r.controls[c].source[k].load(), 0);
            }
            EXPECT_FALSE (r.controls[c].modActive.load());
        }
        EXPECT_FALSE (r.veloGlobalStep.load());
        EXPECT_FALSE (r.gateGlobalStep.load());
    }

    SeqCtrlParamBlock block;
};
} // namespace

TEST_F (SeqCtrlBlockTest, ConstructionHoldsDefaults)
{
    // Fifteen controls with five IDs each (value, two sources, two depths) give 75, the two
    // global-step switches 2 and the block-wide parameters 8.
    EXPECT_EQ (block.getParameterIds().size(), 85);
    for (int i = 0; i < SeqCtrlParamBlock::kNumSnapshots; ++i)
    {
        EXPECT_EQ (block.snapshots[(size_t) i].snapshotIndex, i);
        expectDefaults (block.snapshots[(size_t) i]);
    }
    EXPECT_EQ (block.clockRate.load(), 7);
    EXPECT_EQ (block.midiChannel.load(), 1);
    EXPECT_TRUE (block.clockChanged.load());
    EXPECT_FALSE (block.restartRequest.load());
}

TEST_F (SeqCtrlBlockTest, ForeignIdsAreNotClaimed)
{
    // seq_acc1 and seq_dir_modsrc3 begin like IDs the block owns, so a match on the prefix alone
    // would wrongly claim them.
    for (const char* id : { "seq_acc1", "hexa_pitch1", "snapshot_chainer_size", "", "seq_dir_modsrc3" })
    {
        EXPECT_FALSE (store (id, 1.0f)) << id;
    }
    expectDefaults (block.snapshots[0]);
}

TEST_F (SeqCtrlBlockTest, MidiChannelIsParameterPlusOne)
{
    struct Case { float value; int channel; };
    // The value is cut to a whole number and held to 0 to 15, then 1 is added: 7.9 gives 7 and
    // channel 8, 40 gives 15 and channel 16, -3 gives 0 and channel 1.
    for (auto c : { Case { 0, 1 }, Case { 15, 16 }, Case { 7.9f, 8 }, Case { 40, 16 }, Case { -3, 1 } })
    {
        EXPECT_TRUE (store ("seq_midich", c.value));
        EXPECT_EQ (block.midiChannel.load(), c.channel) << c.value;
    }
}

TEST_F (SeqCtrlBlockTest, RestartAndResyncLatchUntilTheEngineTakesThem)
{
    for (auto* flag : { &block.restartRequest, &block.resyncRequest })
    {
        const juce::String id = flag == &block.restartRequest ? "seq_restart" : "seq_resync";
        // 0.5 is too low to raise the request. After a 1 it is up, and the 0 that follows must not
        // lower it, since the engine may not have looked in between.
        store (id, 0.5f);
        EXPECT_FALSE (flag->load()) << id;
        store (id, 1.0f);
        store (id, 0.0f);
        EXPECT_TRUE (flag->load()) << id;
        flag->store (false);   // the main engine takes the request
        store (id, 0.0f);
        EXPECT_FALSE (flag->load()) << id;
    }
}

TEST_F (SeqCtrlBlockTest, ClockGlobalsFlagAClockChangeAndStayInRange)
{
    struct Case { const char* id; float value; std::atomic<int>* field; int expected; };
    // The cases run in this order on one block. 3.7 is cut to 3, snapshot 30 ends at 11, the last
    // index, and mode -2 replaces the earlier 4 with 0, so low values are clamped and not skipped.
    const Case cases[] = { { "seq_mode", 4, &block.sequencerType, 4 },   { "seq_clock", 3.7f, &block.clockRate, 3 },
                           { "seq_clktype", 2, &block.clockType, 2 },    { "snapshot_snap", 11, &block.currentSnapshot, 11 },
                           { "snapshot_snap", 30, &block.currentSnapshot, 11 }, { "seq_mode", -2, &block.sequencerType, 0 } };
    for (const auto& c : cases)
    {
        // The flag starts raised and a store does not lower it, so it is cleared here to see each
        // store raise it.
        block.clockChanged.store (false);
        store (c.id, c.value, 3);
        EXPECT_EQ (c.field->load(), c.expected) << c.id << " " << c.value;
        EXPECT_TRUE (block.clockChanged.load()) << c.id;
    }
    store ("seq_clkstrthostsync", 1.0f);
    EXPECT_TRUE (block.hostSyncStart.load());
    expectDefaults (block.snapshots[3]);   // globals are not per snapshot
}

// A slot counts only with both a nonzero source and a nonzero depth, and modActive is true while
// at least one slot counts. A store to a source or a depth can therefore change it, whichever
// comes first.
TEST_F (SeqCtrlBlockTest, ModActiveFollowsBothSlotsForEveryControl)
{
    for (int c = 0; c < R::numControls; ++c)
    {
        SCOPED_TRACE (R::controlId (c));
        const auto& e = block.snapshots[4].controls[c];
        store (cid (c) + "_modsrc1", 3, 4);
        EXPECT_FALSE (e.modActive.load());   // source without depth
        store (cid (c) + "_moddep1", 0.25f, 4);
        EXPECT_TRUE (e.modActive.load());
        store (cid (c) + "_moddep2", -0.5f, 4);
        store (cid (c) + "_modsrc2", 5, 4);
        store (cid (c) + "_moddep1", 0.0f, 4);
        EXPECT_TRUE (e.modActive.load());    // slot 2 still in use
        // Slot 2 still has depth -0.5, but with source 0 it no longer counts, and slot 1 lost its
        // depth above.
        store (cid (c) + "_modsrc2", 0, 4);
        EXPECT_FALSE (e.modActive.load());
        EXPECT_FALSE (block.snapshots[0].controls[c].modActive.load());
    }
}

TEST_F (SeqCtrlBlockTest, SourcesStayInsideZeroToTwelve)
{
    struct Case { float value; int source; };
    // Values are cut to whole numbers and held to 0 to 12, so 12.7 gives 12 and -1 gives 0. NaN
    // has to be caught before the conversion, as turning it into an int is undefined in C++.
    for (auto c : { Case { 3.9f, 3 }, Case { 12.7f, 12 }, Case { 40, 12 }, Case { -1, 0 }, Case { NAN, 0 } })
    {
        store ("seq_gate_modsrc2", c.value);
        EXPECT_EQ (block.snapshots[0][R::seqGate].source[1].load(), c.source) << c.value;
    }
}

TEST_F (SeqCtrlBlockTest, StoresReachOnlyTheRoutedSnapshot)
{
    store ("seq_size", 6, 5);
    store ("seq_pshift_moddep1", 0.3f, 5);
    store ("seqctrl_velo_globalstep", 1, 5);
    EXPECT_EQ (block.snapshots[5][R::seqSize].value.load(), 6.0f);
    EXPECT_EQ (block.snapshots[5][R::seqPShift].depth[0].load(), 0.3f);
    EXPECT_TRUE (block.snapshots[5].veloGlobalStep.load());
    for (int i = 0; i < SeqCtrlParamBlock::kNumSnapshots; ++i)
        if (i != 5)
            expectDefaults (block.snapshots[(size_t) i]);

    store ("seq_size", 2, 99);   // a bad routed snapshot lands in the last record
    EXPECT_EQ (block.snapshots[11][R::seqSize].value.load(), 2.0f);
}

// A recall hands every stored depth back to its parameter, which stores it into the
// routed snapshot; the depth must come back as it was set, for the four controls whose
// depth the engines curve as much as for the others.
TEST_F (SeqCtrlBlockTest, DepthSurvivesRecallIntoAnotherSnapshotAndBack)
{
    for (int c = 0; c < R::numControls; ++c)
        for (int k = 0; k < 2; ++k)
        {
            const auto id = cid (c) + "_moddep" + juce::String (k + 1);
            SCOPED_TRACE (id);
            // The depth goes from snapshot 2 to 1 and back. Were it curved on store, say squared,
            // 0.5 would already be 0.25 in snapshot 2 and 0.0625 in snapshot 1.
            store (id, 0.5f, 2);
            store (id, block.snapshots[2].controls[c].depth[k].load(), 1);
            store (id, block.snapshots[1].controls[c].depth[k].load(), 2);
            EXPECT_EQ (block.snapshots[1].controls[c].depth[k].load(), 0.5f);
            EXPECT_EQ (block.snapshots[2].controls[c].depth[k].load(), 0.5f);
            store (id, -0.5f, 2);
            EXPECT_EQ (block.snapshots[2].controls[c].depth[k].load(), -0.5f);
        }
}

TEST_F (SeqCtrlBlockTest, CopyReproducesEveryFieldAndKeepsTheIndex)
{
    juce::Random rnd (7);
    fill (2, rnd);
    // The target comes first: record 2 is copied into record 7.
    block.copySnapshotRecord (7, 2);
    expectSameRecord (block.snapshots[7], block.snapshots[2]);
    EXPECT_TRUE (block.snapshots[7][R::seqReset].modActive.load() == block.snapshots[2][R::seqReset].modActive.load());
    EXPECT_EQ (block.snapshots[7].snapshotIndex, 7);

    block.copySnapshotRecord (2, 2);
    block.copySnapshotRecord (-1, 2);
    // The target is valid but source 12 is one past the last record, so record 3 has to stay at
    // its defaults.
    block.copySnapshotRecord (3, 12);
    expectDefaults (block.snapshots[3]);
}

TEST_F (SeqCtrlBlockTest, ResetTouchesAllRecordsButNotTheGlobals)
{
    juce::Random rnd (3);
    for (int i = 0; i < SeqCtrlParamBlock::kNumSnapshots; ++i)
        fill (i, rnd);
    // Both globals get values other than their defaults, so a reset that reached them would show.
    store ("seq_midich", 9);
    store ("seq_clock", 2);
    block.resetSnapshots();
    for (int i = 0; i < SeqCtrlParamBlock::kNumSnapshots; ++i)
    {
        expectDefaults (block.snapshots[(size_t) i]);
        EXPECT_EQ (block.snapshots[(size_t) i].snapshotIndex, i);
    }
    EXPECT_EQ (block.midiChannel.load(), 10);
    EXPECT_EQ (block.clockRate.load(), 2);
}

TEST_F (SeqCtrlBlockTest, SnapshotTreeHasTwelveChildrenOfNinetyTwoProperties)
{
    block.writeSnapshotTree();
    const auto& tree = block.snapshotTree;
    EXPECT_EQ (tree.getType().toString(), "SeqCtrl_Snapshot");
    ASSERT_EQ (tree.getNumChildren(), 12);
    for (int i = 0; i < 12; ++i)
    {
        const auto child = tree.getChild (i);
        EXPECT_EQ (child.getType().toString(), "snap" + juce::String (i + 1));
        // Each of the fifteen controls has a value and an active flag, which with the 2
        // global-step switches fill 0 to 31. Then come the source and depth pairs, slot 1 at 32 to
        // 61 and slot 2 at 62 to 91.
        EXPECT_EQ (child.getNumProperties(), 92);
        EXPECT_EQ (child.getPropertyName (0).toString(), "seq_dir");
        EXPECT_EQ (child.getPropertyName (1).toString(), "seq_dir_modactivestate");
        EXPECT_EQ (child.getPropertyName (26).toString(), "seq_reset");
        // The switches sit between seq_reset and seq_pshift, which moves the last control from 28
        // to 30.
        EXPECT_EQ (child.getPropertyName (28).toString(), "seqctrl_velo_globalstep");
        EXPECT_EQ (child.getPropertyName (30).toString(), "seq_pshift");
        EXPECT_EQ (child.getPropertyName (32).toString(), "seq_dir_modsrc1");
        EXPECT_EQ (child.getPropertyName (33).toString(), "seq_dir_moddep1");
        EXPECT_EQ (child.getPropertyName (62).toString(), "seq_dir_modsrc2");
        EXPECT_EQ (child.getPropertyName (91).toString(), "seq_pshift_moddep2");
        EXPECT_TRUE (child.getProperty ("seq_pshift_modactivestate").isBool());
        EXPECT_TRUE (child.getProperty ("seq_dir_modactivestate").isDouble());
        EXPECT_TRUE (child.getProperty ("seq_dir_modsrc1").isInt());
    }
    EXPECT_EQ (block.defaultTree.getNumProperties(), 92);
    EXPECT_EQ ((double) block.defaultTree.getProperty ("seq_clkmul"), 0.5);
    EXPECT_EQ ((double) block.defaultTree.getProperty ("seq_size"), 15.0);

    // Rewriting replaces the children rather than adding to them.
    block.writeSnapshotTree();
    EXPECT_EQ (block.snapshotTree.getNumChildren(), 12);
}

TEST_F (SeqCtrlBlockTest, SavedStateRoundTripsEveryRecord)
{
    juce::Random rnd (11);
    for (int i = 0; i < 12; ++i)
        fill (i, rnd);
    block.snapshots[6][R::darkKnobRng].modActive.store (true);   // flags are saved, not recomputed
    block.writeSnapshotTree();

    // Through XML text, as the state document carries it.
    const auto xml = block.snapshotTree.createXml()->toString();
    // XML keeps every property as text, so the parsed tree holds strings. The reader has to
    // convert them back, and the floats must return exactly because expectSameRecord allows no
    // tolerance.
    const auto parsed = juce::ValueTree::fromXml (xml);

    // No buildParameterIds call comes first: reading a tree has to work without it.
    SeqCtrlParamBlock loaded;
    loaded.readSnapshotTree (parsed);
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE (i);
        expectSameRecord (loaded.snapshots[(size_t) i], block.snapshots[(size_t) i]);
    }
    SeqCtrlParamBlock fromText;
    kwtest::expectTextAsTree (block, fromText);
}

TEST_F (SeqCtrlBlockTest, MissingChildrenAndPropertiesReadTheirAbsentValues)
{
    juce::Random rnd (5);
    for (int i = 0; i < 12; ++i)
        fill (i, rnd);
    block.writeSnapshotTree();
    // ValueTree handles share their data, so without createCopy the removals would change the
    // block's own snapshotTree.
    auto tree = block.snapshotTree.createCopy();
    // Child names count from 1, so snap5 is record 4 and snap3 is record 2.
    tree.removeChild (tree.getChildWithName ("snap5"), nullptr);
    tree.getChildWithName ("snap3").removeProperty ("seq_clkmul", nullptr);
    tree.getChildWithName ("snap3").removeProperty ("seq_shuffle", nullptr);

    block.readSnapshotTree (tree);
    expectDefaults (block.snapshots[4]);
    EXPECT_EQ (block.snapshots[2][R::seqClkMul].value.load(), 0.0f);   // absent: 0, not the 0.5 default
    EXPECT_EQ (block.snapshots[2][R::seqShuffle].value.load(), 0.5f);
    EXPECT_EQ (block.snapshots[4].snapshotIndex, 4);

    // An invalid tree changes nothing.
    store ("seq_size", 9, 0);
    // 9 is not the default of 15, so it shows that the read left the record alone and did not
    // reset it, as it does for a missing child.
    block.readSnapshotTree (juce::ValueTree());
    EXPECT_EQ (block.snapshots[0][R::seqSize].value.load(), 9.0f);
}

TEST_F (SeqCtrlBlockTest, BadSavedValuesReadAsSafeValues)
{
    // Only snap1 exists, with its values as text like those parsed from XML. Numbers out of range
    // are clamped, 1000 to 15, 40 to 12 and -7 to -1, and "abc" reads as 0.
    juce::ValueTree tree ("SeqCtrl_Snapshot"), snap ("snap1");
    snap.setProperty ("seq_size", "1000", nullptr);
    snap.setProperty ("seq_dir", "abc", nullptr);
    snap.setProperty ("seq_velo_modsrc1", "40", nullptr);
    snap.setProperty ("seq_velo_moddep1", "-7", nullptr);
    snap.setProperty ("seq_gate", "nan", nullptr);
    snap.setProperty ("seq_pshift_modactivestate", "1", nullptr);
    tree.appendChild (snap, nullptr);

    block.readSnapshotTree (tree);
    const auto& r = block.snapshots[0];
    EXPECT_EQ (r[R::seqSize].value.load(), 15.0f);
    EXPECT_EQ (r[R::seqDir].value.load(), 0.0f);
    EXPECT_EQ (r[R::seqVelo].source[0].load(), 12);
    EXPECT_EQ (r[R::seqVelo].depth[0].load(), -1.0f);
    EXPECT_TRUE (std::isfinite (r[R::seqGate].value.load()));
    // The flag is taken as saved: the tree holds no source or depth for seq_pshift, so working it
    // out from the slots would give false.
    EXPECT_TRUE (r[R::seqPShift].modActive.load());
    expectDefaults (block.snapshots[1]);
}
