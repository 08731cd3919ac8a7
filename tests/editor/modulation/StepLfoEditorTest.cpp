#include "ModPanelTestKit.h"

#include "editor/modulation/KwMod_StepLfoPanel.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"

namespace
{
using modkit::ModelRig;

// The Step LFO page of unit 1 at the size the unit editor gives it, bound to its parameters.
struct StepLfoEditorTest : ::testing::Test
{
    StepLfoEditorTest()
    {
        page.setBounds (0, 0, width, height);
        page.bindStepLfoPanel (rig.state(), 0);
        kwtest::afterTimerRound (20);
    }

    static juce::String id (const char* suffix, int step) { return "mod1_slfo_" + juce::String (suffix) + juce::String (step); }

    // The events a row receives from the pointer, in the row's coordinates.
    static juce::MouseEvent at (juce::Component& c, juce::Point<int> p)
    {
        const auto f = p.toFloat();
        return { juce::Desktop::getInstance().getMainMouseSource(), f, juce::ModifierKeys::leftButtonModifier, 0.0f,
                 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), f, juce::Time::getCurrentTime(), 1, false };
    }
    static juce::Point<int> centreOf (juce::Component& c) { return c.getBounds().getCentre(); }

    void setWindow (int start, int size)
    {
        rig.automate ("mod1_slfo_start", (float) start);
        rig.automate ("mod1_slfo_size", (float) size);
        kwtest::afterTimerRound (20);
    }

    static constexpr int width = 796, height = 250;
    ModelRig rig;
    KwMod_StepLfoPanel page { rig.model(), 0 };
};

TEST_F (StepLfoEditorTest, RateMenusWriteTheItemPositionAndTheModeSwitchesTheSet)
{
    auto& rates = page.getRateRow();
    EXPECT_EQ (rates.getRateMenu (4).getComponentID(), "mod1_slfo_m1_r5");
    EXPECT_EQ (rates.getRateBox (4).getComponentID(), "mod1_slfo_m2_r5");
    ASSERT_EQ (rates.getRateMenu (4).getNumItems(), 26);
    EXPECT_EQ (rates.getRateMenu (4).getItemText (7), "1/16");
    EXPECT_EQ (rates.getRateMenu (4).getText(), "Slave");   // the parameter's default

    rates.getRateMenu (4).setText ("1/16", juce::sendNotificationSync);
    EXPECT_EQ (rig.value ("mod1_slfo_m1_r5"), 7.0f);
    rig.automate ("mod1_slfo_m1_r2", 25.0f);
    kwtest::afterTimerRound (20);
    EXPECT_EQ (rates.getRateMenu (1).getText(), "4/1");

    for (int k = 0; k < 16; ++k)
        ASSERT_TRUE (rates.getRateMenu (k).isVisible() && ! rates.getRateBox (k).isVisible()) << k;
    // The mode switch of the control strip shows the boxes, and the boxes follow their parameters hidden.
    page.getControlPanel().getRateModeButton().triggerClick();
    kwtest::afterTimerRound (20);
    EXPECT_EQ (rig.value ("mod1_slfo_stepratemode"), 1.0f);
    EXPECT_EQ (rates.getRateMode(), 1);
    for (int k = 0; k < 16; ++k)
        ASSERT_TRUE (! rates.getRateMenu (k).isVisible() && rates.getRateBox (k).isVisible()) << k;
    rates.setRateMode (1);
    EXPECT_TRUE (rates.getRateBox (0).isVisible());
    EXPECT_EQ (KwMod2_CLAF_NumbBoxSlider2::valueText (rates.getRateBox (0)).text, "1x");
}

TEST_F (StepLfoEditorTest, SetStepRateMapsTheDrawToTheNoteValue)
{
    struct Case { float x; bool randomise; double box; int id; };
    const Case cases[] = { { 0.5f, true, 0.5, 13 }, { 1.0f, true, 1.0, 26 }, { 0.0f, true, 0.0, 1 },
                           { 0.9f, false, 0.5, 1 } };
    auto& rates = page.getRateRow();
    for (const auto& c : cases)
    {
        rates.setStepRate (2, c.x, c.randomise);
        kwtest::afterTimerRound (10);
        EXPECT_NEAR (rates.getRateBox (2).getValue(), c.box, 1.0e-6) << c.x;
        EXPECT_EQ (rates.getRateMenu (2).getSelectedId(), c.id) << c.x;
        EXPECT_EQ (rig.value ("mod1_slfo_m1_r3"), (float) (c.id - 1)) << c.x;
    }
}

