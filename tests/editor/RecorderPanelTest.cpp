#include "editor/KwMarl2_RecorderPanel.h"
#include "editor/KwRecLengCountWndw.h"
#include "editor/RecorderTestKit.h"
#include "support/PanelHarness.h"
#include "support/gui/ComponentRender.h"
#include "support/gui/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
// The panel on a prepared processor playing Hexa at 120 BPM, 48 kHz, one bar to record.
struct RecorderPanelRig : PanelHarness<KwMarl2_RecorderPanel>
{
    RecorderPanelRig() : PanelHarness ({ 0, 0, 200, 160 })
    {
        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", 4);
        rig.set ("record_leng", 1);
        // A prepare opens a take, as a transport start does; hosts then run stopped blocks.
        stop (2);
        settle (20);
    }
    ~RecorderPanelRig() { model().getTakeFolder().deleteRecursively(); }

    void play (int blocks)
    {
        rig.head.play (rig.head.info.getPpqPosition().orFallback (0.0));
        rig.runBlocks (blocks, 512);
    }
    void stop (int blocks = 4)
    {
        rig.head.stop();
        rig.runBlocks (blocks, 512);
    }
    // The hand-over and the messages it brings, then what a frame reads of the take.
    void settle (int ms = 20)
    {
        handOver();
        deliverMessages (ms);
        panel.followTake();
    }

    bool buttonShown() { return panel.getRecordButton().isVisible(); }
    bool buttonOn() { return panel.getRecordButton().getToggleState(); }
    bool iconShown()
    {
        EXPECT_EQ (panel.getDragIcon().isVisible(), panel.getHint().isVisible());
        return panel.getDragIcon().isVisible();
    }
    void click()
    {
        panel.getRecordButton().triggerClick();
        deliverMessages (5);
    }
};
} // namespace

TEST (RecorderPanel, LayoutAtTheGivenSize)
{
    kwtest::DefaultLook look;
    PanelHarness<KwMarl2_RecorderPanel> h ({ 0, 0, 200, 160 });
    auto& p = h.panel;
    EXPECT_EQ (p.getRecordButton().getBounds(), juce::Rectangle<int> (24, 46, 58, 49));
    EXPECT_EQ (p.getLengthKnob().getBounds(), juce::Rectangle<int> (114, 68, 66, 22));
    EXPECT_EQ (p.getDragIcon().getBounds(), juce::Rectangle<int> (20, 111, 44, 40));
    EXPECT_EQ (p.getHint().getBounds(), juce::Rectangle<int> (70, 107, 124, 48));

    h.deliverMessages();
    const auto image = h.render();
    kwtest::keep (image, "KwMarl2_RecorderPanel");
    const auto face = p.palette->getColour (5);
    EXPECT_EQ (kwtest::pixel (image, 2, 2), face);
    // The button's ring, off: the dimmed text colour over the face.
    EXPECT_GT (kwtest::countPixels (image, p.getRecordButton().getBounds(), face, 0), 100);
    EXPECT_LT (kwtest::countPixels (image, p.getRecordButton().getBounds(), face, 0),
               p.getRecordButton().getWidth() * p.getRecordButton().getHeight());
}

