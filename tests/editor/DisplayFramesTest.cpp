// The open editor's frames are the one clock of its displays: each frame hands the
// published values over, then calls the shown displays on the frames they count.
#include "editor/KwDisplayFrames.h"
#include "editor/PluginEditor.h"
#include "editor/modulation/KwPLX_PosBar.h"
#include "editor/modulation/KwProbLFO_WaveDispPanel.h"
#include "editor/modulation/KwSah_WaveDispPanel.h"
#include "engine/KwMarl2_MainEngine.h"
#include "support/ProcessorTestRig.h"
#include "support/ScopedTestHome.h"
#include "support/WaitUntil.h"
#include "support/gui/ComponentRender.h"
#include "support/gui/Desktop.h"
#include "support/gui/EditorRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
using Editor = Kwmarlune2_freeAudioProcessorEditor;
constexpr int kMeterFrames = KwDisplayFrames::kMeterFrames;

// A position bar that follows unit 1's published envelope position, shown inside the
// processor's editor on the desktop.
struct FramedBar : ::testing::Test
{
    void SetUp() override
    {
        KW_REQUIRE_DESKTOP();
        bar.setBounds (0, 0, 200, 8);
        bar.getPositionValue().referTo (model().published().envelopePositionValue[0]);
        shown = std::make_unique<kwtest::DisplayInEditor> (rig.proc(), bar);
        ASSERT_TRUE (bar.isShowing());
    }

    KwEditorModel& model() { return rig.proc().getEditorModel(); }
    // As the engine publishes it, on the audio thread.
    void publish (double position) { model().getModulationRecords().envelope[0].publishedPosition.store (position); }
    double handedOver() { return (double) model().published().envelopePositionValue[0].getValue(); }

    // Single frames until the bar shows p, at most limit of them; how many it took, or
    // limit + 1 when it never did.
    int framesUntilShown (float p, int limit)
    {
        for (int n = 1; n <= limit; ++n)
        {
            shown->frames (1);
            if (bar.getPosition() == p)
                return n;
        }
        return limit + 1;
    }

    kwtest::DefaultLook look;
    ScopedTestHome home;
    ProcessorRig rig;
    KwPLX_PosBar bar;
    std::unique_ptr<kwtest::DisplayInEditor> shown;
};
} // namespace

// Every frame hands what the engine published over; the bar reads it on its own frames and
// repaints only when the position moved.
TEST_F (FramedBar, AFrameHandsTheValuesOverAndTheBarRepaintsOnlyWhenItMoved)
{
    struct Step { double published; float shown; int repaints; };
    const Step steps[] = {
        { 0.0, 0.0f, 0 },      // what it shows already
        { 0.25, 0.25f, 1 },
        { 0.25, 0.25f, 1 },    // the same again: nothing to draw
        { 0.5, 0.5f, 2 },
        { std::numeric_limits<double>::quiet_NaN(), 0.0f, 3 },
        { std::numeric_limits<double>::quiet_NaN(), 0.0f, 3 },
        { 1.0, 1.0f, 4 },
    };
    for (const auto& s : steps)
    {
        publish (s.published);
        shown->frames (1);
        if (! std::isnan (s.published))
            EXPECT_EQ (handedOver(), s.published) << "after one frame";
        shown->frames (3 * kMeterFrames);
        EXPECT_EQ (bar.getPosition(), s.shown) << s.published;
        EXPECT_EQ (bar.getRepaintRequests(), s.repaints) << s.published;
    }
}

// A bar at the meter pace reads on every kMeterFrames-th frame: a position handed over in
// the frame after a read waits for the next counted frame, and shows in that one.
TEST_F (FramedBar, ABarAtTheMeterPaceReadsOnItsCountedFrameOnly)
{
    static_assert (kMeterFrames > 1);
    publish (0.25);
    ASSERT_LE (framesUntilShown (0.25f, kMeterFrames), kMeterFrames);

    publish (0.5);
    shown->frames (kMeterFrames - 1);
    EXPECT_EQ (handedOver(), 0.5);
    EXPECT_EQ (bar.getPosition(), 0.25f);
    shown->frames (1);
    EXPECT_EQ (bar.getPosition(), 0.5f);
    EXPECT_EQ (bar.getRepaintRequests(), 2);
}

// Hidden, the bar reads nothing and repaints nothing; shown again it catches up on its
// next counted frame.
TEST_F (FramedBar, AHiddenBarReadsNothingAndCatchesUpOnceShown)
{
    bar.setVisible (false);
    publish (0.75);
    shown->frames (3 * kMeterFrames);
    EXPECT_EQ (bar.getPosition(), 0.0f);
    EXPECT_EQ (bar.getRepaintRequests(), 0);

    bar.setVisible (true);
    EXPECT_LE (framesUntilShown (0.75f, kMeterFrames), kMeterFrames);
    EXPECT_EQ (bar.getRepaintRequests(), 1);
}

