/*
 * Draws the rotary slider looks through a slider rig and checks the recorded items: their colours,
 * order, bounds and the angles and radii their paths cover. Value, modulation depths, name and
 * enabled state stay on the rig between recordings, so later checks in a test build on earlier
 * ones. Angles are in radians clockwise from the top, so 2 pi points up, and a sweep from 1.2 pi
 * to 2.8 pi leaves its gap at the bottom. Most sizes follow from the knob radius R, which is
 * worked out beside the tests for the slider size in use.
 */
#include "LookTestKit.h"
#include "support/gui/SliderRig.h"

#include "lookandfeel/KwCLAF_HexaKnob.h"
#include "lookandfeel/KwCLAF_KnobLooks.h"
#include "lookandfeel/KwCLAF_MacroKnob.h"
#include "lookandfeel/KwCLAF_ModKnob3.h"

#include <gtest/gtest.h>

namespace
{
using namespace kwtest;
using namespace kwtest::sliderColour;
using Kind = DrawnItem::Kind;

using lookkit::expectRect;

// The single fill of a colour; fails when there is none or more than one.
const DrawnItem& onlyFill (const Drawing& d, juce::Colour c)
{
    // Something to return when no fill matches. The expectation below does not stop the test, so
    // the caller goes on with this empty item instead of a dangling reference.
    static const DrawnItem none;
    const auto found = d.fillsOf (c);
    EXPECT_EQ (found.size(), 1u) << "fills of " << c.toDisplayString (true);
    // The reference points into the drawing, so callers keep the drawing in a named variable for
    // as long as they use the result.
    return found.empty() ? none : *found.front();
}

// Built anew before each test body and destroyed after it, so the default look is in place before
// a slider or a font is made.
struct KnobLooksTest : ::testing::Test
{
    DefaultLook defaultLook;
};

//==============================================================================
// A 60 by 70 modulatable knob: knob box (2, 4, 56, 56), R = 26.6 around (30, 30.6).
const juce::Point<float> knobCentre (30.0f, 30.6f);
// 0.95 of half the box side: 0.95 x 28 = 26.6. The centre sits R below the top of the box, 4 +
// 26.6 = 30.6, and so a little above the middle of the box.
constexpr float knobR = 26.6f;

TEST_F (KnobLooksTest, AnInactiveModulatableKnobShowsBackgroundArcDarkBodyAndItsNameOnly)
{
    KwShared<KwCLAF_FxKnobFlat> look;
    struct Case { const char* name; bool enabled; };
    // The name "----" makes the knob inactive even when enabled; the other names are inactive only
    // because the slider is disabled. "Shift" is bipolar, so its marks have to stay away too.
    for (const auto& c : { Case { "----", true }, Case { "----", false }, Case { "Rate", false }, Case { "Shift", false } })
    {
        SliderRig rig (*look, c.name, 60, 70);
        // Both depths are set and the knob is recorded as hovered, so rings or brackets would
        // appear if the inactive state did not suppress them.
        rig.value (0.5).mods (0.4, -0.7);
        rig.slider.setEnabled (c.enabled);
        const auto d = rig.record (true);

        // The exact count carries the "only" of this test, since the checks below look just at the
        // items that should exist.
        ASSERT_EQ (d.items.size(), 4u) << c.name;
        EXPECT_EQ (d.items[0].colour(), background);
        EXPECT_EQ (d.items[1].colour(), outline);
        EXPECT_EQ (d.items[2].colour(), background.darker (0.7f));
        EXPECT_TRUE (d.items[3].shows (c.name)) << c.name;
        EXPECT_EQ (d.items[3].colour(), text.withAlpha ((juce::uint8) 89));
    }
}

TEST_F (KnobLooksTest, ModulationRingsRunFromThePointerAndStopAtTheArcEnds)
{
    KwShared<KwCLAF_FxKnobFlat> look;
    {
        // Ring 2 at 0.75 from the top: the target 3.2 pi is held at 2.8 pi.
        SliderRig rig (*look, "Rate", 60, 70);
        // The sweep is 1.6 pi long, so value 0.5 points to 1.2 pi + 0.8 pi = 2 pi, and a depth of
        // 0.75 adds 1.2 pi.
        const auto d = rig.value (0.5).mods (0.0, 0.75).record();
        EXPECT_TRUE (d.fillsOf (highlight).empty());
        const auto& ring = onlyFill (d, track).path;
        const float r = 0.74f * knobR;
        // Centred on 0.74 R, 0.043 x 60 thick.
        const auto span = radialSpan (ring, knobCentre, 2.4 * pi, 0.0f, knobR);
        EXPECT_NEAR (span.getStart(), r - 1.29f, 0.01f);
        EXPECT_NEAR (span.getEnd(), r + 1.29f, 0.01f);
        // The four probes bracket the ends, just inside and just outside 2 pi and 2.8 pi.
        EXPECT_TRUE (coversAt (ring, knobCentre, r, 2.05 * pi));
        EXPECT_TRUE (coversAt (ring, knobCentre, r, 2.77 * pi));
        EXPECT_FALSE (coversAt (ring, knobCentre, r, 2.85 * pi));
        EXPECT_FALSE (coversAt (ring, knobCentre, r, 1.95 * pi));
    }
    {
        // Ring 1 at -1 from the start has nowhere to go; from the top it runs back to the start.
        SliderRig rig (*look, "Rate", 60, 70);
        // The pointer already stands at the start of the sweep, so holding the target there leaves
        // an arc of no length.
        EXPECT_TRUE (rig.value (0.0).mods (-1.0, 0.0).record().fillsOf (highlight).empty());
        // The rendered image is checked too, because an arc of no length could still leave a dot.
        EXPECT_EQ (countPixels (rig.render(), { 0, 0, 60, 70 }, highlight, 40), 0);

        // The depth of -1 is still set: from 2 pi the target would be 0.4 pi and is held at 1.2
        // pi.
        const auto fromTop = rig.value (0.5).record();
        const auto& ring = onlyFill (fromTop, highlight).path;
        // 1.6 pi is the middle of the arc from 1.2 pi to 2 pi.
        EXPECT_NEAR (radialSpan (ring, knobCentre, 1.6 * pi, 0.0f, knobR).getStart(), 0.9f * knobR - 1.29f, 0.01f);
        EXPECT_TRUE (coversAt (ring, knobCentre, 0.9f * knobR, 1.25 * pi));
        EXPECT_FALSE (coversAt (ring, knobCentre, 0.9f * knobR, 1.15 * pi));
    }
    {
        // A missing property is a depth of 0.
        SliderRig rig (*look, "Rate", 60, 70);
        const auto d = rig.value (0.5).record();
        EXPECT_TRUE (d.fillsOf (highlight).empty());
        EXPECT_TRUE (d.fillsOf (track).empty());
    }
}

TEST_F (KnobLooksTest, RingThicknessFollowsTheWidthArgumentAndIsAtLeastOnePixel)
{
    KwShared<KwCLAF_FxKnobFlat> look;
    SliderRig rig (*look, "Rate", 100, 100);
    // The pointer is at 1.6 pi and the target at 2.4 pi, so the ring is sure to cover 2 pi, where
    // it is measured.
    rig.value (0.25).mods (0.5, 0.0);
    // 100 by 100: knob box (2, 6, 96, 96), R = 45.6 around (50, 51.6); ring 1 at 0.9 R.
    for (auto [width, thickness] : { std::pair<int, float> { 10, 1.0f }, { 100, 4.3f } })
    {
        // Calls the look directly so that the width argument can differ from the slider's real
        // width. The knob stays where the slider's size puts it and only the thickness follows the
        // argument: 0.043 x 100 = 4.3, while 0.043 x 10 = 0.43 is raised to 1. The two angles are
        // 1.2 pi and 2.8 pi.
        const auto d = record (100, 100, [&] (juce::Graphics& g)
        { look->drawRotarySlider (g, 0, 0, width, 100, 0.25f, 3.7699115f, 8.7964592f, rig.slider); });
        EXPECT_NEAR (radialCover (onlyFill (d, highlight).path, { 50.0f, 51.6f }, 2.0 * pi, 35.0f, 47.0f), thickness, 0.01f) << width;
    }
}

TEST_F (KnobLooksTest, BipolarTriangleAndEndLabelsShowOnlyWhileActive)
{
    KwShared<KwCLAF_FxKnobFlat> look;
    // Alpha 204 is 0.8 x 255, shared by the triangle and both end labels.
    const auto marks = text.withAlpha ((juce::uint8) 204);
    {
        SliderRig rig (*look, "Shift", 60, 70);
        const auto d = rig.value (0.5).record();
        // D is the knob diameter, 2 x 26.6 = 53.2, so the triangle is 0.09 x 53.2 = 4.788 high and
        // 1.2 times as wide.
        const auto fills = d.fillsOf (marks);
        ASSERT_EQ (fills.size(), 1u);
        // The triangle fitted into (2, 0, 56, 0.09 D), centred over the knob.
        expectRect (fills.front()->bounds(), { 30.0f - 0.6f * 4.788f, 0.0f, 1.2f * 4.788f, 4.788f }, 0.01f, "triangle");
        const auto* minus = d.text ("-");
        const auto* plus = d.text ("+");
        ASSERT_NE (minus, nullptr);
        ASSERT_NE (plus, nullptr);
        EXPECT_EQ (minus->colour(), marks);
        // The minus must lie in the left quarter of the 60 px width and the plus in the right
        // quarter.
        EXPECT_LT (minus->bounds().getCentreX(), 15.0f);
        EXPECT_GT (plus->bounds().getCentreX(), 45.0f);
        // Label box: rows 51 (0.73 H) to 63 (0.9 H).
        EXPECT_GE (minus->bounds().getY(), 51.0f);
        EXPECT_LE (plus->bounds().getBottom(), 63.0f);
    }
    // Each name lacks one condition: "Rate" is active but not bipolar, "Shift" is bipolar but
    // disabled.
    for (auto* name : { "Rate", "Shift" })
    {
        SliderRig rig (*look, name, 60, 70);
        rig.slider.setEnabled (juce::String (name) == "Rate");
        const auto d = rig.value (0.5).record();
        EXPECT_TRUE (d.fillsOf (marks).empty()) << name;
        EXPECT_EQ (d.text ("+"), nullptr) << name;
    }
}

TEST_F (KnobLooksTest, ActiveKnobHasCapPointerAndBracketsOnlyWhileHovered)
{
    KwShared<KwCLAF_FxKnobFlat> look;
    SliderRig rig (*look, "Rate", 60, 70);
    rig.value (0.5);
    const auto plain = rig.record();
    const auto hovered = rig.record (true);
    // The expected bounds further down include half the line width, 0.55 px on each side, hence 58
    // + 1.1 = 59.1.
    const auto brackets = text.withAlpha ((juce::uint8) 153);
    EXPECT_TRUE (plain.fillsOf (brackets).empty());
    // Brackets fitted into (1, 1, 58, 68): a 58 square, centred.
    expectRect (onlyFill (hovered, brackets).bounds(), { 1.0f - 0.55f, 6.0f - 0.55f, 59.1f, 59.1f }, 0.05f, "brackets");

    // The cap is the one item filled with a gradient.
    ASSERT_EQ (plain.gradients().size(), 1u);
    // The pointer points up at 0.5: from 0.57 R above the centre, 0.53 R long.
    const auto& p = onlyFill (plain, juce::Colour (0xffeaeae1)).bounds();
    // With 0.57 R to its top and a length of 0.53 R, the pointer ends 0.04 R, about 1 px, above
    // the centre.
    EXPECT_NEAR (p.getCentreX(), knobCentre.x, 0.01f);
    EXPECT_NEAR (p.getY(), knobCentre.y - 0.57f * knobR, 0.01f);
    EXPECT_NEAR (p.getHeight(), 0.53f * knobR, 0.01f);
    // Two items share this colour, so the single-fill helper would fail here.
    EXPECT_EQ (plain.fillsOf (juce::Colour (0xff2d2d1f)).size(), 2u) << "body and pointer outline";
    EXPECT_EQ (plain.text ("Rate")->colour(), text);
}

TEST_F (KnobLooksTest, WideKnobsUseTheHeightTallKnobsTheWidthTinyKnobsDrawNoKnob)
{
    KwShared<KwCLAF_FxKnobFlat> look;
    // Gives the bounds of the background arc, or an empty rectangle when none is drawn. The
    // drawing is held in a local because the fills point into it.
    auto arcBounds = [&] (int w, int h)
    {
        SliderRig rig (*look, "Rate", w, h);
        const auto drawing = rig.value (0.5).record();
        const auto fills = drawing.fillsOf (outline);
        return fills.empty() ? juce::Rectangle<float>() : fills.front()->bounds();
    };
    // 100 by 50: no top margin, knob box (2, 2, 96, 46), R = 21.85 around (50, 23.85).
    const auto wide = arcBounds (100, 50);
    // The arc line is 1 px thick and centred on R, so its bounds reach 0.5 px beyond the radius.
    EXPECT_NEAR (wide.getCentreX(), 50.0f, 0.01f);
    EXPECT_NEAR (wide.getY(), 23.85f - 21.85f - 0.5f, 0.01f);
    // 50 by 100: 4 px down, knob box (2, 6, 46, 46), R = 21.85 around (25, 27.85).
    EXPECT_NEAR (arcBounds (50, 100).getY(), 27.85f - 21.85f - 0.5f, 0.01f);
    // The box side is the shorter side less 4, so a width of 4 leaves nothing to draw in.
    EXPECT_TRUE (arcBounds (4, 30).isEmpty());

    SliderRig tiny (*look, "Rate", 4, 30);
    // Depths are set as well, to show that no part of the knob survives at this size.
    const auto d = tiny.value (0.5).mods (0.5, 0.5).record();
    EXPECT_TRUE (d.fillsOf (juce::Colour (0xffeaeae1)).empty());
    EXPECT_TRUE (d.gradients().empty());
}

TEST_F (KnobLooksTest, TheKnobWithoutNameIsFivePercentLargerAndHasNoText)
{
    KwShared<KwCLAF_NoLabelKnob> look;
    SliderRig rig (*look, "Pitch", 60, 70);
    const auto d = rig.value (0.5).record();
    // R is half the box here, without the factor 0.95: 28 / 26.6 is about 1.05.
    EXPECT_TRUE (d.texts().empty());
    // R = 56 / 2 = 28 around (30, 32).
    const auto& arc = onlyFill (d, outline).bounds();
    EXPECT_NEAR (arc.getY(), 32.0f - 28.0f - 0.5f, 0.01f);

    // Dropping the name does not drop the end labels of a bipolar knob.
    SliderRig bipolar (*look, "Oct", 60, 70);
    EXPECT_NE (bipolar.value (0.5).record().text ("+"), nullptr);
}

//==============================================================================
TEST_F (KnobLooksTest, SeqCtrlKnobInactiveShowsFaintArcAndNameCentreMarksAlways)
{
    KwShared<KwCLAF_SeqCtrlKnob> look;
    for (auto* name : { "----", "Gate" })
    {
        SliderRig rig (*look, name, 60, 70);
        // Again one cause at a time: "----" is inactive while enabled, "Gate" only because it is
        // disabled.
        rig.slider.setEnabled (juce::String (name) == "----");
        const auto d = rig.value (0.5).mods (0.5, 0.5).record (true);
        // Background, arc and name; unlike the modulatable knob there is no dark body in between.
        ASSERT_EQ (d.items.size(), 3u) << name;
        EXPECT_EQ (d.items[1].colour(), outline.withAlpha (0.7f));
        EXPECT_TRUE (d.items[2].shows (name));
        EXPECT_EQ (d.items[2].colour(), text.withAlpha (0.31f));
    }
    // The marks show whether or not the slider is enabled, where the modulatable knob hides them
    // while disabled.
    for (bool enabled : { true, false })
    {
        SliderRig rig (*look, "Shuffle", 60, 70);
        rig.slider.setEnabled (enabled);
        const auto d = rig.value (0.5).record();
        EXPECT_EQ (d.fillsOf (text.withAlpha ((juce::uint8) 0xcc)).size(), 1u) << enabled;
        ASSERT_NE (d.text ("-"), nullptr);
        EXPECT_EQ (d.text ("+")->colour(), text.withAlpha (0.8f));
    }
}

TEST_F (KnobLooksTest, SeqCtrlKnobArcsClampAtTheSweepAndResetHasNoPointer)
{
    KwShared<KwCLAF_SeqCtrlKnob> look;
    // 60 by 70: R = 26.6 around (30, 30.6), as the modulatable knob.
    SliderRig rig (*look, "Gate", 60, 70);
    {
        // From 1.6 pi a depth of -1 aims at 0 and is held at 1.2 pi.
        const auto d = rig.value (0.25).mods (-1.0, 0.0).record();
        const auto& ring = onlyFill (d, highlight).path;
        EXPECT_TRUE (coversAt (ring, knobCentre, 0.9f * knobR, 1.25 * pi));
        EXPECT_FALSE (coversAt (ring, knobCentre, 0.9f * knobR, 1.15 * pi));
    }
    {
        // From 2.4 pi a depth of 1 aims at 4 pi and is held at 2.8 pi.
        const auto d = rig.value (0.75).mods (0.0, 1.0).record();
        const auto& ring = onlyFill (d, track).path;
        EXPECT_TRUE (coversAt (ring, knobCentre, 0.74f * knobR, 2.75 * pi));
        EXPECT_FALSE (coversAt (ring, knobCentre, 0.74f * knobR, 2.85 * pi));
    }

    const auto pointer = juce::Colour (0xffeaeae1).withAlpha (0.6f);
    // The number in the knob comes from the slider's own text conversion, so 0.5 must appear as
    // "50%".
    rig.slider.textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v * 100)) + "%"; };
    const auto d = rig.value (0.5).mods (0, 0).record();
    EXPECT_EQ (d.fillsOf (pointer).size(), 1u);
    const auto* value = d.text ("50%");
    ASSERT_NE (value, nullptr);
    // The text height is 0.3 of the diameter: 0.3 x 53.2 = 15.96 points.
    EXPECT_NEAR (value->font.getHeightInPoints(), 0.3f * 2.0f * knobR, 0.01f);

    // Renaming the same slider is enough, as the look goes by the name at each paint; the value
    // text stays.
    rig.slider.setName ("Reset");
    EXPECT_TRUE (rig.record().fillsOf (pointer).empty());
    EXPECT_NE (rig.record().text ("50%"), nullptr);
}

