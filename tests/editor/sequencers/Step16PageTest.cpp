/*
 * Exercises the sixteen-step page as a whole: shifting, randomising, note labels, layout and
 * painting with the mouse. The fixture attaches one page to one model rig, so a value automated on
 * the rig reaches the page's rows, and an edit on the page is read back by parameter ID. IDs count
 * steps from 1, while buttons, bars, labels and lock flags count from 0: step16_pitch3 belongs to
 * index 2. The LED strip is tested without the fixture, on the desktop, because it follows the
 * play position only while shown.
 */
#include "editor/modulation/ModPanelTestKit.h"

#include "editor/sequencers/KwMarl2_Step16Panel.h"

namespace
{
using modkit::press;
using modkit::click;
using modkit::ModelRig;

struct Step16PageTest : ::testing::Test
{
    Step16PageTest()
    {
        page.refreshPaletteColours();
        // PageLayout's expected numbers are worked out for exactly this size.
        page.setBounds (0, 0, 1000, 600);
        page.attachStep16PageParameters (m.state());
    }

    juce::String id (const char* prefix, int step, const char* suffix = "")
    {
        return juce::String (prefix) + juce::String (step) + suffix;
    }

    // Members are destroyed in reverse order, so the page goes before the position it was built on
    // and the rig it is attached to. Keep it last.
    ModelRig m;
    juce::Value position { juce::var (-1) };
    KwMarl2_Step16Panel page { position };
};
} // namespace

TEST_F (Step16PageTest, ShiftRightMovesEveryRowButTheLocksStayWithTheirSteps)
{
    // Step 16 gets a value in several rows and in a modulation slot, so the wrap to step 1 shows
    // in each; step 3 shows a plain move.
    m.automate ("step16_pitch16", 7.0f);
    m.automate ("step16_pitch16_modsrc1", 2.0f);
    m.automate ("step16_pitch16_moddep1", 0.4f);
    m.automate ("step16_pitch3", 5.0f);
    m.automate ("step16_velo16", 0.9f);
    m.automate ("step16_prob16", 0.25f);
    m.automate ("step16_stepact16", 4.0f);
    click (page.lockRow.getButton (15));
    ASSERT_TRUE (page.isStepLocked (15));

    // 1 shifts right: 16 wraps to 1 and 3 goes to 4. Step 16 then reads 0 because it takes over
    // step 15's untouched values.
    page.shiftSteps (1);
    EXPECT_EQ (m.value ("step16_pitch1"), 7.0f);
    EXPECT_EQ (m.value ("step16_pitch1_modsrc1"), 2.0f);
    EXPECT_NEAR (m.value ("step16_pitch1_moddep1"), 0.4f, 1.0e-6f);
    EXPECT_EQ (m.value ("step16_pitch4"), 5.0f);
    EXPECT_EQ (m.value ("step16_pitch16"), 0.0f);
    EXPECT_EQ (m.value ("step16_pitch16_modsrc1"), 0.0f);
    EXPECT_NEAR (m.value ("step16_velo1"), 0.9f, 1.0e-6f);
    EXPECT_NEAR (m.value ("step16_prob1"), 0.25f, 1.0e-6f);
    EXPECT_EQ (m.value ("step16_stepact1"), 4.0f);
    // The lock row moved, and the page's flags with it.
    EXPECT_TRUE (page.lockRow.getButton (0).getToggleState());
    EXPECT_TRUE (page.isStepLocked (0));
    EXPECT_FALSE (page.isStepLocked (15));

    // 0 shifts left and undoes the move above, lock included.
    page.shiftSteps (0);
    EXPECT_EQ (m.value ("step16_pitch16"), 7.0f);
    EXPECT_EQ (m.value ("step16_pitch16_modsrc1"), 2.0f);
    EXPECT_EQ (m.value ("step16_pitch3"), 5.0f);
    EXPECT_EQ (m.value ("step16_stepact16"), 4.0f);
    EXPECT_TRUE (page.isStepLocked (15));
    EXPECT_FALSE (page.isStepLocked (0));
}

