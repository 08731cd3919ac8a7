/*
 * Drives the Dark page against a model rig, in both directions: parameters are automated and the
 * page's buttons, labels and LEDs read back, or the page is clicked or called and the parameters
 * read back. Page steps count from 0 while parameter names count from 1, so getStep (4) belongs to
 * "darkseq_buttonb5". Play positions reach the page through a shared juce::Value, and the fixture
 * that tests them puts the page on the desktop first. The last tests fix the random seed and look
 * at what the randomiser draws, first as stored values and then as notes from the processor.
 */
#include "editor/modulation/ModPanelTestKit.h"

#include "editor/sequencers/KwMarl2_DarkPanel.h"

namespace
{
using modkit::click;
using modkit::ModelRig;

struct DarkPageTest : ::testing::Test
{
    DarkPageTest()
    {
        page.refreshPaletteColours();
        page.setBounds (0, 0, 1000, 400);
        page.attachDarkPageParameters (m.state());
    }

    // Returns every lit step, not just the first, so a LED left on after the position moved shows
    // up as an extra entry.
    std::vector<int> litSteps()
    {
        std::vector<int> lit;
        for (int s = 0; s < 16; ++s)
            if (page.getStep (s).led.isOn())
                lit.push_back (s);
        return lit;
    }

    // Members are destroyed in reverse order, so the page goes first, while the state and the
    // position it is attached to still exist.
    ModelRig m;
    juce::Value position { juce::var (-1) };
    KwMarl2_DarkPanel page { position };
};

// The page shown in a window, so play positions reach it.
struct DarkPageDesktopTest : DarkPageTest
{
    void SetUp() override
    {
        // Skipping here keeps the test body from running, but GoogleTest still calls TearDown,
        // which is why that checks isOnDesktop() first.
        if (! kwtest::desktopAvailable())
            GTEST_SKIP() << "no display";
        page.addToDesktop (0);
        page.setVisible (true);
    }
    void TearDown() override
    {
        if (page.isOnDesktop())
            page.removeFromDesktop();
    }

    void play (int step)
    {
        position = step;
        // The change arrives asynchronously, so this polls until the page has taken it. The
        // expected value is clamped like the page's own: 40 waits for 15, and -1 stays -1 for "no
        // step".
        kwtest::waitUntil ([&] { return page.getLastStep() == juce::jlimit (-1, 15, step); });
    }
};
} // namespace

TEST_F (DarkPageTest, NumbersStepsOneToEightAboveAndNineToSixteenBelow)
{
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (page.getHalf (true).getUnit (i).numberLabel.getText(), juce::String (i + 1));
        EXPECT_EQ (page.getHalf (false).getUnit (i).numberLabel.getText(), juce::String (i + 9));
        EXPECT_EQ (page.getHalf (false).getUnit (i).getStepIndex(), i + 8);
    }
    // "All" only above, the shift buttons only below.
    EXPECT_TRUE (page.getHalf (true).getRndPanel().getRandomButton (3).isVisible());
    EXPECT_FALSE (page.getHalf (false).getRndPanel().getRandomButton (3).isVisible());
    EXPECT_FALSE (page.getHalf (true).getRndPanel().getShiftButton (0).isVisible());
    EXPECT_TRUE (page.getHalf (false).getRndPanel().getShiftButton (1).isVisible());
}

TEST_F (DarkPageDesktopTest, LedFollowsThePlayedStep)
{
    play (3);
    EXPECT_EQ (litSteps(), std::vector<int> ({ 3 }));
    play (7);
    // Step 7 has been lit in between, so the list below also proves that its LED went out again.
    play (8);
    EXPECT_EQ (litSteps(), std::vector<int> ({ 8 }));
    play (40);   // clamped to the last step
    EXPECT_EQ (litSteps(), std::vector<int> ({ 15 }));
    play (-1);
    EXPECT_TRUE (litSteps().empty());

    // Hidden: positions are ignored and the last step is kept.
    page.setVisible (false);
    position = 5;
    kwtest::afterTimerRound (50);
    // The last position taken was -1; a 5 here would mean the hidden page had followed the change.
    EXPECT_EQ (page.getLastStep(), -1);
    EXPECT_TRUE (litSteps().empty());
}

