/*
 * Drives the rows of bars, switches and shift boxes of the note echo unit with synthetic mouse
 * events and checks what reaches the parameters. The stacking and colour tests build the container
 * alone and hand it cells directly. The fixture tests instead press and drag inside a whole
 * attached unit, then read the parameters back through the rig. Press, drag and release must come
 * in that order, because a row remembers the bar or switch in use and, for switches, the state
 * being painted. Step numbers in the helpers and parameter names start at 1, while the child
 * arrays start at 0, so step 3 is index 2.
 */
#include "FxPanelTestKit.h"
#include "FxMouseKit.h"
#include "editor/midifx/KwMidiFX_NoteEcho.h"

namespace
{
// The button state passed with presses and drags; releases pass empty modifiers instead.
const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

// The unit at 430 x 160: cells of 48 pixels from x 2, 49 apart; bars 50 high (value
// 1 - (y - 1) / 48), switches 10 high.
struct StepRowsTest : ::testing::Test
{
    // The attach comes before the set, so the steps follow a parameter they are already bound to.
    // The live steps number one more than the repeats: 7 repeats enable all 8, and 2 repeats
    // enable 3. Without the 7, the later bars could ignore the drags these tests make.
    StepRowsTest()
    {
        rig.unit.attachNoteEchoParameters();
        rig.set ("fx_necho_repeat", 7.0f);
    }
    NoteEcho_MsliderPanel& bars() { return rig.unit.stepRows.velocityRow; }
    NoteEcho_Buttonx16& switches() { return rig.unit.stepRows.onOffRow; }
    // Takes the step number from 1 to 8 and reads the parameter, not the bar, so a bar that moved
    // without writing its parameter would fail the test.
    float vel (int k) { return rig.value (kwnecho::stepParameterId ("fx_necho_stepvel", k).toRawUTF8()); }
    float on (int k) { return rig.value (kwnecho::stepParameterId ("fx_necho_steponoff", k).toRawUTF8()); }
    // Middle of a cell inside a row, for a step counted from 1. Step 3 gives 2 + 49 * 2 + 24 =
    // 124, and its cell runs from 100 to 147.
    static int centreOf (int step) { return 2 + 49 * (step - 1) + 24; }

    fxkit::UnitRig<KwMidiFX_NoteEcho> rig { { 0, 0, 430, 160 } };
};
} // namespace

