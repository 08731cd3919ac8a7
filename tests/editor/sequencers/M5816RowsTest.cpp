/*
 * Tests the rows of the M5816 page one by one, without the editor around them. Sub-step strips are
 * drawn into an image and judged by single pixels. The step-action and pitch rows are given
 * columns, then bounds, then the parameters; automated values reach their controls after a timer
 * round, and a shift writes the moved values back to the parameters. The LED row needs a real
 * window, because it follows the position only while it is shown.
 */
#include "editor/modulation/ModPanelTestKit.h"

#include "lookandfeel/KwColourShades.h"
#include "editor/sequencers/M5816Seq_Pitchx16Panel.h"
#include "editor/sequencers/M5816Seq_StepAct16Panel.h"
#include "editor/sequencers/M5816Seq_StepLedPanel.h"

namespace
{
// Sixteen columns with one pixel between them: for x0 = 6 and w = 46 they start at 6, 53, 100 and
// so on up to 711.
juce::Array<juce::Rectangle<int>> columnsOf (int x0, int w, int h)
{
    juce::Array<juce::Rectangle<int>> c;
    for (int i = 0; i < 16; ++i)
        c.add ({ x0 + i * (w + 1), 0, w, h });
    return c;
}

// The strip of a step's sub-steps, drawn by the run walk.
struct StripCase
{
    int n;
    std::array<bool, 4> on;
    // connect[k] joins sub-step k to k + 1, so three links cover four sub-steps. Entries beyond
    // the n drawn sub-steps have no effect.
    std::array<bool, 3> connect;
    int onBoxes, offBoxes;   // boxes filled, boxes outlined
};

TEST (M5816StepAct, StripDrawingCases)
{
    const juce::Colour bg (0xff303030);
    // The strip takes its colour from the background, so the expected ink is derived the same way
    // instead of being fixed.
    const auto ink = kwshade::lighten (bg, 0.4761905f);
    const StripCase cases[] = {
        { 1, { false, false, false, false }, { false, false, false }, 1, 0 },   // x1: filled whatever its switch
        { 2, { true, false, false, false }, { true, false, false }, 1, 0 },    // /2 joined: one box, the first's state
        { 3, { false, true, false, false }, { false, false, true }, 1, 2 },    // /3, connect 3 joins nothing
        { 4, { true, true, false, true }, { false, true, false }, 3, 0 },      // /4, 2 joined with 3 (on as 2)
        { 4, { false, true, true, false }, { false, false, false }, 2, 2 },    // each alone
    };
    for (auto& c : cases)
    {
        juce::Array<juce::Rectangle<double>> rects;
        for (int k = 0; k < c.n; ++k)
            rects.add ({ 2.0 + k * 20.0, 2.0, 14.0, 10.0 });
        juce::Image image (juce::Image::ARGB, 100, 14, true);
        renderStepActStrip (image, bg, rects, c.on, c.connect);
        int filled = 0, outlined = 0;
        // The step is made at the end of the body, because a run is consumed as one box. With four
        // sub-steps and the middle link set, k goes 0, 1, 3: sub-steps 2 and 3 count once.
        for (int k = 0; k < c.n;)
        {
            // A box spans from its first sub-step to the last one its run joins.
            int last = k;
            const bool any = c.connect[0] || c.connect[1] || c.connect[2];
            // The bound is tested before the link is read. That keeps the index inside the three
            // links and leaves connect 3 idle at /3.
            while (c.n > 1 && any && last < c.n - 1 && c.connect[(size_t) last])
                ++last;
            // Boxes are 14 wide and 20 apart, so for k = 0 the middle is x 9 and the middle of the
            // gap after it is 19. Height 7 lies inside a box and height 2 on its top edge; an
            // outlined box has ink only on the edge.
            const int centreX = (int) (rects[k].getX() + 7), gapX = (int) (rects[k].getRight() + 3);
            const bool inside = kwtest::sameColour (kwtest::pixel (image, centreX, 7), ink, 2);
            const bool edge = kwtest::sameColour (kwtest::pixel (image, centreX, 2), ink, 2);
            filled += inside ? 1 : 0;
            outlined += (! inside && edge) ? 1 : 0;
            if (last > k)   // the gap inside a run is drawn too
                EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, gapX, 2), ink, 2)) << c.n;
            k = last + 1;
        }
        EXPECT_EQ (filled, c.onBoxes) << c.n;
        EXPECT_EQ (outlined, c.offBoxes) << c.n;
    }
}

