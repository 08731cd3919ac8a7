/*
 * Checks buttons whose content sits inside an inset frame: where the frame and icon lie, which
 * state colours the icon, and what hovering or disabling changes. Shapes and faint colours are
 * looked up among the recorded operations, while outlines and faces are sampled as pixels at the
 * edge and the centre. Each rig keeps its state between steps, so many checks build on the toggle
 * or press set before them.
 */
#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_FramedButtons.h"

using namespace lookkit;

namespace
{
TEST (FramedButtonLooksTest, FrameInsetIsEightPercentOfTheHeightAtLeastOne)
{
    juce::TextButton b;
    b.setSize (40, 10);
    // 8 % of 10 is 0.8, which the minimum lifts to 1; 8 % of 25 is 2, as in the second case.
    expectRect (KwCLAF_FramedIconButton::frameBox (b), { 1, 1, 38, 8 });
    b.setSize (40, 25);
    expectRect (KwCLAF_FramedIconButton::frameBox (b), { 2, 2, 36, 21 });

    // The shift chevron sits in the frame less 5 %, less 15 % of that at top and bottom.
    for (int h : { 10, 25 })
    {
        ButtonRig<KwCLAF_FxArrowButton> rig ("<", 40, h);
        const auto f = KwCLAF_FramedIconButton::frameBox (rig.button);
        // At height 25 the frame is 36 × 21, so g loses 1.05 per side and becomes 33.9 × 18.9;
        // cutting 2.835 at top and bottom then leaves 13.23 for the chevron's height.
        const auto g = f.reduced (0.05f * f.getHeight());
        const auto icon = inColour (rig.ops(), textOff);
        ASSERT_EQ (icon.size(), 1u) << h;
        expectRect (icon[0].bounds(), fittedBox (iconDesign (KwIcon::roundChevronLeft), g.reduced (0, 0.15f * g.getHeight())));
    }
}

TEST (FramedButtonLooksTest, IconsBySelectorTextAndTheirColourRule)
{
    struct Case { juce::String text; bool toggled, down; KwIcon icon; juce::Colour colour; };
    // Sets both states, finds the one fill in the expected colour and recognises the icon by its
    // aspect ratio, which scaling to fit does not change. The count is asserted first because the
    // later lines index that fill.
    auto iconOf = [] (auto& rig, const Case& c)
    {
        rig.toggled (c.toggled).pressed (c.down ? Press::down : Press::none);
        auto fills = inColour (rig.ops(), c.colour);
        ASSERT_EQ (fills.size(), 1u) << c.text;
        const auto f = KwCLAF_FramedIconButton::frameBox (rig.button);
        EXPECT_TRUE (f.contains (fills[0].bounds())) << c.text;
        EXPECT_NEAR (fills[0].bounds().getAspectRatio(), iconDesign (c.icon).getAspectRatio(), 0.01) << c.text;
    };
    {
        ButtonRig<KwCLAF_SyncButton> rig ("Sync", 40, 25);
        iconOf (rig, { "Sync", true, false, KwIcon::metronome, textOn });
        iconOf (rig, { "Sync", false, true, KwIcon::metronome, textOff });   // pressed does not colour it
    }
    {
        ButtonRig<KwCLAF_FxArrowButton> rig ("x", 40, 25);
        // The arrow button follows the press and not the toggle, the reverse of the sync button
        // above. A text other than "<", here "x", gives the right chevron.
        iconOf (rig, { "x", true, false, KwIcon::roundChevronRight, textOff });
        iconOf (rig, { "x", false, true, KwIcon::roundChevronRight, textOn });
    }
    for (auto text : { "R", "C", "" })
    {
        ButtonRig<KwCLAF_RcButton2> rig (text, 40, 25);
        // Only "R" selects the die; "C" and even an empty text get the eraser.
        const auto icon = juce::String (text) == "R" ? KwIcon::die : KwIcon::eraser;
        iconOf (rig, { text, true, false, icon, textOff });
        iconOf (rig, { text, false, true, icon, textOn });
    }
}

TEST (FramedButtonLooksTest, HoverOutlineIsAlwaysTheSameGrey)
{
    ButtonRig<KwCLAF_RcButton2> rig ("R", 40, 25);
    EXPECT_EQ (kwtest::countPixels (rig.image(), { 0, 0, 40, 1 }, juce::Colour (0xffaaaaaa)), 0);
    rig.pressed (Press::over);
    // The face colour is changed while hovered to show that the outline does not derive from it:
    // all 40 pixels of the top row stay grey.
    rig.button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
    EXPECT_EQ (kwtest::countPixels (rig.image(), { 0, 0, 40, 1 }, juce::Colour (0xffaaaaaa)), 40);
}

TEST (FramedButtonLooksTest, NoteEchoStepSwitchFillsOnOutlinesOffFaintWhileDisabled)
{
    ButtonRig<KwCLAF_NoteEchoOnOffButton> rig ({}, 20, 20);
    rig.toggled();
    EXPECT_EQ (kwtest::pixel (rig.image(), 10, 10), textOn);
    EXPECT_EQ (kwtest::pixel (rig.pressed (Press::over).image(), 10, 10), textOn.darker (0.5f));

    rig.pressed (Press::none).enabled (false);
    // Alpha 89 of 255 is about 35 %. The button is still toggled on, so this is the filled form,
    // one pixel in from each side of the 20 × 20 button.
    const auto faint = inColour (rig.ops(), textOn.withAlpha ((juce::uint8) 89));
    ASSERT_EQ (faint.size(), 1u);
    expectRect (faint[0].bounds(), { 1, 1, 18, 18 });

    // Off: only an outline along the inside of the box, brighter on hover.
    rig.enabled (true).toggled (false);
    auto image = rig.image();
    EXPECT_EQ (kwtest::pixel (image, 10, 10), base);
    // x = 1 is the first column inside the box and thus lies on the outline, while the centre
    // above shows the background.
    EXPECT_EQ (kwtest::pixel (image, 1, 10), textOff);
    EXPECT_EQ (kwtest::pixel (rig.pressed (Press::over).image(), 1, 10), textOff.brighter (0.7f));
    rig.pressed (Press::none).enabled (false);
    // The pixel holds the faint outline already blended over the background, so it is compared
    // with that mix and given a tolerance of 2 for rounding.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (rig.image(), 1, 10), base.overlaidWith (textOff.withAlpha ((juce::uint8) 89)), 2));
}

TEST (FramedButtonLooksTest, MacroButtonInnerBoxAndHoverOutlineOutsideIt)
{
    ButtonRig<KwCLAF_MacroButton> rig ({}, 30, 20);
    rig.toggled();
    EXPECT_EQ (kwtest::pixel (rig.image(), 15, 10), on);
    // Column 0 lies outside the inner box: it shows the background until the mouse is over the
    // button and then the hover outline, while the centre keeps its colour.
    EXPECT_EQ (kwtest::pixel (rig.image(), 0, 10), base);
    rig.pressed (Press::over);
    EXPECT_EQ (kwtest::pixel (rig.image(), 0, 10), textOn);
    EXPECT_EQ (kwtest::pixel (rig.image(), 15, 10), on);
    rig.toggled (false).pressed (Press::none);
    EXPECT_EQ (kwtest::pixel (rig.image(), 15, 10), base);
    // The centre just checked is plain background, so this faint shape cannot cover it.
    EXPECT_EQ (inColour (rig.ops(), on.withAlpha ((juce::uint8) 76)).size(), 1u);
}
} // namespace
