/*
 * Tests the helpers that the sequencer pages share: common look objects, rotation of step arrays,
 * control set-up, click handlers, and the row randomiser. Most of them run on bare JUCE components
 * with a small page class around them, while the randomiser works on the real parameters. Since
 * triggerClick posts its click instead of running it at once, a timer round stands between a click
 * and the check of its effect.
 */
#include "SeqPageTestKit.h"

#include <set>

#include "editor/sequencers/KwRowRandomiser.h"
#include "editor/sequencers/KwSeqPageServices.h"
#include "editor/sequencers/KwSeqPageShared.h"
#include "editor/sequencers/OctSlider.h"

namespace
{
using seqkit::LockPage;

TEST (SeqPageShared, OneLookInstancePerClassWhileAnyPageHoldsIt)
{
    // Held by pointer so that the first holder can be destroyed while the second is still alive.
    std::unique_ptr<KwShared<KwCLAF_NoLabelKnob>> first (new KwShared<KwCLAF_NoLabelKnob>());
    auto* instance = &first->get();
    // Other holders may already exist in this process, so the counts are compared with this one
    // and not with 1.
    const int before = first->getReferenceCount();
    {
        KwShared<KwCLAF_NoLabelKnob> second;
        EXPECT_EQ (&second.get(), instance);
        EXPECT_EQ (second.getReferenceCount(), before + 1);
        first.reset();   // the first page goes: the second keeps the look
        EXPECT_EQ (second.getReferenceCount(), before);
        juce::Slider knob;
        kwWearLook (knob, &second.get());
        EXPECT_EQ (&knob.getLookAndFeel(), &second.get());
        // A look must not be deleted while a component still uses it, so the slider lets go before
        // the last holder can.
        knob.setLookAndFeel (nullptr);
    }
    if (before == 1)   // nobody else held it: the next holder builds a new one
    {
        KwShared<KwCLAF_NoLabelKnob> third;
        EXPECT_EQ (third.getReferenceCount(), 1);
    }
}

TEST (SeqPageShared, RotatingStepsMovesTheEndsAround)
{
    // Each entry starts as its own index, so after a rotation it tells where it came from.
    std::array<int, 16> r {};
    for (int i = 0; i < 16; ++i)
        r[(size_t) i] = i;
    kwseq::rotateSteps (r, true);
    EXPECT_EQ (r[0], 15);
    EXPECT_EQ (r[1], 0);
    // The first call back restores the starting order and the second goes one beyond it, so step 0
    // now holds 1 and the old first value sits at the end.
    kwseq::rotateSteps (r, false);
    kwseq::rotateSteps (r, false);
    EXPECT_EQ (r[0], 1);
    EXPECT_EQ (r[15], 0);

    KnobShiftBuffer knobs {};
    StepActShiftBuffer acts {};
    for (auto& k : knobs)
        for (double d : k)
            EXPECT_EQ (d, 0.0);
    for (auto& a : acts)
        EXPECT_EQ (a, StepActRecord {});
}

TEST (SeqPageServices, ProbSliderAndTitleLabelSetUp)
{
    // The holders are declared before the controls and so outlive them; the set-up functions
    // receive just a pointer to the look.
    KwShared<KwCLAF_ProbSlider> probLook;
    KwShared<KwCLAF_SecLabel3> labelLook;
    juce::Component row;
    juce::Slider slider;
    setupStepProbSlider (row, slider, "Prob3", &probLook.get());
    EXPECT_EQ (slider.getParentComponent(), &row);
    EXPECT_TRUE (slider.isVisible());
    EXPECT_EQ (slider.getName(), "Prob3");
    EXPECT_EQ (&slider.getLookAndFeel(), &probLook.get());
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    const auto rotary = slider.getRotaryParameters();
    // The angles are 1.2 and 2.8 times pi, clockwise from the top. That is a sweep of 288 degrees,
    // reaching 144 degrees to either side of the top. The end is larger than a full turn because
    // it has to lie after the start.
    EXPECT_NEAR (rotary.startAngleRadians, 3.7699112f, 1e-5f);
    EXPECT_NEAR (rotary.endAngleRadians, 8.7964594f, 1e-5f);
    EXPECT_TRUE (rotary.stopAtEnd);
    EXPECT_EQ ((double) slider.getProperties()["fontsize"], 2.5);
    EXPECT_EQ (slider.getTooltip(), "Sets the step trigger probability 0~100%");
    EXPECT_TRUE (slider.isOpaque());
    slider.setLookAndFeel (nullptr);

    juce::Label title;
    setupMSliderTitleLabel (row, title, "Step Octave", &labelLook.get());
    EXPECT_EQ (title.getText(), "Step Octave");
    EXPECT_EQ (title.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_TRUE (title.isOpaque() && title.isVisible());
    title.setLookAndFeel (nullptr);

    auto pair = makeButtonUnitModPair();
    EXPECT_TRUE (pair->sideBySide);

    OctSlider oct;
    EXPECT_TRUE (oct.cells.isEmpty());
    EXPECT_FALSE (oct.hovering);
    // Index 0 is a real cell, so -1 marks that none is hovered.
    EXPECT_EQ (oct.hoveredCell, -1);
}

// The step-state selector of a step button: writes once per change, follows its sliders.
TEST (SeqPageServices, StepStateSelectorWritesOnceAndFollowsItsSliders)
{
    std::array<juce::TextButton, 6> owned;
    std::array<juce::Button*, 6> buttons {};
    juce::Component stepButton;   // radio groups act among siblings
    for (int i = 0; i < 6; ++i)
    {
        stepButton.addAndMakeVisible (owned[(size_t) i]);
        buttons[(size_t) i] = &owned[(size_t) i];
        owned[(size_t) i].setClickingTogglesState (true);
        // Two radio groups under one parent: the first three buttons choose the state, the last
        // three the type, and a click in one trio leaves the other alone.
        owned[(size_t) i].setRadioGroupId (i < 3 ? 1000 : 1001);
    }
    juce::Slider state, type;
    state.setRange (0, 2, 1);
    type.setRange (0, 2, 1);
    int stateWrites = 0, typeWrites = 0;
    installStepStateHandlers (buttons, state, type);
    // The installed callback is what lights the buttons. It is wrapped and still called; a plain
    // replacement would count the writes but stop the buttons from following.
    auto follow = state.onValueChange;
    state.onValueChange = [&] { ++stateWrites; follow(); };
    auto followType = type.onValueChange;
    type.onValueChange = [&] { ++typeWrites; followType(); };

    owned[1].triggerClick();   // "Off"
    kwtest::afterTimerRound (10);
    // The value is already 1, so the second click must not raise another change; the count below
    // stays at 1.
    owned[1].triggerClick();   // and again
    kwtest::afterTimerRound (10);
    EXPECT_EQ (state.getValue(), 1.0);
    EXPECT_EQ (stateWrites, 1);
    EXPECT_EQ (typeWrites, 0);

    // Button 5 is the third of its trio, so it writes 5 - 3 = 2 to the type slider and nothing to
    // the state slider.
    owned[5].triggerClick();   // "Stop"
    kwtest::afterTimerRound (10);
    EXPECT_EQ (type.getValue(), 2.0);
    EXPECT_EQ (typeWrites, 1);

    // From outside: the button of the value lights without a click.
    state.setValue (2, juce::sendNotificationSync);
    EXPECT_TRUE (owned[2].getToggleState());
    EXPECT_FALSE (owned[1].getToggleState());
    // The same way back for the other trio: type 0 belongs to button 3.
    type.setValue (0, juce::sendNotificationSync);
    EXPECT_TRUE (owned[3].getToggleState());
}

TEST (SeqPageServices, StepActButtonsSetTheirIndexAndTheToggleRelabels)
{
    std::array<juce::TextButton, 8> owned;
    std::array<juce::Button*, 8> actions {};
    for (size_t i = 0; i < 8; ++i)
        actions[i] = &owned[i];
    std::array<juce::TextButton, 3> dividers;
    juce::ToggleButton mulDiv;
    mulDiv.setClickingTogglesState (true);
    juce::Slider actionSlider;
    actionSlider.setRange (0, 7, 1);
    // The callback runs on a click of the toggle, when its state has already changed, and relabels
    // the three buttons from that state.
    installStepActHandlers (actions, actionSlider, mulDiv, [&]
    {
        relabelMulDivButtons ({ &dividers[0], &dividers[1], &dividers[2] }, mulDiv.getToggleState());
    });
    // A button's place in the array is the value it writes, here 6 of 0 to 7.
    owned[6].triggerClick();
    kwtest::afterTimerRound (10);
    EXPECT_EQ (actionSlider.getValue(), 6.0);

    mulDiv.triggerClick();
    kwtest::afterTimerRound (10);
    // Joined into one string, the three texts are checked for their order as well.
    EXPECT_EQ (dividers[0].getButtonText() + dividers[1].getButtonText() + dividers[2].getButtonText(), "x2x3x4");
    mulDiv.triggerClick();
    kwtest::afterTimerRound (10);
    EXPECT_EQ (dividers[0].getButtonText() + dividers[1].getButtonText() + dividers[2].getButtonText(), "/2/3/4");
}

TEST (SeqPageServices, PitchKnobNamesItsNote)
{
    juce::Slider knob;
    knob.setRange (0, 12, 1);
    installPitchNameHandler (knob);
    knob.setValue (4, juce::sendNotificationSync);
    EXPECT_EQ (knob.getProperties()["Pitch"].toString(), "E");
    // Twelve semitones are an octave, so 12 is named like 0.
    knob.setValue (12, juce::sendNotificationSync);
    EXPECT_EQ (knob.getProperties()["Pitch"].toString(), "C");
}

// Lock rows of kinds 0, 2 and 3 store their flags in the enclosing page of that kind.
TEST (SeqPageServices, LockRowStoresFlagsOnlyForAcidM5816AndStep16)
{
    for (int kind = 0; kind <= 5; ++kind)
    {
        // The second page has the next kind, with 5 going round to 0, so the two kinds differ in
        // each pass.
        LockPage page (kind), other ((kind + 1) % 6);
        juce::Component row;
        page.addAndMakeVisible (row);
        juce::TextButton b;
        b.setClickingTogglesState (true);
        // The button sits two levels below the page, so the handler has to search upwards through
        // its parents and not just ask the direct one.
        row.addAndMakeVisible (b);
        installLockRowHandler (b, kind, 7);
        // For a kind that keeps no flags, no handler is installed at all and onClick stays empty.
        EXPECT_EQ ((bool) b.onClick, lockRowKeepsFlags (kind)) << kind;
        b.triggerClick();
        kwtest::afterTimerRound (10);
        EXPECT_EQ (page.isStepLocked (7), lockRowKeepsFlags (kind)) << kind;
        // The neighbour is read too, so a flag stored one index off is caught.
        EXPECT_FALSE (page.isStepLocked (6));

        // A row of another kind's page finds no page of its kind.
        juce::TextButton stray;
        stray.setClickingTogglesState (true);
        other.addAndMakeVisible (stray);
        installLockRowHandler (stray, kind, 3);
        stray.triggerClick();
        kwtest::afterTimerRound (10);
        EXPECT_FALSE (other.isStepLocked (3)) << kind;
    }
    // The loop compares the handlers with this same function, so its answers are pinned here for
    // each of the six kinds.
    EXPECT_TRUE (lockRowKeepsFlags (0) && lockRowKeepsFlags (2) && lockRowKeepsFlags (3));
    EXPECT_FALSE (lockRowKeepsFlags (1) || lockRowKeepsFlags (4) || lockRowKeepsFlags (5));

    LockPage page (2);
    page.setStepLock (15, true);
    page.rotateStepLockFlags (true);
    EXPECT_TRUE (page.isStepLocked (0));
    EXPECT_FALSE (page.isStepLocked (15));
}

struct ShiftPage : juce::Component
{
    // Records the direction it is called with, where 0 is left and 1 is right. The handler
    // template needs a page type with a shiftSteps that accepts this value.
    void shiftSteps (int direction) { shifts.add (direction); }
    juce::Array<int> shifts;
};

TEST (SeqPageServices, ShiftButtonsShiftTheirPageOnly)
{
    ShiftPage page;
    juce::Component column;
    page.addAndMakeVisible (column);
    juce::TextButton left, right, strayLeft, strayRight;
    column.addAndMakeVisible (left);
    column.addAndMakeVisible (right);
    installShiftHandlers<ShiftPage> (left, right);
    // These two buttons have no parent, so the search for an enclosing page ends without one.
    installShiftHandlers<ShiftPage> (strayLeft, strayRight);
    left.triggerClick();
    right.triggerClick();
    strayLeft.triggerClick();   // outside a page: nothing
    kwtest::afterTimerRound (10);
    // The two entries show the order of the clicks, and the missing third shows that the stray
    // button reached no page.
    EXPECT_EQ (page.shifts, juce::Array<int> ({ 0, 1 }));
}

// The R buttons' row actions on the real parameters.
struct RowRandomiserTest : ::testing::Test
{
    modkit::ModelRig rig;
    // The fixed seed makes the draws the same in each run.
    juce::Random random { 1234 };
    // No step is locked at first. Entry i belongs to the parameter of step i + 1, so locks[3]
    // guards m5816_pitch4.
    std::array<bool, 16> locks {};
};

TEST_F (RowRandomiserTest, FullRangeDrawsEveryUnlockedWholeValueAndLeavesLockedSteps)
{
    const kwrnd::StepRow pitch { kwrnd::stepIds ("m5816_pitch"), 0.0f, 11.0f, true, false, 2 };
    locks[3] = true;
    rig.automate ("m5816_pitch4", 7.0f);
    std::set<int> seen;
    // Forty rounds over fifteen unlocked steps make 600 draws, enough to expect each of the twelve
    // pitches, the ends 0 and 11 included.
    for (int round = 0; round < 40; ++round)
    {
        kwrnd::randomiseRow (rig.state(), random, pitch, locks, 1.0f);
        for (int i = 0; i < 16; ++i)
        {
            const float v = rig.value (pitch.ids[i]);
            EXPECT_EQ (v, std::round (v));
            EXPECT_TRUE (v >= 0.0f && v <= 11.0f) << v;
            if (i != 3)
                seen.insert ((int) v);
        }
        EXPECT_EQ (rig.value ("m5816_pitch4"), 7.0f);
    }
    EXPECT_EQ (seen.size(), 12u);   // 0..11, never 12
}

TEST_F (RowRandomiserTest, AmountBoundsHowFarAValueMoves)
{
    const kwrnd::StepRow velo { kwrnd::stepIds ("m5816_velo"), 0.0f, 1.0f, false, false, 1 };
    for (int i = 1; i <= 16; ++i)
        rig.automate ("m5816_velo" + juce::String (i), 0.5f);
    kwrnd::randomiseRow (rig.state(), random, velo, locks, 0.1f);
    // The bound alone would also hold if nothing were drawn, so at least one step has to have left
    // 0.5.
    bool moved = false;
    for (int i = 0; i < 16; ++i)
    {
        const float v = rig.value (velo.ids[i]);
        EXPECT_LE (std::abs (v - 0.5f), 0.1f + 1e-4f) << i;
        moved = moved || std::abs (v - 0.5f) > 1e-4f;
    }
    EXPECT_TRUE (moved);

    kwrnd::randomiseRow (rig.state(), random, velo, locks, 0.0f);   // no range: nothing moves
    // A switch has just two values, and a draw without range must not flip it: all sixteen keep
    // their default of 1.
    const kwrnd::StepRow on { kwrnd::stepIds ("m5816_on"), 0.0f, 1.0f, true, true, 0 };
    kwrnd::randomiseRow (rig.state(), random, on, locks, 0.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (rig.value (on.ids[i]), 1.0f);
}

TEST_F (RowRandomiserTest, InitialiseRestoresDefaultsAndClearsSlotsOfUnlockedSteps)
{
    const kwrnd::StepRow gate { kwrnd::stepIds ("m5816_gate"), 0.0f, 1.0f, false, false, 1 };
    // Steps 1 and 2 get the same value, source and depth, and the lock on index 1 is their one
    // difference. The row action has to reset the first completely and leave the second as it is.
    for (int i = 1; i <= 2; ++i)
    {
        rig.automate ("m5816_gate" + juce::String (i), 0.9f);
        rig.automate ("m5816_gate" + juce::String (i) + "_modsrc1", 3.0f);
        rig.automate ("m5816_gate" + juce::String (i) + "_moddep1", -0.4f);
    }
    locks[1] = true;
    kwrnd::initialiseRow (rig.state(), gate, locks);
    EXPECT_FLOAT_EQ (rig.value ("m5816_gate1"), 0.5f);
    EXPECT_EQ (rig.value ("m5816_gate1_modsrc1"), 0.0f);
    EXPECT_EQ (rig.value ("m5816_gate1_moddep1"), 0.0f);
    EXPECT_FLOAT_EQ (rig.value ("m5816_gate2"), 0.9f);   // locked
    EXPECT_EQ (rig.value ("m5816_gate2_modsrc1"), 3.0f);
}

TEST (RowRandomiser, RandomizedValueStaysInsideItsWindow)
{
    juce::Random r (7);
    for (int i = 0; i < 200; ++i)
    {
        // An amount of 1 opens the whole range, even from a value near its middle.
        const float full = kwrnd::randomizedValue (r, 0.2f, 1.0f, -2.0f, 2.0f);
        EXPECT_TRUE (full >= -2.0f && full <= 2.0f);
        // The window is 0.9 - 0.25 = 0.65 up to 1.15, and the range cuts the upper end to 1.0. The
        // small margin below allows for float rounding.
        const float near = kwrnd::randomizedValue (r, 0.9f, 0.25f, 0.0f, 1.0f);
        EXPECT_TRUE (near >= 0.65f - 1e-6f && near <= 1.0f);
    }
}
} // namespace