TEST (M5816StepAct, UnitTextAndSubStepsByItem)
{
    EXPECT_EQ (M5816Seq_StepActUnit::unitText (4), "Count x1");
    EXPECT_EQ (M5816Seq_StepActUnit::unitText (1), "Count /4");
    EXPECT_EQ (M5816Seq_StepActUnit::unitText (7), "Count x4");
    EXPECT_EQ (M5816Seq_StepActUnit::unitText (0), "Count /4");   // no selection reads as the first item

    M5816Seq_StepActUnit unit (0);
    unit.setBounds (0, 0, 44, 40);
    EXPECT_EQ (unit.subStepRects.size(), 4);                   // nothing selected: four
    // The silent selection raises no change callback, so resized is called by hand to lay the
    // sub-steps out again.
    unit.getStepCountBox().setSelectedId (3, juce::dontSendNotification);
    unit.resized();
    ASSERT_EQ (unit.subStepRects.size(), 2);
    EXPECT_EQ (unit.textArea, juce::Rectangle<int> (1, 1, 42, 16));
    // The inner width is 44 minus a pixel on either side. Margin, box, gap, box, margin fill it:
    // 3.85 + 14.7 + 4.9 + 14.7 + 3.85 = 42.
    EXPECT_NEAR (unit.subStepRects[0].getWidth(), 14.7, 1e-9);
    EXPECT_NEAR (unit.subStepRects[0].getX(), 1 + 3.85, 1e-3);
    EXPECT_NEAR (unit.subStepRects[1].getX(), 1 + 3.85 + 14.7 + 4.9, 1e-3);
}

// A row of sixteen units bound to the M5816 parameters.
struct StepActRowTest : ::testing::Test
{
    StepActRowTest()
    {
        // The columns come first, so that the layout caused by setBounds already has them.
        row.setStepColumns (columnsOf (6, 46, 40));
        row.setBounds (0, 0, 760, 40);
        row.attachRowParameters (rig.state());
    }
    // Declared before the row and therefore destroyed after it: the row is bound to parameters
    // that the rig owns.
    modkit::ModelRig rig;
    M5816Seq_StepAct16Panel row;
};

TEST_F (StepActRowTest, ShiftMovesCountsAndSwitchesAndTheParametersFollow)
{
    rig.automate ("m5816_scount16", 0.0f);         // "/4"
    rig.automate ("m5816_step16_subonoff2", 0.0f);
    rig.automate ("m5816_step16_subconnect3", 1.0f);
    kwtest::afterTimerRound (20);
    EXPECT_EQ (row.getUnit (15).getStepCountBox().getSelectedId(), 1);
    // A unit is its column less one pixel on either side: 6 and 46 become 7 and 44.
    EXPECT_EQ (row.getUnit (0).getBounds(), juce::Rectangle<int> (7, 0, 44, 40));

    row.shiftStepValues (true);
    kwtest::afterTimerRound (30);
    EXPECT_EQ (rig.value ("m5816_scount1"), 0.0f);
    EXPECT_EQ (rig.value ("m5816_step1_subonoff2"), 0.0f);
    EXPECT_EQ (rig.value ("m5816_step1_subconnect3"), 1.0f);
    EXPECT_EQ (rig.value ("m5816_scount2"), 3.0f);   // step 1's default moved on
    EXPECT_EQ (row.getUnit (0).subStepRects.size(), 4);

    row.shiftStepValues (false);
    kwtest::afterTimerRound (30);
    EXPECT_EQ (rig.value ("m5816_scount16"), 0.0f);
    EXPECT_EQ (rig.value ("m5816_scount1"), 3.0f);
}

TEST_F (StepActRowTest, AutomationRedrawsTheUnit)
{
    auto& unit = row.getUnit (4);
    EXPECT_EQ (unit.subStepRects.size(), 1);   // x1 by default
    // Parameter value 6 is item 7. The sub-steps are rebuilt some time after the parameter
    // changes, hence the wait.
    rig.automate ("m5816_scount5", 6.0f);      // "x4"
    EXPECT_TRUE (kwtest::waitUntil ([&] { return unit.subStepRects.size() == 4; }));
}

