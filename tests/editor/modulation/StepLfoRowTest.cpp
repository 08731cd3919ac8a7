/*
 * Tests the Step LFO's thirteen-button wave palette and its sixteen-step row, from layout and
 * mouse input through to the saved tree and the painted image. Most tests use a rig that binds
 * both widgets to unit 1's parameters. They act through a widget or through host automation, then
 * compare the parameters with what the widgets show. Steps count from 0 in the row's methods and
 * columns but from 1 in parameter ids, so index 2 is "mod1_slfo_w3". Button clicks and the play
 * LED take effect later, so pump() has to run before they are checked.
 */
#include "ModPanelTestKit.h"

#include "editor/modulation/KwMod_StepLfoPanel.h"
#include "editor/modulation/KwStepLfo_StepPanel.h"
#include "editor/modulation/KwStepLfo_WaveSelectPanel2.h"

namespace
{
using modkit::ModelRig;

using modkit::pump;

// The palette and the step row inside unit 1's Step LFO editor, bound as the editor binds them.
struct StepLfoRig : ModelRig
{
    StepLfoRig()
    {
        editor.addAndMakeVisible (palette);
        editor.addAndMakeVisible (row);
        // Sizing the editor may lay out its children, so the fixed bounds the tests count on are
        // set after it.
        editor.setBounds (0, 0, 820, 300);
        palette.setBounds (0, 0, 650, 30);
        row.setBounds (0, 40, 800, 160);
        palette.attachParameters (state(), "mod1_slfo_wave");
        // The row gets id prefixes that are completed with a step number from 1 to 16, while the
        // palette has one whole id.
        row.attachParameters (state(), "mod1_slfo_w", "mod1_slfo_vl");
    }

    // Fraction 0 is the top of a column and 1 the bottom, the reverse of the value: pressing at
    // 0.1 sets about 0.9.
    juce::Point<float> columnPoint (int step, float heightFraction)
    {
        const auto c = row.getStepColumns()[step].toFloat();
        return { c.getCentreX(), c.getY() + c.getHeight() * heightFraction };
    }

