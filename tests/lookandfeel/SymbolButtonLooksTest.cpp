/*
 * Checks which icon a symbol button draws, in what colour and exactly where, by searching the
 * recorded operations for the icon's colour. The icon is chosen by the button's text, by a
 * property or by the look alone, depending on the look. Expected bounds come from the icon's own
 * outline fitted with its proportions into a box, so a box is the button's area less the margins
 * of that look. Toggle and mouse state stay set on a rig until they are changed.
 */
#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwCLAF_SymbolButtons.h"

using namespace lookkit;

namespace
{
const juce::Colour yellow (0xffe4dd43), nearBlack (0xff202021);

TEST (SymbolButtonLooksTest, PresetBarIconsByTextYellowWhileToggled)
{
    // The inset is the share of the height left free above and below the icon; the width is not
    // reduced.
    struct Case { const char* text; KwIcon icon; float inset; };
    for (auto c : { Case { "<", KwIcon::roundChevronLeft, 0.25f }, Case { ">", KwIcon::roundChevronRight, 0.25f },
                    Case { "Undo", KwIcon::undo, 0.15f }, Case { "Redo", KwIcon::redo, 0.15f },
                    Case { "Menu", KwIcon::menu, 0.25f }, Case { "Bottom", KwIcon::bottomPanel, 0.2f } })
    {
        ButtonRig<KwCLAF_PresetButton2> rig (c.text, 40, 30);
        // The margin is cut to whole pixels: 0.25 * 30 = 7.5 becomes 7, which leaves a box 16
        // high, and 0.15 * 30 = 4.5 becomes 4, which leaves 22.
        const int top = (int) (c.inset * 30);
        auto icon = inColour (rig.ops(), textOff);
        ASSERT_EQ (icon.size(), 1u) << c.text;
        expectRect (icon[0].bounds(), fittedBox (iconDesign (c.icon), { 0, (float) top, 40, (float) (30 - 2 * top) }));
        EXPECT_TRUE (texts (rig.ops()).empty()) << c.text;
        EXPECT_EQ (inColour (rig.pressed (Press::down).ops(), textOn).size(), 1u) << c.text;

        // Toggled on: the yellow face and a near-black icon, pressed or not.
        rig.toggled();
        // This pixel is at the left edge, clear of the icon in the middle.
        EXPECT_EQ (kwtest::pixel (rig.image(), 1, 15), yellow);
        EXPECT_EQ (inColour (rig.ops(), nearBlack).size(), 1u) << c.text;
    }
    // A text that names no icon is written out as a label.
    ButtonRig<KwCLAF_PresetButton2> text ("Init", 60, 24);
    auto glyphs = texts (text.ops());
    ASSERT_FALSE (glyphs.empty());
    EXPECT_EQ (glyphs[0].font.getTypefaceName(), "Medium");
    EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), KwCLAF_Base::styleFontPoints ("Medium", 18.0f).getHeight());
    EXPECT_EQ (kwtest::pixel (text.image(), 30, 2), juce::Colour (0xff616263).darker (0.3f));
    EXPECT_EQ (kwtest::pixel (text.pressed (Press::over).image(), 30, 2), juce::Colour (0xff616263).darker (0.9f));
}

