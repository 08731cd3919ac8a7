#include "EngineHost.h"
#include "ParameterReports.h"

#include <atomic>
#include <thread>

// Snapshot recall as a host meets it: the plug-in hands a snapshot's values back from its
// message thread, while the host keeps delivering its own changes on the audio thread.
class SnapshotRecall : public EngineHost
{
protected:
    void select (int snapshot) { setAndSettle ("snapshot_snap", snapshot); }

    void store (const char* id, double value)
    {
        set (id, value);
        host().runBlock (kBlock);
    }
};

// Snapshot 2 arrives while the recall of snapshot 1 is pushing its values: the rest of
// snapshot 1 must not land in snapshot 2, and snapshot 2 is what the host ends up with.
TEST_F (SnapshotRecall, ANewerSnapshotOvertakesARecallAndNoRecordChanges)
{
    select (1);
    store ("seq_velo", 0.7);
    store ("seq_dir", 2);
    select (2);
    store ("seq_velo", 0.3);
    store ("seq_dir", 4);
    select (0);
    ASSERT_NEAR (plain ("seq_velo", 0, 1), 0.5f, 1e-4f);

    const int snap = host().findParameter ("snapshot_snap");
    ParameterReports first (host(), "seq_dir");   // the first value a recall pushes
    ParameterReports velo (host(), "seq_velo");
    ParameterReports all (host(), nullptr);
    // Set on the plug-in's message thread, read on this one.
    std::atomic<bool> overtaken { false };
    first.onReport = [&]
    {
        if (overtaken.exchange (true))
            return;
        // The audio thread takes the newer snapshot before the recall goes on.
        const int seen = host().streamedBlocks();
        ASSERT_TRUE (host().setParameterIndexText (snap, "2"));
        const auto until = juce::Time::getMillisecondCounter() + 10000;
        while (host().streamedBlocks() < seen + 3 && juce::Time::getMillisecondCounter() < until)
            std::this_thread::sleep_for (std::chrono::microseconds (100));
    };

    host().startStreaming (kBlock);
    ASSERT_TRUE (host().setParameterIndexText (snap, "1"));
    // Snapshot 2's recall ends with its own seq_velo, after any of snapshot 1's.
    EXPECT_TRUE (waitUntil ([&] { return overtaken.load() && std::abs (plain ("seq_velo", 0, 1) - 0.3f) < 1e-4f && velo.count() > 0; }));
    // Nothing of snapshot 1's comes after.
    EXPECT_TRUE (all.waitUntilQuiet());
    host().stopStreaming();

    ASSERT_TRUE (overtaken.load());
    EXPECT_NEAR (plain ("snapshot_snap", 0, 11), 2.0f, 1e-4f);
    EXPECT_NEAR (plain ("seq_velo", 0, 1), 0.3f, 1e-4f);

    // Both records hold what was stored in them, also the value the host handed back after
    // the overtaken recall had pushed it.
    select (1);
    EXPECT_NEAR (plain ("seq_velo", 0, 1), 0.7f, 1e-4f);
    EXPECT_NEAR (plain ("seq_dir", 0, 5), 2.0f, 1e-4f);
    select (2);
    EXPECT_NEAR (plain ("seq_velo", 0, 1), 0.3f, 1e-4f);
    EXPECT_NEAR (plain ("seq_dir", 0, 5), 4.0f, 1e-4f);
    startPlaying();
    host().runBlocks (16);
    const auto played = notes();
    ASSERT_FALSE (played.empty());
    for (const auto& n : played)
        EXPECT_EQ (n.velocity, 38);   // 0.3 of 127
}