TEST (M5816PitchRow, LabelsNameTheirStepsNoteAndShiftCarriesSlots)
{
    modkit::ModelRig rig;
    M5816Seq_Pitchx16Panel row;
    row.setStepColumns (columnsOf (6, 46, 374));
    row.setBounds (0, 0, 764, 119);
    row.attachRowParameters (rig.state(), "m5816_pitch");
    EXPECT_EQ (row.getKnob (0).getBounds(), juce::Rectangle<int> (6, 7, 46, 58));
    // The knob fills the column's width while the label is inset by a pixel, and the label ends on
    // the row's lower edge: 66 + 53 = 119.
    EXPECT_EQ (row.getLabel (0).getBounds(), juce::Rectangle<int> (7, 66, 44, 53));

    rig.automate ("m5816_pitch3", 7.0f);
    kwtest::afterTimerRound (20);
    EXPECT_EQ (row.getLabel (2).getText(), "G");
    EXPECT_EQ (row.getLabel (0).getText(), "C");

    // Step 16 gets both slots with different sources and depths, so slots swapped during the shift
    // would show.
    rig.automate ("m5816_pitch16", 4.0f);
    rig.automate ("m5816_pitch16_modsrc2", 6.0f);
    rig.automate ("m5816_pitch16_moddep2", -0.25f);
    rig.automate ("m5816_pitch16_modsrc1", 1.0f);
    rig.automate ("m5816_pitch16_moddep1", 0.5f);
    kwtest::afterTimerRound (20);
    row.shiftStepValues (true);
    kwtest::afterTimerRound (20);
    EXPECT_EQ (rig.value ("m5816_pitch1"), 4.0f);
    EXPECT_EQ (rig.value ("m5816_pitch1_modsrc2"), 6.0f);
    EXPECT_NEAR (rig.value ("m5816_pitch1_moddep2"), -0.25f, 1e-4f);
    EXPECT_EQ (rig.value ("m5816_pitch1_modsrc1"), 1.0f);
    EXPECT_NEAR (rig.value ("m5816_pitch1_moddep1"), 0.5f, 1e-4f);
    // Step 3's 7 has moved on to step 4, so the steps in the middle travel too and not just the
    // one that wraps.
    EXPECT_EQ (rig.value ("m5816_pitch4"), 7.0f);
    EXPECT_EQ (row.getLabel (0).getText(), "E");
}

// The LEDs follow the play position only while shown: a real window.
TEST (M5816LedRowDesktop, LightsTheStepAndCatchesUpAfterBeingHidden)
{
    KW_REQUIRE_DESKTOP();
    kwtest::DefaultLook look;
    juce::Value position (juce::var (-1));
    M5816Seq_StepLedPanel leds (position);
    leds.setStepColumns (columnsOf (6, 46, 374));
    leds.setBounds (0, 0, 751, 18);
    leds.accentColour = juce::Colour (0xffff0000);
    leds.addToDesktop (0);
    leds.setVisible (true);
    kwtest::afterTimerRound (20);

    struct Case { int value, lit; };
    // Positions past the end light the last LED, and any below zero light none. The case with 3
    // comes last because the hidden part below expects that step to be still shown.
    for (auto c : { Case { 16, 15 }, Case { -5, -1 }, Case { -1, -1 }, Case { 3, 3 } })
    {
        position = c.value;
        EXPECT_TRUE (kwtest::waitUntil ([&] { return leds.getShownStep() == c.lit; })) << c.value;
        const auto image = kwtest::render (leds, 751, 18);
        for (int k = 0; k < 16; ++k)
        {
            // LED k's middle, left of its number, in the row's own coordinates.
            const auto px = kwtest::pixel (image, k * 47 + 3, 9);
            // The accent is pure red, so a lit LED is strong in red and weak in green. Comparing
            // all sixteen with k == c.lit also catches an LED left on from the case before; with
            // -1 none may be red.
            EXPECT_EQ (px.getRed() > 150 && px.getGreen() < 100, k == c.lit) << c.value << " led " << k;
        }
    }

    leds.setVisible (false);
    position = 9;
    kwtest::afterTimerRound (30);
    EXPECT_EQ (leds.getShownStep(), 3);   // hidden: nothing done
    leds.setVisible (true);
    // No timer round stands between showing the row and this line, so the catch-up has to happen
    // inside setVisible.
    EXPECT_EQ (leds.getShownStep(), 9);   // shown again: the current step, not the stale one
    leds.removeFromDesktop();
}
} // namespace
