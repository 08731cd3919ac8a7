/*
 * Checks how the snapshot chainer and the MIDI trigger take parameter changes by ID, and what they
 * work out from the stored values. The fixture makes fresh blocks and builds both ID lists before
 * each test, so a test starts from the constructed values. Changes go in through
 * handleParameterChange, whose result tells whether the block claimed the ID, and are read back
 * from the atomic fields or through the position, snapshot and trigger note queries.
 */
#include <gtest/gtest.h>
#include "core/ChainerParamBlock.h"

namespace
{
class ChainerBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chainer.buildParameterIds();
        trig.buildParameterIds();
    }

    ChainerParamBlock chainer;
    MidiTrigParamBlock trig;
};
} // namespace

TEST_F (ChainerBlockTest, ConstructionValues)
{
    // Two switches, the size, the step increment and 16 entries make 20.
    EXPECT_EQ (chainer.getParameterIds().size(), 20);
    EXPECT_EQ (trig.getParameterIds().size(), 2);
    EXPECT_FALSE (chainer.enabled.load());
    EXPECT_EQ (chainer.size.load(), 3);   // the host table's default
    EXPECT_EQ (chainer.stepIncrement.load(), 2);
    for (auto& s : chainer.steps)
        EXPECT_EQ (s.load(), 0);
    EXPECT_EQ (chainer.snapshotBaseNote.load(), 129);
    EXPECT_EQ (trig.triggerNote.load(), 129);
    EXPECT_EQ (trig.activeTriggerNote(), 129);
}

TEST_F (ChainerBlockTest, EachBlockClaimsOnlyItsOwnIds)
{
    // The value 1 would turn an enabled flag on if an ID reached the wrong block, which the last
    // two checks would show.
    for (const auto& id : trig.getParameterIds())
        EXPECT_FALSE (chainer.handleParameterChange (id, 1.0f)) << id;
    for (const auto& id : chainer.getParameterIds())
        EXPECT_FALSE (trig.handleParameterChange (id, 1.0f)) << id;
    // Step 17 is one past the last entry, and snapshot_snap shares the prefix without belonging to
    // the chainer.
    EXPECT_FALSE (chainer.handleParameterChange ("snapshot_chainer_step17", 1.0f));
    EXPECT_FALSE (chainer.handleParameterChange ("snapshot_snap", 1.0f));
    EXPECT_FALSE (trig.enabled.load());
    EXPECT_FALSE (chainer.enabled.load());
}

TEST_F (ChainerBlockTest, LastStepStoreSetsOnlyTheLastEntry)
{
    EXPECT_TRUE (chainer.handleParameterChange ("snapshot_chainer_step16", 7.0f));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ (chainer.steps[(size_t) i].load(), 0) << i;
    EXPECT_EQ (chainer.steps[15].load(), 7);
    EXPECT_EQ (chainer.size.load(), 3);
}

// A switch is on above one half, so 0.5 stays off and 0.51 turns it on. Numbers lose their
// fraction rather than round: 2.9 becomes 2.
TEST_F (ChainerBlockTest, SwitchesAndTruncation)
{
    struct Case { const char* id; float value; };
    for (auto c : { Case { "snapshot_chainer_onoff", 0.5f }, Case { "snapshot_snapmidi", 0.5f } })
        chainer.handleParameterChange (c.id, c.value);
    EXPECT_FALSE (chainer.enabled.load());
    EXPECT_FALSE (chainer.snapshotMidi.load());
    chainer.handleParameterChange ("snapshot_chainer_onoff", 0.51f);
    chainer.handleParameterChange ("snapshot_snapmidi", 1.0f);
    chainer.handleParameterChange ("snapshot_chainer_size", 2.9f);
    chainer.handleParameterChange ("snapshot_chainer_stepinc", 3.9f);
    EXPECT_TRUE (chainer.enabled.load());
    EXPECT_TRUE (chainer.snapshotMidi.load());
    EXPECT_EQ (chainer.size.load(), 2);
    EXPECT_EQ (chainer.stepIncrement.load(), 3);
}

// Entries reach 15 (the host range) while snapshots stop at 11.
TEST_F (ChainerBlockTest, EntriesAboveElevenSelectTheLastSnapshot)
{
    struct Case { float entry; int snapshot; };
    for (auto c : { Case { 0, 0 }, Case { 5, 5 }, Case { 11, 11 }, Case { 12, 11 }, Case { 15, 11 }, Case { 99, 11 }, Case { -4, 0 } })
    {
        // ID number 3 is position 2, as positions count from 0.
        chainer.handleParameterChange ("snapshot_chainer_step3", c.entry);
        EXPECT_EQ (chainer.snapshotForPosition (2), c.snapshot) << c.entry;
    }
    EXPECT_EQ (chainer.snapshotForPosition (-1), chainer.snapshotForPosition (0));
    EXPECT_EQ (chainer.snapshotForPosition (40), chainer.snapshotForPosition (15));
}

// In these cases a position lasts 4, 16 or 64 steps for increments 0, 2 and 4, and the chain has
// size + 1 positions. With size 15 and increment 2, step 271 gives 271 / 16 = 16, which wraps to
// position 0.
TEST_F (ChainerBlockTest, PositionFollowsSizeAndIncrement)
{
    struct Case { float size, inc; juce::int64 played; int position; };
    const Case cases[] = {
        { 0, 2, 0, 0 },    { 0, 2, 1000, 0 },          // size 0 stays on position 0
        { 15, 2, 15, 0 },  { 15, 2, 16, 1 },  { 15, 2, 16 * 16, 0 }, { 15, 2, 16 * 17 - 1, 0 },
        { 3, 0, 4, 1 },    { 3, 0, 16, 0 },            // every 4 steps, four positions
        { 15, 4, 63, 0 },  { 15, 4, 64, 1 },           // every 64 steps
        { 15, 2, -5, 0 },
    };
    for (const auto& c : cases)
    {
        // The block keeps its values between cases, so both are set again for each one.
        chainer.handleParameterChange ("snapshot_chainer_size", c.size);
        chainer.handleParameterChange ("snapshot_chainer_stepinc", c.inc);
        EXPECT_EQ (chainer.positionForPlayedSteps (c.played), c.position) << c.size << " " << c.inc << " " << c.played;
    }
}

TEST_F (ChainerBlockTest, TriggerStoresAndKey)
{
    // The note is stored directly because the trigger's two IDs are its switch and its mode.
    trig.triggerNote.store (48);
    EXPECT_EQ (trig.activeTriggerNote(), 129);   // off: no key
    EXPECT_TRUE (trig.handleParameterChange ("miditrig_onoff", 1.0f));
    EXPECT_EQ (trig.activeTriggerNote(), 48);
    struct Case { float value; int mode; };
    // The mode loses its fraction and stays within 0..2, so 1.9 gives 1, 7 gives 2 and -1 gives 0.
    for (auto c : { Case { 2.0f, 2 }, Case { 1.9f, 1 }, Case { 7.0f, 2 }, Case { -1.0f, 0 } })
    {
        EXPECT_TRUE (trig.handleParameterChange ("miditrig_mode", c.value));
        EXPECT_EQ (trig.mode.load(), c.mode) << c.value;
    }
}
