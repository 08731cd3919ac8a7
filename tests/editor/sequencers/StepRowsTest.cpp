/*
 * Tests the sequencer rows built on shared step columns (on/off buttons, probability knobs, number
 * boxes with modulation slots) and the five-cell octave slider. Columns go into a row first, then
 * its bounds lay out the cells, and attaching ties each step to the parameter made of a prefix and
 * a step number from 1. Mouse events are handed to the row itself, which finds the step under the
 * pointer. Shifts are checked in the parameters, except for lock rows, whose state lives in the
 * flags of an enclosing page.
 */
#include "SeqPageTestKit.h"

#include "editor/sequencers/Buttonx16Panel.h"
#include "editor/sequencers/KwStepLockPage.h"
#include "editor/sequencers/OctSlider.h"
#include "editor/sequencers/NumbBox16Panel.h"
#include "editor/sequencers/StepProb16Panel.h"

namespace
{
using seqkit::ModelRig;
using seqkit::mouseAt;
using seqkit::LockPage;

struct ButtonRowTest : ::testing::Test
{
    void SetUp() override
    {
        row.setStepColumns (seqkit::columns());
        row.setBounds (0, 0, 336, 30);
        row.attachRowParameters (rig.state(), "seq_acc");
    }
    // Takes the step number from 1, as the parameter IDs do, unlike getButton, which counts from
    // 0.
    float acc (int step) { return rig.value ("seq_acc" + juce::String (step)); }
    // The middle of a step's cell: cells are 20 wide and 21 apart, so step 3 gives 2 * 21 + 10 =
    // 52.
    static int xOf (int step) { return (step - 1) * 21 + 10; }

