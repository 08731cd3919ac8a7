/*
 * Paints labels through a rig and checks fonts, colours, positions and icons in the recorded
 * operations. Text is recorded as glyphs, so wording is verified by comparing glyph numbers with
 * those the expected string gives in the same font. Line counts are read from the distinct
 * baselines of the glyphs. Text, size and properties set on a rig's label remain for later checks,
 * so steps within a test depend on their order.
 */
#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwCLAF_IconLabels.h"
#include "lookandfeel/KwCLAF_TextLabels.h"

#include <set>

using namespace lookkit;

namespace
{
TEST (TextLabelLooksTest, SignedReadoutsTakeTheFloorAndAPlusAboveZero)
{
    // The plus depends on the value before rounding, so 0.3 gives "+0", while the floor takes -0.5
    // down to -1. Text that is no number reads as 0, and huge values are held at 10 to the power
    // 15.
    const std::pair<const char*, const char*> tp[] = {
        { "0", "0 st" }, { "12", "+12 st" }, { "-12", "-12 st" }, { "2.7", "+2 st" }, { "-0.5", "-1 st" },
        { "0.3", "+0 st" }, { "abc", "0 st" }, { "", "0 st" }, { "1e300", "+1000000000000000 st" },
    };
    for (auto [in, out] : tp)
        EXPECT_EQ (KwCLAF_SignedValueLabel::signedReadout (in, " st"), out) << in;

    LabelRig<KwCLAF_TpLabel> tpLabel ("-0.5");
    // The rig's label is 20 px high unless a size is given, so the font is 0.62 x 20 = 12.4; the
    // octave label uses the same one.
    const auto font = KwCLAF_Base::styleFont ("SemiBold", 0.62f * 20);
    EXPECT_EQ (glyphNumbers (tpLabel.ops()), lookkit::glyphsOf (font, "-1 st"));
    LabelRig<KwCLAF_OctLabel> octLabel ("1");
    EXPECT_EQ (glyphNumbers (octLabel.ops()), lookkit::glyphsOf (font, "+1 oct"));
    octLabel.label.setText ("-2", juce::dontSendNotification);
    EXPECT_EQ (glyphNumbers (octLabel.ops()), lookkit::glyphsOf (font, "-2 oct"));
}

TEST (TextLabelLooksTest, EuclidModRangeAlwaysShowsModRangeCentredLeft)
{
    for (auto text : { "", "Other" })
    {
        LabelRig<KwCLAF_EuclidModRangeLabel> rig (text, 120, 20);
        // Set to the right on purpose: neither the label's text nor its justification may affect
        // the result.
        rig.label.setJustificationType (juce::Justification::centredRight);
        const auto text_ = texts (rig.ops());
        ASSERT_FALSE (text_.empty());
        EXPECT_EQ (glyphNumbers (text_), lookkit::glyphsOf (text_[0].font, "Mod Range"));
        EXPECT_LT (inkBounds (text_).getX(), 3.0f) << "left, not right";
        EXPECT_FLOAT_EQ (text_[0].font.getHeight(), KwCLAF_Base::styleFontPoints ("SemiBold", 0.78f * 20).getHeight());
    }
}

TEST (TextLabelLooksTest, SliderLabelIsFaintWhileDisabledAndAlwaysCentred)
{
    // Declared before the rig so that it outlives the label it holds.
    juce::Component parent;
    LabelRig<KwCLAF_SliderLabel> rig ("Rate", 80, 20);
    parent.addAndMakeVisible (rig.label);
    rig.label.setJustificationType (juce::Justification::centredLeft);
    auto text = texts (rig.ops());
    ASSERT_FALSE (text.empty());
    EXPECT_EQ (text[0].colour(), textOn);
    EXPECT_NEAR (inkBounds (text).getCentreX(), 40.0f, 1.5f);

    // Only the parent is disabled. A component counts as disabled when its parent is, so the label
    // must fade without being touched itself.
    parent.setEnabled (false);
    const auto ops = rig.ops();
    EXPECT_EQ (texts (ops)[0].colour().getAlpha(), 89);
    EXPECT_EQ (fills (ops)[0].colour(), base) << "the background unchanged";
}

TEST (TextLabelLooksTest, TooltipPointHeightIsRoundedAndALongTipSqueezesToATenth)
{
    LabelRig<KwCLAF_TooltipLabel> rig ("Sets the rate", 300, 20);
    auto text = texts (rig.ops());
    ASSERT_FALSE (text.empty());
    EXPECT_FLOAT_EQ (text[0].font.getHeight(), KwCLAF_Base::styleFontPoints ("Medium", 16.0f).getHeight());
    EXPECT_EQ (text[0].font.getTypefaceName(), "Medium");
    // Alpha 178 is 0.7 x 255, rounded down.
    EXPECT_EQ (text[0].colour(), textOn.withAlpha ((juce::uint8) 178));

    // A tip five times too wide is squeezed, not shortened, to fit the inner box.
    const auto font = KwCLAF_Base::styleFontPoints ("Medium", 16.0f);
    juce::String tip = "Sets the step trigger probability";
    const float natural = font.getStringWidthFloat (tip);
    rig.label.setText (tip, juce::dontSendNotification);
    // One pixel is kept free at each side, so adding 2 leaves an inner box of about a fifth of the
    // natural width.
    rig.label.setSize ((int) (natural / 5) + 2, 20);
    text = texts (rig.ops());
    // Matching the full glyph list rules out an ellipsis or dropped letters.
    EXPECT_EQ (glyphNumbers (text), lookkit::glyphsOf (font, tip));
    // The scale should come out near 0.2; squeezing stops at 0.1.
    EXPECT_LT (text[0].font.getHorizontalScale(), 0.25f);
    EXPECT_GE (text[0].font.getHorizontalScale(), 0.1f);
    EXPECT_GE (inkBounds (text).getX(), 1.0f - 0.5f);

    // Two pixels wide or less: no text box, no text.
    rig.label.setSize (2, 20);
    EXPECT_TRUE (texts (rig.ops()).empty());
}

TEST (TextLabelLooksTest, MultilineDefaultsAndFirstBaseline)
{
    LabelRig<KwCLAF_MultilineLabel> rig ("Line one\nLine two", 200, 60);
    auto text = texts (rig.ops());
    ASSERT_FALSE (text.empty());
    EXPECT_EQ (text[0].font.getTypefaceName(), "Medium");
    EXPECT_FLOAT_EQ (text[0].font.getHeight(), 0.9f * 60);
    // 0.31 x 60 = 18.6 is cut to 18, so the first baseline lies on a whole pixel.
    EXPECT_FLOAT_EQ (text[0].glyphOrigins[0].y, (float) (int) (0.31f * 60));
    EXPECT_NEAR (text[0].glyphOrigins[0].x, 0.0f, 0.5f);
    // Glyphs of one line share the same y, so the size of the set is the number of lines.
    std::set<float> baselines;
    for (auto& g : text)
        for (auto& o : g.glyphOrigins)
            baselines.insert (o.y);
    EXPECT_EQ (baselines.size(), 2u);

    rig.label.getProperties().set ("fontface", "Regular");
    // The size is a fraction of the label height: 0.25 x 60 = 15, in place of the default 0.9.
    rig.label.getProperties().set ("fontsize", 0.25);
    text = texts (rig.ops());
    EXPECT_EQ (text[0].font.getTypefaceName(), "Regular");
    EXPECT_FLOAT_EQ (text[0].font.getHeight(), 15.0f);
}

TEST (TextLabelLooksTest, StandardLabelsFontsAndThePitchOutline)
{
    // Point heights resolve through the default look, so it is ours before the table is made.
    kwtest::DefaultLook defaultLook;
    // One row of the table: how to draw a given text, and the face and height expected for a 20 px
    // high label.
    struct Case { std::function<kwtest::Drawing (const juce::String&)> draw; const char* face; float height; };
    // The argument serves only to name the look's type. Each call of the returned function builds
    // a fresh label, so the rows share no state.
    auto rigged = [] (auto tag) { return [] (const juce::String& t) { LabelRig<decltype (tag)> r (t, 60, 20); return r.ops(); }; };
    // Plain heights are fractions of 20, such as 0.95 x 20 = 19 and 0.49 x 20 = 9.8; the last two
    // rows are fixed point heights converted through the default look.
    const Case cases[] = {
        { rigged (KwCLAF_SeqPitchLabel()), "SemiBold", 19.0f }, { rigged (KwCLAF_StepLabel()), "SemiBold", 19.0f },
        { rigged (KwCLAF_ButtonModLabel()), "SemiBold", 16.6f }, { rigged (KwCLAF_SecLabel3()), "SemiBold", 16.0f },
        { rigged (KwCLAF_NumbLabel()), "SemiBold", 12.4f }, { rigged (KwCLAF_TwoLinesLabel()), "SemiBold", 9.8f },
        { rigged (KwCLAF_MidiTrigLabel()), "Regular", KwCLAF_Base::styleFontPoints ("Regular", 17.0f).getHeight() },
        { rigged (KwCLAF_SnapButtonLabel()), "Medium", KwCLAF_Base::styleFontPoints ("Medium", 14.0f).getHeight() },
    };
    for (auto& c : cases)
    {
        const auto text = texts (c.draw ("C3"));
        ASSERT_FALSE (text.empty()) << c.face;
        EXPECT_EQ (text[0].font.getTypefaceName(), c.face);
        EXPECT_NEAR (text[0].font.getHeight(), c.height, 1.0e-3f) << c.face;
        // An empty text leaves only the background.
        EXPECT_TRUE (texts (c.draw ({})).empty());
    }

    LabelRig<KwCLAF_SeqPitchLabel> pitch ({}, 30, 20);
    // Alpha 76 is 0.3 x 255, rounded down.
    const auto outline = inColour (pitch.ops(), textOn.withAlpha ((juce::uint8) 76));
    ASSERT_FALSE (outline.empty());
    lookkit::expectRect (inkBounds (outline), { 0, 0, 30, 20 });
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (pitch.image(), 0, 10), base.overlaidWith (textOn.withAlpha ((juce::uint8) 76)), 2));
    // The next pixel in is plain background, so the outline is exactly 1 px wide.
    EXPECT_EQ (kwtest::pixel (pitch.image(), 1, 10), base);
    LabelRig<KwCLAF_StepLabel> step ({}, 30, 20);
    // The step label shares the font but has no outline, leaving the background as its one fill.
    EXPECT_EQ (fills (step.ops()).size(), 1u);
}