// Arm, play, the take's end, stop: what the panel shows at each step.
TEST (RecorderPanel, StateMachineOverArmTransportAndTakeEnd)
{
    RecorderPanelRig r;
    EXPECT_TRUE (r.buttonShown());
    EXPECT_FALSE (r.buttonOn());
    EXPECT_FALSE (r.iconShown());
    EXPECT_FALSE (r.panel.isFollowingTake());

    r.click();
    EXPECT_TRUE (r.model().isRecorderArmed());
    EXPECT_TRUE (r.panel.isFollowingTake());

    r.play (20);
    r.settle();
    EXPECT_TRUE (r.buttonShown());
    EXPECT_TRUE (r.buttonOn());
    EXPECT_FALSE (r.iconShown());

    // Past the bar: the recorder clears the flag, the next read switches the button off
    // and offers the take, while the host plays on.
    r.play (200);
    r.settle();
    EXPECT_FALSE (r.model().isRecorderArmed());
    EXPECT_TRUE (r.model().isTakeReady());
    EXPECT_TRUE (r.buttonShown());
    EXPECT_FALSE (r.buttonOn());
    EXPECT_TRUE (r.iconShown());
    EXPECT_FALSE (r.panel.isFollowingTake());

    // Playing without being armed: no button, the take still offered; the stop brings it back.
    r.stop();
    r.settle (20);
    r.play (10);
    r.settle (20);
    EXPECT_FALSE (r.buttonShown());
    EXPECT_TRUE (r.iconShown());
    r.stop();
    r.settle (20);
    EXPECT_TRUE (r.buttonShown());

    // Armed and disarmed before the start: disarmed, the take offered again on the next read.
    r.click();
    r.click();
    EXPECT_FALSE (r.model().isRecorderArmed());
    r.settle();
    EXPECT_TRUE (r.iconShown());
    EXPECT_FALSE (r.buttonOn());

    // Armed, then switched off during a take: nothing left to drag.
    r.click();
    r.play (20);
    r.settle (20);
    EXPECT_FALSE (r.iconShown());
    r.click();
    r.settle();
    EXPECT_FALSE (r.model().isRecorderArmed());
    EXPECT_FALSE (r.model().isTakeReady());
    EXPECT_FALSE (r.iconShown());
    EXPECT_FALSE (r.buttonOn());
}

// A panel rebuilt (the editor reopened) while armed shows it armed and follows the take; one rebuilt
// with a take ready offers it.
TEST (RecorderPanel, RebuiltPanelShowsTheRecorderAsItIs)
{
    RecorderPanelRig r;
    r.click();
    {
        KwMarl2_RecorderPanel rebuilt (r.model());
        r.deliverMessages();
        EXPECT_TRUE (rebuilt.getRecordButton().getToggleState());
        EXPECT_TRUE (rebuilt.getRecordButton().isVisible());
        EXPECT_TRUE (rebuilt.isFollowingTake());
        EXPECT_FALSE (rebuilt.getDragIcon().isVisible());
    }
    r.play (220);
    r.settle();
    ASSERT_TRUE (r.model().isTakeReady());
    KwMarl2_RecorderPanel rebuilt (r.model());
    r.deliverMessages();
    EXPECT_FALSE (rebuilt.getRecordButton().getToggleState());
    EXPECT_FALSE (rebuilt.isFollowingTake());
    EXPECT_TRUE (rebuilt.getDragIcon().isVisible());
    EXPECT_TRUE (rebuilt.getHint().isVisible());
}

// In the editor on screen, the window's frames bring the end of the take to the panel.
TEST (RecorderPanelDesktop, TheFramesBringTheEndOfATake)
{
    KW_REQUIRE_DESKTOP();
    RecorderPanelRig r;
    kwtest::DisplayInEditor shown (r.rig.proc(), r.panel);
    r.click();
    r.play (20);
    r.play (200);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return ! r.buttonOn() && r.panel.getDragIcon().isVisible(); }));
    EXPECT_FALSE (r.panel.isFollowingTake());
}

TEST (RecorderPanel, LengthKnobTextsAndEntry)
{
    EXPECT_EQ (recordLengthText (0.0), "----");
    EXPECT_EQ (recordLengthText (1.0), "1 Bar");
    EXPECT_EQ (recordLengthText (128.0), "128 Bar");

    PanelHarness<KwMarl2_RecorderPanel> h ({ 0, 0, 200, 160 });
    auto& knob = h.panel.getLengthKnob();
    EXPECT_EQ (knob.getName(), "RecLeng");
    EXPECT_EQ (knob.getMaximum(), 128.0);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "----");

    struct Case
    {
        const char* entry;
        double length;
        const char* text;
    };
    // An empty entry and one that is no number change nothing.
    const Case cases[] = { { "200", 128, "128 Bar" }, { "-3", 0, "----" }, { "12.7", 13, "13 Bar" },
                           { "", 13, "13 Bar" },      { "abc", 13, "13 Bar" }, { "4x", 13, "13 Bar" },
                           { " 7 ", 7, "7 Bar" },     { "1e1", 10, "10 Bar" } };
    auto* parameter = h.model().getParameter ("record_leng");
    for (const auto& c : cases)
    {
        KwRecLengCountWndw entry ("Enter the record length (0~128)", juce::Colour (0xff303030),
                                  juce::Colour (0xffdddddd), knob);
        entry.getEntry().setText (c.entry);
        entry.getEntry().onReturnKey();
        h.deliverMessages (5);
        EXPECT_EQ (knob.getValue(), c.length) << c.entry;
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getValue()), (float) c.length) << c.entry;
        EXPECT_EQ (knob.getTextFromValue (knob.getValue()), c.text) << c.entry;
    }
    EXPECT_FALSE (KwRecLengCountWndw::parseLength ("12,5").has_value());
    EXPECT_FALSE (KwRecLengCountWndw::parseLength ("-").has_value());
}