TEST (SymbolButtonLooksTest, PageSelectorIconByIndexPulseForUnknownNoneWithoutTheProperty)
{
    ButtonRig<KwCLAF_SvgIconButton> rig ({}, 30, 30);
    // No property has been set yet, which differs from index 0: that one would draw the pulse
    // icon.
    EXPECT_EQ (fills (rig.ops()).size(), 1u) << "the fill only";
    const auto box = KwCLAF_SvgIconButton::iconFor (0);
    EXPECT_EQ (box, KwIcon::pulse);
    // Only 0 to 3 have icons of their own, so 7 and -1 fall back to the pulse. The strings show
    // that a juce::var holding digits is converted: "2" selects the same icon as 2.
    const std::pair<juce::var, KwIcon> cases[] = {
        { 0, KwIcon::pulse }, { 1, KwIcon::camera }, { 2, KwIcon::stopwatch }, { 3, KwIcon::keyboard },
        { 7, KwIcon::pulse }, { -1, KwIcon::pulse }, { "7", KwIcon::pulse }, { "2", KwIcon::stopwatch },
    };
    for (auto& [index, icon] : cases)
    {
        rig.property ("iconindex", index);
        const auto fills = inColour (rig.ops(), textOff);
        ASSERT_EQ (fills.size(), 1u) << index.toString();
        // m = max(1, 0.07 × 30) = 2.1
        expectRect (fills[0].bounds(), fittedBox (iconDesign (icon), { 2.1f, 2.1f, 25.8f, 25.8f }));
    }
    // The property still holds "2" from the last round, so there is an icon to find.
    EXPECT_EQ (inColour (rig.toggled().ops(), textOn).size(), 1u);
    EXPECT_EQ (inkBounds (inColour (rig.pressed (Press::over).ops(), juce::Colour (0xffdddddd))), juce::Rectangle<float> (2.1f, 2.1f, 25.8f, 25.8f)) << "the frame";
}

TEST (SymbolButtonLooksTest, CaretMenuMoveAndPowerBoxes)
{
    ButtonRig<KwCLAF_ShowHideArrowButton> arrow ({}, 20, 20);
    expectRect (inColour (arrow.ops(), textOff)[0].bounds(), fittedBox (iconDesign (KwIcon::caretRight), { 1, 1, 18, 18 }));
    // The toggle changes the direction of the caret but not its colour.
    expectRect (inColour (arrow.toggled().ops(), textOff)[0].bounds(), fittedBox (iconDesign (KwIcon::caretDown), { 1, 1, 18, 18 }));

    ButtonRig<KwCLAF_MenuButton> menu ({}, 40, 25);
    expectRect (KwCLAF_MenuButton::iconBox (menu.button), { 2, 2, 36, 21 });
    // The height of the icon box, 25 - 4 = 21, sets the margin on all sides: 0.06 * 21 = 1.26, so
    // the icon is fitted into (3.26, 3.26, 33.48, 18.48).
    const float h = 21;
    expectRect (inColour (menu.ops(), textOff)[0].bounds(),
                fittedBox (iconDesign (KwIcon::menu), { 2 + 0.06f * h, 2 + 0.06f * h, 36 - 0.12f * h, 0.88f * h }));

    ButtonRig<KwCLAF_UpDownButton> move ({}, 20, 20);
    expectRect (inColour (move.ops(), textOff)[0].bounds(), fittedBox (iconDesign (KwIcon::move), { 1, 1, 18, 18 }));

    ButtonRig<KwCLAF_PowerButton2> power ("Power", 40, 40);
    // m = max(1, 1.2): inset 2.2.
    expectRect (inColour (power.toggled().ops(), textOn)[0].bounds(), fittedBox (iconDesign (KwIcon::power), { 2.2f, 2.2f, 35.6f, 35.6f }));
    // The button has a text, but this look draws the icon only.
    EXPECT_TRUE (texts (power.ops()).empty());
}

TEST (SymbolButtonLooksTest, RecordDotFilledWhileArmedOnlyTheFrameWhenTooLow)
{
    ButtonRig<KwCLAF_RecButton> rig ({}, 40, 27);
    rig.toggled();
    const auto dot = inColour (rig.ops(), textOn);
    ASSERT_EQ (dot.size(), 2u) << "dot and frame";
    // The dot is drawn before the frame and so comes first; it spans 12 to 28 across and 5.5 to
    // 21.5 down.
    expectRect (dot[0].bounds(), juce::Rectangle<float> (16, 16).withCentre ({ 20, 13.5f }));
    rig.toggled (false);
    // The centre of the ring shows the background, while an armed button has the dot there.
    EXPECT_EQ (kwtest::pixel (rig.image(), 20, 13), base) << "only the ring while off";

    // A height of 2 leaves no room for the ring, so a single shape remains.
    ButtonRig<KwCLAF_RecButton> low ({}, 40, 2);
    EXPECT_EQ (inColour (low.ops(), textOff).size(), 1u) << "the frame only";
}
} // namespace