    ModelRig rig;
    Buttonx16Panel row { 0, "Acc", "Set the step accent on/off" };
};

TEST_F (ButtonRowTest, CellsFollowTheColumnsAndTheRowHeight)
{
    // The columns are 100 high, yet the cells are 30: x and width come from the columns, the
    // height from the row.
    EXPECT_EQ (row.getButton (0).getBounds(), juce::Rectangle<int> (0, 0, 20, 30));
    EXPECT_EQ (row.getButton (15).getBounds(), juce::Rectangle<int> (315, 0, 20, 30));
    // Missing columns pile up at x 0; every cell is as wide as the first column.
    kwsteprow::Columns few;
    few.add ({ 5, 0, 12, 9 });
    few.add ({ 40, 0, 30, 9 });
    row.setStepColumns (few);
    row.setBounds (0, 0, 336, 24);
    EXPECT_EQ (row.getButton (1).getBounds(), juce::Rectangle<int> (40, 0, 12, 24));
    EXPECT_EQ (row.getButton (2).getBounds(), juce::Rectangle<int> (0, 0, 12, 24));
    row.setStepColumns ({});
    // The row's bounds have not changed, so the layout is run by hand; without columns the cells
    // shrink to width 0.
    row.resized();
    EXPECT_EQ (row.getButton (0).getWidth(), 0);
}

// One drag writes the pressed step's new state into every step it crosses, at any height;
// leaving the row and coming back writes again.
TEST_F (ButtonRowTest, DragPaintsThePressedStateIncludingAfterReEntering)
{
    // Step 3 was off, so the press turns it on, and "on" is what the rest of the drag paints.
    row.mouseDown (mouseAt (row, xOf (3), 15));
    EXPECT_EQ (acc (3), 1.0f);
    // Even steps are crossed at y -200 and odd ones at 400, both outside the 30 px row, so x alone
    // must pick the step.
    for (int step = 4; step <= 7; ++step)
        row.mouseDrag (mouseAt (row, xOf (step), step % 2 == 0 ? -200 : 400));
    row.mouseUp (mouseAt (row, xOf (7), 15));
    for (int step = 1; step <= 16; ++step)
        EXPECT_EQ (acc (step), step >= 3 && step <= 7 ? 1.0f : 0.0f) << step;

    // Pressing an "on" step paints "off"; out past the right end and back into step 16,
    // which the host turned on meanwhile.
    rig.automate ("seq_acc16", 1.0f);
    row.mouseDown (mouseAt (row, xOf (7), 15));
    row.mouseDrag (mouseAt (row, xOf (6), 15));
    row.mouseDrag (mouseAt (row, 500, 15));
    EXPECT_EQ (row.getCurrentButton(), nullptr);
    // Step 6 has already been painted "off" in this drag. Turning it on while the pointer is
    // outside shows that coming back writes again instead of skipping the step painted before.
    rig.automate ("seq_acc6", 1.0f);
    row.mouseDrag (mouseAt (row, xOf (6), 15));
    row.mouseDrag (mouseAt (row, xOf (16), 15));
    row.mouseUp (mouseAt (row, xOf (16), 15));
    EXPECT_EQ (acc (6), 0.0f);
    EXPECT_EQ (acc (7), 0.0f);
    EXPECT_EQ (acc (16), 0.0f);
    // Steps 3 and 5 were not crossed by the second drag and keep the first one's state.
    EXPECT_EQ (acc (3), 1.0f);
    EXPECT_EQ (acc (5), 1.0f);

    // Hover marks one step at a time.
    row.mouseMove (mouseAt (row, xOf (2), 3));
    EXPECT_EQ (row.getButton (1).getState(), juce::Button::buttonOver);
    row.mouseMove (mouseAt (row, xOf (9), 3));
    EXPECT_EQ (row.getButton (1).getState(), juce::Button::buttonNormal);
    EXPECT_EQ (row.getButton (8).getState(), juce::Button::buttonOver);
    row.mouseExit (mouseAt (row, 500, 3));
    EXPECT_EQ (row.getButton (8).getState(), juce::Button::buttonNormal);
}

TEST_F (ButtonRowTest, ShiftsRotateBothWaysThroughTheParameters)
{
    // Right moves 1, 2 and 16 to 2, 3 and 1; the two left shifts then end one step left of the
    // start, at 16, 1 and 15. Having 16 on tests the wrap in both directions.
    for (int step : { 1, 2, 16 })
        rig.automate ("seq_acc" + juce::String (step), 1.0f);
    row.shiftStepValues (true);
    for (int step = 1; step <= 16; ++step)
        EXPECT_EQ (acc (step), step == 1 || step == 2 || step == 3 ? 1.0f : 0.0f) << step;
    row.shiftStepValues (false);
    row.shiftStepValues (false);
    for (int step = 1; step <= 16; ++step)
        EXPECT_EQ (acc (step), step == 1 || step == 15 || step == 16 ? 1.0f : 0.0f) << step;
}

TEST_F (ButtonRowTest, ColoursFromThePalette)
{
    kwtest::DefaultLook look;
    row.colourSlot = 0;
    row.refreshPaletteColours();
    rig.automate ("seq_acc2", 1.0f);
    const auto image = kwtest::render (row);
    const auto background = seqkit::paletteColour (9);
    EXPECT_EQ (kwtest::pixel (image, 20, 15), background);   // between steps 1 and 2
    EXPECT_EQ (row.getButton (1).findColour (juce::TextButton::buttonColourId), seqkit::paletteColour (33));
    EXPECT_GT (kwtest::countPixels (image, { 21, 0, 20, 30 }, row.accentColour, 10), 0);
    // Step 3 is off and must show no accent, which proves the pixels found in step 2 come from its
    // "on" state.
    EXPECT_EQ (kwtest::countPixels (image, { 42, 0, 20, 30 }, row.accentColour, 10), 0);
    kwtest::keep (kwtest::render (row, 2.0f), "buttonrow_336x30_200");
}

// A "Lock" row is no parameter; it writes the flags of the first page of its own type.
TEST (LockRowTest, TogglesAndShiftsWriteThePageFlags)
{
    LockPage acid (0), m5816 (2);
    // The row's mode 0 matches the outer page's type, so it has to look past its direct parent of
    // type 2.
    Buttonx16Panel row (0, "Lock", "If lock, this step will ignore randomize action");
    m5816.addAndMakeVisible (row);   // nearest page of another type
    acid.addAndMakeVisible (m5816);
    row.setStepColumns (seqkit::columns());
    row.setBounds (0, 0, 336, 20);

    // x 10 is step 1 and x 31, 21 + 10, step 2: one drag locks both.
    row.mouseDown (mouseAt (row, 10, 10));
    row.mouseDrag (mouseAt (row, 31, 10));
    row.mouseUp (mouseAt (row, 31, 10));
    EXPECT_TRUE (acid.isStepLocked (0));
    EXPECT_TRUE (acid.isStepLocked (1));
    EXPECT_EQ (m5816.getStepLockFlags(), (std::array<bool, 16> {}));

    row.shiftStepValues (false);   // step 1's lock goes to step 16
    std::array<bool, 16> expected {};
    // Step 2's lock has moved to step 1, and step 1's has wrapped to step 16.
    expected[0] = expected[15] = true;
    EXPECT_EQ (acid.getStepLockFlags(), expected);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (row.getButton (i).getToggleState(), expected[(size_t) i]);

    // Other modes, other texts: no handler.
    Buttonx16Panel darkLock (1, "Lock", {}), acidSkip (0, "Skip", {});
    acid.addAndMakeVisible (darkLock);
    acid.addAndMakeVisible (acidSkip);
    // Both rows sit directly in the page of type 0, but one has another mode and the other another
    // text. Index 4 is unlocked in the expected flags, so a write by either row would show, and
    // the synchronous notification makes it happen before the check.
    darkLock.getButton (4).setToggleState (true, juce::sendNotificationSync);
    acidSkip.getButton (4).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (acid.getStepLockFlags(), expected);
}

TEST (StepProbRowTest, KnobsShiftAndSitInsetInTheirCells)
{
    ModelRig rig;
    StepProb16Panel row;
    row.setStepColumns (seqkit::columns (30));
    row.setBounds (0, 0, 500, 40);
    row.attachRowParameters (rig.state(), "seq_prob");
    // Inset max(1, 0.07 * 30) = 2.
    EXPECT_EQ (row.getKnob (0).getBounds(), juce::Rectangle<int> (2, 0, 26, 40));
    // Columns are 31 apart, so step 4 starts at 93; with 2 off each side the knob is at 95 and 26
    // wide.
    EXPECT_EQ (row.getKnob (3).getBounds(), juce::Rectangle<int> (95, 0, 26, 40));
    EXPECT_EQ (row.getKnob (0).getTooltip(), "Sets the step trigger probability 0~100%");

    // Each step gets its own value, step / 16, so the results tell which step a value came from.
    for (int step = 1; step <= 16; ++step)
        rig.automate ("seq_prob" + juce::String (step), (float) step / 16.0f);
    row.shiftStepValues (true);
    EXPECT_NEAR (rig.value ("seq_prob1"), 1.0f, 1e-6);
    EXPECT_NEAR (rig.value ("seq_prob2"), 1.0f / 16.0f, 1e-6);
    // The first left shift undoes the right one and the second goes a step further: step 1's 1/16
    // wraps to step 16 and step 1 takes 2/16.
    row.shiftStepValues (false);
    row.shiftStepValues (false);
    EXPECT_NEAR (rig.value ("seq_prob16"), 1.0f / 16.0f, 1e-6);
    EXPECT_NEAR (rig.value ("seq_prob1"), 2.0f / 16.0f, 1e-6);

    // No editor above: no pop-ups to show.
    row.enableValuePopups();
    EXPECT_EQ (row.getKnob (0).getCurrentPopupDisplay(), nullptr);
}

TEST (NumbBoxRowTest, ShiftKeepsEachStepsSlotWithItsValue)
{
    ModelRig rig;
    NumbBox16Panel row ("Velo", "Set the step velocity value");
    row.setStepColumns (seqkit::columns (40));
    row.setBounds (0, 0, 700, 20);
    row.attachRowParameters (rig.state(), "m5816_velo");
    EXPECT_EQ (row.getBox (2).getBounds(), juce::Rectangle<int> (82, 0, 40, 20));
    EXPECT_EQ (row.getBox (0).getSlotCount(), 1);
    EXPECT_EQ (row.getBox (0).getNumberBox().getTooltip(), "Set the step velocity value");

    rig.automate ("m5816_velo5", 0.25f);
    row.getBox (4).getSlot (0).setDepth (0.7);   // no source: a refresh would clear it
    rig.automate ("m5816_velo9", 0.75f);
    // Boxes count from 0, so box 8 writes the slot parameters of step 9.
    row.getBox (8).getSlot (0).setSource (3);
    row.getBox (8).getSlot (0).setDepth (-0.4);

    row.shiftStepValues (true);
    EXPECT_EQ (rig.value ("m5816_velo6"), 0.25f);
    // The depth has to travel although the slot has no source; a shift that carried only slots in
    // use would lose it.
    EXPECT_NEAR (rig.value ("m5816_velo6_moddep1"), 0.7f, 1e-6);
    EXPECT_EQ (rig.value ("m5816_velo6_modsrc1"), 0.0f);
    EXPECT_EQ (rig.value ("m5816_velo10_modsrc1"), 3.0f);
    EXPECT_NEAR (rig.value ("m5816_velo10_moddep1"), -0.4f, 1e-6);
    // Step 9 now holds step 8's empty slot, so nothing of its old modulation may stay behind.
    EXPECT_EQ (rig.value ("m5816_velo9_modsrc1"), 0.0f);
    EXPECT_EQ (rig.value ("m5816_velo9_moddep1"), 0.0f);

    row.shiftStepValues (false);
    EXPECT_EQ (rig.value ("m5816_velo5"), 0.25f);
    EXPECT_NEAR (rig.value ("m5816_velo5_moddep1"), 0.7f, 1e-6);
    EXPECT_EQ (rig.value ("m5816_velo9_modsrc1"), 3.0f);
    EXPECT_EQ (rig.value ("m5816_velo10_modsrc1"), 0.0f);
    EXPECT_EQ (rig.value ("m5816_velo6_moddep1"), 0.0f);
}
// Five cells for -2..+2: a press picks its cell's octave, the value's cell is drawn
// filled, the bars rise towards the middle.
TEST (OctSliderTest, CellsPressesAndTheSelectedBar)
{
    OctSlider oct;
    oct.setRange (-2.0, 2.0, 0.0);
    oct.setBounds (0, 0, 50, 20);
    // An assertion rather than an expectation, because the next lines index into the cells.
    ASSERT_EQ (oct.cells.size(), 5);
    EXPECT_EQ (oct.cells[1], juce::Rectangle<float> (10.0f, 0.0f, 10.0f, 20.0f));
    EXPECT_EQ (oct.insets[0], 4.0f);
    EXPECT_EQ (oct.insets[2], 0.0f);

    // The slider is 50 wide, so each cell takes 10 px: x 25 falls in the third cell (0), 2 in the
    // first (-2) and 48 in the last (+2).
    for (auto [x, expected] : { std::pair<int, double> { 25, 0.0 }, { 2, -2.0 }, { 48, 2.0 } })
    {
        oct.mouseDown (mouseAt (oct, x, 10));
        EXPECT_EQ (oct.getValue(), expected) << x;
    }
    oct.mouseDown (mouseAt (oct, 60, 10));   // outside every cell
    EXPECT_EQ (oct.getValue(), 2.0);

    struct Case { double value; int cell; };
    // The cell is value + 2 rounded down and held within 0 to 4: 1.7 gives 3.7 and cell 3, -0.2
    // gives 1.8 and cell 1, and 9 stops at 4. Rounding to the nearest would give 4 and 2 for the
    // first two.
    for (auto c : { Case { 1.7, 3 }, Case { -2.0, 0 }, Case { 2.0, 4 }, Case { -0.2, 1 }, Case { 9.0, 4 }, Case { -9.0, 0 } })
        EXPECT_EQ (OctSlider::selectedCellFor (c.value), c.cell) << c.value;

    // Four colours that differ clearly, so a pixel tells which part of the slider painted it.
    const juce::Colour thumb (0xff10c0f0), fill (0xff303030), outline (0xff808080), background (0xff101010);
    oct.setColour (juce::Slider::thumbColourId, thumb);
    oct.setColour (juce::Slider::rotarySliderFillColourId, fill);
    oct.setColour (juce::Slider::rotarySliderOutlineColourId, outline);
    oct.setColour (juce::Slider::backgroundColourId, background);
    // The range was set with interval 0, so 1.7 is kept unsnapped and selects cell 3, x 30 to 39,
    // where the pixels at x 35 are read.
    oct.setValue (1.7);
    const auto image = kwtest::render (oct);
    EXPECT_EQ (kwtest::pixel (image, 35, 10), thumb);
    EXPECT_EQ (kwtest::pixel (image, 35, 3), thumb);
    EXPECT_EQ (kwtest::pixel (image, 35, 1), background);   // the bar starts at y 2
    // The middle cell is not selected and gets the fill colour instead of the thumb's.
    EXPECT_EQ (kwtest::pixel (image, 25, 10), fill);
    EXPECT_EQ (kwtest::pixel (image, 5, 2), background);    // above the outer bar
    kwtest::keep (kwtest::render (oct, 2.0f), "octslider_50x20_200");
}
} // namespace
