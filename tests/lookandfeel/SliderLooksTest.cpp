/*
 * Draws sliders with several looks into a recorded drawing and checks the colour, number and
 * bounds of the shapes in it. A shape is found by its fill colour, so each part is recognised by
 * the exact shade it should have in that state. Some tests set a value and let the rig draw the
 * slider; others call drawLinearSlider directly, which fixes the thumb position in pixels without
 * going through the slider's own mapping.
 */
#include "LookTestKit.h"
#include "support/gui/SliderRig.h"

#include "lookandfeel/KwCLAF_BarSliders.h"
#include "lookandfeel/KwCLAF_ThumbSliders.h"

#include <gtest/gtest.h>

namespace
{
using namespace kwtest;
using namespace kwtest::sliderColour;

using lookkit::expectRect;

// googletest builds a new fixture for each test, so defaultLook exists before the test body starts
// and goes only after the body's own looks and rigs.
struct SliderLooksTest : ::testing::Test
{
    DefaultLook defaultLook;
};

using LinearDraw = std::function<void (juce::Graphics&)>;

//==============================================================================
TEST_F (SliderLooksTest, OctaveCellsFollowTheValueAndOutsideValuesSelectNone)
{
    // The rig is given a reference to the look, so the holder is declared first and is destroyed
    // after it.
    KwShared<KwCLAF_OctSlider> look;
    SliderRig rig (*look, "Oct", 100, 20, juce::Slider::LinearHorizontal);
    rig.slider.setRange (-4.0, 4.0);
    struct Case { double value; int cell; };
    // The cell is the value plus 2, rounded down: 1.9 gives 3.9 and so cell 3, where rounding to
    // the nearest would give 4. The range is wider than the five cells, so 3 (cell 5) and -3.5
    // (below cell 0) can be set and must select nothing.
    for (auto c : { Case { -2, 0 }, Case { -1, 1 }, Case { 0, 2 }, Case { 1.9, 3 }, Case { 2, 4 }, Case { 3, -1 }, Case { -3.5, -1 } })
    {
        const auto d = rig.value (c.value).record();
        const auto selected = d.fillsOf (thumb);
        // A selected cell has the thumb colour instead of the fill colour, which leaves four of
        // the five.
        EXPECT_EQ (d.fillsOf (fill).size(), c.cell < 0 ? 5u : 4u) << c.value;
        if (c.cell < 0)
        {
            EXPECT_TRUE (selected.empty()) << c.value;
            continue;
        }
        ASSERT_EQ (selected.size(), 1u) << c.value;
        // Cells 20 wide, each narrowed by half a pixel on both sides.
        expectRect (selected.front()->bounds(), { 20.0f * (float) c.cell + 0.5f, 0.0f, 19.0f, 20.0f }, 0.001f, "cell");
    }
    EXPECT_EQ (rig.value (0).record (true).fillsOf (thumb.darker (0.5f).withAlpha ((juce::uint8) 178)).size(), 1u);
}

TEST_F (SliderLooksTest, ProbabilityBarFillsTheInnerWidthAtMostAndNothingWhileDisabled)
{
    KwShared<KwCLAF_ProbSlider> look;
    SliderRig rig (*look, "Prob", 50, 16);
    // The range goes up to 2 so that the slider itself does not clip 1.5; the limit tested here
    // has to come from the look.
    rig.slider.setRange (0.0, 2.0);
    auto barWidth = [&] (double v)
    {
        const auto drawing = rig.value (v).record();
        const auto fills = drawing.fillsOf (track);
        // Without a bar the width is reported as -1, so the check at value 0 accepts both a
        // missing bar and one of no width.
        return fills.empty() ? -1.0f : fills.front()->bounds().getWidth();
    };
    // The inner width is 50 - 2 = 48, so 0.5 gives 24.
    EXPECT_FLOAT_EQ (barWidth (0.5), 24.0f);
    EXPECT_FLOAT_EQ (barWidth (1.0), 48.0f);
    EXPECT_FLOAT_EQ (barWidth (1.5), 48.0f) << "values above 1 stop at the inner width";
    EXPECT_LE (barWidth (0.0), 0.0f);

    rig.slider.setEnabled (false);
    const auto off = rig.value (1.0).record();
    // Value 1 filled the whole inner width while enabled, so the single item left here shows that
    // the bar is gone. The assertion also guards the index below.
    ASSERT_EQ (off.items.size(), 1u);
    EXPECT_EQ (off.items[0].colour(), background);
    EXPECT_EQ (rig.record (true).items[0].colour(), background.brighter (0.05f));
}

TEST_F (SliderLooksTest, LevelBarAtItsMinimumLeavesTheLineOnTheBottomAndFadesWhenDisabled)
{
    KwShared<KwCLAF_MSlider> look;
    SliderRig rig (*look, "Echo", 20, 60, juce::Slider::LinearVertical);
    auto drawAt = [&] (float pos, bool hovered)
    {
        kwlook::ScopedHoverStandIn hover (hovered ? &rig.slider : nullptr);
        return record (20, 60, [&] (juce::Graphics& g)
        { look->drawLinearSlider (g, 0, 0, 20, 60, pos, 0, 60, juce::Slider::LinearVertical, rig.slider); });
    };
    // Position 60 is the bottom edge of the 60 pixel high area, so the gradient bar above it has
    // no height.
    const auto d = drawAt (60.0f, true);
    expectRect (d.fillsOf (track.darker (0.5f).withAlpha (0.1f)).front()->bounds(), { 0.6f, 0.0f, 18.8f, 60.0f }, 0.001f, "back bar");
    ASSERT_EQ (d.gradients().size(), 1u);
    EXPECT_FLOAT_EQ (d.gradients().front()->bounds().getHeight(), 0.0f);
    const auto line = d.fillsOf (track.brighter (0.7f));
    ASSERT_EQ (line.size(), 2u) << "level line and hover outline";
    // The line is 2 thick and centred on the position: 60 - 1 = 59 to 61, with its lower half
    // below the slider.
    expectRect (line.front()->bounds(), { 0.6f, 59.0f, 18.8f, 2.0f }, 0.001f, "level line");

    rig.slider.setEnabled (false);
    // Hover stays on here, so the missing outline is due to the disabled state alone.
    const auto off = drawAt (30.0f, true);
    EXPECT_EQ (off.fillsOf (track.brighter (0.7f).withAlpha (0.2f)).size(), 1u) << "faint line, no outline";
    const auto& gradient = off.gradients().front()->fill.gradient;
    EXPECT_EQ (gradient->getColour (0), track.withAlpha (0.1f));
    EXPECT_EQ (gradient->getColour (1), track.darker (0.7f).withAlpha (0.035f));
}

TEST_F (SliderLooksTest, ProbLfoBarRoundsOnlyItsTopCornersAndShrinksThemOnLowBars)
{
    KwShared<KwCLAF_ProbLFO_ProbSlider> look;
    SliderRig rig (*look, "Prob", 24, 60, juce::Slider::LinearVertical);
    const auto d = record (24, 60, [&] (juce::Graphics& g)
    { look->drawLinearSlider (g, 0, 0, 24, 60, 50.0f, 60, 0, juce::Slider::LinearVertical, rig.slider); });
    // The reference points into d, which therefore has to stay a named variable.
    const auto& bar = d.fillsOf (thumb).front()->path;
    expectRect (bar.getBounds(), { 0.5f, 50.0f, 23.0f, 10.0f }, 0.001f, "bar");
    // 10 high: corners of 5, the bottom ones square.
    EXPECT_TRUE (bar.contains (0.7f, 59.8f));
    // The top left corner has its centre at (5.5, 55) and a radius of 5. This point is 4.8 and 4.5
    // away from it, about 6.6 in all, and so outside; the next one lies just below the curve,
    // where the side is already straight. A larger radius such as 8 would leave that one out too.
    EXPECT_FALSE (bar.contains (0.7f, 50.5f));
    EXPECT_TRUE (bar.contains (0.7f, 55.2f));
}

//==============================================================================
TEST_F (SliderLooksTest, StepSliderMarksRunFromTheThumbWithinTheFrame)
{
    KwShared<KwCLAF_Step16StepSlider> look;
    SliderRig rig (*look, "Step", 20, 102, juce::Slider::LinearVertical);
    // H1 = 100, thumb 8.3333 high; sliderPos for a thumb centre at 60.
    const float th = 0.083333f * 100.0f, r = 0.505f * th;
    // Solves the look's mapping for the position: centre = 1 + r + pos * (102 - 2r - 2) / 102.
    // With r = 4.2083 a centre at 60 needs a position of about 61.02.
    const float pos = (60.0f - r - 1.0f) * 102.0f / (102.0f - 2.0f * r - 2.0f);
    auto marks = [&] (double m1, double m2)
    {
        rig.mods (m1, m2);
        const auto d = record (20, 102, [&] (juce::Graphics& g)
        { look->drawLinearSlider (g, 0, 0, 20, 102, pos, 0, 0, juce::Slider::LinearVertical, rig.slider); });
        const auto one = d.fillsOf (highlight.withAlpha ((juce::uint8) 230));
        const auto two = d.fillsOf (track.withAlpha ((juce::uint8) 230));
        // The bounds are copied out because d ends with the lambda; an empty rectangle stands for
        // a missing mark.
        return std::pair<juce::Rectangle<float>, juce::Rectangle<float>> (one.empty() ? juce::Rectangle<float>() : one.front()->bounds(),
                                                                          two.empty() ? juce::Rectangle<float>() : two.front()->bounds());
    };
    // A mark is its amount times 100 long, measured from the thumb centre: 0.5 runs from 60 up to
    // 10, while -1 would reach 160 and is cut at the frame's bottom line, 102 - 1 = 101.
    auto [up, down] = marks (0.5, -1.0);
    EXPECT_NEAR (up.getY(), 10.0f, 0.001f);
    EXPECT_NEAR (up.getBottom(), 60.0f, 0.001f);
    EXPECT_NEAR (up.getCentreX(), 0.113f * 18.0f, 0.001f);
    EXPECT_NEAR (up.getWidth(), 0.11f * 18.0f, 0.001f);
    EXPECT_NEAR (down.getY(), 60.0f, 0.001f);
    EXPECT_NEAR (down.getBottom(), 101.0f, 0.001f);
    EXPECT_NEAR (down.getCentreX(), 0.92f * 18.0f, 0.001f);
    // An amount of 2 would end at -140 and is cut at the top line.
    EXPECT_NEAR (marks (2.0, 0.0).first.getY(), 1.0f, 0.001f);
    EXPECT_TRUE (marks (0.0, 0.0).first.isEmpty());

    rig.slider.setEnabled (false);
    EXPECT_TRUE (marks (0.5, -1.0).first.isEmpty());
    EXPECT_TRUE (marks (0.5, -1.0).second.isEmpty());

    // At the top the thumb's top edge lies on the frame's top line.
    const auto top = record (20, 102, [&] (juce::Graphics& g)
    { look->drawLinearSlider (g, 0, 0, 20, 102, 0.0f, 0, 0, juce::Slider::LinearVertical, rig.slider); });
    // The centre is at 1 + 0.505 th and half the thumb is 0.5 th high, which leaves 1 + 0.005 th,
    // about 1.04.
    EXPECT_NEAR (top.fillsOf (thumb).front()->bounds().getY(), 1.0f + 0.005f * th, 0.001f);
}

TEST_F (SliderLooksTest, HorizontalThumbStopsShortOfTheEndsWhileTheValueLineStartsAtTheLeft)
{
    KwShared<KwCLAF_HoriSlider> look;
    SliderRig rig (*look, "Width", 100, 20, juce::Slider::LinearHorizontal);
    for (auto [pos, centre] : { std::pair<float, float> { 0.0f, 7.0f }, { 100.0f, 93.0f }, { 50.0f, 50.0f } })
    {
        // C++17 lambdas cannot capture a structured binding directly, hence the copy in p.
        const auto d = record (100, 20, [&, p = pos] (juce::Graphics& g)
        { look->drawLinearSlider (g, 0, 0, 100, 20, p, 0, 100, juce::Slider::LinearHorizontal, rig.slider); });
        const auto thumbs = d.fillsOf (thumb);
        ASSERT_EQ (thumbs.size(), 1u);
        EXPECT_NEAR (thumbs.front()->bounds().getCentreX(), centre, 0.001f);
        EXPECT_NEAR (thumbs.front()->bounds().getWidth(), 2.35f * 4.0f, 0.001f);
        // Rounded caps reach half the thickness beyond the line's start.
        EXPECT_NEAR (d.fillsOf (track.withAlpha ((juce::uint8) 178)).front()->bounds().getX(), -2.0f, 0.01f);
    }
    rig.slider.setEnabled (false);
    EXPECT_EQ (rig.record().items.size(), 2u) << "background and track only";
}

TEST_F (SliderLooksTest, MixLevelTrackThicknessIsLimitedAndTheThumbBoxStaysWhenDisabled)
{
    KwShared<KwCLAF_MixLevSlider> look;
    // Width 40 gives 5.2, which is 0.13 of it. By that factor 10 would give 1.3 and 100 would give
    // 13, so these two show the limits of 2 and 10.
    for (auto [width, thickness] : { std::pair<int, float> { 10, 2.0f }, { 100, 10.0f }, { 40, 5.2f } })
    {
        SliderRig rig (*look, "Mix", width, 80, juce::Slider::LinearVertical);
        const auto d = record (width, 80, [&, w = width] (juce::Graphics& g)
        { look->drawLinearSlider (g, 0, 0, w, 80, 40.0f, 80, 0, juce::Slider::LinearVertical, rig.slider); });
        EXPECT_NEAR (d.fillsOf (outline).front()->bounds().getWidth(), thickness, 0.001f) << width;
    }
    SliderRig rig (*look, "Mix", 30, 80, juce::Slider::LinearVertical);
    const auto box = track.brighter (0.3f).withAlpha ((juce::uint8) 128);
    const auto brackets = track.withAlpha ((juce::uint8) 230);
    // The brackets are first found while enabled; otherwise their absence below would prove
    // nothing.
    EXPECT_EQ (rig.value (0.5).record (true).fillsOf (brackets).size(), 1u);
    rig.slider.setEnabled (false);
    const auto off = rig.record (true);
    EXPECT_EQ (off.fillsOf (box).size(), 1u);
    EXPECT_TRUE (off.fillsOf (brackets).empty());
    EXPECT_TRUE (off.fillsOf (track).empty()) << "no value line";
}
} // namespace
