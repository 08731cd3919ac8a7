/*
 * Checks the Note Echo unit's controls against its parameters in both directions: set values must
 * show in the controls, while clicks, resets and trees must reach the parameters. A repeat value r
 * leaves r + 1 of the eight steps live, and liveSteps() verifies this across the velocity, on/off
 * and shift rows. The synced and free delay boxes share one place with just one visible, which
 * showsSyncedDelay() verifies. Both helpers hold expectations of their own, so a call to them
 * tests as well as returns a value. The remaining tests cover stored trees, power, minimising,
 * value text and the layout at a fixed size.
 */
#include "FxPanelTestKit.h"
#include "FxMouseKit.h"
#include "editor/midifx/KwMidiFX_NoteEcho.h"
#include "midifx/MidiFxNoteEchoData.h"

namespace
{
struct NoteEchoTest : ::testing::Test
{
    // Binding here means the controls already show the parameter defaults when a test body starts.
    NoteEchoTest() { rig.unit.attachNoteEchoParameters(); }
    // Counts the enabled velocity bars, then demands that exactly the first n entries of each row
    // are enabled. A gap is caught too: with only bars 1 and 3 live, n is 2 and the check fails at
    // index 1.
    int liveSteps()
    {
        auto& rows = rig.unit.stepRows;
        int n = 0;
        for (auto& bar : rows.velocityRow.stepSliders)
            n += bar.isEnabled() ? 1 : 0;
        // Live steps come first, the same in all three rows.
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ (rows.velocityRow.stepSliders[(size_t) i].isEnabled(), i < n) << i;
            EXPECT_EQ (rows.onOffRow.stepButtons[(size_t) i].isEnabled(), i < n) << i;
            EXPECT_EQ (rows.shiftRow.shiftBoxes[(size_t) i].isEnabled(), i < n) << i;
        }
        return n;
    }
    bool showsSyncedDelay()
    {
        // The two flags must differ, so both boxes visible or both hidden fails here, whichever
        // mode the caller expects.
        EXPECT_NE (rig.unit.delayBox.isVisible(), rig.unit.delayFreeBox.isVisible());
        return rig.unit.delayBox.isVisible();
    }
    // Parameter ids count steps from 1 while the control arrays count from 0, so step 8 belongs to
    // index 7.
    juce::String stepId (const char* stem, int k) { return kwnecho::stepParameterId (stem, k); }

    // The pixel figures in LayoutAt430By160 hold for this size only.
    fxkit::UnitRig<KwMidiFX_NoteEcho> rig { { 0, 0, 430, 160 } };
};
} // namespace

TEST_F (NoteEchoTest, RepeatsGiveTheLiveSteps)
{
    EXPECT_EQ (liveSteps(), 4);    // the parameter's default, 3, from the binding on
    // The last pair goes down from 7 to 2, so steps must switch off again as well as on.
    for (auto [repeat, steps] : { std::pair { 0.0f, 1 }, { 3.0f, 4 }, { 7.0f, 8 }, { 2.0f, 3 } })
    {
        rig.set ("fx_necho_repeat", repeat);
        EXPECT_EQ (liveSteps(), steps) << repeat;
    }
}

TEST (NoteEchoUnbound, RepeatCountIsTruncatedAndLimited)
{
    // Declared first and so destroyed last, after the shell and the unit that are drawn with it.
    kwtest::DefaultLook look;
    kwshell::ShellRig shell;
    shell.open();
    KwMidiFX_NoteEcho unit (shell.model());
    auto& bars = unit.stepRows.velocityRow.stepSliders;
    // No parameter is bound here, so the box is given fractions directly. The fraction is cut off
    // before one is added: 2.9 gives 2 + 1 = 3 and 6.99 gives 7, where rounding would give 4 and
    // 8. A value of 12 stops at all eight steps.
    for (auto [repeat, steps] : { std::pair { 2.9, 3 }, { 0.0, 1 }, { 7.0, 8 }, { 12.0, 8 }, { 6.99, 7 } })
    {
        // The synchronous notification updates the steps before setValue returns, so they can be
        // checked at once.
        unit.repeatBox.setValue (repeat, juce::sendNotificationSync);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (bars[(size_t) i].isEnabled(), i < steps) << repeat << " step " << i + 1;
    }
}