TEST (TextLabelLooksTest, TwoLinesLabelBreaksOnlyAtALineBreak)
{
    // Counts lines as distinct glyph baselines, so a wrapped text would give 2 just like a broken
    // one.
    auto lines = [] (const juce::String& t)
    {
        LabelRig<KwCLAF_TwoLinesLabel> rig (t, 80, 40);
        std::set<float> baselines;
        for (auto& g : texts (rig.ops()))
            for (auto& o : g.glyphOrigins)
                baselines.insert (o.y);
        return baselines.size();
    };
    EXPECT_EQ (lines ("Velo\nRange"), 2u);
    EXPECT_EQ (lines ("Velo Range"), 1u);
}

TEST (IconLabelLooksTest, HexaMsliderTextOrIcon)
{
    LabelRig<KwCLAF_HexaMsliderLabel> rig (">", 100, 40);
    auto ops = rig.ops();
    // Without the property the character itself is drawn, at 0.8 x 40 = 32.
    EXPECT_EQ (glyphNumbers (ops), lookkit::glyphsOf (KwCLAF_Base::styleFont ("SemiBold", 32.0f), ">"));
    EXPECT_TRUE (inColour (ops, textOn).empty());

    // The value is void: being present is what switches from text to icon.
    rig.label.getProperties().set ("SVG", juce::var());
    ops = rig.ops();
    EXPECT_TRUE (texts (ops).empty());
    auto icon = inColour (ops, textOn);
    ASSERT_EQ (icon.size(), 1u);
    // The box keeps 0.06 of the width free at each side and 0.21 of the height above and below:
    // 0.21 x 40 = 8.4, leaving 23.2.
    lookkit::expectRect (icon[0].bounds(), fittedBox (iconDesign (KwIcon::rightChevron), { 6, 8.4f, 88, 23.2f }));

    rig.label.setText ("=", juce::dontSendNotification);
    // "=" has a flatter box, a quarter of the height off at top and bottom.
    lookkit::expectRect (KwCLAF_HexaMsliderLabel::iconBox (rig.label), { 6, 10, 88, 20 });
    icon = inColour (rig.ops(), textOn);
    ASSERT_EQ (icon.size(), 1u);
    // The icon is limited by the height, so it fills the 20 px and is centred in the wider box.
    EXPECT_NEAR (icon[0].bounds().getHeight(), 20.0f, 0.01f);
    EXPECT_NEAR (icon[0].bounds().getWidth(), 29.09f, 0.01f);
    EXPECT_NEAR (icon[0].bounds().getCentreX(), 50.0f, 0.01f);

    // In icon mode a text without an icon draws neither an icon nor its characters.
    for (auto text : { "1", "", "c" })
    {
        rig.label.setText (text, juce::dontSendNotification);
        EXPECT_EQ (fills (rig.ops()).size(), 1u) << "background only for \"" << text << "\"";
    }
}

