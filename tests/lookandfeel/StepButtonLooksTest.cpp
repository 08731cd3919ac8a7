/*
 * Renders buttons with the step looks and checks either the recorded drawing operations or single
 * pixels of the image. A ButtonRig takes the look as its template argument and keeps its toggle,
 * mouse and enabled state from one drawing to the next, so the order of the checks matters. The
 * button's text selects what is drawn, and the expected symbol boxes are worked out from the text
 * box that the first test pins down.
 */
#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwCLAF_StepButtons.h"

using namespace lookkit;

namespace
{
TEST (StepButtonLooksTest, TextBoxLeavesFifteenPercentOfTheWidthEachSide)
{
    juce::TextButton b;
    b.setSize (40, 20);
    // 15 % of 40 is 6 on each side, which leaves 28.
    EXPECT_EQ (KwCLAF_StepButton2::textBox (b), juce::Rectangle<int> (6, 0, 28, 20));
    b.setSize (33, 20);
    // 15 % of 33 is 4.95; the margin is cut to 4, not rounded to 5, so 25 are left.
    EXPECT_EQ (KwCLAF_StepButton2::textBox (b), juce::Rectangle<int> (4, 0, 25, 20));

    // A label too wide for the box is squeezed into it.
    ButtonRig<KwCLAF_StepButton2> rig ("Jump", 40, 20);
    const auto text = texts (rig.ops());
    ASSERT_FALSE (text.empty());
    const auto ink = inkBounds (text);
    EXPECT_GE (ink.getX(), 6.0f);
    EXPECT_LE (ink.getRight(), 34.0f);
    EXPECT_EQ (text[0].font.getTypefaceName(), "SemiBold");
    EXPECT_FLOAT_EQ (text[0].font.getHeight(), 16.0f);
}

TEST (StepButtonLooksTest, Step16SymbolsOnlyForTheArrowedTexts)
{
    struct Case { const char* text; bool symbol; };
    for (auto c : { Case { "M<", true }, Case { "S<", true }, Case { "R<", true }, Case { "x1", true }, Case { "<", true },
                    Case { "M", false }, Case { "S", false }, Case { "R", false }, Case { "/2", false }, Case { "/4", false } })
    {
        ButtonRig<KwCLAF_Step16StepActButton> rig (c.text, 40, 20);
        const auto ops = rig.ops();
        EXPECT_EQ (inColour (ops, textOff).size(), c.symbol ? 1u : 0u) << c.text;
        // A text without a symbol has to appear whole, so its glyphs are compared with those of
        // the same string set in the expected font.
        if (! c.symbol)
            EXPECT_EQ (glyphNumbers (ops),
                       lookkit::glyphsOf (KwCLAF_Base::styleFont ("SemiBold", 16.0f), c.text)) << c.text;
        else
            EXPECT_TRUE (texts (ops).empty()) << c.text;
    }
    // The stretched symbols cover their boxes exactly.
    auto symbolBox = [] (const char* text)
    {
        ButtonRig<KwCLAF_Step16StepActButton> rig (text, 40, 20);
        return inColour (rig.ops(), textOff)[0].bounds();
    };
    // T = (6, 0, 28, 20); Q = T less 21 % each side.
    const juce::Rectangle<float> q (6 + 5.88f, 4.2f, 28 - 11.76f, 11.6f);
    // 21 % of 28 is 5.88 and 21 % of 20 is 4.2, so Q is (11.88, 4.2, 16.24, 11.6). The next two
    // symbols give up a tenth of its width, 1.624, on one side only: "x1" on the left and "<" on
    // the right.
    lookkit::expectRect (symbolBox ("S<"), q);
    lookkit::expectRect (symbolBox ("x1"), q.withTrimmedLeft (0.1f * q.getWidth()));
    lookkit::expectRect (symbolBox ("<"), q.withTrimmedRight (0.1f * q.getWidth()));
    // The insets here are 5 % of the width and 15 % of the height, giving (7.4, 3, 25.2, 14).
    lookkit::expectRect (symbolBox ("M<"), { 6 + 1.4f, 3, 28 - 2.8f, 14 });
    // Unlike the stretched symbols this icon keeps its proportions, so the expected bounds are
    // those of the icon fitted into the box, not the box itself.
    lookkit::expectRect (symbolBox ("R<"), fittedBox (iconDesign (KwIcon::restart), { 6 + 2.8f, 2, 28 - 5.6f, 16 }));
}

TEST (StepButtonLooksTest, StepFaceFillsStrokesAndHoverOutlineOnlyWhileEnabled)
{
    // The text is empty so that no letter can cover the pixel read at the centre.
    ButtonRig<KwCLAF_StepButton2> rig ({}, 40, 20);
    EXPECT_EQ (kwtest::pixel (rig.image(), 20, 10), base.darker (0.1f));
    // The rig stays toggled from here on, so the outline checks below see the button switched on.
    EXPECT_EQ (kwtest::pixel (rig.toggled().image(), 20, 10), on.brighter (0.1f));
    EXPECT_EQ (inColour (rig.ops(), on.brighter (0.5f)).size(), 0u);
    EXPECT_EQ (inColour (rig.pressed (Press::over).ops(), on.brighter (0.5f)).size(), 1u);
    rig.enabled (false);
    // Set after disabling, because juce::Button falls back to its normal state when it is
    // disabled. This forces the hover state, so only the look itself can leave out the outline.
    rig.button.setState (juce::Button::buttonOver);
    EXPECT_EQ (inColour (rig.ops(), on.brighter (0.5f)).size(), 0u) << "disabled";

    // One pixel high: only the fill of the whole button; the text is still drawn.
    ButtonRig<KwCLAF_StepButton2> thin ("On", 40, 1);
    const auto ops = thin.ops();
    EXPECT_EQ (fills (ops).size(), 1u);
    EXPECT_FALSE (texts (ops).empty());
}

TEST (StepButtonLooksTest, ConnectedEdgesGetSquareCorners)
{
    ButtonRig<KwCLAF_StepButton2> rig ({}, 40, 20);
    // The lit face makes the corner pixels easy to tell apart from what lies outside the rounded
    // shape.
    rig.toggled();
    const auto face = on.brighter (0.1f);
    EXPECT_NE (kwtest::pixel (rig.image(), 1, 1), face) << "rounded";
    rig.button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    // Connecting the left side squares both of its corners, at rows 1 and 18 of 20, while the
    // right side stays rounded.
    EXPECT_EQ (kwtest::pixel (rig.image(), 1, 1), face);
    EXPECT_EQ (kwtest::pixel (rig.image(), 1, 18), face);
    EXPECT_NE (kwtest::pixel (rig.image(), 38, 1), face);
}

TEST (StepButtonLooksTest, StepRowButtonsDrawTheirRowSymbol)
{
    // T = (6, 0, 28, 20); Q = T less 20 % of its width and 15 % of its height, 10 % each for "Lock".
    const juce::Rectangle<float> q (6 + 5.6f, 3, 28 - 11.2f, 14), lockQ (6 + 2.8f, 2, 28 - 5.6f, 16);
    // For "Lock" the toggle changes the icon as well as its colour, so that text is listed in both
    // states.
    struct Case { const char* text; bool on; KwIcon icon; juce::Rectangle<float> box; };
    for (auto c : { Case { "OnOff", false, KwIcon::power, q }, Case { "Acc", true, KwIcon::exclamationMark, q },
                    Case { "Lock", false, KwIcon::padlockOpen, lockQ }, Case { "Lock", true, KwIcon::padlockClosed, lockQ } })
    {
        ButtonRig<KwCLAF_StepButton> rig (c.text, 40, 20);
        rig.toggled (c.on);
        const auto icon = inColour (rig.ops(), c.on ? textOn : textOff);
        ASSERT_EQ (icon.size(), 1u) << c.text;
        lookkit::expectRect (icon[0].bounds(), fittedBox (iconDesign (c.icon), c.box));
    }
    // "Slide": the curved arrow turned by 135 degrees about the centre of its box.
    ButtonRig<KwCLAF_StepButton> slide ("Slide", 40, 20);
    const auto arrow = inColour (slide.ops(), textOff);
    ASSERT_EQ (arrow.size(), 1u);
    auto expected = kwicons::load (KwIcon::curvedArrow);
    // The fit comes first and the turn second, about the centre of q. The other way round the
    // turned outline would be fitted and come out at another size.
    expected.applyTransform (expected.getTransformToScaleToFit (q, true).rotated (0.75f * juce::MathConstants<float>::pi,
                                                                               q.getCentreX(), q.getCentreY()));
    lookkit::expectRect (arrow[0].bounds(), expected.getBounds());
    // The bounds of a turned, uneven shape need not be centred on the box, hence the wide
    // tolerance.
    EXPECT_NEAR (arrow[0].bounds().getCentreX(), q.getCentreX(), 1.5f);

    // "Skip" is a word; an unknown kind draws its background only.
    ButtonRig<KwCLAF_StepButton> skip ("Skip", 40, 20);
    EXPECT_EQ (glyphNumbers (skip.ops()), lookkit::glyphsOf (KwCLAF_Base::styleFont ("SemiBold", 18.0f), "Skip"));
    ButtonRig<KwCLAF_StepButton> other ("Velo", 40, 20);
    EXPECT_TRUE (texts (other.ops()).empty());
    EXPECT_TRUE (inColour (other.ops(), textOff).empty());
}

TEST (StepButtonLooksTest, LockRowHasNoEdgeOutlineOtherRowsAlwaysDo)
{
    const auto edge = base.darker (0.8f);
    ButtonRig<KwCLAF_StepButton> lock ("Lock", 40, 20);
    lock.toggled();
    EXPECT_TRUE (inColour (lock.ops(), edge).empty());
    // The lit background is the one shape in this colour, so without an outline it must appear
    // exactly once.
    EXPECT_EQ (inColour (lock.ops(), on).size(), 1u);
    lock.toggled (false);
    EXPECT_EQ (fills (lock.ops()).size(), 2u) << "background and padlock only";

    // "Velo" is included because even a kind without a symbol gets the outline.
    for (auto text : { "OnOff", "Slide", "Skip", "Acc", "Velo" })
    {
        ButtonRig<KwCLAF_StepButton> rig (text, 40, 20);
        EXPECT_EQ (inColour (rig.ops(), edge).size(), 1u) << text;
        EXPECT_EQ (inColour (rig.toggled().ops(), edge).size(), 1u) << text;
    }
}

TEST (StepButtonLooksTest, MulDivHalvesSwapTheirColoursWithTheToggle)
{
    // With the toggle off DIV is the lit half, with it on MUL is.
    for (bool mul : { false, true })
    {
        ButtonRig<KwCLAF_MulDivButton> rig ({}, 41, 20);
        rig.toggled (mul);
        const auto d = rig.ops();
        const auto* div = d.text ("DIV");
        const auto* mulText = d.text ("MUL");
        // A text that was not drawn gives null, and both pointers are dereferenced below.
        ASSERT_NE (div, nullptr);
        ASSERT_NE (mulText, nullptr);
        EXPECT_EQ (div->font.getTypefaceName(), "Bold");
        EXPECT_FLOAT_EQ (div->font.getHeight(), 17.0f);
        EXPECT_EQ (div->colour(), mul ? textOff : textOn);
        EXPECT_EQ (mulText->colour(), mul ? textOn : textOff);
        // Integer halving of 41 gives 20, so DIV ends at 20, MUL runs from 20 to 40 and the last
        // column stays free.
        EXPECT_LE (div->bounds().getRight(), 20.0f);
        EXPECT_GE (mulText->bounds().getX(), 20.0f);
        const auto text = texts (d);
        // Odd width: both halves 20 wide, the right one ending at 40.
        EXPECT_LE (inkBounds (text).getRight(), 40.0f);
    }
}
} // namespace
