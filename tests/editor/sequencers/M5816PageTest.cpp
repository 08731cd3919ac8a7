/*
 * Drives the M5816 sequencer page where the plug-in's area builds it, and reads the outcome back
 * from the parameters. The fixture takes page 2 out of the area; the tests write values by
 * parameter ID, give the timers a round so that the controls catch up, then shift, press or edit
 * and compare. Step indices in the page count from 0, while the parameter IDs count from 1. The
 * desktop test goes on past the page: it edits through the pop-up, saves the processor's state and
 * plays that state in a second processor.
 */
#include "editor/SequencerAreaTestKit.h"

#include "editor/sequencers/KwMarl2_M5816Panel.h"
#include "support/gui/ComponentRender.h"
#include "support/gui/Desktop.h"
#include "support/ProcessorTestRig.h"

using namespace kwshell;

namespace
{
// The page as the sequencer area builds and binds it, in the real editor.
struct M5816PageTest : ::testing::Test
{
    M5816PageTest()
    {
        rig.area().setBounds (0, 0, 1140, 520);
        // The page gets its size last, so the 800 by 400 that the layout test measures replaces
        // whatever bounds the area gave it.
        page().setBounds (0, 0, 800, 400);
    }
    // Page 2 has to be this panel type, since the cast's result is dereferenced at once.
    KwMarl2_M5816Panel& page() { return *dynamic_cast<KwMarl2_M5816Panel*> (rig.area().getSequencerPage (2)); }
    juce::AudioProcessorValueTreeState& state() { return rig.processor.getValueTreeState(); }
    void set (const juce::String& id, float v) { rig.set (id.toRawUTF8(), v); }
    float value (const juce::String& id) { return rig.value (id.toRawUTF8()); }

    AreaRig rig;
};

TEST_F (M5816PageTest, LayoutAt800By400)
{
    auto& p = page();
    EXPECT_EQ (p.rndPanel.getBounds(), rect (1, 1, 30, 394));
    // The LED row is exactly as wide as the sixteen columns: 16 * 46 plus 15 gaps of 1 is 751. It
    // starts at 37, the other rows' x of 31 plus the first column's 6.
    EXPECT_EQ (p.ledRow.getBounds(), rect (37, 2, 751, 18));
    EXPECT_EQ (p.pitchRow.getBounds(), rect (31, 22, 764, 119));
    EXPECT_EQ (p.octaveRow.getBounds(), rect (31, 147, 764, 22));
    EXPECT_EQ (p.velocityRow.getBounds(), rect (31, 175, 764, 22));
    EXPECT_EQ (p.gateRow.getBounds(), rect (31, 203, 764, 22));
    EXPECT_EQ (p.stepActRow.getBounds(), rect (31, 230, 764, 40));
    EXPECT_EQ (p.slideRow.getBounds(), rect (31, 280, 764, 22));
    EXPECT_EQ (p.skipRow.getBounds(), rect (31, 308, 764, 22));
    EXPECT_EQ (p.onOffRow.getBounds(), rect (31, 336, 764, 22));
    EXPECT_EQ (p.probRow.getBounds(), rect (31, 364, 764, 9));
    EXPECT_EQ (p.lockRow.getBounds(), rect (31, 379, 764, 17));
    ASSERT_EQ (p.columns.size(), 16);
    // Columns are measured from the rows' left edge, not the page's. They are 46 wide with a gap
    // of 1, so the last one runs from 6 + 47 * 15 = 711 to 757.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (p.columns[i], rect (6 + 47 * i, 0, 46, 374)) << i;
    EXPECT_EQ (p.rndPanel.rButtons[0].getBounds(), rect (3, 51, 24, 23));   // 30 x 394

    // Every child is in place, none negative when there is no room.
    const auto image = kwtest::render (p, 800, 400);
    kwtest::keep (image, "m5816_page_800x400");
    kwtest::keep (kwtest::render (p, 800, 400, 2.0f), "m5816_page_800x400_200");
    p.setBounds (0, 0, 3, 2);
    for (auto* c : p.getChildren())
        EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0);
}

