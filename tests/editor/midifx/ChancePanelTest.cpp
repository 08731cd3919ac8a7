/*
 * Checks the chance effect's panel through its parameters, its stored tree, its power button, its
 * layout and its key strip. The fixture attaches the parameters once per test; after that, clicks,
 * resets and tree restores are all judged by reading parameter values back. Tests that look for
 * unchanged values call resetToDefaults() first to have a known start. The last test builds a key
 * strip on its own and checks key bounds and painted shades.
 */
#include "FxPanelTestKit.h"
#include "FxMouseKit.h"
#include "editor/midifx/KwMidiFX_TrigChance.h"
#include "lookandfeel/KwColourShades.h"

namespace
{
struct ChanceTest : ::testing::Test
{
    // rig is declared further down but is already built here, as members are initialised before
    // the constructor's body runs.
    ChanceTest() { rig.unit.attachChanceParameters(); }
    // n runs from 1 to 12, while keyStrip.keyAt() counts from 0, so key (8) belongs to keyAt (7).
    // The temporary string lives until the call has returned, which keeps the raw pointer valid.
    float key (int n) { return rig.value (("fx_chance_tarkey" + juce::String (n)).toRawUTF8()); }

    fxkit::UnitRig<KwMidiFX_TrigChance> rig { { 0, 0, 200, 160 } };
};
} // namespace

TEST_F (ChanceTest, ResetGivesFullChanceFullRangeAndAllKeys)
{
    // Each value set here differs from its default, so a reset that skipped one of them would
    // show.
    rig.set ("fx_chance_ch", 0.3f);
    rig.set ("fx_chance_tarhi", 0.5f);
    rig.set ("fx_chance_tarlo", 0.2f);
    rig.set ("fx_chance_tarhi_modsrc1", 4.0f);
    rig.set ("fx_chance_tarkey3", 0.0f);
    rig.set ("fx_chance_onoff", 0.0f);

    rig.unit.resetToDefaults();
    EXPECT_FLOAT_EQ (rig.value ("fx_chance_ch"), 1.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_chance_tarhi"), 1.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_chance_tarlo"), 0.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_chance_tarhi_modsrc1"), 0.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_chance_onoff"), 1.0f);
    for (int n = 1; n <= 12; ++n)
        EXPECT_FLOAT_EQ (key (n), 1.0f) << n;
}

TEST_F (ChanceTest, KeysToggleTheirOwnParameter)
{
    rig.unit.resetToDefaults();
    // After the reset all twelve keys are on, so one click turns a key off, and the loop can also
    // catch a click that reached a neighbour.
    fxmouse::clickNow (rig.unit.keyStrip.keyAt (0));    // C
    fxmouse::clickNow (rig.unit.keyStrip.keyAt (7));    // G
    for (int n = 1; n <= 12; ++n)
        EXPECT_FLOAT_EQ (key (n), n == 1 || n == 8 ? 0.0f : 1.0f) << n;
    EXPECT_TRUE (rig.unit.keyStrip.keyAt (1).getToggleState());
}

TEST_F (ChanceTest, TreeRestoresWhatItHoldsAndKeysNeedMoreThanAHalf)
{
    // With all keys and the upper limit at 1, a property missing from the tree can be seen to
    // leave its parameter alone.
    rig.unit.resetToDefaults();
    juce::ValueTree tree ("MidiFX_Chance");
    tree.setProperty ("fx_chance_ch", 0.25, nullptr);
    tree.setProperty ("fx_chance_tarlo_modsrc2", 9, nullptr);
    tree.setProperty ("fx_chance_tarlo_moddep2", -0.75, nullptr);
    // Keys are thresholded, not copied: exactly 0.5 turns a key off, while 0.51 turns it on and
    // reads back as 1.0.
    tree.setProperty ("fx_chance_tarkey2", 0.5, nullptr);
    tree.setProperty ("fx_chance_tarkey5", 0.51, nullptr);
    tree.setProperty ("fx_chance_tarkey6", 0.0, nullptr);
    rig.unit.refreshFromTree (tree);
    EXPECT_FLOAT_EQ (rig.value ("fx_chance_ch"), 0.25f);
    EXPECT_FLOAT_EQ (rig.value ("fx_chance_tarhi"), 1.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_chance_tarlo_modsrc2"), 9.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_chance_tarlo_moddep2"), -0.75f);
    EXPECT_FLOAT_EQ (key (2), 0.0f);
    EXPECT_FLOAT_EQ (key (5), 1.0f);
    EXPECT_FLOAT_EQ (key (6), 0.0f);
    EXPECT_FLOAT_EQ (key (1), 1.0f);    // absent: unchanged
}