TEST_F (NoteEchoTest, ResetGivesSyncFourStepsAndPlainSteps)
{
    // Everything is moved off its reset value first, so no check after the reset can pass merely
    // because nothing had changed.
    rig.set ("fx_necho_delay_sync", 0.0f);
    rig.set ("fx_necho_delay_stime", 5.0f);
    rig.set ("fx_necho_delay_ftime", 0.5f);
    rig.set ("fx_necho_offset", 0.3f);
    rig.set ("fx_necho_repeat", 6.0f);
    rig.set ("fx_necho_pitch", -12.0f);
    rig.set ("fx_necho_onoff", 0.0f);
    for (int k = 1; k <= 8; ++k)
    {
        rig.set (stepId ("fx_necho_stepvel", k).toRawUTF8(), 0.1f * (float) k);
        // Odd steps are on and even steps off, so the even ones show whether the reset turns steps
        // back on.
        rig.set (stepId ("fx_necho_steponoff", k).toRawUTF8(), (float) (k % 2));
        rig.set (stepId ("fx_necho_stepshift", k).toRawUTF8(), -0.5f);
    }
    // The minimised state is part of what the reset has to undo.
    rig.unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);

    rig.unit.resetToDefaults();
    EXPECT_FALSE (rig.unit.isMinimised());
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_onoff"), 1.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_delay_sync"), 1.0f);
    EXPECT_TRUE (showsSyncedDelay());
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_repeat"), 3.0f);
    // Before the reset a repeat of 6 had seven steps live, so three of them must have been
    // switched off.
    EXPECT_EQ (liveSteps(), 4);
    for (const char* id : { "fx_necho_delay_stime", "fx_necho_delay_ftime", "fx_necho_offset", "fx_necho_pitch" })
        EXPECT_FLOAT_EQ (rig.value (id), 0.0f) << id;
    for (int k = 1; k <= 8; ++k)
    {
        EXPECT_FLOAT_EQ (rig.value (stepId ("fx_necho_stepvel", k).toRawUTF8()), 1.0f) << k;
        EXPECT_FLOAT_EQ (rig.value (stepId ("fx_necho_steponoff", k).toRawUTF8()), 1.0f) << k;
        EXPECT_FLOAT_EQ (rig.value (stepId ("fx_necho_stepshift", k).toRawUTF8()), 0.0f) << k;
    }
    // Reset again with the repeats already at 3: the steps stay as they are.
    rig.unit.resetToDefaults();
    EXPECT_EQ (liveSteps(), 4);
}

TEST_F (NoteEchoTest, SyncSwapsTheDelayBoxInOnePlace)
{
    EXPECT_TRUE (showsSyncedDelay());    // the parameter's default is on
    // Equal bounds let the mode change by visibility alone, with nothing to lay out again.
    EXPECT_EQ (rig.unit.delayBox.getBounds(), rig.unit.delayFreeBox.getBounds());
    rig.set ("fx_necho_delay_sync", 0.0f);
    EXPECT_FALSE (showsSyncedDelay());
    // The way back on goes through the button, which shows that a click reaches the parameter as
    // well as the boxes.
    fxmouse::clickNow (rig.unit.syncButton);
    EXPECT_TRUE (showsSyncedDelay());
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_delay_sync"), 1.0f);
    EXPECT_EQ (rig.unit.delayLabel.getText(), "Delay");
    // The synced delay reads in sixteenths, the free one in two places.
    EXPECT_EQ (rig.unit.delayBox.getTextFromValue (0.0), "1/16");
    EXPECT_EQ (rig.unit.delayBox.getTextFromValue (15.0), "16/16");
    EXPECT_EQ (rig.unit.delayFreeBox.getTextFromValue (0.35), "0.35");

    // From a tree: only above 0.5 is on; a tree without it keeps the mode.
    juce::ValueTree tree ("MidiFX_NoteEcho");
    // Sync is on at this point, so the boundary value 0.5 must actively switch it off.
    tree.setProperty ("fx_necho_delay_sync", 0.5, nullptr);
    rig.unit.refreshFromTree (tree);
    EXPECT_FALSE (showsSyncedDelay());
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_delay_sync"), 0.0f);
    // Sync is off here although its default is on, so a missing property treated as the default
    // would show up.
    rig.unit.refreshFromTree (juce::ValueTree ("MidiFX_NoteEcho"));
    EXPECT_FALSE (showsSyncedDelay());
}

