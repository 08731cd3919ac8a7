/*
 * Paints icon buttons of several sizes and states through a rig and checks what was drawn, either
 * as recorded drawing operations or as pixels of a rendered image. A rig carries its toggle, press
 * and property settings from one check to the next, so the order of checks within a test matters.
 * Items are picked out by colour, so a wrong colour shows up as a missing item. Expected icon
 * bounds come from fitting the icon's design box into the area the look should leave free.
 */
#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_IconButtons.h"

using namespace lookkit;

namespace
{
TEST (IconButtonLooksTest, ArrowChevronFillsItsBoxAndOnlyLessThanPointsLeft)
{
    // 0.12 of the side is kept free at each edge: 0.12 x 30 = 3.6, which leaves 30 - 7.2 = 22.8.
    const juce::Rectangle<float> box (3.6f, 3.6f, 22.8f, 22.8f);
    // Only the exact text "<" selects the left chevron; "<<" and the empty text fall to the right
    // one like anything else.
    for (auto text : { "<", ">", "", "<<", "x" })
    {
        ButtonRig<KwCLAF_ArrowButton> rig (text, 30, 30);
        const auto icon = inColour (rig.ops(), textOff);
        ASSERT_EQ (icon.size(), 1u) << text;
        const bool left = juce::String (text) == "<";
        expectRect (icon[0].bounds(), fittedBox (iconDesign (left ? KwIcon::leftChevron : KwIcon::rightChevron), box));
        // The tip is on the side the chevron points to.
        EXPECT_EQ (icon[0].path.contains (8.5f, 15.0f), left) << text;
        // The two probes lie 6.5 px either side of the middle, x = 15, so exactly one of them may
        // hit the tip.
        EXPECT_EQ (icon[0].path.contains (21.5f, 15.0f), ! left) << text;
    }
}

TEST (IconButtonLooksTest, PressedStateColoursArrowCloseAndPopOutIconsToggleStateDoesNot)
{
    // Gives textOff whenever there is not exactly one textOn item, so the textOff results below
    // mean "no single lit icon", not that a dim one was found.
    auto iconColour = [] (auto& rig) { return inColour (rig.ops(), textOn).size() == 1 ? textOn : textOff; };
    {
        ButtonRig<KwCLAF_ArrowButton> rig ("<", 30, 30);
        EXPECT_EQ (iconColour (rig.toggled()), textOff);
        EXPECT_EQ (iconColour (rig.pressed (Press::down)), textOn);
    }
    {
        ButtonRig<KwCLAF_CloseButton> rig ({}, 30, 30);
        EXPECT_EQ (iconColour (rig.toggled()), textOff);
        EXPECT_EQ (iconColour (rig.pressed (Press::down)), textOn);
    }
    {
        ButtonRig<KwCLAF_ModPanelPopupButton> rig ({}, 30, 30);
        EXPECT_EQ (iconColour (rig.toggled()), textOff);
        EXPECT_EQ (iconColour (rig.pressed (Press::down)), textOn);
    }
}

TEST (IconButtonLooksTest, ReduceShrinksTheMidiAndLockIcons)
{
    ButtonRig<KwCLAF_LockButton2> lock ({}, 42, 42);
    // The expected box follows from the bounds less 1, a 40 px square: a quarter of it, 10 px,
    // goes from each side, giving 1 + 10 = 11 and 40 - 20 = 20.
    lock.property ("reduce", 0.25);
    auto icon = inColour (lock.ops(), textOff);
    ASSERT_EQ (icon.size(), 1u);
    expectRect (icon[0].bounds(), fittedBox (iconDesign (KwIcon::padlockOpen), { 11, 11, 20, 20 }));
    EXPECT_NEAR (icon[0].bounds().getHeight(), 20.0f, 0.01f);

    // Closed while on; the reduce factor read from a text too.
    lock.toggled().property ("reduce", "0.25");
    icon = inColour (lock.ops(), textOn);
    ASSERT_EQ (icon.size(), 1u);
    expectRect (icon[0].bounds(), fittedBox (iconDesign (KwIcon::padlockClosed), { 11, 11, 20, 20 }));

    // Without the property the box is the bounds less 1.
    ButtonRig<KwCLAF_MidiCtrlButton> midi ({}, 42, 30);
    icon = inColour (midi.ops(), textOff);
    ASSERT_EQ (icon.size(), 1u);
    expectRect (icon[0].bounds(), fittedBox (iconDesign (KwIcon::keyboard), { 1, 1, 40, 28 }));
    // A reduction past the middle leaves no box and no icon.
    midi.property ("reduce", 0.6);
    // 0.6 taken from both sides of a 28 px height would need 33.6 px, more than there is.
    EXPECT_TRUE (inColour (midi.ops(), textOff).empty());
}

TEST (IconButtonLooksTest, PlainFrameOutlinesOnlyWhileHighlightedEuclidPowerInTheOnTextColour)
{
    // Reads only the top pixel row of a 40 px wide button, so 40 means an unbroken top edge and 0
    // means no outline in that colour.
    auto outlinePixels = [] (auto& rig, juce::Colour c) { return kwtest::countPixels (rig.image(), { 0, 0, 40, 1 }, c); };
    ButtonRig<KwCLAF_StepActButton> act ("connect", 40, 20);
    EXPECT_EQ (outlinePixels (act, on), 0);
    EXPECT_EQ (outlinePixels (act.pressed (Press::over), on), 40);
    ButtonRig<KwCLAF_EuclidPowerButton> power ({}, 40, 20);
    EXPECT_EQ (outlinePixels (power.pressed (Press::over), textOn), 40);
    // Still highlighted here: the outline exists, but not in the colour the step button uses.
    EXPECT_EQ (outlinePixels (power, on), 0);
    // Disabled buttons are never highlighted by the framework: no outline.
    power.enabled (false);
    EXPECT_EQ (outlinePixels (power, textOn), 0);
}

TEST (IconButtonLooksTest, StepActShowsPowerForOnOffAndPlugsOtherwise)
{
    // A missing or doubled icon gives an empty rectangle, which cannot match a fitted box. The
    // parameter hides the colour of the same name inside the lambda.
    auto iconBounds = [] (const juce::String& text, bool on)
    {
        ButtonRig<KwCLAF_StepActButton> rig (text, 60, 30);
        rig.toggled (on);
        auto icon = inColour (rig.ops(), on ? textOn : textOff);
        return icon.size() == 1 ? icon[0].bounds() : juce::Rectangle<float>();
    };
    const juce::Rectangle<float> box (1, 1, 58, 28);
    expectRect (iconBounds ("onoff", false), fittedBox (iconDesign (KwIcon::power), box));
    expectRect (iconBounds ("onoff", true), fittedBox (iconDesign (KwIcon::power), box));
    expectRect (iconBounds ("connect", true), fittedBox (iconDesign (KwIcon::plugIn), box));
    expectRect (iconBounds ("connect", false), fittedBox (iconDesign (KwIcon::plugOut), box));
}

TEST (IconButtonLooksTest, PopOutShowsItsParentUntilHighlighted)
{
    ButtonRig<KwCLAF_ModPanelPopupButton> rig ({}, 30, 30);
    auto image = rig.image();
    // An alpha of 0 shows that nothing was painted there, so whatever lies behind the button stays
    // visible.
    EXPECT_EQ (kwtest::pixel (image, 8, 22).getAlpha(), 0) << "no background";
    image = rig.pressed (Press::over).image();
    // Alpha 102 is 0.4 x 255; the highlight is translucent and, as the fill below shows, covers
    // the full bounds.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 15, 1), on.withAlpha ((juce::uint8) 102), 1));
    const auto fills = inColour (rig.ops(), on.withAlpha ((juce::uint8) 102));
    ASSERT_EQ (fills.size(), 1u);
    expectRect (fills[0].bounds(), { 0, 0, 30, 30 });
}
} // namespace
