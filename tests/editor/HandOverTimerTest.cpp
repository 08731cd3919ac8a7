// The processor's hand-over timer: a slow, cheap check on an instance with no editor that
// still brings what the audio thread left to the host; every 5 ms while an editor is open
// or while work keeps coming.
#include "plugin/PluginProcessor.h"
#include "support/ProcessorTestRig.h"
#include "support/ScopedTestHome.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;

// The message loop runs until done() holds, for at most the deadline.
bool runLoopUntil (const std::function<bool()>& done, juce::uint32 deadlineMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + deadlineMs;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

int handOverInterval (Processor& p)
{
    return p.isTimerRunning (Processor::handOverTimer) ? p.getTimerInterval (Processor::handOverTimer) : 0;
}

float plainValue (Processor& p, const char* id)
{
    return p.getParameterValueByIndex (p.getParameterIndex (id));
}
} // namespace

TEST (HandOverTimer, AnIdleInstanceChecksSlowlyYetAKeyZoneNoteReachesTheHost)
{
    ScopedTestHome home;
    ProcessorRig rig;
    auto& p = rig.proc();
    EXPECT_EQ (handOverInterval (p), Processor::kIdleCheckMs);

    rig.set ("fx_tp_midictrl", 1);
    p.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 10);
    p.processBlock (audio, midi);

    // Nothing but the timer hands it over: the key 7 above the zone's base at 60.
    ASSERT_TRUE (runLoopUntil ([&] { return plainValue (p, "fx_tp") == -5.0f; })) << plainValue (p, "fx_tp");
    // Work came, so the next checks follow closely, and slow down again once it stops.
    EXPECT_EQ (handOverInterval (p), Processor::kBusyHandOverMs);
    EXPECT_TRUE (runLoopUntil ([&] { return handOverInterval (p) == Processor::kIdleCheckMs; }));
}

TEST (HandOverTimer, AnOpenEditorKeepsItFastUntilItCloses)
{
    ScopedTestHome home;
    ProcessorRig rig;
    auto& p = rig.proc();
    // As a host opens it: the processor knows its editor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (runLoopUntil ([&] { return handOverInterval (p) == Processor::kBusyHandOverMs; }));

    editor.reset();
    EXPECT_TRUE (runLoopUntil ([&] { return handOverInterval (p) == Processor::kIdleCheckMs; }));
}
