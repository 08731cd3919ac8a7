/*
 * Checks how the small number boxes turn a slider's value into text and how they draw it when
 * idle, hovered or disabled. Text rules are tested on their own through static methods where the
 * look has them, then the same text is searched for in a recorded drawing to check its font size
 * and colour. Hovering is requested with record (true). Disabled boxes are mostly recorded that
 * way as well, to show that the hover effect is dropped.
 */
#include "support/gui/SliderRig.h"

#include "lookandfeel/KwCLAF_NumberBoxes.h"

#include <gtest/gtest.h>

namespace
{
using namespace kwtest;
using namespace kwtest::sliderColour;

struct NumberBoxLooksTest : ::testing::Test
{
    DefaultLook defaultLook;
};

TEST_F (NumberBoxLooksTest, SmoothingShowsAFlooredThreeDigitPercentUnderItsCaption)
{
    struct Case { double value; const char* text; };
    // The percentage is cut, not rounded, so 0.999 gives 099 and only a full 1 reaches 100. Three
    // digits keep the text the same length.
    for (auto c : { Case { 0, "000 %" }, Case { 0.5, "050 %" }, Case { 0.999, "099 %" }, Case { 1, "100 %" }, Case { 0.07, "007 %" } })
        EXPECT_EQ (KwCLAF_SmthSlider::percentText (c.value), c.text) << c.value;

    KwShared<KwCLAF_SmthSlider> look;
    SliderRig rig (*look, "Smooth", 60, 40);
    const auto d = rig.value (0.5).record();
    // 40 high: caption 18 (0.57 x 40 truncated to 22 for the value).
    const auto* caption = d.text ("Smooth :");
    const auto* value = d.text ("050 %");
    ASSERT_NE (caption, nullptr);
    ASSERT_NE (value, nullptr);
    // The value row takes 22 of the 40 px and the caption the other 18, giving point sizes of 0.75
    // x 18 = 13.5 and 0.8 x 22 = 17.6.
    EXPECT_NEAR (caption->font.getHeightInPoints(), 0.75f * 18.0f, 0.01f);
    EXPECT_NEAR (value->font.getHeightInPoints(), 0.8f * 22.0f, 0.01f);
    // The caption must end where the value begins, at y 18; half a pixel is allowed for glyph
    // edges.
    EXPECT_LE (caption->bounds().getBottom(), 18.5f);
    EXPECT_GE (value->bounds().getY(), 18.0f);
    EXPECT_EQ (caption->colour(), text.darker (0.35f));
    EXPECT_EQ (value->colour(), text.brighter (0.2f));
    // The hover fill is faint, alpha 38 of 255, and is absent from the lookups above because they
    // use the recording without the mouse.
    EXPECT_EQ (rig.record (true).fillsOf (text.brighter (0.5f).withAlpha ((juce::uint8) 38)).size(), 1u);
}

TEST_F (NumberBoxLooksTest, ChainerStepShowsTheSnapshotNumberAndOnlyAThinArrowWhenDisabled)
{
    EXPECT_EQ (KwCLAF_ChainerStepNumbBoxSliderl::stepText (0), "1");
    EXPECT_EQ (KwCLAF_ChainerStepNumbBoxSliderl::stepText (11), "12");
    // The value is cut to a whole step before one is added: 3.7 becomes 3 and shows as 4, where
    // rounding first would show 5.
    EXPECT_EQ (KwCLAF_ChainerStepNumbBoxSliderl::stepText (3.7), "4");

    KwShared<KwCLAF_ChainerStepNumbBoxSliderl> look;
    SliderRig rig (*look, "Step", 50, 30);
    rig.slider.setRange (0, 11);
    const auto d = rig.value (0).record();
    ASSERT_NE (d.text ("1"), nullptr);
    // The number keeps clear of the arrow's tip: centred in (0, 1, 42, 29).
    EXPECT_NEAR (d.text ("1")->bounds().getCentreX(), 21.0f, 1.5f);
    EXPECT_EQ (d.fillsOf (boxOutline).size(), 1u);
    // Under the mouse the outline keeps its place but turns brighter, so it is found by the
    // brighter colour.
    EXPECT_EQ (rig.record (true).fillsOf (boxOutline.brighter (0.8f)).size(), 1u);

    rig.slider.setEnabled (false);
    const auto off = rig.record (true);
    // Disabled, the number and the outline both go even while hovered. Two operations remain, the
    // second being the arrow.
    ASSERT_EQ (off.items.size(), 2u);
    EXPECT_EQ (off.items[1].colour(), background.darker (0.2f));
    // The arrow stretched over (1, 1, 48, 28), stroked 1 wide.
    EXPECT_NEAR (off.items[1].bounds().getWidth(), 48.0f + 1.0f, 0.6f);
}

TEST_F (NumberBoxLooksTest, DisabledBoxesHideOrFadeTheirValues)
{
    {
        KwShared<KwCLAF_MinMaxNumbBoxSlider> look;
        SliderRig rig (*look, "Min", 50, 22);
        rig.slider.setRange (0, 127, 1);
        // The first recording is hovered and enabled, so it has the value and both darkened fills
        // to set against the disabled state.
        const auto on = rig.value (64).record (true);
        ASSERT_NE (on.text ("64"), nullptr);
        EXPECT_EQ (on.fillsOf (boxOutline.darker (0.15f)).size(), 1u);
        EXPECT_EQ (on.fillsOf (background.darker (0.9f)).size(), 1u);
        rig.slider.setEnabled (false);
        // Both mouse states must give the same disabled picture: no text, a darker outline, two
        // operations in total.
        for (bool hovered : { false, true })
        {
            const auto off = rig.record (hovered);
            EXPECT_TRUE (off.texts().empty());
            EXPECT_EQ (off.fillsOf (boxOutline.darker (0.5f)).size(), 1u);
            EXPECT_EQ (off.items.size(), 2u);
        }
    }
    {
        KwShared<KwCLAF_NoteEchoNumbBox> look;
        SliderRig rig (*look, "Shift", 50, 22);
        rig.slider.setRange (-12, 12, 1);
        // Here the outline colour marks the hover state, so it has to vanish once the box is
        // disabled.
        EXPECT_EQ (rig.value (5).record (true).fillsOf (outline).size(), 1u);
        rig.slider.setEnabled (false);
        const auto off = rig.record (true);
        // Unlike the box above, this one keeps its value when disabled and fades it to an alpha of
        // 0.35, at an unchanged size of 0.7 x 22 = 15.4 points.
        ASSERT_NE (off.text ("5"), nullptr);
        EXPECT_EQ (off.text ("5")->colour(), text.withAlpha (0.35f));
        EXPECT_TRUE (off.fillsOf (outline).empty());
        EXPECT_NEAR (off.text ("5")->font.getHeightInPoints(), 0.7f * 22.0f, 0.01f);
    }
}

TEST_F (NumberBoxLooksTest, NumberBoxTextFollowsItsName)
{
    KwShared<KwCLAF_NumbBoxSliderNoLabel> look;
    // The slider's name chooses the format. "PitchShift" and "Oct" put a plus before positive
    // values but none before zero, "Velo" scales 0..1 to 0..127, and "VeloRatio" and "Range" show
    // hundredths without a percent sign. An unknown name falls back to a percentage at a factor of
    // 0.6.
    struct Case { const char* name; double value; const char* text; float factor; };
    const Case cases[] = {
        { "PitchShift", 0, "0st", 0.6f }, { "PitchShift", 3, "+3st", 0.6f }, { "PitchShift", -3, "-3st", 0.6f },
        { "VeloRatio", 0.4, "x40", 0.6f }, { "Range", 0.75, "75", 0.6f },
        { "Velo", 1.0, "127", 0.7f }, { "Velo", 0.0, "0", 0.7f },
        { "Oct", 1, "+1", 0.79f }, { "Oct", 0, "0", 0.79f }, { "Oct", -1, "-1", 0.79f },
        { "Gate", 0.5, "50%", 0.7f }, { "Clock", 0.25, "clock text", 0.7f }, { "RecLeng", 0.25, "clock text", 0.7f },
        { "Anything", 0.25, "25%", 0.6f },
    };
    for (const auto& c : cases)
    {
        SliderRig rig (*look, c.name, 50, 21);
        // Covers the signed cases as well as the 0..1 ones, so no test value is clamped.
        rig.slider.setRange (-12, 12);
        // A fixed answer shows which names hand the formatting to the slider: "Clock" and
        // "RecLeng" return this text, while the others must ignore it.
        rig.slider.textFromValueFunction = [] (double) { return juce::String ("clock text"); };
        rig.value (c.value);
        const auto t = KwCLAF_NumbBoxSliderNoLabel::valueText (rig.slider);
        EXPECT_EQ (t.text, c.text) << c.name << " " << c.value;
        EXPECT_EQ (t.pointFactor, c.factor) << c.name;

        // Drawn in the area below the top pixel: 20 high.
        const auto d = rig.record();
        const auto* drawn = d.text (c.text);
        ASSERT_NE (drawn, nullptr) << c.name;
        // With a height of 20, "Oct" for example is drawn at 0.79 x 20 = 15.8 points; this look
        // does not cut the size to a whole number.
        EXPECT_NEAR (drawn->font.getHeightInPoints(), c.factor * 20.0f, 0.01f) << c.name;
    }

    SliderRig rig (*look, "Gate", 50, 21);
    const auto on = rig.value (0.5).record();
    EXPECT_EQ (on.fillsOf (boxOutline).size(), 1u);
    EXPECT_EQ (rig.record (true).fillsOf (boxOutline.brighter (0.8f)).size(), 1u);
    rig.slider.setEnabled (false);
    // Hovered and disabled together: the value disappears and the second of two operations is the
    // darkened background colour.
    const auto off = rig.record (true);
    ASSERT_EQ (off.items.size(), 2u);
    // The background's channels times 0.8333333: 16 becomes 13.
    EXPECT_EQ (off.items[1].colour(), juce::Colour (0xff0d0d0d));
    EXPECT_TRUE (off.texts().empty());
}
} // namespace