// Every row's step i is bound to its own ID: values set per step travel one column on a
// shift, in both directions, with the pitch knobs' and number boxes' modulation slots.
TEST_F (M5816PageTest, ShiftMovesEveryRowsStepsWithTheirSlots)
{
    // An ID is prefix, step number and suffix, such as m5816_step16_subonoff2. In each row a and b
    // differ, so a value that stayed where it was is noticed.
    struct Row { const char* prefix; const char* suffix; float a, b; };
    const Row rows[] = { { "m5816_pitch", "", 3, 9 }, { "m5816_oct", "", -1, 2 }, { "m5816_velo", "", 0.25f, 0.75f },
                         { "m5816_gate", "", 0.1f, 0.9f }, { "m5816_scount", "", 1, 5 }, { "m5816_step", "_subonoff2", 0, 1 },
                         { "m5816_step", "_subconnect1", 1, 0 }, { "m5816_sld", "", 1, 0 }, { "m5816_skip", "", 1, 0 },
                         { "m5816_on", "", 0, 1 }, { "m5816_prob", "", 0.2f, 0.6f }, { "m5816_pitch", "_modsrc2", 4, 0 },
                         { "m5816_pitch", "_modsrc1", 2, 0 }, { "m5816_oct", "_modsrc1", 7, 0 }, { "m5816_gate", "_modsrc1", 3, 0 } };
    auto id = [] (const Row& r, int step) { return juce::String (r.prefix) + juce::String (step) + r.suffix; };
    // Step 16 holds a, every other step b.
    for (auto& r : rows)
        for (int s = 1; s <= 16; ++s)
            set (id (r, s), s == 16 ? r.a : r.b);
    // Velocity gets its slot on step 16 alone, with a negative depth, so that the source, the
    // amount and its sign are all seen to travel.
    set ("m5816_velo16_modsrc1", 5);
    set ("m5816_velo16_moddep1", -0.6f);
    kwtest::afterTimerRound (150);

    // A shift with true moves step n to n + 1 and wraps 16 to 1. For the pitch, 3 on step 16 and 9
    // elsewhere become 3 on step 1 and 9 on steps 2 and 16; step 2 is read as well to catch a
    // wrapped value smeared over its neighbour.
    page().shiftSteps (true);
    kwtest::afterTimerRound (150);
    for (auto& r : rows)
    {
        EXPECT_NEAR (value (id (r, 1)), r.a, 1e-4) << id (r, 1);
        EXPECT_NEAR (value (id (r, 16)), r.b, 1e-4) << id (r, 16);
        EXPECT_NEAR (value (id (r, 2)), r.b, 1e-4) << id (r, 2);
    }
    EXPECT_EQ (value ("m5816_velo1_modsrc1"), 5.0f);
    EXPECT_NEAR (value ("m5816_velo1_moddep1"), -0.6f, 1e-4);

    // The opposite direction wraps step 1 back to 16, which undoes the first shift.
    page().shiftSteps (false);
    kwtest::afterTimerRound (150);
    for (auto& r : rows)
        EXPECT_NEAR (value (id (r, 16)), r.a, 1e-4) << id (r, 16);
}

TEST_F (M5816PageTest, LockFlagsMoveWithTheLockButtonsAndTheArrowsShift)
{
    auto& p = page();
    auto& lock15 = p.lockRow.getButton (15);
    // The notification makes the button's handler run, and that stores the flag in the page;
    // without it the button would only light.
    lock15.setToggleState (true, juce::sendNotification);   // as its click does
    EXPECT_TRUE (p.isStepLocked (15));

    // The lock lives twice, as a flag in the page and as the button's toggle state, so both are
    // checked at the old and the new step. Index 15 wraps to 0.
    ShellRig::click (p.rndPanel.rightArrow);
    EXPECT_TRUE (p.isStepLocked (0));
    EXPECT_FALSE (p.isStepLocked (15));
    EXPECT_TRUE (p.lockRow.getButton (0).getToggleState());
    EXPECT_FALSE (lock15.getToggleState());

    ShellRig::click (p.rndPanel.leftArrow);
    EXPECT_TRUE (p.isStepLocked (15));
    EXPECT_FALSE (p.isStepLocked (0));
}