//==============================================================================
TEST_F (KnobLooksTest, HexaTicksAreFaintUnlessHoveredAndTheNoteNameNeedsItsProperty)
{
    KwShared<KwCLAF_HexaKnob> look;
    SliderRig rig (*look, "Pitch", 60, 70);
    // These are 1.45 pi and 2.55 pi, a sweep of 1.1 pi across the top.
    rig.slider.setRotaryParameters (4.5553098f, 8.0110617f, true);
    rig.value (0.5);
    const juce::Colour tick (0xffeaeae1);

    const auto plain = rig.record();
    // The first item being the ticks shows that nothing was painted beneath them. Alpha 38 is the
    // faint state, 0.15 x 255 rounded down.
    EXPECT_EQ (plain.items.front().colour(), tick.withAlpha ((juce::uint8) 38)) << "no background";
    EXPECT_TRUE (plain.texts().empty());
    EXPECT_EQ (rig.record (true).fillsOf (tick).size(), 2u) << "ticks and pointer";

    // The slider's name is never drawn by this look; the note comes from the property, which
    // happens to share that name.
    rig.slider.getProperties().set ("Pitch", "F#3");
    const auto named = rig.record();
    ASSERT_NE (named.text ("F#3"), nullptr);
    EXPECT_EQ (named.text ("F#3")->colour(), text);
    // The middle half of the lower half: (15, 35, 30, 35).
    EXPECT_GE (named.text ("F#3")->bounds().getY(), 35.0f);

    rig.slider.setEnabled (false);
    // Recorded as hovered, yet the disabled state wins: ticks stay faint, the pointer is gone and
    // the note fades.
    const auto off = rig.record (true);
    EXPECT_EQ (off.fillsOf (tick.withAlpha ((juce::uint8) 38)).size(), 1u);
    EXPECT_TRUE (off.fillsOf (tick).empty());
    EXPECT_EQ (off.text ("F#3")->colour(), text.withAlpha ((juce::uint8) 89));
}

