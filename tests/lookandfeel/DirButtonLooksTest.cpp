/*
 * Draws single buttons through their looks and checks the recorded drawing operations, or the
 * pixels where only the finished shape matters. A rig holds one button and its look, and its
 * pressed, toggled and enabled settings stay in force until changed, so the order of the steps
 * within a test matters. Expected sizes are worked out from the button's width and height, which
 * means that a changed proportion in a look shows up here as a changed number. The tick box test
 * uses a real toggle button instead of the rig and sets its colours by hand.
 */
#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwCLAF_DirButtons.h"
#include "lookandfeel/KwCLAF_FlatButton.h"

#include <cmath>

using namespace lookkit;

namespace
{
TEST (DirButtonLooksTest, OffIsAFaintOutlineConnectedEdgesAreSquare)
{
    ButtonRig<KwCLAF_SeqDirButton> rig ("Fwd", 40, 20);
    auto ops = rig.ops();
    // The match includes alpha: the faint outline is found at 0x33, while the next line finds
    // nothing in the opaque colour.
    EXPECT_EQ (inColour (ops, on.withAlpha ((juce::uint8) 0x33)).size(), 1u);
    EXPECT_TRUE (inColour (ops, on).empty());
    // Hover adds the brighter outline at 93 %.
    ops = rig.pressed (Press::over).ops();
    const auto inner = inColour (ops, on.brighter (0.1f));
    ASSERT_EQ (inner.size(), 1u);
    // The recorded bounds include the line's thickness: 0.93 × 39 = 36.27 for the path plus 1.5
    // for the stroke, 37.77 in all.
    EXPECT_NEAR (inner[0].bounds().getWidth(), 0.93f * 39 + 1.5f, 0.05f);

    rig.pressed (Press::none).toggled();
    // The button is now toggled on, so its face has the on colour and a corner pixel tells round
    // from square: a round corner leaves (1, 1) uncovered.
    EXPECT_NE (kwtest::pixel (rig.image(), 1, 1), on) << "a rounded corner";
    rig.button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    EXPECT_EQ (kwtest::pixel (rig.image(), 1, 1), on);
    EXPECT_EQ (kwtest::pixel (rig.image(), 1, 18), on);
    EXPECT_NE (kwtest::pixel (rig.image(), 38, 1), on);
    // Setting the edges replaces the earlier ones, so the left connection is gone: now both top
    // corners are square and the bottom right one is round.
    rig.button.setConnectedEdges (juce::Button::ConnectedOnTop);
    EXPECT_EQ (kwtest::pixel (rig.image(), 38, 1), on);
    EXPECT_NE (kwtest::pixel (rig.image(), 38, 18), on);

    // Disabled: the darkened outline whatever the toggle.
    rig.enabled (false);
    // The button is still toggled on from above, which is why the plain on colour must be absent
    // as well.
    EXPECT_EQ (inColour (rig.ops(), on.darker (0.7f)).size(), 1u);
    EXPECT_TRUE (inColour (rig.ops(), on).empty());

    ButtonRig<KwCLAF_ReButton> tiny ("Re", 1, 20);
    EXPECT_EQ (fills (tiny.ops()).size(), 1u);
}

TEST (DirButtonLooksTest, ChevronTextsIgnoreTheSizeFactorOtherTextsFollowIt)
{
    ButtonRig<KwCLAF_SeqDirButton> rig (">", 40, 20);
    rig.property ("fontsizefactor", 0.9);
    // l = int(0.31 × 20) = 6
    auto icon = inColour (rig.ops(), textOff);
    ASSERT_EQ (icon.size(), 1u);
    // The 40 × 20 button loses 6 on every side, which leaves 28 × 8 for the icon. The size factor
    // of 0.9 set above has no part in this.
    expectRect (icon[0].bounds(), fittedBox (iconDesign (KwIcon::roundChevronRight), { 6, 6, 28, 8 }));
    rig.button.setButtonText ("Fwd");
    // An ordinary text takes the factor times the height, 0.9 × 20 = 18; with the property removed
    // it falls back to 12, or 0.6 of the height.
    EXPECT_FLOAT_EQ (texts (rig.ops())[0].font.getHeight(), 18.0f);
    rig.button.getProperties().remove ("fontsizefactor");
    EXPECT_FLOAT_EQ (texts (rig.ops())[0].font.getHeight(), 12.0f);
}

TEST (DirButtonLooksTest, ModeButtonFrameAndGradientFace)
{
    ButtonRig<KwCLAF_SeqModeButton2> rig ("Acid", 60, 30);
    rig.toggled();
    const auto ops = rig.ops();
    // The casts cut off the fraction, and the match is exact, so the look has to truncate too: a
    // channel of 32 gives 12.8 and so 12, where rounding would give 13.
    const auto frame = inColour (ops, juce::Colour ((juce::uint8) (base.getRed() * 0.4f), (juce::uint8) (base.getGreen() * 0.4f),
                                                            (juce::uint8) (base.getBlue() * 0.4f)));
    ASSERT_EQ (frame.size(), 1u);
    expectRect (frame[0].bounds(), { 2, 2, 56, 26 });
    int n = 0;
    for (auto& op : ops.items)
        if (op.isGradient())
        {
            ++n;
            EXPECT_EQ (op.fill.gradient->getColourAtPosition (0.0), on.brighter (0.15f));
            EXPECT_EQ (op.fill.gradient->getColourAtPosition (1.0), on.darker (0.2f));
            // Gradient points are stored before the fill's own transform, so they are transformed
            // first to compare them with positions in the button.
            EXPECT_FLOAT_EQ (op.fill.gradient->point1.transformedBy (op.fill.transform).y, 3.2f);
            // The end point lies at 30.68, below the face's lower edge at 26.8, so the face shows
            // only about the first 86 % of the gradient and never quite reaches the darkest
            // colour.
            EXPECT_NEAR (op.fill.gradient->point2.transformedBy (op.fill.transform).y, 1.3f * 23.6f, 1.0e-4f);
            expectRect (op.bounds(), { 3.2f, 3.2f, 53.6f, 23.6f });
        }
    // Without this count the loop would also pass if no gradient had been drawn at all.
    EXPECT_EQ (n, 1);
    EXPECT_FLOAT_EQ (texts (ops)[0].font.getHeight(), 15.0f);
}

TEST (DirButtonLooksTest, TickBoxFourPixelsInLabelTenPixelsAfter)
{
    kwtest::DefaultLook defaultLook;
    KwShared<KwCLAF_TickButton> look;
    juce::ToggleButton b ("Host Sync");
    b.setLookAndFeel (&look.get());
    b.setColour (juce::ToggleButton::tickDisabledColourId, textOff);
    b.setColour (juce::ToggleButton::tickColourId, on);
    b.setColour (juce::ToggleButton::textColourId, textOn);
    auto ops = kwtest::record (b, 120, 25);
    const auto box = inColour (ops, textOff);
    ASSERT_EQ (box.size(), 1u);
    const float d = 0.88f * 25;
    // d is 22, so the box is 22 × 22 at (4, 1.5). The recorded outline reaches half its line width
    // further out on each side, here 0.5 and below, when hovered, 1.15.
    expectRect (box[0].bounds(), juce::Rectangle<float> (4, (25 - d) / 2, d, d).expanded (0.5f));
    const int e = juce::roundToInt (d) + 10;
    // The label starts at 22 + 10 = 32, counted from the box's size and not from its right edge at
    // 26, and ends 3 pixels before the right side, so it is 85 wide. For a button 20 wide, the
    // start is held at int (19.6) = 19 and the width stops at 0 instead of going negative.
    EXPECT_EQ (KwCLAF_TickButton::labelBox (120, 25), juce::Rectangle<int> (e, 0, 117 - e, 25));
    const auto text = texts (ops);
    ASSERT_FALSE (text.empty());
    EXPECT_FLOAT_EQ (text[0].glyphOrigins[0].x, (float) e);
    EXPECT_EQ (text[0].font.getTypefaceName(), "Regular");
    EXPECT_TRUE (inColour (ops, on).empty()) << "no tick while off";

    b.setToggleState (true, juce::dontSendNotification);
    ops = kwtest::record (b, 120, 25);
    ASSERT_EQ (inColour (ops, on).size(), 1u);
    expectRect (inColour (ops, on)[0].bounds(), fittedBox (iconDesign (KwIcon::tick), { 4, (25 - d) / 2, d, d }));
    // Hovered: the thicker box.
    b.setState (juce::Button::buttonOver);
    expectRect (inColour (kwtest::record (b, 120, 25), textOff)[0].bounds(),
                juce::Rectangle<float> (4, (25 - d) / 2, d, d).expanded (1.15f));

    // Never beyond 98 % of the width.
    EXPECT_EQ (KwCLAF_TickButton::labelBox (20, 25), juce::Rectangle<int> (19, 0, 0, 25));

    b.setSize (10, 20);
    look->changeToggleButtonWidthToFitText (b);
    const juce::Font font (15.0f);
    // 16.5 is 1.1 times the font height of 15. The old width of 10 plays no part, and the height
    // must come through unchanged.
    EXPECT_EQ (b.getWidth(), juce::roundToInt (16.5f) + (int) std::ceil (font.getStringWidthFloat ("Host Sync")) + 14);
    EXPECT_EQ (b.getHeight(), 20);
    // The button lets go of the look while it still exists, since JUCE wants no component to be
    // using a look that is being destroyed.
    b.setLookAndFeel (nullptr);
}

TEST (FlatButtonLookTest, PressedFaceAndTextBox)
{
    ButtonRig<KwCLAF_FlatButton> rig ("Overwrite", 75, 33);
    EXPECT_EQ (kwtest::pixel (rig.image(), 1, 1), base);
    EXPECT_EQ (kwtest::pixel (rig.pressed (Press::over).image(), 1, 1), base.darker (0.3f));
    EXPECT_EQ (kwtest::pixel (rig.pressed (Press::down).image(), 1, 1), on.darker (0.3f));
    // The text box is the button less 3 pixels on each side, and its height of 27 sets the font
    // size below.
    EXPECT_EQ (KwCLAF_FlatButton::textBox (rig.button), juce::Rectangle<int> (3, 3, 69, 27));
    // The rig is still pressed down from the pixel check above, hence the on colour for the text;
    // the last line releases it and expects the off colour.
    const auto text = texts (rig.ops());
    EXPECT_EQ (text[0].colour(), textOn);
    EXPECT_FLOAT_EQ (text[0].font.getHeight(), KwCLAF_Base::styleFontPoints ("SemiBold", 0.7f * 27).getHeight());
    EXPECT_EQ (texts (rig.pressed (Press::none).ops())[0].colour(), textOff);
}
} // namespace
