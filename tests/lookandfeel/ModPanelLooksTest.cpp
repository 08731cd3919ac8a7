/*
 * Records slider looks through a SliderRig and checks the value texts, fonts, colours and shapes
 * they draw. The slider's name and its text suffix act as inputs: they choose the text format, the
 * free or synced rate, or the wave to show. Table-driven tests ask the look for its text, while
 * the others look up fills by colour in the recording, often once plain and once hovered. One test
 * counts references to confirm that the wave look shares a single path library.
 */
#include "support/gui/SliderRig.h"

#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"

#include <gtest/gtest.h>

namespace
{
using namespace kwtest;
using namespace kwtest::sliderColour;

// Keeps a default look alive around each test body, so it exists before the looks made there and
// is destroyed after them.
struct ModPanelLooksTest : ::testing::Test
{
    DefaultLook defaultLook;
};

TEST_F (ModPanelLooksTest, RateBoxesShowHertzWhileFreeAndTheSyncNameWhileSynced)
{
    KwShared<KwMod2_CLAF_NumbBoxSlider> look;
    EXPECT_EQ (look->syncRateNames.size(), 27u);
    // Free rates grow exponentially from 0.01 Hz to 20 Hz, or to 300 Hz for "SAH Rate", and are
    // cut to three decimals: 0.01 x 30000^0.25 = 0.1316 shows as 0.131. Synced rates pick a name
    // by position, and an empty suffix counts as synced. Percentages are cut as well, so 0.999
    // gives 99%.
    struct Case { const char* name; const char* suffix; double value; const char* text; };
    const Case cases[] = {
        { "Rate", "nosync", 0.5, "0.447Hz" },   { "LFO Rate", "nosync", 0.5, "0.447Hz" }, { "SAH Rate", "nosync", 0.5, "1.732Hz" },
        { "Rate", "nosync", 0.0, "0.01Hz" },    { "SAH Rate", "nosync", 0.25, "0.131Hz" },
        // The ends of the range show whole: the exponential alone gives 299.9999999.
        { "Rate", "nosync", 1.0, "20Hz" },      { "SAH Rate", "nosync", 1.0, "300Hz" },
        { "Rate", "sync", 0.0, "16/1" },        { "Rate", "sync", 0.5, "1/2T" },          { "SAH Rate", "sync", 1.0, "1/64" },
        { "LFO Rate", "", 0.04, "8/1" },
        // Outside 0..1 the name stays within the table.
        { "Rate", "sync", 1.5, "1/64" },        { "Rate", "sync", -0.2, "16/1" },
        { "Percent", "nosync", 0.5, "50%" },    { "Percent", "sync", 0.999, "99%" },      { "Other", "sync", 0.5, "Other" },
    };
    for (const auto& c : cases)
    {
        SliderRig rig (*look, c.name, 60, 20);
        // Wider than 0..1 on purpose: the slider would otherwise clamp 1.5 and -0.2, and the
        // table's end names would not be tested against values beyond it.
        rig.slider.setRange (-1.0, 2.0);
        rig.slider.setTextValueSuffix (c.suffix);
        rig.value (c.value);
        EXPECT_EQ (look->valueText (rig.slider), c.text) << c.name << " " << c.suffix << " " << c.value;
    }

    SliderRig rig (*look, "Rate", 60, 20);
    rig.slider.setTextValueSuffix ("nosync");
    const auto d = rig.value (0.5).record();
    ASSERT_NE (d.text ("0.447Hz"), nullptr);
    EXPECT_NEAR (d.text ("0.447Hz")->font.getHeight(), 16.0f, 0.001f) << "a plain height of 0.8 H";
    // The hover fill is looked up by its exact faint colour, alpha 0x4c, and must occur once.
    EXPECT_EQ (rig.record (true).fillsOf (track.brighter (0.5f).withAlpha ((juce::uint8) 0x4c)).size(), 1u);
}

TEST_F (ModPanelLooksTest, StepStripBoxesFormatByName)
{
    KwShared<KwMod2_CLAF_NumbBoxSlider2> look;
    // "Swing" maps 0..1 to -100..+100 around 0.5. "stepratemode2" is linear in two halves that
    // meet at 1x: 0.25 gives 0.1 + 0.5 x 0.9 = 0.55 and 0.75 gives 1 + 0.5 x 19 = 10.5.
    // "loopSpdHz" is exponential, 0.01 x 1000^0.5 = 0.316. "Start " and "Size " count from zero
    // inside and show one more; their trailing space is part of the name.
    struct Case { const char* name; double value; const char* text; float factor; };
    const Case cases[] = {
        { "Swing", 0.5, "Swg   000%", 0.68f },   { "Swing", 0.75, "Swg   +050%", 0.68f },
        { "Swing", 0.25, "Swg   -050%", 0.68f },  { "Swing", 1.0, "Swg   +100%", 0.68f },
        { "stepratemode2", 0.5, "1x", 0.6f },     { "stepratemode2", 0.75, "10.5x", 0.6f },
        { "stepratemode2", 0.25, "0.55x", 0.6f }, { "stepratemode2", 1.0, "20x", 0.6f }, { "stepratemode2", 0.0, "0.1x", 0.6f },
        { "loopSpdHz", 0.5, "0.316 Hz", 0.7f },   { "loopSpdHz", 0.0, "0.01 Hz", 0.7f }, { "loopSpdHz", 1.0, "10 Hz", 0.7f },
        { "Start ", 0.0, "Start  1", 0.68f },     { "Size ", 15.0, "Size  16", 0.68f },
        { "Other", 0.3, "Other", 0.65f },
    };
    for (const auto& c : cases)
    {
        SliderRig rig (*look, c.name, 80, 25);
        // One range serves both the 0..1 cases and the step counts up to 15 without clamping.
        rig.slider.setRange (0.0, 16.0);
        rig.value (c.value);
        const auto t = KwMod2_CLAF_NumbBoxSlider2::valueText (rig.slider);
        EXPECT_EQ (t.text, c.text) << c.name << " " << c.value;
        EXPECT_EQ (t.pointFactor, c.factor) << c.name;
        const auto d = rig.record();
        ASSERT_NE (d.text (c.text), nullptr) << c.name;
        // The point size is cut to a whole number: a factor of 0.7 at a height of 25 gives 17.5
        // and is drawn at 17.
        EXPECT_FLOAT_EQ (d.text (c.text)->font.getHeightInPoints(), (float) (int) (c.factor * 25.0f)) << c.name;
    }

    // The frame: arms at 7 % of the width and 28 % of the height, faint unless the mouse is over.
    SliderRig rig (*look, "Swing", 100, 25);
    const auto drawing = rig.value (0.5).record();
    const auto frame = drawing.fillsOf (boxOutline.withAlpha (0.4f));
    ASSERT_EQ (frame.size(), 1u);
    // An arm is 0.28 x 25 = 7 high, so the left edge is inked at y 3 and open at mid-height, 12.5.
    EXPECT_TRUE (frame.front()->path.contains (0.5f, 3.0f));
    EXPECT_FALSE (frame.front()->path.contains (0.5f, 12.5f));
    EXPECT_EQ (rig.record (true).fillsOf (boxOutline).size(), 1u);
}

TEST_F (ModPanelLooksTest, WaveSliderDrawsItsStepWaveAFlatLineAtZeroAndNothingWithoutAWave)
{
    KwShared<KwMod2_CLAF_WaveSlider> look;
    KwShared<WaveShapePathLibrary> library;
    SliderRig rig (*look, "Step", 30, 70, juce::Slider::LinearVertical);
    const auto tint = thumb.darker (0.1f).withAlpha ((juce::uint8) 0x26);
    const auto line = thumb.darker (0.2f);

    // The suffix carries the wave's number as text. Empty, out of range, negative and non-numeric
    // suffixes must each give an empty shape, leaving two operations of which the second is the
    // tint.
    for (auto* suffix : { "", "13", "-1", "x" })
    {
        rig.slider.setTextValueSuffix (suffix);
        const auto d = rig.value (0.6).record();
        ASSERT_EQ (d.items.size(), 2u) << "'" << suffix << "'";
        EXPECT_EQ (d.items[1].colour(), tint);
        EXPECT_TRUE (look->shapeFor (rig.slider).isEmpty());
    }

    // A valid wave at value zero has no height to fill, so a flat line is stroked in its place.
    rig.slider.setTextValueSuffix ("4");
    const auto flat = rig.value (0.0).record();
    const auto stroke = flat.fillsOf (line);
    ASSERT_EQ (stroke.size(), 1u);
    // A line 2 px above the bottom, stroked max (1, 0.035 x 30) thick.
    EXPECT_NEAR (stroke.front()->bounds().getCentreY(), 68.0f, 0.001f);
    EXPECT_NEAR (stroke.front()->bounds().getHeight(), 1.05f, 0.001f);

    rig.slider.setTextValueSuffix ("2");
    const auto tri = rig.value (1.0).record();
    // Path has no tolerance-based comparison here, so both outlines are compared as strings. This
    // requires the look to use the library's shape for wave 2 at full height over the whole 30 x
    // 70 area, unchanged.
    EXPECT_EQ (look->shapeFor (rig.slider).toString(), library->makeStepWaveShape (2, 1.0f, { 0, 0, 30, 70 }).toString());
    ASSERT_EQ (tri.gradients().size(), 1u);
    const auto& g = *tri.gradients().front()->fill.gradient;
    EXPECT_EQ (g.getColour (0), thumb.brighter (0.1f).withAlpha ((juce::uint8) 0xd9));
    EXPECT_EQ (g.getColour (1), thumb.darker (0.1f).withAlpha ((juce::uint8) 0x33));
    // The gradient spans the full height of the slider, from strong at the top (alpha 0xd9) to
    // faint at the bottom (0x33).
    EXPECT_FLOAT_EQ (g.point1.y, 0.0f);
    EXPECT_FLOAT_EQ (g.point2.y, 70.0f);
}

TEST_F (ModPanelLooksTest, TheWaveLooksHoldTheOneLibrary)
{
    KwShared<WaveShapePathLibrary> probe;
    // The probe holds the library throughout, so the count is compared with this starting value
    // and not with a fixed number.
    const int before = probe.getReferenceCount();
    {
        KwShared<KwMod2_CLAF_WaveSlider> a, b;
        EXPECT_EQ (&a.get(), &b.get());
        // Two handles but one look, which holds the library once: the count rises by one, not two.
        // When the scope ends the look is released and gives that reference back.
        EXPECT_EQ (probe.getReferenceCount(), before + 1);
    }
    EXPECT_EQ (probe.getReferenceCount(), before);
}

TEST_F (ModPanelLooksTest, FlatKnobDisabledShowsItsTrackAndNameOnly)
{
    KwShared<KwCLAF_FlatKnob> look;
    SliderRig rig (*look, "Rate", 50, 70);
    const auto faint = track.withAlpha ((juce::uint8) 0x33);
    // Recorded hovered, because this is compared below with a disabled knob that is hovered too.
    const auto on = rig.value (0.5).record (true);
    EXPECT_EQ (on.fillsOf (faint).size(), 1u);
    EXPECT_EQ (on.fillsOf (track.brighter (0.1f)).size(), 1u);
    EXPECT_EQ (on.fillsOf (track).size(), 1u) << "pointer";
    EXPECT_EQ (on.fillsOf (track.withAlpha ((juce::uint8) 0xcc)).size(), 1u) << "brackets";
    // Knob square 46 wide; name band from 50 - 4 = 46 down to 67, moved down by one.
    const auto* name = on.text ("Rate");
    ASSERT_NE (name, nullptr);
    EXPECT_EQ (name->colour(), text.darker (0.3f));
    // The band from 46 to 67 is 21 high, and the font takes 0.57 of that in points.
    EXPECT_NEAR (name->font.getHeightInPoints(), 0.57f * 21.0f, 0.01f);
    EXPECT_GE (name->bounds().getY(), 47.0f);

    rig.slider.setEnabled (false);
    const auto off = rig.record (true);
    // Disabling removes the value's fill, the pointer and the brackets even under the mouse; the
    // faint track and the name stay as the second and third operations.
    ASSERT_EQ (off.items.size(), 3u);
    EXPECT_EQ (off.items[1].colour(), faint);
    EXPECT_TRUE (off.items[2].shows ("Rate"));
}

TEST_F (ModPanelLooksTest, ProbLfoBarStandsBetweenTheMarginsAboveItsZeroLine)
{
    KwShared<KwMod2_CLAF_ProbLFO_ProbSlider> look;
    SliderRig rig (*look, "Prob", 21, 60, juce::Slider::LinearVertical);
    // Calls the drawing method directly to fix the positions: 30 for the value, 55 for the minimum
    // and 5 for the maximum. Through the slider they would depend on its layout.
    const auto d = record (21, 60, [&] (juce::Graphics& g)
    { look->drawLinearSlider (g, 0, 5, 21, 50, 30.0f, 55.0f, 5.0f, juce::Slider::LinearVertical, rig.slider); });
    const auto bars = d.fillsOf (track);
    ASSERT_EQ (bars.size(), 1u);
    // m = 0.105 x 20 = 2.1: from x 2.6, 15.8 wide, from 30 down to 55.
    const auto b = bars.front()->bounds();
    // The margin of 2.1 plus a half pixel gives 2.6, and 20 - 2 x 2.1 gives the width of 15.8.
    EXPECT_NEAR (b.getX(), 2.6f, 0.001f);
    EXPECT_NEAR (b.getWidth(), 15.8f, 0.001f);
    EXPECT_NEAR (b.getY(), 30.0f, 0.001f);
    EXPECT_NEAR (b.getBottom(), 55.0f, 0.001f);
    EXPECT_EQ (d.fillsOf (boxOutline).size(), 3u) << "zero line, top line, frame";
}
} // namespace
