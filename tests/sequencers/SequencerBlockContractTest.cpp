#include <gtest/gtest.h>
#include "core/KwHostParamTable.h"
#include "support/SnapshotBlockChecks.h"
#include "sequencers/AcidParamBlock.h"
#include "sequencers/M5816ParamBlock.h"

// What every sequencer block with twelve snapshot records keeps to, whatever its steps:
// the host table's IDs and defaults, stores into the snapshot given, copy, reset and the
// saved tree. Each block's own rules are in its own test.
namespace
{
const HostParameterTable& table()
{
    static const HostParameterTable t;
    return t;
}

template <typename Block>
struct SequencerBlockContract : ::testing::Test
{
    SequencerBlockContract()
    {
        block.buildParameterIds();
        fresh.buildParameterIds();
    }

    // One record as the saved properties see it: every field, flags included.
    static juce::ValueTree asTree (const Block& b, int snapshot)
    {
        juce::ValueTree t (b.defaultTree.getType());
        b.writeSnapshot (snapshot, t);
        return t;
    }

    // Every ID of a snapshot a value of its own range, other than its default and
    // different from snapshot to snapshot; sources and depths both set, so the flags are too.
    static void fillDistinct (Block& b, int snapshot)
    {
        const auto& ids = b.getParameterIds();
        for (int i = 0; i < ids.size(); ++i)
        {
            const int index = table().indexOf (ids[i]);
            ASSERT_GE (index, 0) << ids[i];
            const auto& range = table().getRange (index);
            const float def = table().getDefault (index);
            float v = range.snapToLegalValue (range.convertFrom0to1 ((float) ((i * 7 + snapshot * 3) % 11 + 1) / 12.0f));
            if (v == def)
                v = def == range.end ? range.start : range.end;
            if (ids[i].contains ("_modsrc") && v < 1.0f)
                v = 1.0f + (float) ((i + snapshot) % 12);
            ASSERT_TRUE (b.handleParameterChange (ids[i], v, snapshot)) << ids[i];
        }
    }

    Block block, fresh;
};

using Blocks = ::testing::Types<AcidParamBlock, M5816ParamBlock>;
TYPED_TEST_SUITE (SequencerBlockContract, Blocks);
} // namespace

TYPED_TEST (SequencerBlockContract, ListIsTheHostTableRunWithItsDefaults)
{
    const auto& ids = this->block.getParameterIds();
    ASSERT_EQ (ids.size(), 416);
    const int first = table().indexOf (ids[0]);
    ASSERT_GE (first, 0);
    for (int i = 0; i < ids.size(); ++i)
    {
        ASSERT_EQ (table().getId (first + i), ids[i]) << "position " << i;
        // A value is saved under its own ID, and a missing child reads the host default.
        if (! ids[i].contains ("_mod"))
            EXPECT_NEAR ((double) this->block.defaultTree.getProperty (ids[i], -99.0), (double) table().getDefault (first + i), 1e-9)
                << ids[i];
    }
    // Building again gives the same list, not a doubled one.
    const juce::StringArray before (ids);
    this->block.buildParameterIds();
    EXPECT_EQ (this->block.getParameterIds(), before);
}

TYPED_TEST (SequencerBlockContract, EveryRecordStartsAndResetsToTheDefaultTree)
{
    for (int s = 0; s < 12; ++s)
        this->fillDistinct (this->block, s);
    this->block.resetSnapshots();
    for (int s = 0; s < 12; ++s)
    {
        EXPECT_TRUE (this->asTree (this->fresh, s).isEquivalentTo (this->fresh.defaultTree)) << "new, snapshot " << s;
        EXPECT_TRUE (this->asTree (this->block, s).isEquivalentTo (this->block.defaultTree)) << "reset, snapshot " << s;
        EXPECT_EQ (this->block.snapshots[(size_t) s].snapshotIndex.load(), s);
    }
}

TYPED_TEST (SequencerBlockContract, AChangeReachesOnlyTheSnapshotGiven)
{
    this->fillDistinct (this->block, 5);
    const auto filled = this->asTree (this->block, 5);
    EXPECT_FALSE (filled.isEquivalentTo (this->block.defaultTree));
    // Every saved property moved off its default.
    for (int i = 0; i < filled.getNumProperties(); ++i)
    {
        const auto name = filled.getPropertyName (i);
        EXPECT_NE ((double) filled[name], (double) this->block.defaultTree[name]) << name.toString();
    }
    for (int s = 0; s < 12; ++s)
        if (s != 5)
            EXPECT_TRUE (this->asTree (this->block, s).isEquivalentTo (this->block.defaultTree)) << s;
    EXPECT_FALSE (this->block.handleParameterChange ("seq_velo", 1.0f, 5));
}

TYPED_TEST (SequencerBlockContract, CopyReproducesTheRecordAndKeepsItsIndex)
{
    this->fillDistinct (this->block, 2);
    this->block.copySnapshotRecord (7, 2);
    EXPECT_TRUE (this->asTree (this->block, 7).isEquivalentTo (this->asTree (this->block, 2)));
    EXPECT_EQ (this->block.snapshots[7].snapshotIndex.load(), 7);

    const auto before = this->asTree (this->block, 3);
    this->block.copySnapshotRecord (3, 3);
    this->block.copySnapshotRecord (3, 12);
    this->block.copySnapshotRecord (-1, 2);
    EXPECT_TRUE (this->asTree (this->block, 3).isEquivalentTo (before));
}

// Through XML text, as the state document carries it: all twelve records come back.
TYPED_TEST (SequencerBlockContract, SavedTreeRoundTripsAllTwelveRecords)
{
    for (int s = 0; s < 12; ++s)
        this->fillDistinct (this->block, s);
    kwtest::expectTreeRoundTrip (this->block, this->fresh, this->block.snapshotTree.getType().toString().toRawUTF8(),
                                 this->block.defaultTree.getNumProperties());
    for (int s = 0; s < 12; ++s)
        EXPECT_EQ (this->fresh.snapshots[(size_t) s].snapshotIndex.load(), s);

    const auto& tree = this->block.snapshotTree;
    // A missing child reads the defaults; an invalid tree changes nothing.
    auto partial = tree.createCopy();
    partial.removeChild (partial.getChildWithName ("snap4"), nullptr);
    this->fresh.readSnapshotTree (partial);
    EXPECT_TRUE (this->asTree (this->fresh, 3).isEquivalentTo (this->fresh.defaultTree));
    EXPECT_TRUE (this->asTree (this->fresh, 4).isEquivalentTo (this->asTree (this->block, 4)));
    this->fresh.readSnapshotTree (juce::ValueTree());
    EXPECT_TRUE (this->asTree (this->fresh, 4).isEquivalentTo (this->asTree (this->block, 4)));
}