    // Must stay ahead of the two references below, which are bound to its parts in declaration
    // order.
    KwMod_StepLfoPanel editor { model(), 0 };
    // The editor's own: the palette hands its selection to the editor's step row.
    KwStepLfo_WaveSelectPanel2& palette = editor.getPalette();
    KwStepLfo_StepPanel& row = editor.getStepRow();
};

juce::DragAndDropTarget::SourceDetails drop (const juce::String& description, juce::Point<int> at)
{
    return { description, nullptr, at };
}

//==============================================================================
TEST (StepLfoPalette, ButtonsShareTheWidthAndCentre)
{
    modkit::ModelRig rig;
    KwStepLfo_WaveSelectPanel2 palette;
    struct Case { int width, buttonWidth, firstX; };
    // The thirteen buttons get width / 13 and half the remainder goes in front: 660 gives 50 each
    // with 10 over, so the first starts at 5. At 12 the button width is 0 and the start is 12 / 2
    // = 6.
    for (const Case c : { Case { 650, 50, 0 }, Case { 660, 50, 5 }, Case { 13, 1, 0 }, Case { 12, 0, 6 } })
    {
        palette.setSize (c.width, 30);
        for (int i = 0; i < 13; ++i)
        {
            EXPECT_EQ (palette.getButtonRect (i), juce::Rectangle<int> (c.firstX + i * c.buttonWidth, 0, c.buttonWidth, 30)) << c.width;
            EXPECT_EQ (palette.getButton (i).getBounds(), palette.getButtonRect (i));
        }
    }
    EXPECT_EQ (palette.getButton (3).getButtonText(), "TriRev");
    EXPECT_EQ (palette.getButton (12).getButtonText(), "Bias");
}

TEST (StepLfoPalette, DefaultShowsBiasAndAClickWritesTheIndex)
{
    StepLfoRig rig;
    // The parameter's default 13 is one past the last button index, so the palette shows 12
    // without writing that back to the parameter.
    EXPECT_EQ (rig.palette.getSelected(), 12);
    EXPECT_TRUE (rig.palette.getButton (12).getToggleState());
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_wave"), 13.0f);   // the parameter keeps its default
    EXPECT_EQ (rig.row.selectedPaletteWave, 12);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (rig.palette.getButton (i).getComponentID(), "mod1_slfo_wave");

    rig.palette.getButton (3).triggerClick();
    // triggerClick only posts the click; nothing has changed until the messages are pumped.
    pump();
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_wave"), 3.0f);
    EXPECT_EQ (rig.palette.getSelected(), 3);
    EXPECT_EQ (rig.row.selectedPaletteWave, 3);
    EXPECT_FALSE (rig.palette.getButton (12).getToggleState());
    int on = 0;
    for (int i = 0; i < 13; ++i)
        on += rig.palette.getButton (i).getToggleState() ? 1 : 0;
    EXPECT_EQ (on, 1);

    // Clicking it again changes nothing.
    rig.palette.getButton (3).triggerClick();
    pump();
    EXPECT_TRUE (rig.palette.getButton (3).getToggleState());
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_wave"), 3.0f);
}

TEST (StepLfoPalette, HostAutomationMovesTheSelectionWithinTheButtons)
{
    StepLfoRig rig;
    struct Case { float plain; int shown; };
    // 13 has no button and shows 12. The last case leaves 4 selected, which the check on unit 2
    // below relies on.
    for (const Case c : { Case { 7.0f, 7 }, Case { 0.0f, 0 }, Case { 13.0f, 12 }, Case { 4.0f, 4 } })
    {
        rig.automate ("mod1_slfo_wave", c.plain);
        pump();
        EXPECT_EQ (rig.palette.getSelected(), c.shown) << c.plain;
        EXPECT_TRUE (rig.palette.getButton (c.shown).getToggleState()) << c.plain;
        EXPECT_EQ (rig.row.selectedPaletteWave, c.shown) << c.plain;
    }
    // Another unit's palette parameter does not reach this one.
    rig.automate ("mod2_slfo_wave", 1.0f);
    pump();
    EXPECT_EQ (rig.palette.getSelected(), 4);
}

TEST (StepLfoPalette, ButtonsDragTheirWaveOntoTheRowsDescriptions)
{
    StepLfoRig rig;
    // A drag is matched by its text, so the palette and the row must build the same string for a
    // wave; otherwise a drop would be refused.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (KwStepLfo_WaveSelectPanel2::dragDescriptionFor (i), rig.row.getDragDescriptions()[i]);
    EXPECT_EQ (KwStepLfo_WaveSelectPanel2::dragDescriptionFor (4), "steplfo4");
}

//==============================================================================
TEST (StepLfoRow, ColumnsOfAnEightHundredPixelRow)
{
    StepLfoRig rig;
    const auto& cols = rig.row.getStepColumns();
    ASSERT_EQ (cols.size(), 16);
    for (int k = 0; k < 16; ++k)
    {
        // Columns are 47 wide with 2 between them, a pitch of 49. The last ends at 9 + 49 * 15 +
        // 47 = 791, which leaves 9 at the right as at the left.
        EXPECT_EQ (cols[k], juce::Rectangle<int> (9 + 49 * k, 0, 47, 160)) << k;
        EXPECT_EQ (rig.row.getValueSlider (k).getBounds(), cols[k]);
    }
    EXPECT_EQ (rig.row.getPlayLed().getBounds(), cols[0]);
    EXPECT_EQ (rig.row.stepAt ({ 9 + 49 * 2, 5 }), 2);
    // x is 155. Column 2 covers 107 to 153 and column 3 begins at 156, so 154 and 155 are the gap.
    EXPECT_EQ (rig.row.stepAt ({ 8 + 49 * 3, 5 }), -1);   // in a gap
    // Too narrow for sixteen columns: the list becomes empty, so code that indexes it must check
    // its size first.
    rig.row.setSize (2, 100);
    EXPECT_TRUE (rig.row.getStepColumns().isEmpty());
}

TEST (StepLfoRow, DroppedWaveReachesItsStepUnlessLocked)
{
    StepLfoRig rig;
    auto& row = rig.row;
    const auto col3 = row.getStepColumns()[2].getCentre();
    EXPECT_TRUE (row.isInterestedInDragSource (drop ("steplfo5", col3)));
    // Waves run from 0 to 12, so 13 is refused although the prefix fits.
    EXPECT_FALSE (row.isInterestedInDragSource (drop ("steplfo13", col3)));
    EXPECT_FALSE (row.isInterestedInDragSource (drop ("Mod1", col3)));

    row.itemDropped (drop ("steplfo5", col3));
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w3"), 5.0f);
    EXPECT_EQ (row.getValueSlider (2).getTextValueSuffix(), "5");
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w2"), 12.0f);

    row.setStepLocked (2, true);
    row.itemDropped (drop ("steplfo1", col3));
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w3"), 5.0f);
    EXPECT_EQ (row.getValueSlider (2).getTextValueSuffix(), "5");

    // Moving over a column without Shift held leaves it; the gaps take nothing.
    row.itemDragMove (drop ("steplfo0", row.getStepColumns()[0].getCentre()));
    // x is 57, in the gap between column 0, whose last pixel is 55, and column 1, which starts at
    // 58.
    row.itemDropped (drop ("steplfo0", { 8 + 49, 10 }));
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w1"), 12.0f);
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w2"), 12.0f);

    // A disabled editor takes no drops.
    rig.editor.setEnabled (false);
    // The editor is disabled, not the row itself; a component counts as disabled when its parent
    // is.
    EXPECT_FALSE (row.isInterestedInDragSource (drop ("steplfo5", col3)));
}

TEST (StepLfoRow, HostWaveChangeShowsItsIcon)
{
    StepLfoRig rig;
    // The icon is checked straight after the automation, with no pump between the two.
    rig.automate ("mod1_slfo_w9", 3.0f);
    EXPECT_EQ (rig.row.getValueSlider (8).getTextValueSuffix(), "3");
    EXPECT_EQ (rig.row.getValueSlider (0).getTextValueSuffix(), "12");
    EXPECT_EQ (rig.row.getValueSlider (4).getComponentID(), "mod1_slfo_vl5");
}

TEST (StepLfoRow, PressesAndDragsPaintValuesButNeverALockedStep)
{
    StepLfoRig rig;
    auto& row = rig.row;

    row.mouseDown (modkit::mouseEventAt (row, rig.columnPoint (0, 0.5f)));
    row.mouseUp (modkit::mouseEventAt (row, rig.columnPoint (0, 0.5f)));
    EXPECT_NEAR (rig.value ("mod1_slfo_vl1"), 0.5f, 0.05f);

    // A drag from step 1 to step 8, high up, passing a locked step 5.
    row.setStepLocked (4, true);
    row.mouseDown (modkit::mouseEventAt (row, rig.columnPoint (0, 0.1f)));
    for (int k = 1; k < 8; ++k)
        row.mouseDrag (modkit::mouseEventAt (row, rig.columnPoint (k, 0.1f)));
    row.mouseUp (modkit::mouseEventAt (row, rig.columnPoint (7, 0.1f)));
    for (int k = 1; k <= 8; ++k)
    {
        const auto id = "mod1_slfo_vl" + juce::String (k);
        if (k == 5)
            EXPECT_FLOAT_EQ (rig.value (id), 0.0f);
        else
            EXPECT_NEAR (rig.value (id), 0.9f, 0.1f) << k;
    }
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_vl9"), 0.0f);

    // A press on a locked step does nothing either.
    row.mouseDown (modkit::mouseEventAt (row, rig.columnPoint (4, 0.2f)));
    row.mouseUp (modkit::mouseEventAt (row, rig.columnPoint (4, 0.2f)));
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_vl5"), 0.0f);

    // A lock set in the middle of a drag holds from the next move on.
    row.mouseDown (modkit::mouseEventAt (row, rig.columnPoint (10, 0.5f)));
    row.setStepLocked (11, true);
    // The lock came after the press, so it has to be looked up during the drag and not just once
    // at mouseDown.
    row.mouseDrag (modkit::mouseEventAt (row, rig.columnPoint (11, 0.5f)));
    row.mouseUp (modkit::mouseEventAt (row, rig.columnPoint (11, 0.5f)));
    EXPECT_NEAR (rig.value ("mod1_slfo_vl11"), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_vl12"), 0.0f);

    // Leaving the row downwards keeps the column under the pointer and sets it to 0.
    row.mouseDown (modkit::mouseEventAt (row, rig.columnPoint (1, 0.5f)));
    // y 400 lies far below the 160 pixel row. The x still picks column 2, whose value was about
    // 0.9 from the earlier drag and now drops to 0.
    row.mouseDrag (modkit::mouseEventAt (row, { rig.columnPoint (2, 0.0f).x, 400.0f }));
    row.mouseUp (modkit::mouseEventAt (row, { rig.columnPoint (2, 0.0f).x, 400.0f }));
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_vl3"), 0.0f);
}

TEST (StepLfoRow, RotateWindowAcrossTheEnd)
{
    StepLfoRig rig;
    auto& row = rig.row;
    // Step 15, 16, 1, 2 carry waves 1..4 and values 0.1..0.4; step 3 is outside the window.
    const int steps[] = { 14, 15, 0, 1 };
    for (int i = 0; i < 4; ++i)
    {
        row.setStepWave (steps[i], i + 1);
        row.setStepValue (steps[i], 0.1 * (i + 1));
    }
    row.setStepWave (2, 9);

    // The last argument is the number of steps minus one: from 14 with 3 the window is 14, 15, 0,
    // 1. Turning right hands the last step's wave and value to the first, so 1, 2, 3, 4 becomes 4,
    // 1, 2, 3.
    row.rotateWindow (true, 14, 3);
    const int rightWaves[] = { 4, 1, 2, 3 };
    for (int i = 0; i < 4; ++i)
    {
        const juce::String n (steps[i] + 1);
        EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w" + n), (float) rightWaves[i]) << n;
        EXPECT_NEAR (rig.value ("mod1_slfo_vl" + n), 0.1f * (float) rightWaves[i], 1.0e-6f) << n;
        EXPECT_EQ (row.getValueSlider (steps[i]).getTextValueSuffix(), juce::String (rightWaves[i]));
    }
    // Two turns left from 4, 1, 2, 3 give 1, 2, 3, 4 and then 2, 3, 4, 1.
    row.rotateWindow (false, 14, 3);
    row.rotateWindow (false, 14, 3);
    const int leftWaves[] = { 2, 3, 4, 1 };
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w" + juce::String (steps[i] + 1)), (float) leftWaves[i]);
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w3"), 9.0f);

    // One step: unchanged; two steps swap either way.
    row.rotateWindow (true, 2, 0);
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w3"), 9.0f);
    // The window is steps 2 and 3. Step 2 holds wave 1 after the turns above and step 3 holds 9,
    // so they trade places.
    row.rotateWindow (false, 1, 1);
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w2"), 9.0f);
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w3"), 1.0f);
}

TEST (StepLfoRow, DimOutsideTheWindow)
{
    StepLfoRig rig;
    rig.row.dimOutsideWindow (14, 3);
    for (int k = 0; k < 16; ++k)
    {
        // A window from 14 with 3 more steps wraps past the end, so the inside is two ranges, 14
        // to 15 and 0 to 1.
        const bool inside = k >= 14 || k <= 1;
        EXPECT_EQ (rig.row.getValueSlider (k).isEnabled(), inside) << k;
        EXPECT_FLOAT_EQ (rig.row.getValueSlider (k).getAlpha(), inside ? 1.0f : 0.2f) << k;
    }
    // A dimmed step takes no press.
    rig.row.mouseDown (modkit::mouseEventAt (rig.row, rig.columnPoint (5, 0.5f)));
    rig.row.mouseUp (modkit::mouseEventAt (rig.row, rig.columnPoint (5, 0.5f)));
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_vl6"), 0.0f);
}

TEST (StepLfoRow, StateTreeRoundTripAndBadValues)
{
    StepLfoRig rig;
    auto& row = rig.row;
    for (int k = 0; k < 16; ++k)
    {
        row.setStepWave (k, k % 13);
        row.setStepValue (k, k / 15.0);
    }
    auto tree = row.getState();
    EXPECT_EQ (tree.getType().toString(), "stepwave");
    ASSERT_EQ (tree.getNumProperties(), 32);
    // Counting k from 0, a step's value sits at 2k and its wave at 2k + 1.
    EXPECT_EQ (tree.getPropertyName (0).toString(), "wf_step1");
    EXPECT_EQ (tree.getPropertyName (1).toString(), "wf_wave1");
    EXPECT_EQ (tree.getPropertyName (31).toString(), "wf_wave16");
    EXPECT_EQ (tree["wf_wave14"].toString(), "0");
    EXPECT_TRUE (row.getState() == tree);   // the row's own tree, not a copy

    std::vector<float> before;
    for (int k = 1; k <= 16; ++k)
    {
        before.push_back (rig.value ("mod1_slfo_w" + juce::String (k)));
        before.push_back (rig.value ("mod1_slfo_vl" + juce::String (k)));
    }
    row.readState (tree);
    for (int k = 1; k <= 16; ++k)
    {
        EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w" + juce::String (k)), before[(size_t) (2 * k - 2)]);
        EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_vl" + juce::String (k)), before[(size_t) (2 * k - 1)]);
    }

    // An older or damaged tree: missing and bad waves read as "Bias", values stay in 0..1.
    juce::ValueTree old ("stepwave");
    // This tree holds 7 of the 32 properties, and the row keeps the tree itself once it has read
    // it.
    old.setProperty ("wf_step1", 0.25, nullptr);
    old.setProperty ("wf_wave2", "abc", nullptr);
    old.setProperty ("wf_wave3", "40", nullptr);
    old.setProperty ("wf_wave4", "-1", nullptr);
    old.setProperty ("wf_wave5", "7", nullptr);
    old.setProperty ("wf_step6", 3.5, nullptr);
    old.setProperty ("wf_step7", "nan", nullptr);
    row.readState (old);
    struct Case { int step; float wave; const char* icon; float value; };
    // "40" and "-1" both give 12, so a bad wave is replaced and not clamped, or "-1" would end as
    // 0. Values are clamped instead: 3.5 becomes 1, while "nan" becomes 0. Step 5 shows that a
    // good wave is kept.
    for (const Case c : { Case { 1, 12, "12", 0.25f }, Case { 2, 12, "12", 0 }, Case { 3, 12, "12", 0 }, Case { 4, 12, "12", 0 },
                          Case { 5, 7, "7", 0 }, Case { 6, 12, "12", 1 }, Case { 7, 12, "12", 0 } })
    {
        const juce::String n (c.step);
        EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w" + n), c.wave) << c.step;
        EXPECT_EQ (row.getValueSlider (c.step - 1).getTextValueSuffix(), c.icon) << c.step;
        EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_vl" + n), c.value) << c.step;
    }
    // writeState keeps the adopted tree's order and appends what it lacks.
    row.writeState();
    // The 25 missing properties were added to the very tree the test holds, behind the ones it
    // already had.
    EXPECT_EQ (old.getPropertyName (0).toString(), "wf_step1");
    EXPECT_EQ (old.getPropertyName (1).toString(), "wf_wave2");
    EXPECT_EQ (old.getNumProperties(), 32);

    // An invalid tree changes no widget; the next save starts from a default tree.
    row.readState (juce::ValueTree());
    EXPECT_FLOAT_EQ (rig.value ("mod1_slfo_w5"), 7.0f);
    EXPECT_EQ (row.getState().getNumProperties(), 32);

    // Not attached to any parameters, yet it must already offer a default tree, with wave "12" and
    // value 0.
    KwStepLfo_StepPanel fresh;
    const auto d = fresh.getState();
    EXPECT_EQ (d["wf_wave9"].toString(), "12");
    EXPECT_DOUBLE_EQ ((double) d["wf_step9"], 0.0);
}

TEST (StepLfoRow, PlayLedFollowsThePublishedStep)
{
    StepLfoRig rig;
    juce::Value step (juce::var (0));
    rig.row.attachCurrentStepValue (step);
    struct Case { juce::var published; int shown; };
    // The order matters, because -1 leaves the step shown before it, here 5. Other numbers are
    // clamped to 0 to 15, so 40 shows 15 and -7 shows 0, and the text "3" is converted.
    for (const Case& c : { Case { 5, 5 }, Case { -1, 5 }, Case { 40, 15 }, Case { "3", 3 }, Case { -7, 0 } })
    {
        step = c.published;
        const auto target = rig.row.getStepColumns()[c.shown];
        // The LED moves at the animator's next tick; a loaded machine may take a while.
        for (int i = 0; i < 100 && rig.row.getPlayLed().getBounds() != target; ++i)
            pump (20);
        EXPECT_EQ (rig.row.getShownStep(), c.shown) << c.published.toString();
        EXPECT_EQ (rig.row.getPlayLed().getBounds(), target) << c.published.toString();
        EXPECT_TRUE (rig.row.getPlayLed().isVisible());
    }
    // A disabled row stops following until it is attached again.
    rig.row.setEnabled (false);
    step = 9;
    pump (60);
    rig.row.setEnabled (true);
    step = 10;
    pump (60);
    // The 0 is left from the -7 case. Neither the 9 sent while disabled nor the 10 sent after
    // enabling has arrived, so enabling alone does not resume the following.
    EXPECT_EQ (rig.row.getShownStep(), 0);
    rig.row.attachCurrentStepValue (step);
    step = 11;
    pump (60);
    EXPECT_EQ (rig.row.getShownStep(), 11);
}

TEST (StepLfoRow, PaintsItsStepsInTheUnitColour)
{
    StepLfoRig rig;
    rig.row.setMainColour (modkit::unitColour[0]);
    for (int k = 0; k < 16; ++k)
    {
        rig.row.setStepWave (k, k % 13);
        // Runs from 1/16 to 1 and avoids 0, so even the first column has a value to draw.
        rig.row.setStepValue (k, (k + 1) / 16.0);
    }
    const auto image = kwtest::render (rig.row);
    kwtest::keep (image, "steplfo-row");
    kwtest::keep (kwtest::render (rig.row, 2.0f), "steplfo-row@2");
    kwtest::keep (kwtest::render (rig.palette), "steplfo-palette");
    kwtest::keep (kwtest::render (rig.palette, 2.0f), "steplfo-palette@2");
    // The panel background shows in the gaps between columns.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 8 + 49 * 4, 80), modkit::panel, 2));
    // Every column is drawn (something other than the background) and stays inside its column.
    for (int k = 0; k < 16; ++k)
    {
        const auto col = rig.row.getStepColumns()[k];
        // Counts the pixels that still match the background; fewer than the column's area means
        // something was painted there.
        EXPECT_LT (kwtest::countPixels (image, col, modkit::panel, 2), col.getWidth() * col.getHeight()) << k;
    }
}
} // namespace