TEST (NoteEchoStepShift, PercentTexts)
{
    // The number is rounded to a whole percent: -0.999 reads -100%, and 0.29 needs the rounding
    // because 0.29 * 100 falls just below 29 in a double. The plus sign follows the value before
    // rounding, so 0.004 gives +0%, while -0.004 rounds to a plain 0 and shows no minus.
    const std::pair<double, const char*> cases[] = {
        { -1.0, "-100%" }, { 0.5, "+50%" }, { 0.0, "0%" }, { 0.004, "+0%" }, { -0.999, "-100%" },
        { -0.004, "0%" }, { 0.29, "+29%" }, { 1.0, "+100%" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (NoteEcho_StepShiftPanel::formatStepShift (value), juce::String (text)) << value;
}

TEST (NoteEchoStepRows, RowsStackInTheContainer)
{
    // Declared before the rows so that it outlives them; locals are destroyed in reverse order.
    kwtest::DefaultLook look;
    NoteEcho_StepCtrlPanel rows;
    rows.setBounds (0, 0, 400, 100);
    // The background stops one pixel short of the container's height, so pixel row 99 lies outside
    // it.
    EXPECT_EQ (rows.backgroundArea, juce::Rectangle<double> (0, 0, 400, 99));
    EXPECT_EQ (rows.velocityRow.getBounds(), juce::Rectangle<int> (2, 2, 396, 56));
    EXPECT_EQ (rows.onOffRow.getBounds(), juce::Rectangle<int> (2, 62, 396, 11));
    EXPECT_EQ (rows.shiftRow.getBounds(), juce::Rectangle<int> (2, 77, 396, 18));

    // One grid for the three rows: x from cell i, the width of cell 0; a missing cell is x 0.
    juce::RectangleList<int> cells;
    // Seven cells for eight steps, so that index 7 has no cell of its own and shows the fallback.
    for (int i = 0; i < 7; ++i)
        cells.add ({ 5 + 30 * i, 0, 20, 10 });
    rows.setStepCells (cells);
    // Only x and width come from the cell, here 5 + 30 * 2 = 65 and 20. The height is that of the
    // row, 56, and not the 10 of the cell.
    EXPECT_EQ (rows.velocityRow.stepSliders[2].getBounds(), juce::Rectangle<int> (65, 0, 20, 56));
    EXPECT_EQ (rows.onOffRow.stepButtons[6].getBounds(), juce::Rectangle<int> (185, 0, 20, 11));
    EXPECT_EQ (rows.shiftRow.shiftBoxes[7].getBounds(), juce::Rectangle<int> (0, 0, 20, 18));
    // The drag limits lie one pixel inside the outer cells: 5 + 1 = 6 on the left, and 185 + 20 -
    // 1 = 204 on the right. The last cell present counts, even when it belongs to step 7.
    EXPECT_EQ (rows.velocityRow.dragMinX, 6);
    EXPECT_EQ (rows.velocityRow.dragMaxX, 204);

    // With no cell 0 there is no width to share, so the children of an earlier grid must collapse
    // instead of keeping their old places.
    rows.setStepCells ({});
    EXPECT_EQ (rows.velocityRow.stepSliders[2].getWidth(), 0);
    EXPECT_EQ (rows.shiftRow.shiftBoxes[0].getWidth(), 0);
}

TEST (NoteEchoStepRows, ColoursAndDimmedStepsThroughTheLooks)
{
    kwtest::DefaultLook look;
    NoteEcho_StepCtrlPanel rows;
    rows.setBounds (0, 0, 400, 100);
    juce::RectangleList<int> cells;
    for (int i = 0; i < 8; ++i)
        cells.add ({ 2 + 49 * i, 0, 48, 10 });
    rows.setStepCells (cells);
    // Two live steps leave index 1 enabled and index 2 disabled, which the last two checks read
    // back.
    rows.setStepCount (2);
    // Set without notification: only the drawing is under test here.
    rows.onOffRow.stepButtons[0].setToggleState (true, juce::dontSendNotification);
    rows.onOffRow.stepButtons[1].setToggleState (false, juce::dontSendNotification);

    const auto image = kwtest::render (rows);
    const juce::Colour e111 (fxkit::entry111);
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 399, 99), e111));      // below the plate
    // Switch 1 on: filled inside its 1-pixel inset; switch 2 off: only an outline.
    const int sy = rows.onOffRow.getY() + 5;
    // The sum is the row's x in the container, the cell's x in the row and half a cell: 2 + 2 + 24
    // = 28 for switch 1, and 2 + 51 + 24 = 77 for switch 2.
    const auto onFill = kwtest::pixel (image, 2 + 2 + 24, sy);
    const auto offInside = kwtest::pixel (image, 2 + 51 + 24, sy);
    EXPECT_FALSE (kwtest::sameColour (onFill, offInside));
    // An unfilled switch shows palette entry 114 in its middle, so that exact colour proves more
    // than the inequality before it.
    EXPECT_TRUE (kwtest::sameColour (offInside, rows.palette->getColour (114)));
    EXPECT_FALSE (rows.velocityRow.stepSliders[2].isEnabled());
    EXPECT_TRUE (rows.velocityRow.stepSliders[1].isEnabled());
}

TEST_F (StepRowsTest, VelocityDragPastTheLastCellKeepsSettingBar8)
{
    // One pixel inside the outer cells again: 2 + 1 = 3, and 2 + 49 * 7 + 48 - 1 = 392.
    EXPECT_EQ (bars().dragMinX, 3);
    EXPECT_EQ (bars().dragMaxX, 392);
    auto& row = bars();
    // At y 37 the bar value is 1 - 36 / 48 = 0.25.
    const juce::Point<int> start (centreOf (3), 37);
    row.mouseDown (fxmouse::mouseAt (row, start, left, start));
    // The press alone picks the bar and sets it, before any drag.
    EXPECT_EQ (row.activeSlider, &row.stepSliders[2]);
    EXPECT_NEAR (vel (3), 0.25f, 1e-4f);

    // x 300 falls in cell 7, which starts at 296. 392 is the last position taken as it stands, and
    // 450 and 700 lie beyond the row, where the pointer is held to that limit and bar 8 stays in
    // use. y 13 gives 1 - 12 / 48 = 0.75.
    for (int x : { 300, 392, 450, 700 })
        row.mouseDrag (fxmouse::mouseAt (row, { x, 13 }, left, start));
    EXPECT_EQ (row.activeSlider, &row.stepSliders[7]);
    EXPECT_NEAR (vel (8), 0.75f, 1e-4f);
    // Far outside the row the height still counts: y 25 moves bar 8 to 1 - 24 / 48 = 0.5.
    row.mouseDrag (fxmouse::mouseAt (row, { 900, 25 }, left, start));
    EXPECT_NEAR (vel (8), 0.5f, 1e-4f);
    EXPECT_NEAR (vel (7), 0.75f, 1e-4f);    // passed over on the way
    EXPECT_FLOAT_EQ (vel (4), 1.0f);        // skipped by the jump to x 300

    // Left of the first cell sets bar 1, wherever the pointer is vertically within.
    row.mouseDrag (fxmouse::mouseAt (row, { -80, 37 }, left, start));
    EXPECT_EQ (row.activeSlider, &row.stepSliders[0]);
    EXPECT_NEAR (vel (1), 0.25f, 1e-4f);
    row.mouseUp (fxmouse::mouseAt (row, { -80, 37 }, {}, start));
    // The release drops the bar in use, so nothing is left over for the next gesture.
    EXPECT_EQ (row.activeSlider, nullptr);
}