TEST_F (NoteEchoTest, TreeRestoresWhatItHolds)
{
    rig.set ("fx_necho_pitch", 5.0f);
    juce::ValueTree tree ("MidiFX_NoteEcho");
    tree.setProperty ("fx_necho_delay_stime", 7, nullptr);
    // Numbers may arrive as text, as they do from XML attributes, and must be converted the same
    // way as the integers and doubles around them.
    tree.setProperty ("fx_necho_delay_ftime", "0.25", nullptr);
    tree.setProperty ("fx_necho_offset", 0.125, nullptr);
    tree.setProperty ("fx_necho_repeat", 5, nullptr);
    tree.setProperty ("fx_necho_stepshift8", 0.75, nullptr);
    rig.unit.refreshFromTree (tree);
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_delay_stime"), 7.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_delay_ftime"), 0.25f);
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_offset"), 0.125f);
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_repeat"), 5.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_pitch"), 5.0f);   // absent: unchanged
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_stepshift8"), 0.75f);
    // Repeats restored from a tree must also update the live steps: 5 gives 6.
    EXPECT_EQ (liveSteps(), 6);

    juce::ValueTree header ("MidiFX_NoteEcho");
    // The power state is read from fx_harm_onoff, the same key the Octave presets use, and lands
    // in fx_necho_onoff.
    header.setProperty ("fx_harm_onoff", 0, nullptr);
    rig.unit.refreshFromTree (header);
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_onoff"), 0.0f);
    EXPECT_FALSE (rig.unit.offsetBox.isEnabled());
    // Switching off disables the box but leaves the value restored by the earlier tree.
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_offset"), 0.125f);
}

TEST_F (NoteEchoTest, StoredTreeCarriesTheValuesAndTheHeader)
{
    rig.set ("fx_necho_delay_ftime", 0.4f);
    rig.set ("fx_necho_stepvel3", 0.2f);
    fxmouse::clickNow (rig.unit.powerButton);
    juce::ValueTree parent ("rack");
    // The unit adds a child tree of its own type to the parent and does not write its properties
    // into the parent itself.
    rig.unit.storeStateToTree (parent);
    ASSERT_EQ (parent.getNumChildren(), 1);
    const auto unit = parent.getChild (0);
    EXPECT_EQ (unit.getType().toString(), "MidiFX_NoteEcho");
    // The parameters are floats, and 0.4f widened to double is not exactly 0.4, hence the
    // tolerance.
    EXPECT_NEAR ((double) unit["fx_necho_delay_ftime"], 0.4, 1e-6);
    EXPECT_NEAR ((double) unit["fx_necho_stepvel3"], 0.2, 1e-6);
    EXPECT_FALSE ((bool) unit["fx_harm_onoff"]);
    EXPECT_FALSE ((bool) unit["minimized"]);

    auto xml = rig.unit.createPresetXml ("Slap");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Slap");
    EXPECT_EQ (rig.unit.presetExtension, ".midifxnecho");
    EXPECT_EQ (rig.unit.titleLabel.getText(), "Note Echo");
    EXPECT_DOUBLE_EQ (rig.unit.widthRatio, 0.43);
}

TEST_F (NoteEchoTest, PowerOffDisablesTheValuesButNotSync)
{
    // Starting unsynced means the later click on the sync button has a visible effect.
    rig.set ("fx_necho_delay_sync", 0.0f);
    fxmouse::clickNow (rig.unit.powerButton);
    auto& u = rig.unit;
    // One of the two delay boxes is hidden, but it has to be disabled as well, since sync can
    // bring it into view while the power is off.
    for (auto* box : { &u.delayBox, &u.delayFreeBox, &u.offsetBox, &u.repeatBox, &u.pitchBox })
        EXPECT_FALSE (box->isEnabled()) << box->getName();
    EXPECT_FALSE (u.stepRows.velocityRow.stepSliders[0].isEnabled());
    EXPECT_FALSE (u.stepRows.onOffRow.stepButtons[0].isEnabled());
    EXPECT_TRUE (u.syncButton.isEnabled());
    EXPECT_TRUE (u.offsetLabel.isEnabled());
    // Sync must not merely look enabled: the click still swaps the boxes with the power off.
    fxmouse::clickNow (u.syncButton);
    EXPECT_TRUE (showsSyncedDelay());
    fxmouse::clickNow (u.powerButton);
    EXPECT_TRUE (u.pitchBox.isEnabled());
    EXPECT_TRUE (u.stepRows.velocityRow.stepSliders[0].isEnabled());
}

