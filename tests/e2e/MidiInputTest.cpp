/*
 * Drives the hosted plug-in with queued MIDI and parameter sets, then checks the notes it sends
 * out or the values the host reads back. A test settles its parameters, starts the transport,
 * queues keys at absolute sample positions and runs the blocks that cover them. Note times count
 * from playStart, so that is taken just before the blocks under test. Values the plug-in changes
 * itself reach the host through the message loop and have to be waited for, while notes can be
 * read once the blocks have run.
 */
#include "EngineHost.h"
#include "ParameterReports.h"

// Incoming MIDI through the key zones, snapshot recall, the chainer and the trigger, as a
// host sees them through the bundle.
class MidiInput : public EngineHost
{
protected:
    // Runs the message loop until the host reads `expected` for the parameter.
    bool reaches (const char* id, float lo, float hi, float expected)
    {
        return waitUntil ([&] { return std::abs (plain (id, lo, hi) - expected) < 1e-4f; });
    }

    // The sample is a position in the host's whole run, not an offset into a block, so the key
    // must be queued before the block that covers it is run.
    void press (juce::int64 sample, int key, bool on = true)
    {
        host().addInput (sample, on ? juce::MidiMessage::noteOn (1, key, (juce::uint8) 100)
                                    : juce::MidiMessage::noteOff (1, key));
    }
};

TEST_F (MidiInput, IncomingMessagesNeverReachTheOutput)
{
    startPlaying();
    const auto at = host().samplePosition();
    press (at + 10, 72);
    host().addInput (at + 20, juce::MidiMessage::controllerEvent (2, 7, 100));
    host().addInput (at + 30, juce::MidiMessage::pitchWheel (3, 9000));
    press (at + 40, 72, false);
    host().runBlocks (16);

    // Without this check an empty output would let the loop below pass. The key sent in is 72 and
    // the step's own note is 48, so an echo would show.
    ASSERT_FALSE (host().outputEvents().empty());
    for (const auto& e : host().outputEvents())
    {
        EXPECT_TRUE (e.message.isNoteOnOrOff()) << e.message.getDescription();
        EXPECT_EQ (e.message.getChannel(), 1);
        EXPECT_EQ (e.message.getNoteNumber(), 48);
    }
}

TEST_F (MidiInput, TransposeZoneSetsTheTransposeParameter)
{
    setAndSettle ("fx_tp_midictrl", 1);
    struct Case { int key; bool on; float expected; };
    // The value is the key minus 72: 60 gives -12, 67 gives -5. The last two cases rely on the 12
    // left by key 84: key 85 must not go beyond it, and the release of 64 must not turn it into
    // -8.
    const Case cases[] = { { 60, true, -12 }, { 67, true, -5 }, { 72, true, 0 }, { 84, true, 12 },
                           { 85, true, 12 }, { 64, false, 12 } };
    for (const auto& c : cases)
    {
        press (host().samplePosition(), c.key, c.on);
        host().runBlock (kBlock);
        EXPECT_TRUE (reaches ("fx_tp", -12, 12, c.expected)) << "key " << c.key << ": " << plain ("fx_tp", -12, 12);
    }

    setAndSettle ("fx_tp_midictrl", 0);
    // With the zone on, key 66 would give -6, so an unchanged 12 shows that it was ignored.
    press (host().samplePosition(), 66);
    host().runBlock (kBlock);
    waitForPluginTimerRound();   // nothing may come: the zone is off
    EXPECT_FLOAT_EQ (plain ("fx_tp", -12, 12), 12.0f);
}

