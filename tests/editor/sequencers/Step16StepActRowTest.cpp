/*
 * Tests a row of sixteen step-action units, each with eight exclusive action buttons and a switch.
 * Two parameters per step hold the state: step16_stepact has the index of the lit button, and
 * step16_stepactdivmul decides whether buttons 1 to 3 read as dividers or as repeats. The tests
 * change one side, by a click, a host write or a shift, and check that parameters, lit button and
 * labels agree. Units and buttons count from 0, the parameter IDs from 1.
 */
#include "editor/modulation/ModPanelTestKit.h"

#include "editor/sequencers/Step16Seq_StepAct16Panel.h"

namespace
{
using modkit::click;
using modkit::ModelRig;

// A click as the user makes it: the button's own asynchronous click, delivered.

struct Step16StepActTest : ::testing::Test
{
    Step16StepActTest()
    {
        row.refreshPaletteColours();
        row.setBounds (0, 0, 16 * 41, 120);
        juce::Array<juce::Rectangle<int>> columns;
        for (int i = 0; i < 16; ++i)
            columns.add ({ i * 41, 0, 40, 120 });
        row.setStepColumns (columns);
        row.attachRowParameters (m.state());
    }

    // Only buttons 1 to 3 are read, as their texts are the ones the switch changes.
    juce::StringArray labels (int step)
    {
        juce::StringArray s;
        for (int i = 1; i <= 3; ++i)
            s.add (row.getUnit (step).getActionButton (i).getButtonText());
        return s;
    }

    // Gives -1 when no button is on and 99 when several are, so comparing with one index also
    // proves that the other seven are off.
    int onButton (int step)
    {
        int on = -1;
        for (int i = 0; i < 8; ++i)
            if (row.getUnit (step).getActionButton (i).getToggleState())
                on = on < 0 ? i : 99;
        return on;
    }

    // The rig is declared first and so outlives the row attached to its state.
    ModelRig m;
    Step16Seq_StepAct16Panel row;
};
} // namespace

TEST_F (Step16StepActTest, ClickingAnActionWritesItsIndexAndLeavesOneButtonOn)
{
    auto& unit = row.getUnit (2);
    EXPECT_EQ (onButton (2), 0);   // bound: the parameter's value, "x1"
    click (unit.getActionButton (5));
    EXPECT_EQ (m.value ("step16_stepact3"), 5.0f);
    EXPECT_EQ (onButton (2), 5);
    EXPECT_FALSE (unit.getActionButton (0).getToggleState());

    // Clicking the lit button again must neither turn it off nor write another value.
    click (unit.getActionButton (5));
    EXPECT_EQ (m.value ("step16_stepact3"), 5.0f);
    EXPECT_EQ (onButton (2), 5);
    // Other steps are untouched.
    EXPECT_EQ (m.value ("step16_stepact2"), 0.0f);
}

TEST_F (Step16StepActTest, ButtonsFollowTheParameterFromTheHost)
{
    m.automate ("step16_stepact7", 6.0f);
    EXPECT_EQ (onButton (6), 6);
    m.automate ("step16_stepact7", 1.0f);
    EXPECT_EQ (onButton (6), 1);
    // Following writes nothing back.
    EXPECT_EQ (m.value ("step16_stepact7"), 1.0f);
}

TEST_F (Step16StepActTest, SwitchRelabelsTheDividersByClickAndByHostWrite)
{
    auto& unit = row.getUnit (0);
    EXPECT_EQ (labels (0), juce::StringArray ({ "/2", "/3", "/4" }));
    // An action other than the default is chosen first, so the later check of step16_stepact1
    // shows that switching twice left it at 2.
    click (unit.getActionButton (2));
    click (unit.getSwitch());
    EXPECT_EQ (m.value ("step16_stepactdivmul1"), 1.0f);
    EXPECT_EQ (labels (0), juce::StringArray ({ "x2", "x3", "x4" }));
    click (unit.getSwitch());
    EXPECT_EQ (labels (0), juce::StringArray ({ "/2", "/3", "/4" }));
    EXPECT_EQ (m.value ("step16_stepact1"), 2.0f);

    m.automate ("step16_stepactdivmul4", 1.0f);
    EXPECT_TRUE (row.getUnit (3).isRepeat());
    EXPECT_EQ (labels (3), juce::StringArray ({ "x2", "x3", "x4" }));
    EXPECT_EQ (labels (0), juce::StringArray ({ "/2", "/3", "/4" }));
}