TEST_F (KnobLooksTest, HexaRingsStayInsideItsArc)
{
    KwShared<KwCLAF_HexaKnob> look;
    SliderRig rig (*look, "Pitch", 60, 60);
    rig.slider.setRotaryParameters (4.5553098f, 8.0110617f, true);
    const juce::Point<float> c (30.0f, 30.0f);
    const float R = 0.485f * 60.0f;
    // At the start of the sweep a negative depth has no room, so there is no ring.
    EXPECT_TRUE (rig.value (0.0).mods (-0.5, 0.0).record().fillsOf (highlight).empty());
    // A depth of 1 from value 0 covers the whole sweep, so the probes sit either side of its end
    // at 2.55 pi.
    const auto full = rig.value (0.0).mods (1.0, 0.0).record();
    const auto& ring = onlyFill (full, highlight).path;
    EXPECT_TRUE (coversAt (ring, c, 0.81f * R, 2.5 * pi));
    EXPECT_FALSE (coversAt (ring, c, 0.81f * R, 2.6 * pi));
}

//==============================================================================
TEST_F (KnobLooksTest, MacroKnobOfOneHundredHasItsStripArcsAndPointerWhereExpected)
{
    KwShared<KwCLAF_MacroKnob> look;
    SliderRig rig (*look, "Macro1", 100, 100);
    rig.slider.setColour (juce::Slider::trackColourId, track);
    const auto d = rig.value (0.5).record();
    // A strip 30 px high at the bottom holds the name, which leaves a knob 70 px across: R = 35
    // around (50, 35).
    const juce::Point<float> c (50.0f, 35.0f);

    const auto& trackArc = onlyFill (d, track.withAlpha ((juce::uint8) 51)).path;
    EXPECT_NEAR (radialCover (trackArc, c, 2.0 * pi, 25.0f, 40.0f), 6.5f, 0.01f);
    // The arcs are centred on 0.95 R = 33.25 and are 6.5 thick, so the outer edge lies at +3.25,
    // between the two probes.
    EXPECT_TRUE (coversAt (trackArc, c, 33.25f + 3.2f, 1.3 * pi));
    EXPECT_FALSE (coversAt (trackArc, c, 33.25f + 3.3f, 1.3 * pi));

    const auto& valueArc = onlyFill (d, track.brighter (0.1f)).path;
    // The value arc ends at the pointer, 2 pi for value 0.5.
    EXPECT_TRUE (coversAt (valueArc, c, 33.25f, 1.9 * pi));
    EXPECT_FALSE (coversAt (valueArc, c, 33.25f, 2.1 * pi));

    // Pointer 0.24 R wide from 0.73 R above the centre, 0.65 R long.
    expectRect (onlyFill (d, track).bounds(), { 50.0f - 4.2f, 35.0f - 25.55f, 8.4f, 22.75f }, 0.02f, "pointer");

    const auto* name = d.text ("Macro1");
    ASSERT_NE (name, nullptr);
    EXPECT_NEAR (name->font.getHeightInPoints(), 0.68f * 30.0f, 0.01f);
    EXPECT_GE (name->bounds().getY(), 71.0f);
    EXPECT_LE (name->bounds().getY(), 78.0f);

    // At value 0 the arc has no length and must vanish, not leave a stub.
    const auto atZero = rig.value (0.0).record();
    EXPECT_TRUE (atZero.fillsOf (track.brighter (0.1f)).empty());
    rig.slider.setEnabled (false);
    const auto off = rig.value (0.5).record (true);
    EXPECT_TRUE (off.fillsOf (track).empty());
    EXPECT_EQ (off.text ("Macro1")->colour(), text.withAlpha ((juce::uint8) 89));
    EXPECT_EQ (look->getSliderPopupPlacement (rig.slider), juce::BubbleComponent::above);
}