TEST_F (MidiInput, SnapshotKeySwitchesTheVeryBlockItArrivesIn)
{
    // An edit belongs to the snapshot selected at the time: 12 goes into snapshot 2, and going
    // back to 0 brings back 0. The recall below is visible only because the two differ.
    setAndSettle ("snapshot_snap", 2);
    setAndSettle ("seq_pshift", 12);
    setAndSettle ("snapshot_snap", 0);
    ASSERT_FLOAT_EQ (plain ("seq_pshift", -24, 24), 0.0f);
    setAndSettle ("snapshot_snapmidi", 1);

    set ("seq_mode", 4);
    host().runBlock (kBlock);
    host().transport().play (0.0, 120.0);
    playStart = host().samplePosition();
    // Both listeners are made before the key is queued, so they count from zero and miss no report
    // of the recall.
    ParameterReports recalled (host(), "seq_velo");
    ParameterReports all (host(), nullptr);
    press (playStart, 38);
    host().runBlocks (2);
    ASSERT_TRUE (recalled.waitForMoreThan (0)) << "the key's snapshot was not recalled";
    ASSERT_TRUE (all.waitUntilQuiet());

    const auto played = notes();
    ASSERT_FALSE (played.empty());
    // The key sits on the same sample as the first step. Note 60 is 48 plus the recalled shift of
    // 12, so the recall took effect before that step was played.
    EXPECT_EQ (played[0].on, 0);
    EXPECT_EQ (played[0].note, 60);
    EXPECT_TRUE (reaches ("snapshot_snap", 0, 11, 2.0f)) << plain ("snapshot_snap", 0, 11);
    EXPECT_TRUE (reaches ("seq_pshift", -24, 24, 12.0f)) << plain ("seq_pshift", -24, 24);

    // Two keys in one block: the later one wins.
    const auto at = host().samplePosition();
    // The first recall has already been counted, so the wait needs this number to tell the second
    // one apart.
    const int seen = recalled.count();
    press (at + 5, 37);
    press (at + 50, 39);
    host().runBlock (kBlock);
    ASSERT_TRUE (recalled.waitForMoreThan (seen));
    // The snapshot is the key minus 36: 38 gave 2, and of 37 and 39 the later gives 3.
    EXPECT_TRUE (reaches ("snapshot_snap", 0, 11, 3.0f)) << plain ("snapshot_snap", 0, 11);
}

