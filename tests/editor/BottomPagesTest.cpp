/*
 * Drives the clock panel, the snapshot page and the trigger page inside an AreaRig, and checks the
 * bounds of their children, that a parameter or map change reaches the controls, and that a click
 * reaches the parameter. Some controls follow on a timer, so their checks poll or wait a timer
 * round; the rest are read at once. The copy tests go past the page to the model's sequencer
 * blocks and compare snapshot records as value trees. A dropped button copies nothing until the
 * confirmation window it opens is answered with OK.
 */
#include "SequencerAreaTestKit.h"

#include "engine/KwMarl2_MainEngine.h"
#include "plugin/HostInfo.h"
#include "editor/ClockSetPanel.h"
#include "editor/KwMarl2_MidiTrigMainPanel.h"
#include "editor/KwMarl2_SeqModeMainPanel.h"
#include "editor/KwMarl2_SnapMainPanel.h"
#include "editor/SnapButtonBase.h"

using namespace kwshell;


//==============================================================================
TEST (ClockSetPanel, LayoutTextsAndFollowing)
{
    AreaRig rig;
    auto& p = rig.clock();
    p.setBounds (0, 0, 135, 73);
    EXPECT_EQ (p.getTitleLabel().getBounds(), rect (1, 6, 20, 27));
    EXPECT_EQ (p.getClockKnob().getBounds(), rect (25, 5, 37, 29));
    EXPECT_EQ (p.getClockType().getBounds(), rect (66, 5, 37, 29));
    EXPECT_EQ (p.getMidiChannelBox().getBounds(), rect (107, 5, 27, 29));
    EXPECT_EQ (p.getHostSyncSwitch().getBounds(), rect (1, 42, 54, 26));
    EXPECT_EQ (p.getRestartButton().getBounds(), rect (57, 42, 36, 26));
    EXPECT_EQ (p.getResyncButton().getBounds(), rect (98, 42, 36, 26));

    // The texts fit 8 halved once per index: index 0 is 8/1, index 7 is 8/128 = 1/16, index 9 is
    // 8/512 = 1/64.
    for (const auto& [v, text] : { std::pair<int, const char*> { 7, "1/16" }, { 0, "8/1" }, { 9, "1/64" } })
    {
        rig.set ("seq_clock", (float) v);
        EXPECT_EQ (p.getClockKnob().getTextFromValue (p.getClockKnob().getValue()), text);
    }

    rig.set ("seq_midich", 15);
    EXPECT_EQ (p.getMidiChannelBox().getText(), "CH 16");

    // The clock type lights "-" from the start and follows the host within 100 ms.
    auto& type = p.getClockType();
    EXPECT_TRUE (type.getButton (0).getToggleState());
    rig.set ("seq_clktype", 2);
    kwtest::afterTimerRound (150);
    EXPECT_TRUE (type.getButton (2).getToggleState());
    ShellRig::click (type.getButton (1));
    EXPECT_EQ (rig.value ("seq_clktype"), 1.0f);

    // Three buttons of 12 take 36 of the 40 pixels; the other 4 are split into 2 on each side.
    type.setSize (40, 20);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (type.getButton (i).getBounds(), rect (2 + 12 * i, 1, 12, 18));

    // Smaller than the margins between the controls, so a layout that just subtracts them would
    // give negative sizes.
    p.setBounds (0, 0, 3, 1);
    for (auto* c : p.getChildren())
        EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0);
}

TEST (ClockSetPanel, ReStartHeldUntilRelease)
{
    AreaRig rig;
    auto& p = rig.clock();
    p.setBounds (0, 0, 135, 73);
    for (auto [button, id] : { std::pair<MomentaryButton*, const char*> { &p.getRestartButton(), "seq_restart" },
                               { &p.getResyncButton(), "seq_resync" } })
    {
        // What the panel's mouse listener hears of a press on the button.
        const auto now = juce::Time::getCurrentTime();
        // Built by hand as a single left click at the origin of the button. The press goes to the
        // panel, which writes 1; the release goes to the button itself, which brings the parameter
        // back to 0. The same event serves for both.
        const juce::MouseEvent down (juce::Desktop::getInstance().getMainMouseSource(), {},
                                     juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                     0.0f, button, button, now, {}, now, 1, false);
        p.mouseDown (down);
        EXPECT_EQ (rig.value (id), 1.0f) << id;
        button->mouseUp (down);
        EXPECT_EQ (rig.value (id), 0.0f) << id;
    }
}