TEST_F (ChanceTest, PowerOffDisablesAndDimsTheKeysOnly)
{
    fxmouse::clickNow (rig.unit.powerButton);
    EXPECT_FALSE (rig.unit.chanceBox.isEnabled());
    EXPECT_FALSE (rig.unit.hiBox.isEnabled());
    EXPECT_FALSE (rig.unit.loBox.isEnabled());
    EXPECT_FALSE (rig.unit.keyStrip.isEnabled());
    // 0.35 * 255 = 89.25 is stored as 89, which reads back as about 0.349, so an exact comparison
    // would fail.
    EXPECT_NEAR (rig.unit.keyStrip.getAlpha(), 0.35f, 0.005f);   // kept as a byte
    EXPECT_TRUE (rig.unit.chanceLabel.isEnabled());
    fxmouse::clickNow (rig.unit.powerButton);
    EXPECT_FLOAT_EQ (rig.unit.keyStrip.getAlpha(), 1.0f);
}

TEST_F (ChanceTest, LayoutOfTheContentArea)
{
    auto& u = rig.unit;
    // The area is set by hand and the layout called directly, so the expected bounds depend on
    // this rectangle and not on the rig's 200 by 160.
    u.contentArea = { 25, 0, 150, 300 };
    u.layoutChancePanel();
    EXPECT_EQ (u.chanceLabel.getBounds(), juce::Rectangle<int> (32, 14, 39, 36));
    EXPECT_EQ (u.chanceBox.getBounds(), juce::Rectangle<int> (76, 14, 92, 36));
    EXPECT_EQ (u.rangeLabel.getBounds(), juce::Rectangle<int> (33, 77, 134, 27));
    EXPECT_EQ (u.hiLabel.getBounds(), juce::Rectangle<int> (32, 117, 39, 36));
    EXPECT_EQ (u.hiBox.getBounds(), juce::Rectangle<int> (76, 117, 92, 36));
    EXPECT_EQ (u.loLabel.getBounds(), juce::Rectangle<int> (32, 162, 39, 36));
    EXPECT_EQ (u.loBox.getBounds(), juce::Rectangle<int> (76, 162, 92, 36));
    EXPECT_EQ (u.targetKeysLabel.getBounds(), juce::Rectangle<int> (38, 209, 124, 27));
    EXPECT_EQ (u.keyStrip.getBounds(), juce::Rectangle<int> (38, 242, 124, 47));
    // The plate keeps fractions: 4.5 pixels in from both sides of the area gives 25 + 4.5 = 29.5
    // and a width of 150 - 9 = 141.
    EXPECT_EQ (u.backgroundPlate.getBounds(), juce::Rectangle<float> (29.5f, 6.0f, 141.0f, 200.0f));
}

TEST (ChanceKeyStrip, KeysOfAHundredByForty)
{
    kwtest::DefaultLook look;
    myMidiKeyComp strip;
    strip.setBounds (0, 0, 100, 40);
    // White keys repeat every 14 pixels and are 13 wide, leaving a one-pixel gap; the last spans
    // 85 to 98.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (strip.whiteRects[i], juce::Rectangle<int> (1 + 14 * i, 1, 13, 38)) << i;
    // The first black key covers x 9 to 20, across the gap between the first two white keys at 14.
    EXPECT_EQ (strip.blackRects[0], juce::Rectangle<int> (9, 1, 11, 24));
    // keyAt() runs in semitone order over both colours, whereas whiteRects and blackRects each
    // count their own keys: semitone 11 is white key 6.
    EXPECT_EQ (strip.keyAt (1).getBounds(), strip.blackRects[0]);
    EXPECT_EQ (strip.keyAt (11).getBounds(), strip.whiteRects[6]);

    // Off keys in their shades, an on key in yellow; a black key keeps a one-pixel frame.
    strip.keyAt (0).setToggleState (true, juce::dontSendNotification);
    const auto image = kwtest::render (strip);
    const auto e111 = fxkit::entry111;
    // Black keys end at y 25, so y 35 samples the white keys alone: x 5 the lit first one, x 19
    // the unlit second.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 5, 35), juce::Colour (0xffe4dd43)));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 19, 35), kwshade::lighten (e111, 0.25f)));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 14, 10), kwshade::darken (e111, 0.58823526f)));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 9, 10), kwshade::darken (e111, 0.5f)));
}