TEST_F (StepRowsTest, VelocityDragOverTheGapLeavesNoBarForThatEvent)
{
    auto& row = bars();
    // Cell 1 covers x 2 to 49 and cell 2 starts at 51, which leaves x 50 to neither.
    const juce::Point<int> start (centreOf (1), 25);
    row.mouseDown (fxmouse::mouseAt (row, start, left, start));
    row.mouseDrag (fxmouse::mouseAt (row, { 50, 1 }, left, start));    // the pixel between cells 1 and 2
    EXPECT_EQ (row.activeSlider, nullptr);
    // Bar 2 still has its starting value, since the event over the gap wrote to no bar.
    EXPECT_FLOAT_EQ (vel (2), 1.0f);
    // The drag goes on after the gap: x 60 picks bar 2, and y 49 is the bottom of the range, 1 -
    // 48 / 48 = 0.
    row.mouseDrag (fxmouse::mouseAt (row, { 60, 49 }, left, start));
    EXPECT_EQ (row.activeSlider, &row.stepSliders[1]);
    EXPECT_NEAR (vel (2), 0.0f, 1e-4f);
    // Leaving the row clears the bar in use even with the button still down.
    row.mouseExit (fxmouse::mouseAt (row, { 60, 49 }, left, start));
    EXPECT_EQ (row.activeSlider, nullptr);
}

TEST_F (StepRowsTest, SwitchDragPaintsThePressedState)
{
    // Two steps start off: step 2 to be pressed, and step 5 to be met halfway. The others start
    // on.
    rig.set ("fx_necho_steponoff2", 0.0f);
    rig.set ("fx_necho_steponoff5", 0.0f);
    auto& row = switches();
    // Pressing the off step 2 turns it on, and every column the drag enters is painted on,
    // also above or below the row.
    const juce::Point<int> start (centreOf (2), 5);
    row.mouseDown (fxmouse::mouseAt (row, start, left, start));
    EXPECT_TRUE (row.paintState);
    for (int step = 3; step <= 6; ++step)
        row.mouseDrag (fxmouse::mouseAt (row, { centreOf (step), step % 2 == 0 ? -40 : 90 }, left, start));
    row.mouseUp (fxmouse::mouseAt (row, { centreOf (6), 5 }, {}, start));
    // Steps 3, 4 and 6 were on before the drag crossed them. Had it toggled each switch instead of
    // painting one state, they would be off now.
    for (int k = 1; k <= 8; ++k)
        EXPECT_FLOAT_EQ (on (k), 1.0f) << k;

    // Pressing an on step paints off.
    const juce::Point<int> from (centreOf (7), 5);
    row.mouseDown (fxmouse::mouseAt (row, from, left, from));
    row.mouseDrag (fxmouse::mouseAt (row, { centreOf (8), 5 }, left, from));
    row.mouseDrag (fxmouse::mouseAt (row, { centreOf (8) + 3, 5 }, left, from));   // same switch: left alone
    row.mouseUp (fxmouse::mouseAt (row, { centreOf (8), 5 }, {}, from));
    EXPECT_FLOAT_EQ (on (7), 0.0f);
    EXPECT_FLOAT_EQ (on (8), 0.0f);
    // Step 6 lies outside this second stroke and keeps what the first one painted.
    EXPECT_FLOAT_EQ (on (6), 1.0f);
}