// Every row rotates the same window: steps 15, 16, 1 and 2.
TEST_F (StepLfoEditorTest, EveryRowRotatesAWrappingWindow)
{
    auto& onOff = page.getOnOffRow();
    auto& locks = page.getLockRow();
    auto& rates = page.getRateRow();
    // Steps 15, 16, 1, 2 carry marks a rotation moves: on/off and locks on step 15 only,
    // rate items 2, 3, 4, 5.
    const int window[] = { 14, 15, 0, 1 };
    for (int i = 0; i < 4; ++i)
    {
        onOff.setStepOn (window[i], i == 0);
        locks.setStep (window[i], i == 0);
        rates.getRateMenu (window[i]).setSelectedId (i + 2, juce::sendNotificationSync);
        rates.getRateBox (window[i]).setValue (0.1 * (i + 1), juce::sendNotificationSync);
    }
    for (bool toRight : { true, false })
    {
        onOff.rotateWindow (toRight, 14, 3);
        locks.rotateWindow (toRight, 14, 3);
        rates.rotateWindow (toRight, 14, 3);
        // To the right step 15's settings go to step 16; to the left back again.
        const int markAt = toRight ? 15 : 14;
        for (int i = 0; i < 4; ++i)
        {
            const int s = window[i];
            EXPECT_EQ (onOff.getStep (s), s == markAt) << s;
            EXPECT_EQ (locks.getStep (s), s == markAt) << s;
            EXPECT_EQ (rig.value (id ("on", s + 1)), s == markAt ? 1.0f : 0.0f) << s;
            EXPECT_EQ (rig.value (id ("lk", s + 1)), s == markAt ? 1.0f : 0.0f) << s;
            const int from = toRight ? (i + 3) % 4 : i;
            EXPECT_EQ (rates.getRateMenu (s).getSelectedId(), from + 2) << s;
            EXPECT_NEAR (rates.getRateBox (s).getValue(), 0.1 * (from + 1), 1.0e-6) << s;
        }
        EXPECT_TRUE (onOff.getStep (2) && ! locks.getStep (2));   // outside the window
    }
}

TEST_F (StepLfoEditorTest, RowsLineUpWithTheStepColumns)
{
    const auto columns = page.getStepColumns();
    ASSERT_EQ (columns.size(), 16);
    for (int k = 0; k < 16; ++k)
    {
        const auto c = columns[k];
        EXPECT_EQ (page.getOnOffRow().getButton (k).getBounds(), c.withY (0).withHeight (page.getOnOffRow().getHeight())) << k;
        EXPECT_EQ (page.getLockRow().getButton (k).getBounds(), c.withY (0).withHeight (page.getLockRow().getHeight())) << k;
        EXPECT_EQ (page.getRateRow().getRateMenu (k).getBounds(), c.withY (0).withHeight (page.getRateRow().getHeight())) << k;
        // A learnable parameter's ID: a right-click on the button opens its learn menu.
        EXPECT_EQ (page.getLockRow().getButton (k).getComponentID(), "mod1_slfo_lk" + juce::String (k + 1));
    }
    // The page's layout at 796 x 250.
    EXPECT_EQ (page.paletteArea, juce::Rectangle<int> (2, 12, 792, 22));
    EXPECT_EQ (page.stepRowArea, juce::Rectangle<int> (1, 44, 794, 101));
    EXPECT_EQ (page.lockRowArea, juce::Rectangle<int> (1, 150, 794, 15));
    EXPECT_EQ (page.controlArea, juce::Rectangle<int> (3, 218, 786, 29));
    EXPECT_EQ (page.onOffRowArea, juce::Rectangle<int> (1, 170, 794, 13));
    EXPECT_EQ (page.rateRowArea, juce::Rectangle<int> (1, 188, 794, 21));

    const auto image = kwtest::render (page, width, height);
    kwtest::keep (image, "steplfo_page_796x250");
    kwtest::keep (kwtest::render (page, width, height, 2.0f), "steplfo_page_796x250_200");
}

// A press toggles a button; a drag paints its new state onto the buttons it crosses. The
// on/off row keeps painting below the row, the lock row stops there.
TEST_F (StepLfoEditorTest, PressAndDragPaintTheRows)
{
    auto& onOff = page.getOnOffRow();
    onOff.mouseDown (at (onOff, centreOf (onOff.getButton (2))));
    EXPECT_FALSE (onOff.getStep (2));
    for (int k = 3; k <= 7; ++k)
        onOff.mouseDrag (at (onOff, { onOff.getButton (k).getBounds().getCentreX(), onOff.getHeight() + 30 }));
    onOff.mouseUp (at (onOff, {}));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (rig.value (id ("on", k + 1)), k >= 2 && k <= 7 ? 0.0f : 1.0f) << k;

    auto& locks = page.getLockRow();
    locks.mouseDown (at (locks, centreOf (locks.getButton (4))));
    locks.mouseDrag (at (locks, centreOf (locks.getButton (5))));
    locks.mouseDrag (at (locks, { locks.getButton (6).getBounds().getCentreX(), locks.getHeight() + 30 }));
    locks.mouseDrag (at (locks, centreOf (locks.getButton (7))));
    locks.mouseUp (at (locks, {}));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (locks.getStep (k), k == 4 || k == 5 || k == 7) << k;
    // The lock holds on the step row at once, not a moment later.
    EXPECT_TRUE (page.lockCopy[4] && page.lockCopy[5] && ! page.lockCopy[6] && page.lockCopy[7]);
    EXPECT_TRUE (page.getStepRow().isStepLocked (4));
    EXPECT_FALSE (page.getStepRow().isStepLocked (6));
}

