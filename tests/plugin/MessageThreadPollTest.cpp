// The processor's one poll on the message thread: with no editor open it still brings what
// the audio thread left (key zones, recalls) to the host, and the published values to
// whoever listens.
#include "engine/KwMarl2_MainEngine.h"
#include "plugin/PluginProcessor.h"
#include "support/ProcessorTestRig.h"
#include "support/ScopedTestHome.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;

struct MessageThreadPoll : ::testing::Test
{
    float plainValue (const char* id) { return p.getParameterValueByIndex (p.getParameterIndex (id)); }

    // One block with a note on key at sample 10.
    void playNote (int key)
    {
        p.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), 10);
        p.processBlock (audio, midi);
    }

    // The poll runs at its one pace from construction on, work or none.
    void expectPollAtItsPace()
    {
        EXPECT_TRUE (p.isTimerRunning (Processor::pollTimer));
        EXPECT_EQ (p.getTimerInterval (Processor::pollTimer), Processor::kPollMs);
    }

    ScopedTestHome home;
    ProcessorRig rig;
    Processor& p = rig.proc();
};
} // namespace

// The transpose unit's key zone on, key 67 played in one block: only the poll brings the
// transposition it asks for (-5 from the zone's base at 60) to the host.
TEST_F (MessageThreadPoll, WithNoEditorAKeyZoneNoteReachesTheHost)
{
    ASSERT_EQ (p.getActiveEditor(), nullptr);
    expectPollAtItsPace();
    rig.set ("fx_tp_midictrl", 1);
    playNote (67);
    ASSERT_TRUE (kwtest::waitUntil ([&] { return plainValue ("fx_tp") == -5.0f; })) << plainValue ("fx_tp");
    expectPollAtItsPace();
}

// The snapshot key zone on: a key 3 above its base selects snapshot 4 through the poll.
TEST_F (MessageThreadPoll, WithNoEditorASnapshotKeySelectsItsSnapshot)
{
    rig.set ("snapshot_snapmidi", 1);
    const int base = p.getKeyZoneBases().snapshot;
    ASSERT_LT (base + 3, 128);
    playNote (base + 3);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return plainValue ("snapshot_snap") == 3.0f; })) << plainValue ("snapshot_snap");
}

// A published step reaches its Value, and a listener hears of it, with no editor open.
TEST_F (MessageThreadPoll, WithNoEditorThePublishedValuesReachTheirListeners)
{
    struct Listener : juce::Value::Listener
    {
        void valueChanged (juce::Value& v) override { told = (int) v.getValue(); }
        int told = -2;
    } listener;
    juce::Value step;
    step.referTo (p.getEditorModel().published().sequencerStepValue);
    step.addListener (&listener);
    p.getMainEngine().publishedSequencerStep.store (9);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return listener.told == 9; }));
    step.removeListener (&listener);
}
