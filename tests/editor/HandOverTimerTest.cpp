// The processor's hand-over timer: a slow, cheap check on an instance with no editor that
// still brings what the audio thread left to the host; every 5 ms while work keeps coming.
#include "editor/KwDisplayClock.h"
#include "engine/KwMarl2_MainEngine.h"
#include "plugin/PluginProcessor.h"
#include "support/ProcessorTestRig.h"
#include "support/ScopedTestHome.h"
#include "support/gui/Desktop.h"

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

// The processor's editor, opened as a host opens it (the processor knows its editor),
// once the hand-over has taken the editor's pace; null when none was made.
std::unique_ptr<juce::AudioProcessorEditor> openEditorAtItsPace (Processor& p)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
    if (editor != nullptr && ! runLoopUntil ([&] { return handOverInterval (p) == Processor::kEditorHandOverMs; }))
        editor.reset();
    return editor;
}

float plainValue (Processor& p, const char* id)
{
    return p.getParameterValueByIndex (p.getParameterIndex (id));
}

// The transpose unit's key zone on, and key 67 played in one block: only the hand-over
// brings the transposition it asks for (-5 from the zone's base at 60) to the host.
void playKeyZoneNote (ProcessorRig& rig)
{
    rig.set ("fx_tp_midictrl", 1);
    auto& p = rig.proc();
    p.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 10);
    p.processBlock (audio, midi);
}

