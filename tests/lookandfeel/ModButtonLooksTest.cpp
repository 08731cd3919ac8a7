/*
 * Checks which faces, icons, outlines and texts the button looks draw when idle, on, hovered,
 * pressed or disabled. The tests dress buttons in a ButtonRig, set a state and look for fills of
 * an exact colour and alpha, or read single pixels of a rendered image. States build up: a rig
 * toggled or pressed in one check is still so in the next unless it is set again, so the order of
 * the checks counts.
 */
#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwMod2_CLAF_Buttons.h"

using namespace lookkit;

namespace
{
TEST (ModButtonLooksTest, PresetChevronFillsTheMiddleHalfPushChevronSeventyPercent)
{
    // A = (2, 1, 36, 40): preset k = 10, push k = 6.
    ButtonRig<KwMod2_CLAF_PresetButton> preset ("<", 40, 42);
    auto icon = inColour (preset.ops(), textOff);
    ASSERT_EQ (icon.size(), 1u);
    // The box is A with k taken off top and bottom: y 1 + 10 = 11, height 40 - 2 x 10 = 20.
    expectRect (icon[0].bounds(), fittedBox (iconDesign (KwIcon::smoothChevronLeft), { 2, 11, 36, 20 }));
    // Holds only while the height limits the fit; an icon held back by the 36 px width would fall
    // short of 0.5.
    EXPECT_NEAR (icon[0].bounds().getHeight() / 40, 0.5f, 0.01f);

    ButtonRig<KwMod2_CLAF_FlatPushButton> push (">", 40, 42);
    icon = inColour (push.ops(), textOff);
    ASSERT_EQ (icon.size(), 1u);
    expectRect (icon[0].bounds(), fittedBox (iconDesign (KwIcon::smoothChevronRight), { 2, 7, 36, 28 }));
    EXPECT_NEAR (icon[0].bounds().getHeight() / 40, 0.7f, 0.01f);

    // Texts: "Preset" smaller than the others.
    push.button.setButtonText ("Preset");
    EXPECT_FLOAT_EQ (texts (push.ops())[0].font.getHeight(), KwCLAF_Base::styleFontPoints ("Bold", 28.0f).getHeight());
    push.button.setButtonText ("Rnd");
    EXPECT_FLOAT_EQ (texts (push.ops())[0].font.getHeight(), KwCLAF_Base::styleFontPoints ("Bold", 34.0f).getHeight());
    // The preset button's name text lights while on, the push button's only while pressed.
    preset.button.setButtonText ("Init");
    EXPECT_EQ (texts (preset.toggled().ops())[0].colour(), textOn);
    EXPECT_EQ (texts (push.toggled().ops())[0].colour(), textOff);
    // Still toggled on from the check before, so the press alone turns the text to textOn.
    EXPECT_EQ (texts (push.pressed (Press::down).ops())[0].colour(), textOn);
}

TEST (ModButtonLooksTest, PresetAndPushFaces)
{
    ButtonRig<KwMod2_CLAF_PresetButton> preset ("Init", 40, 20);
    EXPECT_EQ (inColour (preset.ops(), on.withAlpha ((juce::uint8) 0xb2)).size(), 1u);
    EXPECT_EQ (inColour (preset.toggled().ops(), on).size(), 1u);
    // The button is still toggled on, so this is the hover fill of the on state.
    EXPECT_EQ (inColour (preset.pressed (Press::over).ops(), on.withAlpha ((juce::uint8) 0x4c)).size(), 1u);

    ButtonRig<KwMod2_CLAF_FlatPushButton> push ("Rnd", 40, 20);
    // Blending rounds the channels, hence the tolerance of 2; the pixel sits on the left edge,
    // halfway down.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (push.image(), 0, 10), base.overlaidWith (on.withAlpha (0.35f)), 2));
    EXPECT_EQ (kwtest::pixel (push.pressed (Press::over).image(), 0, 10), on);
    EXPECT_EQ (kwtest::pixel (push.pressed (Press::down).image(), 20, 2), on);
}

TEST (ModButtonLooksTest, FlatButtonHalfAlphaWhileDisabledContrastingWhilePressed)
{
    ButtonRig<KwMod2_CLAF_FlatButton> rig ("Loop", 40, 20);
    rig.toggled();
    EXPECT_EQ (inColour (rig.ops(), on).size(), 1u);
    rig.enabled (false);
    EXPECT_EQ (inColour (rig.ops(), on.withAlpha ((juce::uint8) 128)).size(), 1u);
    // Enable first, press second: JUCE works out the button state anew when enablement changes,
    // which would undo a press made before.
    rig.enabled (true).pressed (Press::down);
    const auto ops = rig.ops();
    EXPECT_EQ (inColour (ops, on.contrasting (0.2f)).size(), 1u);
    EXPECT_EQ (inColour (ops, on.withAlpha ((juce::uint8) 0xb2)).size(), 1u) << "the hover edge";
    // One pixel high: the background fill only.
    ButtonRig<KwMod2_CLAF_FlatButton> thin ("Loop", 40, 1);
    EXPECT_EQ (fills (thin.ops()).size(), 1u);

    ButtonRig<KwMod2_CLAF_FlatButton> sync ("Sync", 40, 20);
    const auto icon = inColour (sync.ops(), textOff);
    ASSERT_EQ (icon.size(), 1u);
    // Full width, but 2 px kept free above and below: 20 - 2 x 2 = 16.
    expectRect (icon[0].bounds(), fittedBox (iconDesign (KwIcon::metronome), { 0, 2, 40, 16 }));
    EXPECT_TRUE (texts (sync.ops()).empty());
}

TEST (ModButtonLooksTest, UnitButtonOffKeepsAFaintFillTypeButtonOnlyItsOutline)
{
    ButtonRig<KwCLAF_ModUnitButton> unit ("1", 30, 20);
    ButtonRig<KwCLAF_ModTypeButton> type ("LFO", 30, 20);
    const auto outline = on.withAlpha ((juce::uint8) 0x80);
    auto unitOps = unit.ops(), typeOps = type.ops();
    EXPECT_EQ (inColour (unitOps, on.darker (0.1f).withAlpha ((juce::uint8) 0x1a)).size(), 1u);
    EXPECT_EQ (inColour (unitOps, outline).size(), 1u);
    EXPECT_EQ (inColour (typeOps, outline).size(), 1u);
    // A third fill would be a face, which this look leaves out while off.
    EXPECT_EQ (fills (typeOps).size(), 2u) << "background and outline";

    EXPECT_EQ (inColour (unit.toggled().ops(), on.brighter (0.1f).withAlpha ((juce::uint8) 0xe6)).size(), 1u);
    EXPECT_EQ (inColour (type.pressed (Press::down).ops(), on.brighter (0.1f).withAlpha ((juce::uint8) 0xcc)).size(), 1u);
    EXPECT_EQ (inColour (type.ops(), on).size(), 1u) << "the 1.8 hover outline";
    EXPECT_FLOAT_EQ (texts (type.ops())[0].font.getHeight(), 16.0f);

    // Connected on the left: square left corners.
    unit.toggled().button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    const auto face = inColour (unit.ops(), on.brighter (0.1f).withAlpha ((juce::uint8) 0xe6));
    ASSERT_EQ (face.size(), 1u);
    // A point 0.6 px in from both edges lies inside a square corner and outside a rounded one;
    // 29.4 is the same distance from the right edge at 30.
    EXPECT_TRUE (face[0].path.contains (0.6f, 0.6f));
    EXPECT_FALSE (face[0].path.contains (29.4f, 0.6f));
}

TEST (ModButtonLooksTest, MenuAndPowerNeverDrawTheirText)
{
    ButtonRig<KwMod2_CLAF_MenuButton> menu ("Menu", 40, 20);
    auto ops = menu.ops();
    EXPECT_TRUE (texts (ops).empty());
    ASSERT_EQ (inColour (ops, textOff).size(), 1u);
    // A tenth of each side stays free all round: 4 of 40 and 2 of 20.
    expectRect (inColour (ops, textOff)[0].bounds(), { 4, 2, 32, 16 });
    EXPECT_EQ (inkBounds (inColour (menu.pressed (Press::over).ops(), on)), juce::Rectangle<float> (0, 0, 40, 20)) << "the frame";

    ButtonRig<KwMod2_CLAF_PowerButton> power ("On", 40, 20);
    ops = power.toggled().ops();
    EXPECT_TRUE (texts (ops).empty());
    // The icon is fitted into the whole button, with no margin, and takes the lit text colour
    // because the button is on.
    expectRect (inColour (ops, textOn)[0].bounds(), fittedBox (iconDesign (KwIcon::power), { 0, 0, 40, 20 }));
}
} // namespace