//==============================================================================
TEST_F (KnobLooksTest, DepthKnobOfFortyByThirtyPlacesDiscNumberAndPlus)
{
    KwShared<KwCLAF_ModKnob3> look;
    SliderRig rig (*look, "Depth", 40, 30);
    // These are 1.05 pi and 2.95 pi.
    rig.slider.setRotaryParameters (3.2986722f, 9.2676983f, true);
    rig.slider.setRange (-1.0, 1.0);
    // The look shows the suffix as the number inside the disc; the tests below switch between
    // number and plus through it.
    rig.slider.setTextValueSuffix ("3");
    {
        const auto d = rig.value (0.0).record();
        // The disc is the height less 1 px at each edge, 28, centred in the width: (40 - 28) / 2 =
        // 6.
        expectRect (onlyFill (d, boxBackground).bounds(), { 6, 1, 28, 28 }, 0.01f, "disc");
        EXPECT_TRUE (d.fillsOf (track.brighter (0.05f).brighter (0.3f).withAlpha ((juce::uint8) 230)).empty()) << "no depth, no segment";
        const auto* number = d.text ("3");
        ASSERT_NE (number, nullptr);
        EXPECT_EQ (number->font.getTypefaceName(), "Numb");
        EXPECT_NEAR (number->font.getHeightInPoints(), 9.55f, 0.01f);
        EXPECT_TRUE (juce::Rectangle<float> (10, 9, 20, 12).contains (number->bounds()));
    }
    {
        // Depth 1 runs from 0.1 rad to 0.95 pi, clockwise.
        const auto d = rig.value (1.0).record();
        const auto& segment = onlyFill (d, track.brighter (0.05f).brighter (0.3f).withAlpha ((juce::uint8) 230)).path;
        const juce::Point<float> c (20.0f, 15.0f);
        // A radius of about 9.9 px, inside the thickness of the segment.
        const float mid = 0.77f * 14.7f * 0.875f;
        // Covered at the right but not at the left, so a positive depth runs clockwise; 0.05 lies
        // just before the start at 0.1. The end at 0.95 pi is the end of the rotary range less a
        // full turn.
        EXPECT_TRUE (coversAt (segment, c, mid, 0.5 * pi));
        EXPECT_FALSE (coversAt (segment, c, mid, 0.05));
        EXPECT_FALSE (coversAt (segment, c, mid, -0.5 * pi));
    }

    const auto plusFill = [] (const Drawing& d, juce::uint8 alpha) { return d.fillsOf (outline.withAlpha (alpha)); };
    rig.slider.setTextValueSuffix ({});
    {
        const auto d = rig.value (0.0).record();
        const auto plus = plusFill (d, 255);
        ASSERT_EQ (plus.size(), 1u);
        // The icon box is the disc less 1 px on each side.
        expectRect (plus.front()->bounds(), { 7, 2, 26, 26 }, 0.01f, "plus icon");
        EXPECT_FALSE (plus.front()->path.contains (20.0f, 15.0f)) << "the plus is a hole";
        EXPECT_TRUE (plus.front()->path.contains (20.0f, 4.0f));
        EXPECT_TRUE (d.texts().empty());
    }
    rig.slider.setTextValueSuffix ("3");
    rig.slider.setEnabled (false);
    const auto off = rig.record (true);
    // With the slider disabled the plus replaces the number even though the suffix is set, at
    // alpha 89.
    EXPECT_EQ (plusFill (off, 89).size(), 1u);
    EXPECT_TRUE (off.texts().empty());
    EXPECT_TRUE (off.fillsOf (boxOutline.darker (0.3f)).empty()) << "no brackets while disabled";

    // Enabling again brings the hover brackets back, so it was the disabled state that held them
    // off.
    rig.slider.setEnabled (true);
    rig.slider.setTextValueSuffix ({});
    // Brackets with arms of 20 fitted into (0, 0, 40, 30), 0.08 x 40 thick.
    EXPECT_EQ (rig.record (true).fillsOf (boxOutline.darker (0.3f)).size(), 1u);
}

//==============================================================================
TEST_F (KnobLooksTest, KnobLooksAreSharedAndHoldTheBipolarList)
{
    KwShared<CentreSnapKnobNames> probe;
    // Compared as a difference, since other holders may already count.
    const int before = probe.getReferenceCount();
    {
        KwShared<KwCLAF_FxKnobFlat> a, b;
        KwShared<KwCLAF_SeqCtrlKnob> c;
        EXPECT_EQ (&a.get(), &b.get());
        // a and b share one look, so the two looks add one reference each, not three in total.
        EXPECT_EQ (probe.getReferenceCount(), before + 2);
        EXPECT_EQ (a->arcStartPi, 1.2);
        EXPECT_EQ (c->arcEndPi, 2.8);
    }
    // The looks go with their last holder and release the list.
    EXPECT_EQ (probe.getReferenceCount(), before);
    KwShared<KwCLAF_HexaKnob> hexa;
    // The ends are stored as multiples of pi, the same sweep as the radians given to the hexa
    // sliders above.
    EXPECT_EQ (hexa->arcStartPi, 1.45);
    EXPECT_EQ (hexa->arcEndPi, 2.55);
}
} // namespace