// What the R buttons do: a left press draws the row's unlocked steps anew (within Range of
// their value), a right press gives them their defaults and clears their slots.
TEST_F (M5816PageTest, RButtonsRandomiseAndInitialiseUnlockedSteps)
{
    rig.area().selectSequencerPage (2);   // a page not shown is outside the editor
    auto& p = page();
    // A fixed seed repeats the same draws in each run, so the counts of distinct values below
    // cannot pass or fail by chance.
    p.setRandomSeed (99);
    // Index 2 is step 3, the one behind m5816_pitch3.
    p.setStepLock (2, true);
    set ("m5816_pitch3", 5);
    // Hands a built event straight to mouseDown and sends no mouseUp, so the row action has to
    // happen on the press itself. The left press carries no modifier flags; the right one is told
    // apart by its flag.
    auto press = [&] (int row, bool right)
    {
        auto& b = p.rndPanel.rButtons[(size_t) row];
        const auto centre = b.getLocalBounds().getCentre().toFloat();
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                  right ? juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier) : juce::ModifierKeys(),
                                  0, 0, 0, 0, 0, &b, &b, juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false);
        b.mouseDown (e);
    };

    // The buttons follow the order of the rows: 0 is pitch, 3 is gate and 4 is step action.
    press (0, false);
    std::set<int> pitches;
    for (int s = 1; s <= 16; ++s)
        if (s != 3)
            pitches.insert ((int) value ("m5816_pitch" + juce::String (s)));
    EXPECT_GT (pitches.size(), 3u);
    EXPECT_LE (*pitches.rbegin(), 11);
    EXPECT_EQ (value ("m5816_pitch3"), 5.0f);   // locked
    // As no mouseUp follows, the press must not leave the button in its down state.
    EXPECT_FALSE (p.rndPanel.rButtons[0].isDown());

    // Range bounds the move.
    for (int s = 1; s <= 16; ++s)
        set ("m5816_gate" + juce::String (s), 0.5f);
    // Set synchronously, so the new range is in force before the press. From 0.5 the gates may
    // then land between 0.4 and 0.6, with a small margin for float conversion.
    p.rndPanel.range.setValue (0.1, juce::sendNotificationSync);
    press (3, false);
    for (int s = 1; s <= 16; ++s)
        EXPECT_LE (std::abs (value ("m5816_gate" + juce::String (s)) - 0.5f), 0.1f + 1e-4f) << s;
    EXPECT_EQ ((double) rig.model().getUiState().getProperty (KwMarl2_M5816Panel::rangeProperty), 0.1);

    // Right press: defaults and no modulation, the locked step kept.
    set ("m5816_pitch1_modsrc1", 3);
    // Steps 1 and 3 both get a source, so the same right press has to clear one slot and spare the
    // locked one.
    set ("m5816_pitch3_modsrc1", 3);
    press (0, true);
    EXPECT_EQ (value ("m5816_pitch1"), 0.0f);
    EXPECT_EQ (value ("m5816_pitch1_modsrc1"), 0.0f);
    EXPECT_EQ (value ("m5816_pitch3"), 5.0f);
    EXPECT_EQ (value ("m5816_pitch3_modsrc1"), 3.0f);

    // The step-action row draws counts and sub-step switches.
    p.rndPanel.range.setValue (1.0, juce::sendNotificationSync);
    // The range is full again here; left at 0.1 it would still bound the counts, and they could
    // not spread.
    press (4, false);
    std::set<int> counts;
    for (int s = 1; s <= 16; ++s)
        counts.insert ((int) value ("m5816_scount" + juce::String (s)));
    EXPECT_GT (counts.size(), 2u);
    // The default count is 3, which is "x1": the parameter is the selected ID minus 1. Step 3 is
    // left out because its lock still holds.
    press (4, true);
    for (int s = 1; s <= 16; ++s)
        if (s != 3)
            EXPECT_EQ (value ("m5816_scount" + juce::String (s)), 3.0f) << s;
}

TEST_F (M5816PageTest, PitchLabelsFollowTheScaleHook)
{
    // Semitone 11 above C is B, and step 2 owns label 1.
    set ("m5816_pitch2", 11);
    kwtest::afterTimerRound (20);
    EXPECT_EQ (page().pitchRow.getLabel (1).getText(), "B");
    rig.area().refreshSequencerNoteNames();
    EXPECT_EQ (page().pitchRow.getLabel (1).getText(), "B");
}