TEST_F (DarkPageTest, HostFlowStateSwitchesItsButtonAndWritesNothingBack)
{
    // One group holds six buttons for two parameters: buttons 0 to 2 stand for buttona values 0 to
    // 2, buttons 3 to 5 for buttonb values 0 to 2. Button 3 is therefore lit at buttonb's default
    // of 0, and value 2 lights button 5.
    auto& buttons = page.getStep (4).stateButtons;
    EXPECT_TRUE (buttons.getButton (3).getToggleState());
    int writes = 0;
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        int& n;
        explicit Counter (int& c) : n (c) {}
        void parameterValueChanged (int, float) override { ++n; }
        void parameterGestureChanged (int, bool) override {}
    } counter (writes);
    auto* p = m.state().getParameter ("darkseq_buttonb5");
    m.automate ("darkseq_buttonb5", 2.0f);
    // Added only after the host's change, so that change is not counted and any later count would
    // be the page echoing the value back.
    p->addListener (&counter);
    kwtest::afterTimerRound (30);
    EXPECT_TRUE (buttons.getButton (5).getToggleState());
    EXPECT_FALSE (buttons.getButton (3).getToggleState());
    EXPECT_FALSE (buttons.getButton (4).getToggleState());
    EXPECT_EQ (writes, 0);
    // The parameter holds a plain pointer to the counter, which dies at the end of this test,
    // before the rig does.
    p->removeListener (&counter);
    EXPECT_EQ (m.value ("darkseq_buttonb5"), 2.0f);
}

TEST_F (DarkPageTest, ClickingAStateButtonWritesItsState)
{
    auto& buttons = page.getStep (9).stateButtons;
    click (buttons.getButton (1));
    EXPECT_EQ (m.value ("darkseq_buttona10"), 1.0f);
    // A second click on the lit button must neither switch it off nor change the value: one state
    // of the group stays chosen.
    click (buttons.getButton (1));
    EXPECT_EQ (m.value ("darkseq_buttona10"), 1.0f);
    EXPECT_TRUE (buttons.getButton (1).getToggleState());
    // Button 4 is the second flow button, so it writes 4 - 3 = 1 to buttonb.
    click (buttons.getButton (4));
    EXPECT_EQ (m.value ("darkseq_buttonb10"), 1.0f);
}

TEST_F (DarkPageTest, RandomiseSkipsLockedStepsAndInitialiseClearsModulation)
{
    for (int s = 0; s < 8; ++s)
        m.automate ("darkseq_pitch" + juce::String (s + 1), 0.25f);
    // A modulation source on an unlocked step, there for the initialise call below to clear.
    m.automate ("darkseq_pitch3_modsrc1", 2.0f);
    click (page.getStep (1).lockButton);
    ASSERT_TRUE (page.getStep (1).isLocked());

    page.randomiseOrInitialiseRow (true, 0, false);
    EXPECT_EQ (m.value ("darkseq_pitch2"), 0.25f);
    int changed = 0;
    for (int s = 0; s < 8; ++s)
        changed += m.value ("darkseq_pitch" + juce::String (s + 1)) != 0.25f ? 1 : 0;
    // With step 2 locked at most seven values can move; asking for six leaves room for one draw
    // that lands on 0.25 again.
    EXPECT_GE (changed, 6);
    // The lower half is another row.
    EXPECT_EQ (m.value ("darkseq_pitch9"), 0.0f);

    page.randomiseOrInitialiseRow (true, 0, true);
    EXPECT_EQ (m.value ("darkseq_pitch3"), 0.0f);
    EXPECT_EQ (m.value ("darkseq_pitch3_modsrc1"), 0.0f);
}

TEST_F (DarkPageTest, ShiftRotatesAllSixteenStepsWithTheirModulationAndLock)
{
    m.automate ("darkseq_pitch16", 0.5f);
    m.automate ("darkseq_pitch16_modsrc2", 3.0f);
    m.automate ("darkseq_buttonb16", 2.0f);
    // Step 8 is the last of the upper half, so its move to step 9 shows that the rotation crosses
    // from one half to the other.
    m.automate ("darkseq_buttona8", 1.0f);
    click (page.getStep (15).lockButton);

    // 1 shifts towards higher steps and wraps 16 round to 1; 0 below shifts back, so the two calls
    // together restore the starting pattern.
    page.shiftSteps (1);
    EXPECT_EQ (m.value ("darkseq_pitch1"), 0.5f);
    EXPECT_EQ (m.value ("darkseq_pitch1_modsrc2"), 3.0f);
    EXPECT_EQ (m.value ("darkseq_buttonb1"), 2.0f);
    EXPECT_EQ (m.value ("darkseq_buttona9"), 1.0f);
    EXPECT_TRUE (page.getStep (0).isLocked());
    EXPECT_FALSE (page.getStep (15).isLocked());

    page.shiftSteps (0);
    EXPECT_EQ (m.value ("darkseq_pitch16"), 0.5f);
    EXPECT_EQ (m.value ("darkseq_buttona8"), 1.0f);
    EXPECT_EQ (m.value ("darkseq_pitch1"), 0.0f);
    EXPECT_TRUE (page.getStep (15).isLocked());
}