TEST (IconLabelLooksTest, LedIsTheInsetEllipseOrNothing)
{
    LabelRig<KwCLAF_HexaStepLedLabel> rig ({}, 20, 20);
    auto ops = fills (rig.ops());
    ASSERT_EQ (ops.size(), 1u) << "no background";
    EXPECT_EQ (ops[0].colour(), textOn);
    // 3 px are kept free on each side: 20 - 6 = 14.
    lookkit::expectRect (ops[0].bounds(), { 3, 3, 14, 14 });
    EXPECT_EQ (kwtest::pixel (rig.image(), 1, 1).getAlpha(), 0);

    // An inset fixed at 3 would still leave 4 px of the width here, so this pins that a tall,
    // narrow label shows no ellipse at all.
    rig.label.setSize (10, 40);
    EXPECT_TRUE (fills (rig.ops()).empty());
}

TEST (IconLabelLooksTest, InfoSignInsetOneAtAlpha230WithoutText)
{
    LabelRig<KwCLAF_InfoSvgLabel> rig ("info", 24, 24);
    const auto ops = rig.ops();
    // The label's own text is ignored; the sign stands in for it.
    EXPECT_TRUE (texts (ops).empty());
    const auto sign = inColour (ops, textOn.withAlpha ((juce::uint8) 230));
    ASSERT_EQ (sign.size(), 1u);
    lookkit::expectRect (sign[0].bounds(), fittedBox (iconDesign (KwIcon::infoSign), { 1, 1, 22, 22 }));
}
} // namespace