TEST_F (MidiInput, SnapshotRecallRestoresPerSnapshotValuesOnly)
{
    setAndSettle ("snapshot_snap", 3);
    setAndSettle ("seq_velo", 0.8);
    setAndSettle ("seq_clock", 5);
    setAndSettle ("snapshot_snap", 0);
    EXPECT_NEAR (plain ("seq_velo", 0, 1), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ (plain ("seq_clock", 0, 9), 5.0f);   // a global is not recalled

    setAndSettle ("snapshot_snap", 3);
    EXPECT_NEAR (plain ("seq_velo", 0, 1), 0.8f, 1e-4f);
    setAndSettle ("seq_clock", 7);

    set ("seq_mode", 4);
    host().runBlock (kBlock);
    host().transport().play (0.0, 120.0);
    playStart = host().samplePosition();
    host().runBlocks (16);
    const auto played = notes();
    ASSERT_FALSE (played.empty());
    // The recalled velocity must reach the notes too, not just the parameter: 0.8 * 127 = 101.6,
    // rounded to 102.
    for (const auto& n : played)
        EXPECT_EQ (n.velocity, 102);
}

TEST_F (MidiInput, ChainerWalksSnapshotsWithoutMovingTheCurrentOne)
{
    setAndSettle ("snapshot_snap", 1);
    setAndSettle ("seq_pshift", 12);
    setAndSettle ("snapshot_snap", 0);
    // A size of 1 makes a chain of two entries, here snapshots 0 and 1, and each holds for four
    // steps.
    setAndSettle ("snapshot_chainer_size", 1);
    setAndSettle ("snapshot_chainer_stepinc", 0);
    setAndSettle ("snapshot_chainer_step1", 0);
    setAndSettle ("snapshot_chainer_step2", 1);
    setAndSettle ("snapshot_chainer_onoff", 1);

    startPlaying();
    // Twelve steps of 6000 samples; the division rounds down, and the two extra blocks make up for
    // it.
    host().runBlocks (12 * 6000 / kBlock + 2);
    waitForPluginTimerRound();   // a move of the current snapshot would have reached the host

    const auto played = notes();
    ASSERT_GE (played.size(), 12u);
    // Steps 0 to 3 play 48, 4 to 7 play 60 with snapshot 1's shift, and 8 to 11 play 48 again,
    // which shows the chain wrapping.
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ (played[i].note, (i / 4) % 2 == 0 ? 48 : 60) << "step " << i;
    EXPECT_FLOAT_EQ (plain ("snapshot_snap", 0, 11), 0.0f);
}

TEST_F (MidiInput, StepTriggerPlaysOneStepPerPressAtItsSample)
{
    setAndSettle ("miditrig_onoff", 1);
    setAndSettle ("miditrig_mode", 2);
    startPlaying();
    const auto base = host().samplePosition();

    press (base + 100, 48);                                   // block 0: one press
    press (base + kBlock + 10, 48);                           // block 1: two presses
    press (base + kBlock + 300, 48);
    press (base + 3 * kBlock + 20, 48);                       // block 3: press and release
    press (base + 3 * kBlock + 200, 48, false);
    host().runBlocks (6);

    const auto played = notes();
    // The last key event in a block decides: the press at 300 replaces the one at 10, and the
    // release in block 3 cancels its press. Four presses therefore leave two notes.
    ASSERT_EQ (played.size(), 2u);
    EXPECT_EQ (played[0].on, 100);
    EXPECT_EQ (played[1].on, kBlock + 300);
}

TEST_F (MidiInput, GateTriggerPlaysOnlyWhileTheKeyIsHeld)
{
    setAndSettle ("miditrig_onoff", 1);
    setAndSettle ("miditrig_mode", 1);
    startPlaying();
    const auto base = host().samplePosition();
    host().runBlocks (24);                                   // no key: silence
    EXPECT_TRUE (notes().empty());

    press (host().samplePosition(), 48);
    // Queuing a key does not move the position, so this is the sample of the press itself, counted
    // from the same start as the note times.
    const auto heldFrom = host().samplePosition() - base;
    host().runBlocks (24);
    press (host().samplePosition(), 48, false);
    const auto releasedAt = host().samplePosition() - base;
    host().runBlocks (24);

    const auto played = notes();
    ASSERT_FALSE (played.empty());
    for (const auto& n : played)
    {
        EXPECT_GE (n.on, heldFrom);
        EXPECT_LT (n.on, releasedAt);
    }
}

TEST_F (MidiInput, HostSyncedStartCatchesUpToTheHostPosition)
{
    // One pitch per hexagon position, so the played position shows in the note.
    for (int i = 1; i <= 7; ++i)
        set (("hexa_pitch" + juce::String (i)).toRawUTF8(), i - 1);
    host().runBlock (kBlock);

    for (const bool sync : { true, false })
    {
        setAndSettle ("seq_clkstrthostsync", sync ? 1 : 0);
        host().transport().stop();
        // The same instance serves both passes, so it is stopped and its events cleared; otherwise
        // notes of the first pass would be read in the second.
        host().runBlocks (4);
        host().clearOutputEvents();

        set ("seq_mode", 4);
        host().runBlock (kBlock);
        // One quarter note is four sixteenths, so a synced start lands on position 4, counted from
        // zero. Its pitch is 4, giving 48 + 4 = 52.
        host().transport().play (1.0, 120.0);
        playStart = host().samplePosition();
        host().runBlocks (2);

        const auto played = notes();
        ASSERT_FALSE (played.empty()) << sync;
        EXPECT_LT (played[0].on, 16) << sync;                 // at the first grid crossing
        EXPECT_EQ (played[0].note, sync ? 52 : 48) << sync;   // position 4, or the start
    }
}

TEST_F (MidiInput, ABurstOfChangesMarksThePresetOnce)
{
    for (int i = 0; i < 10; ++i)
    {
        // Ten different values, 0.30 to 0.75, one to a block, so each set is a real change.
        set ("seq_velo", 0.3 + 0.05 * i);
        host().runBlock (kBlock);
    }
    // The mark comes from a timer of the plug-in's: wait until the document carries it,
    // then until a second mark would have shown.
    auto presetName = [&]
    {
        const auto chunk = host().getPluginChunk();
        const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        return xml != nullptr ? xml->getStringAttribute ("presetName") : juce::String ("(no document)");
    };
    EXPECT_TRUE (waitUntil ([&] { return presetName() == "Preset*"; })) << presetName();
    waitForPluginTimerRound();
    EXPECT_EQ (presetName(), "Preset*");
}