TEST_F (StepLfoEditorTest, StartAndSizeShowTheStepNumbers)
{
    setWindow (15, 15);
    auto& panel = page.getControlPanel();
    EXPECT_EQ (KwMod2_CLAF_NumbBoxSlider2::valueText (panel.getStartSlider()).text, "Start  16");
    EXPECT_EQ (KwMod2_CLAF_NumbBoxSlider2::valueText (panel.getSizeSlider()).text, "Size  16");
    EXPECT_EQ (panel.getStartSlider().getComponentID(), "mod1_slfo_start");
    EXPECT_EQ (panel.getSpeedMenu().getText(), "1/4");   // the parameter's 9, not the tree's default
    EXPECT_EQ (panel.getLoopWindow().start, 15);
    EXPECT_EQ (panel.getLoopWindow().size, 15);
}

// The loop window, shifted: each case marks the window's steps with their own values and
// checks where a shift puts them.
TEST_F (StepLfoEditorTest, ShiftMovesTheWindowsSettingsAcrossEveryRow)
{
    struct Case { int start, size; bool toRight; std::vector<std::pair<int, int>> moves; };   // from step, to step
    const Case cases[] = {
        { 5, 15, true, { { 15, 0 }, { 4, 5 }, { 5, 6 } } },   // steps 6..16 then 1..5
        { 3, 0, true, { { 3, 3 } } },                        // one step: nothing moves
        { 15, 1, true, { { 15, 0 }, { 0, 15 } } },           // steps 16 and 1 swap
        { 15, 1, false, { { 15, 0 }, { 0, 15 } } },
    };
    for (const auto& c : cases)
    {
        setWindow (c.start, c.size);
        for (int k = 0; k < 16; ++k)
        {
            page.getRateRow().getRateBox (k).setValue (k / 16.0, juce::sendNotificationSync);
            page.getStepRow().setStepValue (k, (float) k / 16.0f);
            page.getLockRow().setStep (k, k == c.start);
        }
        page.getControlPanel().getShiftRightButton();   // the buttons call this
        page.shiftSteps (c.toRight);
        for (const auto& [from, to] : c.moves)
        {
            EXPECT_NEAR (page.getRateRow().getRateBox (to).getValue(), from / 16.0, 1.0e-6) << c.start << " " << from;
            EXPECT_NEAR (rig.value (id ("vl", to + 1)), from / 16.0f, 1.0e-6f) << c.start << " " << from;
            // Locks move with their steps.
            EXPECT_EQ (page.getLockRow().getStep (to), from == c.start) << c.start << " " << from;
        }
    }
}

TEST_F (StepLfoEditorTest, ClearAndRandomiseLeaveLockedStepsAlone)
{
    setWindow (0, 15);
    for (int k = 0; k < 16; ++k)
    {
        page.getStepRow().setStepValue (k, 0.7f);
        page.getStepRow().setStepWave (k, 3);
        page.getOnOffRow().setStepOn (k, false);
        page.getRateRow().setStepRate (k, 0.8f, true);
    }
    page.getLockRow().setStep (2, true);
    kwtest::afterTimerRound (20);

    // "C" of every row, as the strip's buttons press it.
    for (int row = 0; row < 4; ++row)
        page.getControlPanel().getRowButtons (row).getClearButton().triggerClick();
    kwtest::afterTimerRound (30);
    for (int k = 0; k < 16; ++k)
    {
        const bool locked = k == 2;
        EXPECT_EQ (rig.value (id ("vl", k + 1)), locked ? 0.7f : 0.0f) << k;
        EXPECT_EQ (rig.value (id ("w", k + 1)), locked ? 3.0f : 12.0f) << k;
        EXPECT_EQ (rig.value (id ("on", k + 1)), locked ? 0.0f : 1.0f) << k;
        EXPECT_EQ (rig.value (id ("m1_r", k + 1)), locked ? 20.0f : 0.0f) << k;
        EXPECT_NEAR (rig.value (id ("m2_r", k + 1)), locked ? 0.8f : 0.5f, 1.0e-6f) << k;
    }

    // "R" of the value row: every unlocked step moves, the locked one keeps its value.
    std::vector<float> before;
    for (int k = 0; k < 16; ++k)
        before.push_back (rig.value (id ("vl", k + 1)));
    page.getControlPanel().getRowButtons (0).getRandomiseButton().triggerClick();
    kwtest::afterTimerRound (30);
    int moved = 0;
    for (int k = 0; k < 16; ++k)
        moved += rig.value (id ("vl", k + 1)) != before[(size_t) k] ? 1 : 0;
    EXPECT_EQ (rig.value (id ("vl", 3)), 0.7f);
    EXPECT_GE (moved, 14);
}

