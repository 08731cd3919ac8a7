/*
 * Tests the transpose panel from both ends: a test sets a parameter and looks at the controls, or
 * clicks a control and reads the parameter. One fixture owns the panel on a rig and attaches its
 * parameters before the test body runs. The lit key and button clicks arrive through the message
 * queue, so those checks wait a few milliseconds first, while labels, visibility and enablement
 * are checked at once. The key strip also has a test of its own, without a panel, for its geometry
 * and colours.
 */
#include "FxPanelTestKit.h"

#include "core/NoteNames.h"
#include "editor/midifx/KwMidiFX_Transp.h"
#include "lookandfeel/KwColourShades.h"

namespace
{
struct TransposeTest : ::testing::Test
{
    TransposeTest() { rig.unit.attachTransposeParameters(); }

    // The key strip follows one message after the knob, through the key's own click.
    int litKey()
    {
        kwtest::afterTimerRound (40);
        // -1 means no key is lit and -2 means several are, so comparing the result with one key
        // number also proves that no other key is lit.
        int lit = -1;
        for (int p = 0; p < 25; ++p)
            if (rig.unit.keyStrip.keyAt (p).getToggleState())
                lit = lit == -1 ? p : -2;
        return lit;
    }

    fxkit::UnitRig<KwMidiFX_Transp> rig { { 0, 0, 270, 200 } };
};

TEST_F (TransposeTest, LayoutForAContentAreaOf200By160)
{
    // The content area is set by hand, so the expected numbers don't depend on the header. The
    // knob is centred in it: 102 + 56 / 2 = 130 = 30 + 200 / 2.
    rig.unit.contentArea = { 30, 0, 200, 160 };
    rig.unit.layoutTransposePanel();
    EXPECT_EQ (rig.unit.keyStrip.getBounds(), juce::Rectangle<int> (39, 105, 183, 46));
    EXPECT_EQ (rig.unit.knob.getBounds(), juce::Rectangle<int> (102, 11, 56, 83));
    EXPECT_EQ (rig.unit.valueLabel.getBounds(), juce::Rectangle<int> (173, 35, 36, 35));
    EXPECT_EQ (rig.unit.midiCtrlButton.getBounds(), juce::Rectangle<int> (44, 15, 22, 22));
    EXPECT_EQ (rig.unit.keyRangeLabel.getBounds(), juce::Rectangle<int> (44, 48, 52, 17));
    const auto plate = rig.unit.platePath.getBounds();
    EXPECT_NEAR (plate.getX(), 36.0f, 0.01f);
    EXPECT_NEAR (plate.getY(), 7.35f, 0.01f);
    EXPECT_NEAR (plate.getWidth(), 188.0f, 0.01f);
    EXPECT_NEAR (plate.getHeight(), 90.3f, 0.01f);

    rig.unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (rig.unit.platePath.isEmpty());
}

TEST (TransposeKeyStrip, KeysOfA181By48Strip)
{
    kwtest::DefaultLook look;
    myMidiKeyComp2 strip;
    strip.setBounds (0, 0, 181, 48);
    // Two octaves and the top C make 25 positions, 15 white and 10 black.
    ASSERT_EQ (strip.whiteRects.size(), 15);
    ASSERT_EQ (strip.blackRects.size(), 10);
    EXPECT_EQ (strip.whiteRects[0], juce::Rectangle<int> (8, 1, 10, 46));
    // White keys lie 11 pixels apart and are 10 wide, which leaves a gap of one: 8 + 14 * 11 =
    // 162.
    EXPECT_EQ (strip.whiteRects[14], juce::Rectangle<int> (162, 1, 10, 46));
    EXPECT_EQ (strip.blackRects[0], juce::Rectangle<int> (14, 1, 8, 31));
    // The last black key starts 4 pixels inside white key 12, at 8 + 12 * 11 + 10 - 4 = 146.
    EXPECT_EQ (strip.blackRects[9].getX(), strip.whiteRects[12].getRight() - 4);
    EXPECT_EQ (&strip.keyAt (13), strip.getChildComponent (15 + 5)) << "position 13 is black key 5, on top";

    // Position 4 is white key 2, whose left edge is 8 + 2 * 11 = 30. The pixel tested below lies
    // at y = 40, under the end of the black keys at 32.
    strip.keyAt (4).setToggleState (true, juce::dontSendNotification);
    auto image = kwtest::render (strip);
    kwtest::keep (image, "fx_transpose_keys_181x48");
    EXPECT_EQ (kwtest::pixel (image, 2, 2), juce::Colour (0xff606060)) << "background";
    EXPECT_EQ (kwtest::pixel (image, 30 + 5, 40), juce::Colour (0xffe4dd43)) << "lit white key 2";
    const auto blackOff = kwshade::darken (fxkit::entry111, 0.58823526f);
    EXPECT_EQ (kwtest::pixel (image, 18, 5), kwshade::lighten (blackOff, 0.86956525f)) << "black key, upper part";
    EXPECT_EQ (kwtest::pixel (image, 18, 29), blackOff) << "black key, lower quarter";

    // A strip too narrow for its keys gives them width 0, not a negative one.
    strip.setBounds (0, 0, 2, 48);
    EXPECT_EQ (strip.whiteRects[0].getWidth(), 0);
}

TEST_F (TransposeTest, KnobAndKeyStripFollowEachOther)
{
    // The key is the amount plus 12, so 0 lights the middle key and +1 the black key 13.
    const std::pair<float, int> cases[] = { { -12.0f, 0 }, { 0.0f, 12 }, { 12.0f, 24 }, { 1.0f, 13 } };
    for (const auto& [amount, key] : cases)
    {
        rig.set ("fx_tp", amount);
        EXPECT_EQ (litKey(), key) << amount;
    }

    const std::pair<int, const char*> clicks[] = { { 13, "+1 st" }, { 12, "0 st" }, { 0, "-12 st" } };
    for (const auto& [key, text] : clicks)
    {
        rig.unit.keyStrip.keyAt (key).triggerClick();
        // litKey() has to come before the parameter check, because triggerClick() only posts the
        // click and the wait inside litKey() delivers it.
        EXPECT_EQ (litKey(), key);
        EXPECT_EQ (rig.value ("fx_tp"), (float) (key - 12));
        EXPECT_EQ (rig.unit.tpLabelLook->textFor (rig.unit.valueLabel), text);
    }
    // A click on the lit key keeps it lit.
    rig.unit.keyStrip.keyAt (0).triggerClick();
    // A key that toggled off on its second click would give -1 here.
    EXPECT_EQ (litKey(), 0);
}

TEST_F (TransposeTest, KeyRangeLabelNamesTheMappedZone)
{
    // A ValueTree is a handle to shared data, so changes to this copy reach the model's map and
    // its listeners.
    auto map = rig.model().getMidiMapState();
    map.setProperty ("midimap_tp", 60, nullptr);
    EXPECT_EQ (rig.unit.keyRangeLabel.getText(), noteNameForHost (60) + " to " + noteNameForHost (84));
    // The same notes with a fixed host kind pin the actual text, which the comparison above, going
    // by the current host, can't do.
    EXPECT_EQ (noteNameForHostKind (60, kwhostinfo::HostKind::unknown) + " to "
                   + noteNameForHostKind (84, kwhostinfo::HostKind::unknown),
               "C3 to C5");
    // 110 + 24 = 134 is past the last MIDI note, so the upper end stops at 127.
    map.setProperty ("midimap_tp", 110, nullptr);
    EXPECT_EQ (rig.unit.keyRangeLabel.getText(), noteNameForHost (110) + " to " + noteNameForHost (127));
    map.setProperty ("midimap_snap", 40, nullptr);
    EXPECT_EQ (rig.unit.keyRangeLabel.getText(), noteNameForHost (110) + " to " + noteNameForHost (127));
    map.removeProperty ("midimap_tp", nullptr);
    EXPECT_EQ (rig.unit.keyRangeLabel.getText(), noteNameForHost (129) + " to " + noteNameForHost (127));
}

TEST_F (TransposeTest, MidiCtrlShowsTheKeyRangeAndSurvivesResetAndPresets)
{
    EXPECT_FALSE (rig.unit.keyRangeLabel.isVisible());
    rig.unit.midiCtrlButton.triggerClick();
    kwtest::afterTimerRound (30);
    EXPECT_EQ (rig.value ("fx_tp_midictrl"), 1.0f);
    EXPECT_TRUE (rig.unit.keyRangeLabel.isVisible());

    rig.unit.resetToDefaults();
    juce::ValueTree tree ("MidiFX_Transpose");
    tree.setProperty ("fx_tp", 3, nullptr);
    tree.setProperty ("fx_tp_midictrl", 0, nullptr);
    rig.unit.refreshFromTree (tree);
    // The preset's 0 for this switch is ignored, while its amount of 3 is taken.
    EXPECT_EQ (rig.value ("fx_tp_midictrl"), 1.0f);
    EXPECT_EQ (rig.value ("fx_tp"), 3.0f);

    rig.unit.midiCtrlButton.triggerClick();
    kwtest::afterTimerRound (30);
    EXPECT_FALSE (rig.unit.keyRangeLabel.isVisible());

    // Attaching while the parameter is on shows it.
    rig.set ("fx_tp_midictrl", 1.0f);
    KwMidiFX_Transp other (rig.model());
    other.attachTransposeParameters();
    EXPECT_TRUE (other.keyRangeLabel.isVisible());
}

TEST_F (TransposeTest, PowerOffDimsTheKeysAndHidesTheAmount)
{
    rig.set ("fx_tp_onoff", 0.0f);
    EXPECT_FALSE (rig.unit.knob.isEnabled());
    EXPECT_FALSE (rig.unit.keyStrip.keyAt (3).isEnabled());
    EXPECT_NEAR (rig.unit.keyStrip.getAlpha(), 0.35f, 0.005f);   // kept as a byte
    EXPECT_FALSE (rig.unit.valueLabel.isVisible());
    rig.set ("fx_tp", -3.0f);
    // -3 + 12 = 9.
    EXPECT_EQ (litKey(), 9) << "the strip shows the amount while off";
    rig.set ("fx_tp_onoff", 1.0f);
    EXPECT_TRUE (rig.unit.knob.isEnabled());
    EXPECT_TRUE (rig.unit.keyStrip.keyAt (3).isEnabled());
    EXPECT_FLOAT_EQ (rig.unit.keyStrip.getAlpha(), 1.0f);
    EXPECT_TRUE (rig.unit.valueLabel.isVisible());
}
} // namespace