//==============================================================================
TEST (SnapshotPage, Layouts)
{
    AreaRig rig;
    auto& p = rig.snap();
    p.setBounds (0, 0, 1000, 200);
    EXPECT_EQ (p.getTitleLabel().getBounds(), rect (15, 6, 168, 68));
    EXPECT_EQ (p.getMidiCtrlButton().getBounds(), rect (199, 6, 68, 68));
    EXPECT_EQ (p.getRangeLabel().getBounds(), rect (273, 6, 68, 68));
    EXPECT_EQ (p.getSelector().getBounds(), rect (1, 91, 350, 98));
    EXPECT_EQ (p.getChainer().getBounds(), rect (361, 7, 637, 186));
    EXPECT_EQ (p.getSelector().getButton (0).getBounds().getWidth(), 28);
    EXPECT_EQ (p.getSelector().getButton (0).getX(), 7);

    // Only the width grows, so the y positions and heights stay as above while the widths scale:
    // the selector has 0.35 of the page, 350 of 1000 and 399 of 1140.
    p.setBounds (0, 0, 1140, 200);
    EXPECT_EQ (p.getTitleLabel().getBounds(), rect (16, 6, 192, 68));
    EXPECT_EQ (p.getMidiCtrlButton().getBounds(), rect (227, 6, 68, 68));
    EXPECT_EQ (p.getRangeLabel().getBounds(), rect (302, 6, 85, 68));
    EXPECT_EQ (p.getSelector().getBounds(), rect (1, 91, 399, 98));
    EXPECT_EQ (p.getChainer().getBounds(), rect (412, 7, 726, 186));

    // Twelve buttons of 81 take 972 of 1000 pixels, which leaves 14 on each side. In the 350
    // pixels above it is 12 times 28 = 336, with 7 on each side.
    SnapshotButton sel;
    sel.setSize (1000, 200);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (sel.getButton (i).getBounds(), rect (14 + 81 * i, 1, 81, 198));

    auto& c = p.getChainer();
    c.setBounds (0, 0, 637, 186);
    EXPECT_EQ (c.getPowerButton().getBounds(), rect (2, 2, 104, 69));
    EXPECT_EQ (c.getTitleLabel().getBounds(), rect (142, 1, 103, 71));
    EXPECT_EQ (c.getSizeLabel().getBounds(), rect (280, 1, 74, 71));
    EXPECT_EQ (c.getSizeBox().getBounds(), rect (355, 1, 50, 71));
    EXPECT_EQ (c.getIncrementLabel().getBounds(), rect (417, 1, 121, 71));
    EXPECT_EQ (c.getIncrementBox().getBounds(), rect (539, 1, 82, 71));
    EXPECT_EQ (c.getPlayBar().getBounds(), rect (1, 76, 635, 14));
    EXPECT_EQ (c.getStepPanel().getBounds(), rect (1, 91, 635, 94));
    // Sixteen steps of 39 take 624 of the panel's 635 pixels; half of the remaining 11, rounded
    // down, is the 5 in front. The rectangles must agree with the boxes, because the play bar's
    // marker is checked against the rectangles further down.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (c.getStepRectangles()[i], rect (5 + 39 * i, 1, 39, 92));
        EXPECT_EQ (c.getStepPanel().getStepBox (i).getBounds(), rect (5 + 39 * i, 1, 39, 92));
    }

    c.setBounds (0, 0, 726, 186);
    EXPECT_EQ (c.getTitleLabel().getBounds(), rect (142, 1, 121, 71));
    EXPECT_EQ (c.getSizeBox().getBounds(), rect (393, 1, 61, 71));
    EXPECT_EQ (c.getStepRectangles()[3], rect (10 + 44 * 3, 1, 44, 92));
}