TEST_F (DarkPageTest, NoteLabelsNameTheNoteTheKnobPlays)
{
    // One octave of range: 0.25 -> 3 semitones (D#); two octaves: 6 (F#).
    m.automate ("darkseq_pitch2", 0.25f);
    EXPECT_EQ (page.getStep (1).noteLabel.getText(), "D#");
    // Only the range changes here, not step 2's pitch, yet its label has to follow: 0.25 * 24 = 6
    // semitones.
    m.automate ("darkseq_knobrng", 1.0f);
    EXPECT_EQ (page.getStep (1).noteLabel.getText(), "F#");
    EXPECT_EQ (page.getStep (0).noteLabel.getText(), "C");
}

TEST_F (DarkPageTest, UnitLayout)
{
    auto& half = page.getHalf (true);
    // 1000 x 400: dx 5, dy 5; the upper half (7, 7, 986, 186).
    EXPECT_EQ (half.getBounds(), juce::Rectangle<int> (7, 7, 986, 186));
    const auto image = kwtest::render (page);
    kwtest::keep (image, "dark_page");
    auto& unit = half.getUnit (0);
    EXPECT_GT (unit.getWidth(), 0);
    // The LED, the lock and the note label stack in the left column without overlapping.
    EXPECT_LE (unit.led.getBottom(), unit.lockButton.getY());
    EXPECT_LE (unit.lockButton.getBottom(), unit.noteLabel.getY());
    EXPECT_LE (unit.noteLabel.getRight(), unit.pitchKnob.getX());
}

// A random flow row is Continue or Jump, each about half the time, and never Stop; the
// trigger row still draws all three states. Fixed seeds, so the counts are always these.
TEST_F (DarkPageTest, RandomFlowNeverDrawsAStop)
{
    // firstStep counts from 0 and names the steps the row call reaches. Row 2 covers the eight
    // steps of its own half, while row 3 covers all sixteen.
    struct Case { const char* what; bool upper; int row; int firstStep, numSteps; };
    const Case cases[] = {
        { "Button2 above", true, 2, 0, 8 },
        { "Button2 below", false, 2, 8, 8 },
        { "All", true, 3, 0, 16 },
    };
    constexpr int seeds = 200;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::array<int, 3> flows {}, triggers {};
        for (int seed = 1; seed <= seeds; ++seed)
        {
            page.setRandomSeed (seed);
            page.randomiseOrInitialiseRow (c.upper, c.row, false);
            for (int s = c.firstStep; s < c.firstStep + c.numSteps; ++s)
            {
                const juce::String n (s + 1);
                // The clamp keeps the array index in range whatever value is stored.
                ++flows[(size_t) juce::jlimit (0, 2, (int) m.value ("darkseq_buttonb" + n))];
                ++triggers[(size_t) juce::jlimit (0, 2, (int) m.value ("darkseq_buttona" + n))];
            }
        }
        // A half row gives 200 * 8 = 1600 draws, so Continue and Jump must each come to 800 within
        // 160. "All" gives 3200: 1600 within 320 for the flows, and 1066 within 320 for each
        // trigger state.
        const int draws = seeds * c.numSteps;
        EXPECT_EQ (flows[2], 0) << "a Stop was drawn";
        EXPECT_NEAR (flows[0], draws / 2, draws / 10) << "Continue";
        EXPECT_NEAR (flows[1], draws / 2, draws / 10) << "Jump";
        if (c.row == 3)
            for (int state = 0; state < 3; ++state)
                EXPECT_NEAR (triggers[(size_t) state], draws / 3, draws / 10) << "trigger state " << state;
    }
}

// Through the processor: after a random flow row in both halves the pattern still plays a
// note on (nearly) every step two passes later, where a drawn Stop would have held it.
TEST_F (DarkPageTest, RandomisedFlowKeepsThePatternPlaying)
{
    m.rig.proc().prepareToPlay (48000.0, 512);
    m.rig.set ("seq_mode", 1.0f);
    // 120 BPM: a step lasts 6000 samples, sixteen of them 188 blocks.
    constexpr int passBlocks = 188;
    for (int seed = 1; seed <= 30; ++seed)
    {
        SCOPED_TRACE (seed);
        page.setRandomSeed (seed);
        page.randomiseOrInitialiseRow (true, 2, false);
        page.randomiseOrInitialiseRow (false, 2, false);
        m.rig.head.play (0.0);
        m.rig.runBlocks (2 * passBlocks, 512);
        // The first two passes are thrown away, since a Stop lets the pattern start and only
        // silences it once reached. Notes are counted in the third pass, where 14 of 16 are
        // enough.
        const auto late = ProcessorRig::noteOns (m.rig.runBlocks (passBlocks, 512));
        EXPECT_GE (late.size(), (size_t) 14) << "the pattern stopped";
        m.rig.head.stop();
        // Runs two blocks with the transport stopped, so the processor sees the stop before the
        // next seed starts again from 0.
        m.rig.runBlocks (2, 512);
    }
}