// Through the unit's command Value: 1 clears every row, 0 randomises by the amount; the page
// writes -1 back. A partial amount stays near each row's own settings; amount 0 changes nothing.
TEST_F (StepLfoEditorTest, CommandValueRandomisesAroundEachRowsOwnSettings)
{
    setWindow (0, 15);
    auto& values = rig.model().modulePanels();
    auto snapshot = [this]
    {
        std::vector<float> v;
        for (int k = 1; k <= 16; ++k)
            for (const char* s : { "vl", "w", "on", "m1_r", "m2_r" })
                v.push_back (rig.value (id (s, k)));
        return v;
    };
    for (int k = 0; k < 16; ++k)
    {
        page.getStepRow().setStepValue (k, 0.25f + 0.03f * (float) k);
        page.getStepRow().setStepWave (k, k % 13);
        page.getRateRow().setStepRate (k, 0.06f * (float) k, true);
    }
    kwtest::afterTimerRound (30);   // the menus tell their parameters asynchronously
    const auto start = snapshot();

    values.stepLfoAmountValue[0] = 0.0;
    values.stepLfoCommandValue[0] = 0;
    kwtest::afterTimerRound (30);
    EXPECT_EQ ((int) values.stepLfoCommandValue[0].getValue(), -1);
    EXPECT_EQ (snapshot(), start);

    values.stepLfoAmountValue[0] = 0.05;
    values.stepLfoCommandValue[0] = 0;
    kwtest::afterTimerRound (30);
    const auto partial = snapshot();
    EXPECT_NE (partial, start);
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_NEAR (partial[(size_t) k * 5], start[(size_t) k * 5], 0.0501f) << k;
        EXPECT_LE (std::abs (partial[(size_t) k * 5 + 1] - start[(size_t) k * 5 + 1]), 1.0f) << k;
        EXPECT_LE (std::abs (partial[(size_t) k * 5 + 3] - start[(size_t) k * 5 + 3]), 2.0f) << k;
        EXPECT_NEAR (partial[(size_t) k * 5 + 4], start[(size_t) k * 5 + 4], 0.0501f) << k;
    }

    values.stepLfoAmountValue[0] = 0.3;
    values.stepLfoCommandValue[0] = 1;
    kwtest::afterTimerRound (30);
    EXPECT_EQ ((int) values.stepLfoCommandValue[0].getValue(), -1);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ (rig.value (id ("w", k)), 12.0f) << k;

    // Anything else is left as it is.
    values.stepLfoCommandValue[0] = 7;
    kwtest::afterTimerRound (30);
    EXPECT_EQ ((int) values.stepLfoCommandValue[0].getValue(), 7);
}

TEST_F (StepLfoEditorTest, MovingStartReDimsTheRowsAfterTheRefreshTime)
{
    setWindow (0, 3);
    kwtest::afterTimerRound (100);
    EXPECT_EQ (page.getOnOffRow().getButton (3).getAlpha(), 1.0f);
    EXPECT_NEAR (page.getOnOffRow().getButton (4).getAlpha(), 0.25f, 0.01f);
    EXPECT_NEAR (page.getRateRow().getRateMenu (10).getAlpha(), 0.25f, 0.01f);

    page.getControlPanel().getStartSlider().setValue (10, juce::sendNotificationSync);
    EXPECT_NEAR (page.getOnOffRow().getButton (10).getAlpha(), 0.25f, 0.01f);   // not yet
    ASSERT_TRUE (kwtest::waitUntil ([this] { return page.getOnOffRow().getButton (10).getAlpha() == 1.0f; }));
    EXPECT_NEAR (page.getOnOffRow().getButton (3).getAlpha(), 0.25f, 0.01f);
    EXPECT_EQ (page.getLockRow().getButton (13).getAlpha(), 1.0f);
    EXPECT_NEAR (page.getRateRow().getRateMenu (14).getAlpha(), 0.25f, 0.01f);
}
} // namespace