TEST (SnapshotPage, SelectorFollowsAndWrites)
{
    AreaRig rig;
    auto& sel = rig.snap().getSelector();
    EXPECT_TRUE (sel.getButton (0).getToggleState());   // the default lit from the start

    rig.set ("snapshot_snap", 5);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return sel.getButton (5).getToggleState(); }));
    EXPECT_EQ (sel.getCurrentIndex(), 5);

    ShellRig::click (sel.getButton (8));
    EXPECT_EQ (rig.value ("snapshot_snap"), 8.0f);
    ShellRig::click (sel.getButton (8));
    EXPECT_EQ (rig.value ("snapshot_snap"), 8.0f);
    EXPECT_TRUE (sel.getButton (8).getToggleState());


    // A value below 0 is ignored by the tick.
    SnapshotButton loose;
    // This selector hangs on no parameter. The range has to reach below 0, or the slider would
    // clamp the -1 and the tick would never see it.
    loose.getHiddenSlider().setRange (-5.0, 11.0, 1.0);
    loose.getHiddenSlider().setValue (3.0, juce::sendNotificationSync);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return loose.getCurrentIndex() == 3; }));
    loose.getHiddenSlider().setValue (-1.0, juce::sendNotificationSync);
    // That nothing changes cannot be polled for, so a timer round has to pass before the check.
    kwtest::afterTimerRound (150);
    EXPECT_EQ (loose.getCurrentIndex(), 3);
    EXPECT_TRUE (loose.getButton (3).getToggleState());
}

namespace
{
// Stores a value differing from snapshot 6's into snapshot 2 for one parameter of each block.
void makeSnapshotTwoDiffer (KwSnapshotBlock& block)
{
    // Tries the values on one parameter after another and stops at the first that makes the two
    // records differ. Several values are needed because one may equal what snapshot 6 already
    // holds. If none differs it returns without a sign, so the caller checks the result itself.
    const auto& ids = block.getParameterIds();
    for (const auto& id : ids)
        for (float v : { 1.0f, 2.0f, 0.5f, 3.0f, 0.0f })
        {
            block.handleParameterChange (id, v, 2);
            juce::ValueTree a ("s"), b ("s");
            block.writeSnapshot (2, a);
            block.writeSnapshot (6, b);
            if (! a.isEquivalentTo (b))
                return;
        }
}

bool sameRecord (KwSnapshotBlock& block, int x, int y)
{
    // Both trees get the same type name, so the comparison depends on what the block writes into
    // them.
    juce::ValueTree a ("s"), b ("s");
    block.writeSnapshot (x, a);
    block.writeSnapshot (y, b);
    return a.isEquivalentTo (b);
}

juce::DragAndDropTarget::SourceDetails dragOf (const juce::String& name, juce::Component* source)
{
    return { name, source, {} };
}
} // namespace