TEST_F (StepRowsTest, StepsBeyondTheRepeatsIgnoreBarsButStillToggle)
{
    // Two repeats leave steps 1 to 3 live, so step 5 is dimmed and step 3 is the last one that
    // takes a bar value.
    rig.set ("fx_necho_repeat", 2.0f);
    auto& row = bars();
    const juce::Point<int> at (centreOf (5), 25);
    row.mouseDown (fxmouse::mouseAt (row, at, left, at));
    row.mouseUp (fxmouse::mouseAt (row, at, {}, at));
    // y 25 would have set 0.5, so an unchanged 1.0 shows that the press was ignored. Step 3 takes
    // the same press below.
    EXPECT_FLOAT_EQ (vel (5), 1.0f);
    const juce::Point<int> three (centreOf (3), 25);
    row.mouseDown (fxmouse::mouseAt (row, three, left, three));
    row.mouseUp (fxmouse::mouseAt (row, three, {}, three));
    EXPECT_NEAR (vel (3), 0.5f, 1e-4f);

    // Switches work past the live steps too: a press turns step 5 off although its bar is dimmed.
    auto& sw = switches();
    const juce::Point<int> s5 (centreOf (5), 5);
    sw.mouseDown (fxmouse::mouseAt (sw, s5, left, s5));
    sw.mouseUp (fxmouse::mouseAt (sw, s5, {}, s5));
    EXPECT_FLOAT_EQ (on (5), 0.0f);

    auto& shift = rig.unit.stepRows.shiftRow;
    // Index 2 is step 3, the last live one; the boxes from step 4 on are disabled like the bars.
    EXPECT_TRUE (shift.shiftBoxes[2].isEnabled());
    EXPECT_FALSE (shift.shiftBoxes[3].isEnabled());
}

TEST_F (StepRowsTest, SwitchHoverMovesWithThePointer)
{
    auto& row = switches();
    row.mouseEnter (fxmouse::mouseAt (row, { centreOf (1), 5 }));
    EXPECT_EQ (row.stepButtons[0].getState(), juce::Button::buttonOver);
    // One row handles the hover for all its switches, so it must clear the old one itself when the
    // pointer moves to another.
    row.mouseMove (fxmouse::mouseAt (row, { centreOf (4), 5 }));
    EXPECT_EQ (row.stepButtons[0].getState(), juce::Button::buttonNormal);
    EXPECT_EQ (row.stepButtons[3].getState(), juce::Button::buttonOver);
    // The pointer leaves below the 10-pixel row with its x still over step 4, so the exit has to
    // clear the hover whatever the column.
    row.mouseExit (fxmouse::mouseAt (row, { centreOf (4), 50 }));
    EXPECT_EQ (row.stepButtons[3].getState(), juce::Button::buttonNormal);
    EXPECT_EQ (row.activeButton, nullptr);
}

TEST_F (StepRowsTest, ShiftBoxShowsPercentAndReturnsToZero)
{
    // A value away from zero, so that the reset by double click can be seen.
    rig.set ("fx_necho_stepshift4", 0.5f);
    auto& box = rig.unit.stepRows.shiftRow.shiftBoxes[3];
    EXPECT_EQ (box.getTextFromValue (box.getValue()), "+50%");
    box.mouseDoubleClick (fxmouse::mouseAt (box, { 5, 5 }));
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_stepshift4"), 0.0f);

    rig.set ("fx_necho_stepshift4", -0.25f);
    EXPECT_EQ (box.getTextFromValue (box.getValue()), "-25%");
    const auto alt = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    // A single press with alt held resets the box like the double click does. The release follows
    // to end the gesture.
    box.mouseDown (fxmouse::mouseAt (box, { 5, 5 }, alt, { 5, 5 }));
    box.mouseUp (fxmouse::mouseAt (box, { 5, 5 }, {}, { 5, 5 }));
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_stepshift4"), 0.0f);
}

TEST_F (StepRowsTest, TreeSetsTheStepsItHolds)
{
    juce::ValueTree tree ("MidiFX_NoteEcho");
    tree.setProperty ("fx_necho_stepvel2", 0.4, nullptr);
    // The on/off threshold lies above 0.5: exactly 0.5 reads as off, and 0.51 as on.
    tree.setProperty ("fx_necho_steponoff3", 0.5, nullptr);
    tree.setProperty ("fx_necho_steponoff4", 0.51, nullptr);
    tree.setProperty ("fx_necho_steponoff5", "x", nullptr);
    tree.setProperty ("fx_necho_stepshift6", "-0.5", nullptr);
    // Step 4 is turned off first, so that only the tree can turn it on.
    rig.set ("fx_necho_steponoff4", 0.0f);
    // 0.7 is not the bar's starting value, so a refresh that reset absent steps would show up
    // here.
    rig.set ("fx_necho_stepvel1", 0.7f);
    rig.unit.stepRows.refreshStepsFromTree (tree);
    EXPECT_NEAR (vel (2), 0.4f, 1e-6f);
    EXPECT_NEAR (vel (1), 0.7f, 1e-6f);    // absent: unchanged
    EXPECT_FLOAT_EQ (on (3), 0.0f);
    EXPECT_FLOAT_EQ (on (4), 1.0f);
    EXPECT_FLOAT_EQ (on (5), 0.0f);         // no leading number reads 0
    // The tree held this number as text, and it is parsed like a numeric property.
    EXPECT_FLOAT_EQ (rig.value ("fx_necho_stepshift6"), -0.5f);
}