TEST_F (Step16StepActTest, ShiftMovesActionsAndSwitchesWithTheSteps)
{
    // Step 16 carries both an action and a switch, and step 1 only an action, so a shift that
    // moved just one of the two parameters would fail.
    m.automate ("step16_stepact16", 5.0f);
    m.automate ("step16_stepactdivmul16", 1.0f);
    m.automate ("step16_stepact1", 3.0f);

    row.shiftStepValues (true);
    EXPECT_EQ (m.value ("step16_stepact1"), 5.0f);
    EXPECT_EQ (m.value ("step16_stepactdivmul1"), 1.0f);
    EXPECT_EQ (m.value ("step16_stepact2"), 3.0f);
    EXPECT_EQ (m.value ("step16_stepact16"), 0.0f);
    EXPECT_EQ (m.value ("step16_stepactdivmul16"), 0.0f);
    EXPECT_EQ (labels (0), juce::StringArray ({ "x2", "x3", "x4" }));
    EXPECT_EQ (onButton (0), 5);

    // Shifting left restores the start; step 1's switch goes back to 0.
    row.shiftStepValues (false);
    EXPECT_EQ (m.value ("step16_stepact16"), 5.0f);
    EXPECT_EQ (m.value ("step16_stepactdivmul16"), 1.0f);
    EXPECT_EQ (m.value ("step16_stepact1"), 3.0f);
    EXPECT_EQ (m.value ("step16_stepactdivmul1"), 0.0f);
}

TEST_F (Step16StepActTest, UnitGridAndSwitchGeometry)
{
    // Column 40 wide: the unit is 38 x 120.
    auto& unit = row.getUnit (1);
    // The second column starts at 41; 1 px is taken off each side, giving x 42 and width 38.
    EXPECT_EQ (unit.getBounds(), juce::Rectangle<int> (42, 0, 38, 120));
    // d = 102, e = 18, g = 24; the grid 36 x 96 centred in 38 x 102.
    EXPECT_EQ (unit.getActionButton (0).getBounds(), juce::Rectangle<int> (1, 3, 18, 24));
    // Buttons 0 to 3 fill the left column downwards and 4 to 7 the right: button 3 sits at y 3 + 3
    // * 24 = 75, button 4 at x 1 + 18 = 19.
    EXPECT_EQ (unit.getActionButton (3).getBounds(), juce::Rectangle<int> (1, 75, 18, 24));
    EXPECT_EQ (unit.getActionButton (4).getBounds(), juce::Rectangle<int> (19, 3, 18, 24));
    EXPECT_EQ (unit.getActionButton (7).getBounds(), juce::Rectangle<int> (19, 75, 18, 24));
    // The 18 px strip below, inset by 0 (int (0.9)).
    EXPECT_EQ (unit.getSwitch().getBounds(), juce::Rectangle<int> (1, 102, 36, 18));

    // The whole row is rendered, so button bounds, which are relative to their unit, are moved by
    // the unit's position before pixels are counted.
    const auto image = kwtest::render (row);
    kwtest::keep (image, "step16_stepact_row");
    // The "on" face of step 2's "x1" is the accent colour family; step 2's "M" face is not.
    EXPECT_GT (kwtest::countPixels (image, unit.getActionButton (0).getBounds() + unit.getPosition(),
                                    unit.accentColour.brighter (0.1f), 30), 20);
}