TEST (SnapshotPage, DragCopyAfterOkCopiesEveryBlock)
{
    AreaRig rig;
    auto& model = rig.model();
    rig.area().selectBottomPage (1);   // drops reach only the page shown
    auto& sel = rig.snap().getSelector();
    rig.set ("snapshot_snap", 2);
    rig.set ("seq_velo", 0.9f);   // into snapshot 2's control record
    rig.set ("snapshot_snap", 0);
    // Shows that going back to snapshot 0 brought its own velocity back, so the 0.9 is held by
    // snapshot 2 and not by the current one.
    ASSERT_NE (rig.value ("seq_velo"), 0.9f);
    std::vector<KwSnapshotBlock*> blocks;
    // Types without a block give null and are skipped. The count below keeps the later loops from
    // passing on an empty list.
    for (int t = 0; t < 6; ++t)
        if (auto* b = model.getSequencerBlock (t))
        {
            makeSnapshotTwoDiffer (*b);
            ASSERT_FALSE (sameRecord (*b, 2, 6)) << t;
            blocks.push_back (b);
        }
    ASSERT_GE (blocks.size(), 3u);

    // The copy goes from 2 into 6 while 0 is current, so no parameter value may move. The values
    // are compared in the same order at the end.
    juce::Array<float> before;
    for (auto* p : rig.processor.getParameters())
        before.add (p->getValue());

    // Indices count from 0 and names from 1: button 6 is snap7 and button 2 is snap3. The window's
    // text counts from 1 as well, hence "from 3 into 7".
    auto& target = dynamic_cast<SnapButtonBase&> (sel.getButton (6));
    auto& source = sel.getButton (2);
    EXPECT_FALSE (target.isInterestedInDragSource (dragOf ("snap7", &target)));   // onto itself
    EXPECT_FALSE (target.isInterestedInDragSource (dragOf ("other", &source)));
    EXPECT_TRUE (target.isInterestedInDragSource (dragOf ("snap3", &source)));

    // Cancel first: nothing is copied.
    target.itemDropped (dragOf ("snap3", &source));
    kwtest::waitUntil ([&] { return target.lastConfirmation.getComponent() != nullptr; });
    // The wait can time out, so the pointer is asserted before the window is used.
    ASSERT_NE (target.lastConfirmation.getComponent(), nullptr);
    EXPECT_EQ (target.lastConfirmation->getMessage(), "Copy Snapshot from 3 into 7 ?");
    EXPECT_EQ (target.lastConfirmation->getWidth(), 262);
    // triggerClick delivers the click later through the message queue, so the test waits until the
    // window is gone before it looks at the records.
    target.lastConfirmation->getCancelButton().triggerClick();
    kwtest::waitUntil ([&] { return target.lastConfirmation.getComponent() == nullptr; });
    EXPECT_EQ (target.lastConfirmation.getComponent(), nullptr);
    for (auto* b : blocks)
        EXPECT_FALSE (sameRecord (*b, 2, 6));

    target.itemDropped (dragOf ("snap3", &source));
    kwtest::waitUntil ([&] { return target.lastConfirmation.getComponent() != nullptr; });
    ASSERT_NE (target.lastConfirmation.getComponent(), nullptr);
    target.lastConfirmation->getOkButton().triggerClick();
    kwtest::waitUntil ([&] { return target.lastConfirmation.getComponent() == nullptr; });
    EXPECT_EQ (target.lastConfirmation.getComponent(), nullptr);
    for (auto* b : blocks)
        EXPECT_TRUE (sameRecord (*b, 2, 6));

    int i = 0;
    for (auto* p : rig.processor.getParameters())
        EXPECT_EQ (p->getValue(), before[i++]) << p->getName (40);

    // The records compared above belong to the sequencer blocks. The velocity is in the control
    // record, which shows only when snapshot 6 is recalled.
    rig.set ("snapshot_snap", 6);   // the control record came along
    EXPECT_NEAR (rig.value ("seq_velo"), 0.9f, 1.0e-4f);
}

TEST (SnapshotPage, CopyIntoTheCurrentSnapshotShowsIt)
{
    AreaRig rig;
    rig.set ("seq_mode", 4);
    rig.set ("hexa_pitch3", 9);   // into snapshot 0
    rig.set ("snapshot_snap", 6);
    EXPECT_NE (rig.value ("hexa_pitch3"), 9.0f);
    // The arguments are source and target. Snapshot 6 is current, so the copied pitch must appear
    // in the parameter at once, without another recall.
    rig.model().copySnapshot (0, 6);
    EXPECT_EQ (rig.value ("hexa_pitch3"), 9.0f);
}

TEST (SnapshotPage, ConfirmationLayout)
{
    juce::Component owner;
    SnapButtonBase::KwConfirmWndw w (2, 6, owner, "m", {}, {}, {}, {}, {}, {});
    // The layout is symmetric at both sizes: here OK starts at 26 and Cancel ends at 145 + 91 =
    // 236, 26 short of 262; at 400 both margins are 40.
    w.setSize (262, 125);
    EXPECT_EQ (w.getTextArea(), rect (18, 26, 226, 19));
    EXPECT_EQ (w.getOkButton().getBounds(), rect (26, 69, 91, 35));
    EXPECT_EQ (w.getCancelButton().getBounds(), rect (145, 69, 91, 35));
    w.setSize (400, 200);
    EXPECT_EQ (w.getTextArea(), rect (30, 42, 340, 31));
    EXPECT_EQ (w.getOkButton().getBounds(), rect (40, 112, 139, 55));
    EXPECT_EQ (w.getCancelButton().getBounds(), rect (221, 112, 139, 55));
    w.performSnapshotCopy();   // outside an editor: nothing, no crash
}