// An instance whose editor is open and fed at the editor's pace.
struct HandOverTimerWithEditor : ::testing::Test
{
    void SetUp() override
    {
        editor = openEditorAtItsPace (p);
        ASSERT_NE (editor, nullptr);
    }
    ScopedTestHome home;
    ProcessorRig rig;
    Processor& p = rig.proc();
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

TEST (HandOverTimer, AnIdleInstanceChecksSlowlyYetAKeyZoneNoteReachesTheHost)
{
    ScopedTestHome home;
    ProcessorRig rig;
    auto& p = rig.proc();
    EXPECT_EQ (handOverInterval (p), Processor::kIdleCheckMs);

    playKeyZoneNote (rig);

    // Nothing but the timer hands it over: the key 7 above the zone's base at 60.
    ASSERT_TRUE (runLoopUntil ([&] { return plainValue (p, "fx_tp") == -5.0f; })) << plainValue (p, "fx_tp");
    // Work came, so the next checks follow closely, and slow down again once it stops.
    EXPECT_EQ (handOverInterval (p), Processor::kBusyHandOverMs);
    EXPECT_TRUE (runLoopUntil ([&] { return handOverInterval (p) == Processor::kIdleCheckMs; }));
}

// An open editor's displays read the published values every 40 ms: the hand-over feeds
// them at its own pace, and only arriving work brings the 5 ms checks, editor or not.
TEST_F (HandOverTimerWithEditor, AnOpenEditorIsFedAtTheDisplayPaceAndWorkStillComesFast)
{
    static_assert (Processor::kEditorHandOverMs > Processor::kBusyHandOverMs
                   && Processor::kEditorHandOverMs <= KwDisplayClock::kIntervalMs / 2);

    playKeyZoneNote (rig);
    ASSERT_TRUE (runLoopUntil ([&] { return plainValue (p, "fx_tp") == -5.0f; })) << plainValue (p, "fx_tp");
    EXPECT_EQ (handOverInterval (p), Processor::kBusyHandOverMs);
    EXPECT_TRUE (runLoopUntil ([&] { return handOverInterval (p) == Processor::kEditorHandOverMs; }));

    // The values still reach the editor model at that pace: a step the engine published.
    auto& step = p.getEditorModel().published().sequencerStepValue;
    const auto before = step.getValue();
    p.getMainEngine().publishedSequencerStep.store (7);
    EXPECT_TRUE (runLoopUntil ([&] { return (int) step.getValue() == 7; })) << before.toString();

    editor.reset();
    EXPECT_TRUE (runLoopUntil ([&] { return handOverInterval (p) == Processor::kIdleCheckMs; }));
}

// While an editor is open its displays poll in the hand-over's wake-ups: the shared clocks'
// own timers are pushed back and fire again only once no hand-over drives them.
TEST (HandOverTimer, AnOpenEditorsDisplaysTickInTheHandOversWakeUps)
{
    ScopedTestHome home;
    ProcessorRig rig;
    auto& p = rig.proc();
    juce::SharedResourcePointer<KwDisplayClock> clock;
    juce::SharedResourcePointer<KwLfoPhaseClock> phaseClock;
    juce::SharedResourcePointer<KwTooltipClock> tooltipClock;
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    ASSERT_GT (clock->getNumClients(), 0);
    ASSERT_GT (phaseClock->getNumClients(), 0);
    ASSERT_EQ (tooltipClock->getNumClients(), 1) << "the info bar's look-up";
    EXPECT_TRUE (runLoopUntil ([&] { return clock->getOwnIntervalMs() > KwDisplayClock::kIntervalMs
                                            && phaseClock->getOwnIntervalMs() > KwLfoPhaseClock::kIntervalMs
                                            && tooltipClock->getOwnIntervalMs() > KwTooltipClock::kIntervalMs; }));

    // With the editor gone, a display left on its own ticks at the clock's own pace again:
    // the pushed-back timer fires once and takes the clock's interval.
    struct Display final : KwDisplayTickClient
    {
        void displayTick() override { ++ticks; }
        int ticks = 0;
        KwDisplayClock::Subscription subscription { *this };
    } display;
    display.subscription.start();
    editor.reset();
    ASSERT_EQ (clock->getNumClients(), 1);
    EXPECT_FALSE (tooltipClock->isTicking()) << "no editor, no look-up";
    EXPECT_TRUE (runLoopUntil ([&] { return clock->getOwnIntervalMs() == KwDisplayClock::kIntervalMs; }));
    const int ticks = display.ticks;
    EXPECT_TRUE (runLoopUntil ([&] { return display.ticks >= ticks + 2; }));
}

// On screen, the editor's display frames bring the hand-over in a wake-up the window has
// anyway: the timer only stands by, and takes over again once no frame comes.
TEST_F (HandOverTimerWithEditor, DisplayFramesBringTheHandOverWhileTheTimerStandsBy)
{

    // A display's own Value, as a step panel holds one: what its listener was told.
    struct Shown : juce::Value::Listener
    {
        juce::Value value;
        int told = -2;
        void valueChanged (juce::Value& v) override { told = (int) v.getValue(); }
    } shown;
    auto& step = p.getEditorModel().published().sequencerStepValue;
    shown.value.referTo (step);
    shown.value.addListener (&shown);

    // Frames alone, with no message loop for the timer: a frame due hands the step over,
    // and the display hears of it in that frame, with no message to wait for.
    p.getMainEngine().publishedSequencerStep.store (11);
    const auto end = juce::Time::getMillisecondCounter() + 10000;
    while ((int) step.getValue() != 11 && juce::Time::getMillisecondCounter() < end)
    {
        p.getEditorModel().handOverOnDisplayFrame();
        juce::Thread::sleep (1);
    }
    ASSERT_EQ ((int) step.getValue(), 11);
    EXPECT_EQ (shown.told, 11);
    EXPECT_EQ (handOverInterval (p), Processor::kFrameStandbyMs);
    static_assert (Processor::kFrameStandbyMs > Processor::kEditorHandOverMs);

    // No more frames: the timer feeds the editor again at its own pace.
    EXPECT_TRUE (runLoopUntil ([&] { return handOverInterval (p) == Processor::kEditorHandOverMs; }));
    p.getMainEngine().publishedSequencerStep.store (12);
    EXPECT_TRUE (runLoopUntil ([&] { return shown.told == 12; }));
    shown.value.removeListener (&shown);
}

// Frames that come while the timer still hands over at the editor's pace, which is faster
// than the frames' own, take the hand-over from it.
TEST_F (HandOverTimerWithEditor, FramesTakeTheHandOverFromTheRunningTimer)
{
    static_assert (Processor::kEditorHandOverMs < Processor::kFrameHandOverMs - Processor::kFrameToleranceMs);

    // The timer's wake-up, then a frame right after it, over and over: the frame must not
    // yield to the hand-over the timer has just made.
    auto& timer = static_cast<juce::MultiTimer&> (p);
    for (int i = 0; i < 10 && handOverInterval (p) != Processor::kFrameStandbyMs; ++i)
    {
        timer.timerCallback (Processor::handOverTimer);
        p.getEditorModel().handOverOnDisplayFrame();
    }
    EXPECT_EQ (handOverInterval (p), Processor::kFrameStandbyMs);
}

// The editor in a window on the display: its own frames take the hand-over over.
TEST (HandOverTimerDesktop, AnEditorOnScreenIsFedByItsDisplayFrames)
{
    KW_REQUIRE_DESKTOP();
    ScopedTestHome home;
    ProcessorRig rig;
    auto& p = rig.proc();
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (0);
    editor->setVisible (true);
    EXPECT_TRUE (runLoopUntil ([&] { return handOverInterval (p) == Processor::kFrameStandbyMs; }));

    auto& step = p.getEditorModel().published().sequencerStepValue;
    p.getMainEngine().publishedSequencerStep.store (5);
    EXPECT_TRUE (runLoopUntil ([&] { return (int) step.getValue() == 5; }));

    editor->removeFromDesktop();
    EXPECT_TRUE (runLoopUntil ([&] { return handOverInterval (p) == Processor::kEditorHandOverMs; }));
}