TEST_F (NoteEchoTest, LayoutAt430By160)
{
    auto& u = rig.unit;
    EXPECT_EQ (u.stepRows.getBounds(), juce::Rectangle<int> (27, 6, 396, 91));
    // The box area is kept in fractions of a pixel and ends at 102.139 + 51.461 = 153.6. The step
    // rows end at 6 + 91 = 97, which leaves a gap of about 5 pixels between them.
    EXPECT_NEAR (u.boxArea.getY(), 102.139, 1e-3);
    EXPECT_NEAR (u.boxArea.getHeight(), 51.461, 1e-3);
    EXPECT_NEAR (u.boxArea.getX(), 27.2, 1e-4);
    // The columns are 87 pixels apart and 64 wide. The sync button ends at 42 + 20 = 62, just left
    // of the first column at 66.
    const int xs[] = { 66, 153, 240, 327 };
    juce::Label* labels[] = { &u.delayLabel, &u.offsetLabel, &u.repeatLabel, &u.pitchLabel };
    juce::Slider* boxes[] = { &u.delayBox, &u.offsetBox, &u.repeatBox, &u.pitchBox };
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (labels[k]->getBounds(), juce::Rectangle<int> (xs[k], 108, 64, 15)) << k;
        EXPECT_EQ (boxes[k]->getBounds(), juce::Rectangle<int> (xs[k], 128, 64, 20)) << k;
    }
    EXPECT_EQ (u.delayFreeBox.getBounds(), u.delayBox.getBounds());
    EXPECT_EQ (u.syncButton.getBounds(), juce::Rectangle<int> (42, 128, 20, 20));
    const auto& bars = u.stepRows.velocityRow.stepSliders;
    // Positions are relative to the row. Bars start every 49 pixels and are 48 wide, so the eighth
    // starts at 2 + 7 x 49 = 345.
    EXPECT_EQ (bars[0].getBounds(), juce::Rectangle<int> (2, 0, 48, 50));
    EXPECT_EQ (bars[7].getBounds(), juce::Rectangle<int> (345, 0, 48, 50));

    // What it paints there: the plate under the boxes, the step plate behind the rows.
    const auto image = kwtest::render (u);
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 35, 110), fxkit::entry112));
    // y = 99 lies in the gap between the rows and the box area, so it shows the plate beneath
    // both.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 35, 99), fxkit::entry111));
    // One pixel inside the top left corner of the step rows.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 27 + 1, 6 + 1), u.palette->getColour (117)));
}

TEST_F (NoteEchoTest, MinimisedKeepsTheControlsAndClearsTheDrag)
{
    auto& u = rig.unit;
    auto& row = u.stepRows.velocityRow;
    // Imitates a drag in progress on the third bar. Minimising has to clear this pointer, or the
    // row would go on treating that bar as held.
    row.activeSlider = &row.stepSliders[2];
    const auto before = u.pitchBox.getBounds();
    fxmouse::clickNow (u.minimiseButton);
    EXPECT_EQ (row.activeSlider, nullptr);
    u.setBounds (0, 0, 28, 300);
    // While minimised, the narrow size must not reach the layout of the controls, so they keep
    // their former places.
    EXPECT_EQ (u.pitchBox.getBounds(), before);
    EXPECT_NE (std::find (rig.rack.calls.begin(), rig.rack.calls.end(), "encode"), rig.rack.calls.end());
}

TEST_F (NoteEchoTest, NarrowContentGivesTheStepsNoWidth)
{
    // The product is 0.729, which truncation turns into 0 where rounding would give 1.
    rig.unit.setBounds (0, 0, 40, 160);   // content 20 wide: int (6 x 0.1215) = 0
    for (auto& bar : rig.unit.stepRows.velocityRow.stepSliders)
        EXPECT_EQ (bar.getWidth(), 0);
}

TEST_F (NoteEchoTest, BoxesReadAsTheirValues)
{
    rig.set ("fx_necho_delay_ftime", 0.35f);
    rig.set ("fx_necho_offset", 0.2f);
    rig.set ("fx_necho_repeat", 2.0f);
    rig.set ("fx_necho_pitch", -12.0f);
    // Formats the value the box currently holds, so each check covers both the binding and the
    // text format.
    const auto text = [] (juce::Slider& s) { return s.getTextFromValue (s.getValue()); };
    EXPECT_EQ (text (rig.unit.delayFreeBox), "0.35");
    EXPECT_EQ (text (rig.unit.offsetBox), "0.20");
    // The text shows the repeat value itself, not the three live steps it produces.
    EXPECT_EQ (text (rig.unit.repeatBox), "2");
    EXPECT_EQ (text (rig.unit.pitchBox), "-12");
}