TEST (SnapshotPage, ChainerBoxesTextsAndPlayBar)
{
    AreaRig rig;
    auto& c = rig.snap().getChainer();
    c.setBounds (0, 0, 637, 186);
    auto enabledCount = [&]
    {
        int n = 0;
        for (int i = 0; i < 16; ++i)
            n += c.getStepPanel().getStepBox (i).isEnabled() ? 1 : 0;
        return n;
    };
    // The parameter holds the chain length minus one: the default shows "4" and enables boxes 0 to
    // 3, 15 enables sixteen and 0 still leaves one.
    EXPECT_EQ (enabledCount(), 4);
    EXPECT_TRUE (c.getStepPanel().getStepBox (3).isEnabled());
    EXPECT_EQ (c.getSizeBox().getTextFromValue (c.getSizeBox().getValue()), "4");
    rig.set ("snapshot_chainer_size", 15);
    EXPECT_EQ (enabledCount(), 16);
    rig.set ("snapshot_chainer_size", 0);
    EXPECT_EQ (enabledCount(), 1);

    auto& inc = c.getIncrementBox();
    // The step count doubles with each value, starting from 4: value 2 gives 4 * 4 = 16 and value
    // 4 gives 4 * 16 = 64.
    for (const auto& [v, text] : { std::pair<int, const char*> { 2, "16 step" }, { 0, "4 step" }, { 4, "64 step" } })
        EXPECT_EQ (inc.getTextFromValue (v), text);
    EXPECT_EQ (KwCLAF_ChainerStepNumbBoxSliderl::stepText (0.0), "1");

    const auto marker = juce::Colour (0xffbbbbbb);
    struct Case { int value; int lit; };
    // A step inside the chain lights itself, -1 lights none, and 20 is held at the last step, 15.
    for (const auto& k : { Case { 5, 5 }, Case { -1, -1 }, Case { 20, 15 } })
    {
        // As the engine publishes it: the hand-over passes it to the bar.
        rig.processor.getMainEngine().publishedChainerStep.store (k.value);
        rig.model().handOverPublishedValues();
        kwtest::afterTimerRound (20);
        const auto image = c.getPlayBar().getShownImage();
        ASSERT_EQ (image.getWidth(), 635) << k.value;
        // Looks at one pixel in the middle of each step, halfway down the 14-pixel bar. All
        // sixteen are checked, so a marker left on an old step fails too; with lit at -1 no index
        // matches and each must be unmarked.
        for (int i = 0; i < 16; ++i)
        {
            const auto r = c.getStepRectangles()[i];
            EXPECT_EQ (kwtest::sameColour (kwtest::pixel (image, r.getCentreX(), 7), marker), i == k.lit) << k.value << " " << i;
        }
    }
}

TEST (SnapshotPage, RangeLabel)
{
    AreaRig rig;
    auto& p = rig.snap();
    // A ValueTree is a handle to shared data, so changes made through this copy reach the label's
    // listener.
    auto map = rig.model().getMidiMapState();
    map.setProperty ("midimap_snap", 36, nullptr);
    // The property is the first of twelve notes, one for each snapshot: 36 + 11 = 47. The text is
    // kept up to date even while the label is hidden.
    EXPECT_EQ (p.getRangeLabel().getText(), noteNameForHost (36) + " to " + noteNameForHost (47));
    EXPECT_FALSE (p.getRangeLabel().isVisible());

    rig.set ("snapshot_snapmidi", 1);
    kwtest::afterTimerRound (20);
    EXPECT_TRUE (p.getRangeLabel().isVisible());
    ShellRig::click (p.getMidiCtrlButton());
    EXPECT_FALSE (p.getRangeLabel().isVisible());
    EXPECT_EQ (rig.value ("snapshot_snapmidi"), 0.0f);

    // 120 + 11 would be 131, so the end stops at 127, the highest MIDI note. A first note outside
    // 0 to 127 gives dashes, and without the property the label falls back to 36.
    map.setProperty ("midimap_snap", 120, nullptr);
    EXPECT_EQ (p.getRangeLabel().getText(), noteNameForHost (120) + " to " + noteNameForHost (127));
    map.setProperty ("midimap_snap", 128, nullptr);
    EXPECT_EQ (p.getRangeLabel().getText(), "--------");
    map.setProperty ("midimap_snap", -5, nullptr);
    EXPECT_EQ (p.getRangeLabel().getText(), "--------");
    map.removeProperty ("midimap_snap", nullptr);
    EXPECT_EQ (p.getRangeLabel().getText(), noteNameForHost (36) + " to " + noteNameForHost (47));

    // Any property of the map rewrites it.
    p.getRangeLabel().setText ("x", juce::dontSendNotification);
    map.setProperty ("midimap_tp", 61, nullptr);
    EXPECT_EQ (p.getRangeLabel().getText(), noteNameForHost (36) + " to " + noteNameForHost (47));
}

