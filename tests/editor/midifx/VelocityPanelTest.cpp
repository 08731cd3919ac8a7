/*
 * Tests the velocity panel, from its parameters and presets to the velocities the processor plays.
 * The curve lives in a tree in the model, and the field builds its points from that tree. A paint
 * starts the field's sampling timer, sampling passes a table to the panel, and the panel's own
 * timer hands it on to the model. The tests call these steps by hand, in that order, so they
 * needn't wait for real timers. The last test draws a curve with the mouse and compares the played
 * note with that of an untouched processor.
 */
#include "FxPanelTestKit.h"
#include "FxMouseKit.h"
#include "editor/midifx/KwMidiFX_Velo.h"
#include "midifx/MidiFxVeloData.h"
#include "support/ProcessorTestRig.h"

namespace
{
// Each triple is x, y and the break flag. y counts downwards, so 0 is full output at the top and 1
// is none at the bottom.
juce::ValueTree curveOf (std::initializer_list<std::array<double, 3>> points)
{
    juce::ValueTree curve ("velocurve");
    for (const auto& p : points)
    {
        juce::ValueTree child ("point1");
        child.setProperty ("xfactor", p[0], nullptr);
        child.setProperty ("yfactor", p[1], nullptr);
        child.setProperty ("breakflag", p[2] != 0.0, nullptr);
        curve.appendChild (child, nullptr);
    }
    return curve;
}

struct VelocityTest : ::testing::Test
{
    VelocityTest() { rig.unit.attachVelocityParameters(); }

    KwEnvPointsControlField& field() { return rig.unit.getCurveField(); }
    // The returned tree is a handle, so a test that edits it edits the model's curve.
    juce::ValueTree curve() { return rig.model().getEffectModel<MidiFxVeloData>().getCurveTree(); }
    // Paint, the field's sampling and the panel's hand-over, as the timers would run them.
    void sampleAndHandOver()
    {
        kwtest::render (rig.unit);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE (field().isTimerRunning (KwEnvPointsControlField::samplingTimer));
        field().timerCallback (KwEnvPointsControlField::samplingTimer);
        ASSERT_TRUE (rig.unit.isTimerRunning (KwMidiFX_Velo::handOverTimer));
        EXPECT_EQ (rig.unit.getTimerInterval (KwMidiFX_Velo::handOverTimer), 10);
        rig.unit.timerCallback (KwMidiFX_Velo::handOverTimer);
        // The hand-over runs once per table and stops its own timer.
        EXPECT_FALSE (rig.unit.isTimerRunning (KwMidiFX_Velo::handOverTimer));
    }

    fxkit::UnitRig<KwMidiFX_Velo> rig { { 0, 0, 345, 160 } };
};
} // namespace

TEST_F (VelocityTest, InitializeGivesDefaultsWithClearedSlotsAndTheIdentityCurve)
{
    // These values are moved off their defaults first, so that the reset has something to undo.
    for (auto [id, v] : { std::pair<const char*, float> { "fx_vel_rnd", 0.4f }, { "fx_vel_rnghi", 0.6f },
                          { "fx_vel_rnglo", 0.2f }, { "fx_vel_rnd_modsrc1", 3.0f }, { "fx_vel_rnglo_moddep2", -0.5f },
                          { "fx_vel_onoff", 0.0f } })
        rig.set (id, v);
    // Copying into the existing tree keeps the node the model holds; the field is then told to
    // rebuild its points from it.
    curve().copyPropertiesAndChildrenFrom (curveOf ({ { 0, 0, 1 }, { 0.5, 0.5, 0 }, { 1, 1, 1 } }), nullptr);
    field().rebuildPointsFromTree();

    rig.unit.resetToDefaults();
    EXPECT_FLOAT_EQ (rig.value ("fx_vel_rnd"), 0.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_vel_rnghi"), 1.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_vel_rnglo"), 0.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_vel_rnd_modsrc1"), 0.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_vel_rnglo_moddep2"), 0.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_vel_onoff"), 1.0f);
    ASSERT_EQ (curve().getNumChildren(), 2);
    // The straight line runs from bottom left (y = 1) to top right (y = 0), so the output equals
    // the input.
    EXPECT_DOUBLE_EQ ((double) curve().getChild (0).getProperty ("yfactor"), 1.0);
    EXPECT_DOUBLE_EQ ((double) curve().getChild (1).getProperty ("yfactor"), 0.0);

    sampleAndHandOver();
    const auto table = rig.model().getEffectModel<MidiFxVeloData>().getCurveCopy();
    // Entry i is expected at (i + 2) / 1029 of the width, so entry 512 of the straight line is 514
    // / 1029, about 0.4995.
    EXPECT_NEAR (table[512], 514.0f / 1029.0f, 0.01f);
}