// Outside an editor, and with the right button, a press opens nothing.
TEST (RecorderPanel, KnobOpensNoEntryOutsideAnEditorOrOnARightPress)
{
    PanelHarness<KwMarl2_RecorderPanel> h ({ 0, 0, 200, 160 });
    auto& knob = h.panel.getLengthKnob();
    EXPECT_EQ (openRecordLengthEntry (knob), nullptr);
    knob.mouseDown (kwtest::pressOn (knob, true));
    EXPECT_FALSE (knob.isTimerRunning());
}

// In the editor: the entry's call-out inside the editor, sized from the editor's height;
// Return writes the length and closes it.
TEST (RecorderPanelDesktop, EntryCallOutSetsTheLength)
{
    KW_REQUIRE_DESKTOP();
    kwtest::EditorRig rig;
    KwMarl2_RecorderPanel panel (rig.editor->getModel());
    rig.editor->addAndMakeVisible (panel);
    panel.setBounds (800, 450, 200, 160);
    rig.showOnDesktop();

    auto& knob = panel.getLengthKnob();
    // Looked at at once: off a real desktop session the box closes itself when the process
    // is not in front.
    knob.mouseDown (kwtest::pressOn (knob));
    EXPECT_TRUE (knob.isTimerRunning());

    auto* box = rig.findChild<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    auto* entry = dynamic_cast<KwRecLengCountWndw*> (box->getChildComponent (0));
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getWidth(), (int) (0.25f * 650));
    EXPECT_EQ (entry->getHeight(), (int) (0.13f * 650));
    EXPECT_TRUE (box->isAlwaysOnTop());
    EXPECT_EQ (box->findColour (0x1000af0), panel.palette->getColour (5));

    entry->getEntry().setText ("3");
    entry->getEntry().onReturnKey();
    kwtest::afterTimerRound (200);
    EXPECT_EQ (knob.getValue(), 3.0);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return rig.findChild<juce::CallOutBox>() == nullptr; }));
    rig.editor->removeChildComponent (&panel);
}

// Armed through the editor model, four bars played: the dragged file holds the notes the
// host received, at 25 samples a tick.
TEST (RecorderPanel, DraggedFileHoldsWhatTheHostReceived)
{
    RecorderPanelRig r;
    r.rig.set ("record_leng", 4);
    kwtest::FileDragStandIn drag;
    r.model().setRecorderArmed (true);
    r.rig.head.play (0.0);
    const auto start = r.rig.position;
    const auto received = ProcessorRig::noteOns (r.rig.runBlocks (760, 512));
    r.stop();
    r.settle();
    ASSERT_TRUE (r.model().isTakeReady());

    r.panel.getDragIcon().mouseDown (kwtest::pressOn (r.panel.getDragIcon()));
    ASSERT_EQ (drag.dragged.size(), 1u);
    juce::MidiFile midi;
    juce::FileInputStream in (juce::File (drag.dragged[0][0]));
    ASSERT_TRUE (midi.readFrom (in));
    ASSERT_EQ (midi.getNumTracks(), 1);
    std::vector<std::pair<int, int>> filed, sent;
    const auto& track = *midi.getTrack (0);
    for (int i = 0; i < track.getNumEvents(); ++i)
        if (const auto& m = track.getEventPointer (i)->message; m.isNoteOn())
            filed.emplace_back ((int) m.getTimeStamp(), m.getNoteNumber());
    for (const auto& e : received)
        if ((double) (e.sample - start) < 3.9945 * 96000.0)   // the recorder's last note-on
            sent.emplace_back ((int) std::lround ((double) (e.sample - start) / 25.0), e.message.getNoteNumber());
    EXPECT_GT (sent.size(), 30u);
    ASSERT_EQ (filed.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ (filed[i], sent[i]) << i;
}