// A press on a step-action unit opens its editor in the plug-in window; editing there
// writes the step's parameters, which the engine plays.
TEST (M5816StepActEditorDesktop, MouseEditWritesTheStepsParameters)
{
    KW_REQUIRE_DESKTOP();
    AreaRig rig;
    auto& editor = *rig.editor;
    // A component counts as showing only when its top-level parent has a native window, so the
    // editor goes on the desktop before the page is asked.
    editor.addToDesktop (0);
    editor.setVisible (true);
    rig.set ("seq_mode", 2);
    rig.area().selectSequencerPage (2);
    kwtest::afterTimerRound (50);
    auto& page = *dynamic_cast<KwMarl2_M5816Panel*> (rig.area().getSequencerPage (2));
    ASSERT_TRUE (page.isShowing());
    auto& unit = page.stepActRow.getUnit (0);

    const auto centre = unit.getLocalBounds().getCentre().toFloat();
    const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), centre, {}, 0, 0, 0, 0, 0, &unit, &unit,
                              juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false);
    unit.mouseDown (e);
    // The editor's content sits in a call-out box inside the plug-in window.
    M5816Seq_StepActUnit::StepActPopupWndw* popup = nullptr;
    // Looks the content up afresh on each call and sets popup to null when the box or its content
    // is gone. Run it again after a wait, before popup is used.
    auto findPopup = [&]
    {
        auto* box = kwtest::findChildOf<juce::CallOutBox> (editor);
        popup = box != nullptr ? kwtest::findChildOf<M5816Seq_StepActUnit::StepActPopupWndw> (*box) : nullptr;
        return popup != nullptr;
    };
    ASSERT_TRUE (kwtest::waitUntil (findPopup));
    kwtest::afterTimerRound (30);

    popup->stepCount.setSelectedId (2, juce::sendNotificationSync);   // "/3"
    kwtest::afterTimerRound (60);
    // The box's IDs start at 1 and the parameter at 0, so ID 2 is stored as 1.
    EXPECT_EQ (rig.value ("m5816_scount1"), 1.0f);
    ASSERT_TRUE (findPopup());
    ASSERT_TRUE (kwtest::waitUntil ([&] { return findPopup() && popup->subSwitches[1].isVisible(); }));
    EXPECT_FALSE (popup->subSwitches[3].isVisible());
    // This turns sub-step 2 off, and the next click joins sub-step 1 to 2.
    ShellRig::click (popup->subSwitches[1]);
    ShellRig::click (popup->connectSwitches[0]);
    EXPECT_EQ (rig.value ("m5816_step1_subonoff2"), 0.0f);
    EXPECT_EQ (rig.value ("m5816_step1_subconnect1"), 1.0f);
    // The unit keeps one rectangle per sub-step even when two are joined, hence three and not two.
    EXPECT_TRUE (kwtest::waitUntil ([&] { return unit.subStepRects.size() == 3; }));

    ShellRig::click (popup->closeButton);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return kwtest::findChildOf<juce::CallOutBox> (editor) == nullptr; }));
    editor.removeFromDesktop();

    // The engine plays the edit: step 1 in thirds, the second third silent.
    juce::MemoryBlock edited;
    rig.processor.getStateInformation (edited);
    // Plays step 1 in a fresh processor and returns where its notes start; null means the default
    // state. The state and the deferred message-thread work it may cause come before
    // prepareToPlay. Twelve blocks of 512 are 6144 samples, just past the 6000 of one sixteenth at
    // 48 kHz, and the filter drops the start of step 2.
    const auto notesOfStepOne = [] (const juce::MemoryBlock* state)
    {
        ProcessorRig player;
        if (state != nullptr)
            player.proc().setStateInformation (state->getData(), (int) state->getSize());
        player.proc().runPendingMessageThreadWork();
        player.proc().prepareToPlay (48000.0, 512);
        player.set ("seq_mode", 2);
        player.head.play (0.0);
        std::vector<juce::int64> starts;
        for (const auto& e : ProcessorRig::noteOns (player.runBlocks (12, 512)))
            if (e.sample < 6000)   // one sixteenth at 120 BPM
                starts.push_back (e.sample);
        return starts;
    };
    EXPECT_EQ (notesOfStepOne (nullptr), (std::vector<juce::int64> { 0 }));
    // A third of 6000 is 2000. The first third starts at 0, the second adds no note, and the last
    // one starts at 4000.
    EXPECT_EQ (notesOfStepOne (&edited), (std::vector<juce::int64> { 0, 4000 }));
}
} // namespace