//==============================================================================
TEST (TriggerPage, LayoutsAndPowerInside)
{
    AreaRig rig;
    auto& p = rig.trig();
    p.setBounds (0, 0, 1100, 190);
    EXPECT_EQ (p.getPowerButton().getBounds(), rect (0, 5, 62, 62));   // kept inside the page
    EXPECT_EQ (p.getTitleLabel().getBounds(), rect (77, 5, 182, 62));
    EXPECT_EQ (p.getModeSelector().getBounds(), rect (2, 92, 240, 80));
    EXPECT_EQ (p.getCaptionLabel().getBounds(), rect (243, 5, 171, 62));
    EXPECT_EQ (p.getNoteLabel().getBounds(), rect (243, 84, 171, 90));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (p.getModeText (i).getBounds(), rect (437, 9 + 59 * i, 662, 54));

    p.setBounds (0, 0, 1000, 200);
    EXPECT_EQ (p.getTitleLabel().getBounds(), rect (70, 6, 165, 64));
    EXPECT_EQ (p.getModeSelector().getBounds(), rect (2, 97, 218, 83));
    EXPECT_EQ (p.getCaptionLabel().getBounds(), rect (221, 6, 155, 64));
    EXPECT_EQ (p.getNoteLabel().getBounds(), rect (221, 88, 155, 95));
    EXPECT_EQ (p.getModeText (1).getBounds(), rect (397, 72, 602, 56));

    // Goes down to an empty page. The button has to lie inside the page or be empty itself, never
    // stick out.
    for (const auto& [w, h] : { std::pair<int, int> { 1000, 200 }, { 120, 190 }, { 30, 200 }, { 0, 0 } })
    {
        p.setBounds (0, 0, w, h);
        EXPECT_TRUE (p.getLocalBounds().contains (p.getPowerButton().getBounds()) || p.getPowerButton().getBounds().isEmpty()) << w;
    }

    MidiTrigModeButton sel;
    // Three buttons of 92 take 276 of 300 pixels, leaving 12 on each side.
    sel.setSize (300, 60);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (sel.getButton (i).getBounds(), rect (12 + 92 * i, 1, 92, 58));
}

TEST (TriggerPage, ModeAndNote)
{
    AreaRig rig;
    auto& p = rig.trig();
    auto& sel = p.getModeSelector();
    EXPECT_TRUE (sel.getButton (0).getToggleState());
    ShellRig::click (sel.getButton (1));
    EXPECT_EQ (rig.value ("miditrig_mode"), 1.0f);
    // A second click on the lit button must not switch it off: one mode stays chosen.
    ShellRig::click (sel.getButton (1));
    EXPECT_EQ (rig.value ("miditrig_mode"), 1.0f);
    rig.set ("miditrig_mode", 2);
    kwtest::afterTimerRound (150);
    EXPECT_TRUE (sel.getButton (2).getToggleState());

    auto map = rig.model().getMidiMapState();
    map.setProperty ("midimap_trig", 48, nullptr);
    EXPECT_EQ (p.getNoteLabel().getText(), noteNameForHost (48));
    // Fixes the octave numbering: 48 is C2, which puts note 60 at C3.
    EXPECT_EQ (noteNameForHost (48), "C2");
    map.setProperty ("midimap_trig", 200, nullptr);
    EXPECT_EQ (p.getNoteLabel().getText(), "--------");
    // Without the property the label falls back to note 48, whereas the 200 before it, above the
    // MIDI range, gave dashes.
    map.removeProperty ("midimap_trig", nullptr);
    EXPECT_EQ (p.getNoteLabel().getText(), "C2");
}
