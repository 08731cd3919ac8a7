#include <gtest/gtest.h>
#include <thread>
#include "core/SeqCtrlParamBlock.h"

namespace
{
void fill (SeqCtrlSnapshotRecord& r, float v)
{
    for (auto& c : r.controls)
    {
        c.value.store (v);
        c.depth[0].store (v);
        c.depth[1].store (v);
    }
}

// True when every field of the copy came from the same version of the record.
bool consistent (const SeqCtrlSnapshotRecord& r)
{
    const float v = r.controls[0].value.load();
    for (const auto& c : r.controls)
        if (c.value.load() != v || c.depth[0].load() != v || c.depth[1].load() != v)
            return false;
    return true;
}
} // namespace

// A snapshot copy on the message thread while the engine takes its record: the engine
// sees the old record or the new one, never a mix.
TEST (RecordLatch, ConcurrentCopiesNeverHandOverAMixedRecord)
{
    SeqCtrlParamBlock block;
    fill (block.snapshots[1], 1.0f);
    fill (block.snapshots[2], 2.0f);
    fill (block.snapshots[0], 1.0f);

    kwblock::LatchedRecord<SeqCtrlSnapshotRecord> latch;
    ASSERT_TRUE (consistent (latch.latch (block.getRecord (0), block.recordWrites)));

    std::atomic<bool> done { false };
    std::thread writer ([&]
    {
        // Copies come now and then, as a user makes them, not back to back.
        for (int i = 0; i < 4000; ++i)
        {
            block.copySnapshotRecord (0, 1 + (i & 1));
            std::this_thread::sleep_for (std::chrono::microseconds (5));
        }
        done = true;
    });

    int mixed = 0, reads = 0;
    bool sawOne = false, sawTwo = false;
    while (! done.load() || reads < 1000)
    {
        const auto& r = latch.latch (block.getRecord (0), block.recordWrites);
        ++reads;
        if (! consistent (r)) ++mixed;
        const float v = r.controls[0].value.load();
        sawOne |= v == 1.0f;
        sawTwo |= v == 2.0f;
    }
    writer.join();

    EXPECT_EQ (mixed, 0);
    EXPECT_TRUE (sawOne);
    EXPECT_TRUE (sawTwo);
    // The last copy took record 2, so a latch now must give it whole.
    const auto& last = latch.latch (block.getRecord (0), block.recordWrites);
    EXPECT_TRUE (consistent (last));
    EXPECT_EQ (last.controls[0].value.load(), 2.0f);
}

// Without a concurrent writer the latch is simply the record.
TEST (RecordLatch, QuietRecordIsCopiedWhole)
{
    SeqCtrlParamBlock block;
    fill (block.snapshots[3], 0.25f);
    kwblock::LatchedRecord<SeqCtrlSnapshotRecord> latch;
    const auto& r = latch.latch (block.getRecord (3), block.recordWrites);
    EXPECT_TRUE (consistent (r));
    EXPECT_EQ (r.controls[SeqCtrlSnapshotRecord::seqVelo].value.load(), 0.25f);
}