TEST_F (Step16PageTest, ALockedStepSurvivesRandomise)
{
    // With every step at 0.5, a step that randomising touched is found by comparing with 0.5.
    for (int s = 1; s <= 16; ++s)
        m.automate (id ("step16_velo", s), 0.5f);
    click (page.lockRow.getButton (4));
    auto& r = page.rndPanel.getRandomButton (Step16Seq_RndPanel::velocityRow);
    press (r);
    EXPECT_EQ (m.value ("step16_velo5"), 0.5f);
    int changed = 0;
    for (int s = 1; s <= 16; ++s)
        changed += m.value (id ("step16_velo", s)) != 0.5f ? 1 : 0;
    // Fifteen steps are free to change; the bound leaves room for two of them to draw 0.5 again.
    EXPECT_GE (changed, 13);

    // A right press initialises the row.
    m.automate ("step16_velo2_modsrc1", 3.0f);
    // The reset has to clear the modulation source too, not just the value.
    press (r, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_NEAR (m.value ("step16_velo2"), 0.63f, 1.0e-6f);
    EXPECT_EQ (m.value ("step16_velo2_modsrc1"), 0.0f);
}

TEST_F (Step16PageTest, NoteLabelsShowTheirStepsNote)
{
    // The label names the note without its octave, so 0 and 12 both read "C".
    EXPECT_EQ (page.pitchRow.getNoteLabel (2).getText(), "C");
    m.automate ("step16_pitch3", 4.0f);
    EXPECT_EQ (page.pitchRow.getNoteLabel (2).getText(), "E");
    m.automate ("step16_pitch3", 12.0f);
    EXPECT_EQ (page.pitchRow.getNoteLabel (2).getText(), "C");
}

TEST_F (Step16PageTest, PageLayout)
{
    // 1000 x 600: inset 998 x 598, 6 off the bottom, 5 off the right: w 993, h 592.
    // The column 37 wide, c = 58 of w' 956; the first column 6 px right of it.
    EXPECT_EQ (page.rndPanel.getBounds(), juce::Rectangle<int> (1, 1, 37, 592));
    EXPECT_EQ (page.ledStrip.getBounds(), juce::Rectangle<int> (44, 2, 943, 29));
    EXPECT_EQ (page.ledStrip.getLed (0), juce::Rectangle<int> (0, 2, 58, 27));
    // Columns are 58 wide and 1 apart: 15 * 59 = 885, and 885 + 58 gives the strip's width of 943.
    EXPECT_EQ (page.ledStrip.getLed (15), juce::Rectangle<int> (885, 2, 58, 27));
    EXPECT_EQ (page.pitchRow.getX(), 38);
    EXPECT_EQ (page.pitchRow.getBar (0).getX(), 6);
    EXPECT_EQ (page.pitchRow.getBar (1).getX(), 65);
    // Rows stack in order without overlapping, the lock row ending at the bottom.
    const juce::Component* order[] = { &page.pitchRow, &page.octaveRow, &page.velocityRow, &page.gateRow,
                                       &page.stepActionRow, &page.probabilityRow, &page.lockRow };
    for (size_t i = 1; i < std::size (order); ++i)
        EXPECT_GE (order[i]->getY(), order[i - 1]->getBottom()) << i;
    // 1 + 598: the lock row reaches the bottom of the inset, 6 px below the end of the random
    // column.
    EXPECT_EQ (page.lockRow.getBottom(), 599);
    kwtest::keep (kwtest::render (page), "step16_page");
}

TEST_F (Step16PageTest, PitchDragPaintsAlongTheRow)
{
    auto& row = page.pitchRow;
    // A point on a bar's centre line; yFraction runs from 0 at its top to 1 at its bottom.
    auto at = [&] (int step, float yFraction)
    {
        const auto b = row.getBar (step).getBounds();
        return juce::Point<float> ((float) b.getCentreX(), (float) b.getY() + yFraction * (float) b.getHeight());
    };
    // All events belong to one gesture, so the mouse-down position stays on step 3 and only the
    // current point changes.
    auto event = [&] (juce::Point<float> p)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, juce::ModifierKeys::leftButtonModifier,
                                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &row, &row, juce::Time::getCurrentTime(), at (2, 0.1f),
                                 juce::Time::getCurrentTime(), 1, false);
    };
    row.mouseDown (event (at (2, 0.1f)));
    EXPECT_EQ (row.getCurrentBar(), &row.getBar (2));
    // Leaving the row upwards still edits along its middle.
    row.mouseDrag (event ({ at (3, 0.0f).x, -40.0f }));
    EXPECT_EQ (row.getCurrentBar(), &row.getBar (3));
    // Far left keeps the first bar.
    row.mouseDrag (event ({ -100.0f, at (0, 0.5f).y }));
    EXPECT_EQ (row.getCurrentBar(), &row.getBar (0));
    row.mouseUp (event ({ -100.0f, at (0, 0.5f).y }));
    EXPECT_EQ (row.getCurrentBar(), nullptr);
    // Higher on the bar means a higher pitch, so the press a tenth below the top must leave step 3
    // well above 0, whatever the later drags did elsewhere.
    EXPECT_GT (m.value ("step16_pitch3"), 6.0f);
}

TEST (Step16LedDesktop, LedFollowsThePlayPositionWhileShown)
{
    KW_REQUIRE_DESKTOP();
    kwtest::DefaultLook look;
    juce::Value position { juce::var (-1) };
    Step16Seq_StepLedPanel strip (position);
    strip.refreshPaletteColours();
    juce::Array<juce::Rectangle<int>> columns;
    for (int i = 0; i < 16; ++i)
        columns.add ({ i * 21, 0, 20, 0 });
    strip.setBounds (0, 0, 336, 24);
    strip.setStepColumns (columns);

    position = 5;   // not on screen: nothing
    kwtest::afterTimerRound (30);
    EXPECT_EQ (strip.getPlayedStep(), -1);

    strip.addToDesktop (0);
    strip.setVisible (true);
    // 20 is past the last step and has to show as index 15, not wrap round to 4.
    position = 20;
    EXPECT_TRUE (kwtest::waitUntil ([&] { return strip.getPlayedStep() == 15; }));
    const auto lit = kwtest::render (strip);
    // 0xCC is 204 of 255, so a lit LED is the accent at 80 % over the panel colour.
    const auto expected = strip.panelColour.overlaidWith (strip.accentColour.withAlpha ((juce::uint8) 0xCC));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (lit, 15 * 21 + 1, 3), expected, 3));
    EXPECT_FALSE (kwtest::sameColour (kwtest::pixel (lit, 14 * 21 + 1, 3), expected, 3));
    position = -1;
    EXPECT_TRUE (kwtest::waitUntil ([&] { return strip.getPlayedStep() == -1; }));
    strip.removeFromDesktop();
}