TEST_F (VelocityTest, PresetTreesRestoreBoxesSlotsAndCurve)
{
    auto preset = curveOf ({});
    juce::ValueTree unit ("MidiFX_Velocity");
    unit.setProperty ("fx_vel_rnd", 0.3, nullptr);
    unit.setProperty ("fx_vel_rnghi", 0.8, nullptr);
    unit.setProperty ("fx_vel_rnghi_modsrc2", 6, nullptr);
    unit.setProperty ("fx_vel_rnghi_moddep2", 0.25, nullptr);
    unit.appendChild (curveOf ({ { 0, 0, 1 }, { 0.5, 0.2, 1 }, { 1, 1, 1 } }), nullptr);
    rig.unit.refreshFromTree (unit);
    EXPECT_NEAR (rig.value ("fx_vel_rnd"), 0.3f, 1e-6f);
    EXPECT_NEAR (rig.value ("fx_vel_rnghi"), 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ (rig.value ("fx_vel_rnglo"), 0.0f);          // absent: unchanged
    EXPECT_FLOAT_EQ (rig.value ("fx_vel_rnghi_modsrc2"), 6.0f);
    EXPECT_FLOAT_EQ (rig.value ("fx_vel_rnghi_moddep2"), 0.25f);
    // The field is checked as well as the parameters: loading a preset has to rebuild its points,
    // not just the tree.
    ASSERT_EQ (field().getNumPoints(), 3);
    EXPECT_FLOAT_EQ (field().getPoint (1)->yfactor, 0.2f);

    juce::ValueTree noCurve ("MidiFX_Velocity");                 // keeps the curve
    rig.unit.refreshFromTree (noCurve);
    EXPECT_EQ (curve().getNumChildren(), 3);

    juce::ValueTree emptyCurve ("MidiFX_Velocity");              // an empty curve: the straight line
    emptyCurve.appendChild (juce::ValueTree ("velocurve"), nullptr);
    rig.unit.refreshFromTree (emptyCurve);
    EXPECT_EQ (curve().getNumChildren(), 2);
    EXPECT_EQ (field().getNumPoints(), 2);

    // Stored for a rack preset: the unit tree with the curve as its last child.
    juce::ValueTree rack ("MidiFxRack");
    rig.unit.storeStateToTree (rack);
    ASSERT_EQ (rack.getNumChildren(), 1);
    const auto stored = rack.getChild (0);
    EXPECT_EQ (stored.getType().toString(), "MidiFX_Velocity");
    EXPECT_EQ (stored.getChild (stored.getNumChildren() - 1).getType().toString(), "velocurve");
    // Comparing as text lets a bool, an integer and a string pass alike.
    EXPECT_EQ (stored.getProperty ("fx_harm_onoff").toString(), "1");
    EXPECT_EQ (stored.getProperty ("minimized").toString(), "0");
    auto xml = rig.unit.createPresetXml ("Soft");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Soft");
    EXPECT_NE (xml->getChildByName ("velocurve"), nullptr);
}

TEST_F (VelocityTest, PowerOffDisablesBoxesAndHidesTheCurve)
{
    // The boxes stay in view and are only disabled, while the curve disappears until the power is
    // back.
    fxmouse::clickNow (rig.unit.powerButton);
    EXPECT_FALSE (rig.unit.rndBox.isEnabled());
    EXPECT_FALSE (rig.unit.hiBox.isEnabled());
    EXPECT_FALSE (rig.unit.loBox.isEnabled());
    EXPECT_FALSE (field().isVisible());
    fxmouse::clickNow (rig.unit.powerButton);
    EXPECT_TRUE (field().isVisible());
}

TEST_F (VelocityTest, LayoutAndMinimisedUnit)
{
    // 345 x 160: header 20, content (20, 0, 325, 160).
    const auto& u = rig.unit;
    // The square curve area keeps 4 pixels free above and below: 160 - 2 * 4 = 152.
    EXPECT_EQ (u.curveArea.getBounds(), juce::Rectangle<int> (21, 4, 152, 152));
    EXPECT_EQ (u.rndLabel.getBounds(), juce::Rectangle<int> (177, 41, 39, 20));
    EXPECT_EQ (u.rndBox.getBounds(), juce::Rectangle<int> (228, 41, 111, 20));
    EXPECT_EQ (u.hiBox.getY(), 41 + 20 + 16 + 16 + 10);
    EXPECT_EQ (u.loBox.getY(), u.hiBox.getBottom() + 8);
    EXPECT_FALSE (u.rangeBoxesPath.isEmpty());
    kwtest::keep (kwtest::render (rig.unit), "velocity-unit");

    rig.unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    // The resize runs the layout again while minimised, and it must not bring the path back.
    rig.unit.setBounds (0, 0, 28, 160);
    EXPECT_TRUE (rig.unit.rangeBoxesPath.isEmpty());
}

TEST_F (VelocityTest, OtherTimersDoNothing)
{
    rig.unit.receiveCurveTable (KwMidiFX_Velo::Table {});
    // Timer 3 isn't the hand-over timer. Had it been treated as such, the pending hand-over would
    // have run and stopped its timer.
    rig.unit.timerCallback (3);
    EXPECT_TRUE (rig.unit.isTimerRunning (KwMidiFX_Velo::handOverTimer));
}

// The curve drawn on the panel reaches the processor's notes.
TEST (VelocityThroughTheProcessor, AnInvertedCurveInvertsVelocities)
{
    kwtest::DefaultLook look;
    const auto play = [] (ProcessorRig& rig)
    {
        rig.proc().midiFxTree.setProperty ("midifx_order", "MIDIFX:50", nullptr);
        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", 4);
        rig.head.play (0.0);
        // Four blocks of 512 samples are about 43 ms at 48 kHz; the first note-on in them supplies
        // the velocity.
        const auto ons = ProcessorRig::noteOns (rig.runBlocks (4, 512));
        // -1 stands for no note at all, which the ASSERT on the straight run turns into a failure.
        return ons.empty() ? -1 : (int) ons[0].message.getVelocity();
    };
    ProcessorRig straightRig;
    const int straight = play (straightRig);
    ASSERT_GT (straight, 0);

    // The second run gets a processor of its own, so it starts from the same state as the first
    // and differs only by the curve.
    ProcessorRig rig;
    KwMidiFX_Velo unit (rig.proc().getEditorModel());
    unit.setBounds (0, 0, 345, 160);
    unit.attachVelocityParameters();

    // Drag the left end to the top and the right end to the bottom.
    auto& field = unit.getCurveField();
    kwtest::render (unit);
    const auto first = field.getPoint (0)->getBounds().getCentre();
    fxmouse::drag (field, first, { first.x, 0 });
    const auto last = field.getPoint (1)->getBounds().getCentre();
    fxmouse::drag (field, last, { last.x, field.getHeight() });
    // Nothing runs the message loop here, so the paint, the sampling and the hand-over are called
    // in the order the timers would take. Without the last one the table would stay in the panel.
    kwtest::render (unit);
    field.timerCallback (KwEnvPointsControlField::samplingTimer);
    unit.timerCallback (KwMidiFX_Velo::handOverTimer);

    // An inverted curve maps a velocity v to about 127 - v, so 100 would become 27. The tolerance
    // of 2 covers the sampled curve and rounding.
    EXPECT_NEAR (play (rig), 127 - straight, 2);
}