// The window's own frames drive the same: with the message loop running, a published
// position reaches the bar with no frame brought by the test.
TEST_F (FramedBar, TheWindowsFramesBringThePositionToTheBar)
{
    publish (0.4);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return bar.getPosition() == 0.4f; }));
}

// The traces take their points on their counted frames while they show, none while hidden.
TEST (DisplayFramesDesktop, TracesTakeTheirPointsOnTheirCountedFramesWhileShown)
{
    KW_REQUIRE_DESKTOP();
    kwtest::DefaultLook look;
    ScopedTestHome home;
    ProcessorRig rig;
    juce::Value a, b;
    KwSah_WaveDispPanel sah (a, b);
    KwProbLFO_WaveDispPanel probLfo;
    struct Trace { const char* name; juce::Component& display; std::function<unsigned()> points; unsigned perRead; };
    const Trace traces[] = {
        { "S&H", sah, [&] { return sah.getPointCount(); }, 2 },   // both samples of each read
        { "Prob LFO", probLfo, [&] { return probLfo.getPointCounter(); }, 1 },
    };
    for (const auto& t : traces)
    {
        t.display.setBounds (0, 0, 300, 150);
        kwtest::DisplayInEditor shown (rig.proc(), t.display);
        shown.frames (kMeterFrames);   // the first read starts the trace afresh
        const auto start = t.points();
        shown.frames (4 * kMeterFrames);
        EXPECT_EQ (t.points(), start + 4 * t.perRead) << t.name;

        t.display.setVisible (false);
        shown.frames (4 * kMeterFrames);
        EXPECT_EQ (t.points(), start + 4 * t.perRead) << t.name << " hidden";
    }
}

// A display joins the frames of the editor it is put into and leaves them with it; one
// left inside an editor that goes first joins the next editor's frames.
TEST (DisplayFrames, ADisplayFollowsTheEditorItSitsIn)
{
    kwtest::DefaultLook look;
    ScopedTestHome home;
    ProcessorRig rig;
    KwPLX_PosBar bar;
    juce::Component page;
    page.addAndMakeVisible (bar);
    int ownDisplays = 0;
    {
        std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (rig.proc().createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        auto& frames = editor->getDisplayFrames();
        ownDisplays = frames.getNumSubscribers();
        EXPECT_GT (ownDisplays, 0) << "the editor's own meters, traces and look-ups";

        // Put in with its page, taken out, put in again.
        editor->addChildComponent (page);
        EXPECT_EQ (frames.getNumSubscribers(), ownDisplays + 1);
        editor->removeChildComponent (&page);
        EXPECT_EQ (frames.getNumSubscribers(), ownDisplays);
        editor->addChildComponent (page);
        EXPECT_EQ (frames.getNumSubscribers(), ownDisplays + 1);
        rig.proc().editorBeingDeleted (editor.get());
    }
    EXPECT_EQ (page.getParentComponent(), nullptr);

    std::unique_ptr<Editor> next (dynamic_cast<Editor*> (rig.proc().createEditorIfNeeded()));
    ASSERT_NE (next, nullptr);
    next->addChildComponent (page);
    EXPECT_EQ (next->getDisplayFrames().getNumSubscribers(), ownDisplays + 1);
    next->removeChildComponent (&page);
    rig.proc().editorBeingDeleted (next.get());
}

// A frame does the poll's work in its own wake-up: a key-zone note reaches the host with
// no message loop run, by the frame alone.
TEST (DisplayFrames, AFrameBringsWhatTheAudioThreadLeft)
{
    kwtest::DefaultLook look;
    ScopedTestHome home;
    ProcessorRig rig;
    auto& p = rig.proc();
    std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (p.createEditorIfNeeded()));
    ASSERT_NE (editor, nullptr);
    rig.set ("fx_tp_midictrl", 1);
    p.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 10);
    p.processBlock (audio, midi);

    editor->displayFrame();
    EXPECT_EQ (p.getParameterValueByIndex (p.getParameterIndex ("fx_tp")), -5.0f) << "7 above the zone's base at 60";
    EXPECT_TRUE (p.isTimerRunning (Kwmarlune2_freeAudioProcessor::pollTimer)) << "the poll stays for when no frame comes";
    p.editorBeingDeleted (editor.get());
}

// The editor opened as a host opens it, but in no window: no frame comes, and the poll
// still hands the published values to the Values the panels hold.
TEST (DisplayFrames, AnEditorInNoWindowStillGetsThePublishedValuesFromThePoll)
{
    ScopedTestHome home;
    ProcessorRig rig;
    auto& p = rig.proc();
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    ASSERT_EQ (editor->getPeer(), nullptr);

    auto& step = p.getEditorModel().published().sequencerStepValue;
    p.getMainEngine().publishedSequencerStep.store (7);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return (int) step.getValue() == 7; }));
    p.editorBeingDeleted (editor.get());
}
