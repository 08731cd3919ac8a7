/*
 * Checks the octave unit from its parameters to its label, layout, power state, preset tree and
 * reset. Each test starts from a fresh rig with the parameters attached, changes values through
 * the rig or the unit's buttons, and reads back both the controls and the stored values. A
 * modulation source has to be in place before its depth, an order the setups and the tree test
 * follow.
 */
#include "FxPanelTestKit.h"

#include "editor/midifx/KwMidiFX_Oct.h"

namespace
{
struct OctaveTest : ::testing::Test
{
    OctaveTest() { rig.unit.attachOctaveParameters(); }
    fxkit::UnitRig<KwMidiFX_Oct> rig;
};

TEST_F (OctaveTest, LabelShowsWholeOctavesWithTheirSign)
{
    // Only a positive value gets an explicit plus; zero has no sign. The text is asked of the
    // label's look, which is what formats it.
    const std::pair<float, const char*> cases[] = { { 1.0f, "+1 oct" }, { 0.0f, "0 oct" }, { -2.0f, "-2 oct" },
                                                    { 2.0f, "+2 oct" } };
    for (const auto& [octave, text] : cases)
    {
        rig.set ("fx_oct", octave);
        EXPECT_EQ (rig.unit.octLabelLook->textFor (rig.unit.valueLabel), text);
    }
}

TEST_F (OctaveTest, LayoutInsideTheContentArea)
{
    rig.unit.resized();
    EXPECT_EQ (rig.unit.knob.getBounds(), juce::Rectangle<int> (36, 24, 74, 108));
    EXPECT_EQ (rig.unit.valueLabel.getBounds(), juce::Rectangle<int> (37, 141, 72, 43));
    // The plate spans x 31.64 to 114.36 and y 7 to 193. The pixel at (40, 190) therefore lies on
    // it, and the one at (28, 190) lies to its left.
    const auto plate = rig.unit.backgroundPath.getBounds();
    EXPECT_NEAR (plate.getX(), 31.64f, 0.01f);
    EXPECT_NEAR (plate.getY(), 7.0f, 0.01f);
    EXPECT_NEAR (plate.getWidth(), 82.72f, 0.01f);
    EXPECT_NEAR (plate.getHeight(), 186.0f, 0.01f);

    auto image = kwtest::render (rig.unit);
    kwtest::keep (image, "fx_octave_120x200");
    EXPECT_EQ (kwtest::pixel (image, 40, 190), fxkit::entry112) << "plate";
    EXPECT_EQ (kwtest::pixel (image, 28, 190), fxkit::entry111);

    // The synchronous notification runs the minimise handler before the next line, which expects
    // the plate path to be gone.
    rig.unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (rig.unit.backgroundPath.isEmpty());
}

TEST_F (OctaveTest, PowerOffDisablesTheKnobAndHidesTheLabel)
{
    rig.set ("fx_oct_onoff", 0.0f);
    EXPECT_FALSE (rig.unit.isPowered());
    EXPECT_FALSE (rig.unit.knob.isEnabled());
    // Disabling the knob must reach its modulation slots as well.
    EXPECT_FALSE (rig.unit.knob.getSlot (0).isEnabled());
    EXPECT_FALSE (rig.unit.valueLabel.isVisible());
    // JUCE delivers a triggered click through the message queue, so the parameter changes only
    // once messages have run; the wait on the next line allows for that.
    rig.unit.powerButton.triggerClick();
    kwtest::afterTimerRound (30);
    EXPECT_EQ (rig.value ("fx_oct_onoff"), 1.0f);
    EXPECT_TRUE (rig.unit.knob.isEnabled());
    EXPECT_TRUE (rig.unit.valueLabel.isVisible());
}

TEST_F (OctaveTest, TreeRestoresOnlyWhatItHolds)
{
    // Slot 2 is filled but missing from the tree, so its source and depth must survive the
    // refresh.
    rig.set ("fx_oct_modsrc2", 6.0f);
    rig.set ("fx_oct_moddep2", -0.25f);
    juce::ValueTree tree ("MidiFX_Octave");
    tree.setProperty ("fx_oct", -1, nullptr);
    rig.unit.refreshFromTree (tree);
    EXPECT_EQ (rig.value ("fx_oct"), -1.0f);
    EXPECT_EQ (rig.value ("fx_oct_modsrc2"), 6.0f);
    EXPECT_EQ (rig.value ("fx_oct_moddep2"), -0.25f);

    // A source comes before its depth, so a depth for a slot being assigned is taken.
    tree.setProperty ("fx_oct_moddep1", 0.5, nullptr);
    // The depth was added to the tree before the source, so the refresh cannot simply apply the
    // properties in the order it finds them.
    tree.setProperty ("fx_oct_modsrc1", 2, nullptr);
    rig.unit.refreshFromTree (tree);
    EXPECT_EQ (rig.value ("fx_oct_modsrc1"), 2.0f);
    EXPECT_EQ (rig.value ("fx_oct_moddep1"), 0.5f);
}

TEST_F (OctaveTest, ResetGivesZeroWithEmptySlotsAndPowerOn)
{
    // Everything is moved off its default first, each source before its depth, so that every check
    // below sees a real change.
    rig.set ("fx_oct", 2.0f);
    rig.set ("fx_oct_modsrc1", 5.0f);
    rig.set ("fx_oct_moddep1", 0.3f);
    rig.set ("fx_oct_modsrc2", 1.0f);
    rig.set ("fx_oct_moddep2", 0.7f);
    rig.set ("fx_oct_onoff", 0.0f);
    rig.unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    rig.unit.resetToDefaults();
    for (auto* id : { "fx_oct", "fx_oct_modsrc1", "fx_oct_moddep1", "fx_oct_modsrc2", "fx_oct_moddep2" })
        EXPECT_EQ (rig.value (id), 0.0f) << id;
    EXPECT_EQ (rig.value ("fx_oct_onoff"), 1.0f);
    // The reset also opens the minimised unit again.
    EXPECT_FALSE (rig.unit.isMinimised());
}
} // namespace
