/*
 * Tests the scale unit inside an opened shell, where its map editor passes the scale on to the
 * main panel and note names show the result. The rack stub answers whether a powered scale unit is
 * placed; if none is, the main panel gets the identity map. An entry of the map is the pitch class
 * that its position becomes, so in 0 0 2 2 and so on, C# becomes C. Tests change the root, the
 * root shift, the power or the map, then compare note names with the parameters and the stored
 * map.
 */
#include "FxPanelTestKit.h"
#include "FxMouseKit.h"
#include "editor/midifx/KwMidiFX_Scaler.h"
#include "editor/midifx/KwMidiFxRackQuery.h"
#include "midifx/MidiFxScaleData.h"

namespace
{
// The rack inside the main panel, so the map reaches the main panel's note names.
struct ScaleRack : fxkit::RecordingRack, KwMidiFxRackQuery
{
    // Placement and power both count. A null scaleUnit stands for a unit that is not in the rack,
    // and types other than scale are always denied.
    bool hasPoweredUnit (MidiFxType type) const override
    {
        return type == MidiFxType::scale && scaleUnit != nullptr && scaleUnit->isPowered();
    }
    // Not owned. Assigning it publishes nothing, so a test that changes it must publish the map
    // itself.
    const KwMidiFX_Scaler* scaleUnit = nullptr;
};

struct ScaleTest : ::testing::Test
{
    // The shell must be open before its main panel can take the rack, and the unit goes into the
    // rack so that the map editor has both above it. The rack learns of the unit before the
    // parameters are attached, so a map published from then on counts it as placed.
    ScaleTest()
    {
        shell.open();
        shell.main().addAndMakeVisible (rack);
        rack.setBounds (0, 0, 600, 300);
        rack.addAndMakeVisible (unit);
        rack.scaleUnit = &unit;
        unit.unitType = 3;
        unit.setBounds (0, 0, 336, 200);
        unit.attachScaleParameters();
    }

    // Asks the main panel for the name, starting from the map editor, and so sees what was
    // published and not what the editor holds.
    juce::String stepName (int step) { return KwMarlune2_MainPanel::pitchStepNoteName (step, &unit.mapEditor); }
    // Reads the map from the model, where it is called scale_map; presets call it fx_scale_table.
    juce::String storedMap() { return shell.model().getEffectModel<MidiFxScaleData>().getScaleTree().getProperty ("scale_map").toString(); }

    kwtest::DefaultLook look;
    ScopedTestHome home;
    kwshell::ShellRig shell;
    ScaleRack rack;
    // Last on purpose: its initialiser needs the shell's model, and as the last member it is
    // destroyed first, while the rack and shell still exist.
    KwMidiFX_Scaler unit { shell.model() };
};
} // namespace

TEST_F (ScaleTest, RootKnobNamesTheRootAndMovesShadingAndPublication)
{
    unit.mapEditor.parseScaleMap ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    // With root 0, step 5 reads entry 5, which is 5, or F.
    EXPECT_EQ (stepName (5), "F");

    unit.rootKnob.getMainKnob().setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (unit.rootLabel.getText(), "E");
    // The knob reaches the label, the map editor and the parameter in one synchronous change.
    EXPECT_EQ (unit.mapEditor.getRootIndex(), 4);
    EXPECT_FLOAT_EQ (shell.value ("fx_scale_root"), 4.0f);
    EXPECT_EQ (stepName (5), "E");    // step 1 above the root E maps to 0

    // Root shift: the note's own pitch class picks the entry, moved up by the root.
    fxmouse::clickNow (unit.rootShiftButton);
    EXPECT_FLOAT_EQ (shell.value ("fx_scale_rootshft"), 1.0f);
    // Without the shift, step 1 would be 9 above the root E: entry 9 is 9, and 9 + 4 = 13 wraps to
    // C#. The name E therefore proves the other reading.
    EXPECT_EQ (stepName (1), "E");     // entry 1 is 0, plus root 4
}

TEST_F (ScaleTest, PowerOffHidesDisablesAndPublishesTheIdentity)
{
    unit.mapEditor.parseScaleMap ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    // Entry 1 is 0, so step 1 reads C under this map and C# under the identity. That makes it a
    // probe for which of the two is published.
    EXPECT_EQ (stepName (1), "C");
    fxmouse::clickNow (unit.powerButton);
    EXPECT_FLOAT_EQ (shell.value ("fx_scale_onoff"), 0.0f);
    EXPECT_FALSE (unit.rootLabel.isVisible());
    EXPECT_FALSE (unit.rootKnob.isEnabled());
    EXPECT_FALSE (unit.rootShiftButton.isEnabled());
    EXPECT_FALSE (unit.mapEditor.isEnabled());
    EXPECT_EQ (stepName (1), "C#");

    // The map is kept while the power is off, so the second click brings it back without parsing
    // it again.
    fxmouse::clickNow (unit.powerButton);
    EXPECT_TRUE (unit.rootLabel.isVisible());
    EXPECT_EQ (stepName (1), "C");

    rack.scaleUnit = nullptr;          // not in the rack: the identity as well
    unit.mapEditor.publishScaleToMainPanel();
    EXPECT_EQ (stepName (1), "C#");
}

TEST_F (ScaleTest, ResetGivesRootZeroIdentityMapPowerAndTitle)
{
    // Root, modulation, shift, power, title and map all leave their defaults here, with the source
    // set before its depth.
    shell.set ("fx_scale_root", 7.0f);
    shell.set ("fx_scale_root_modsrc1", 3.0f);
    shell.set ("fx_scale_root_moddep1", 0.5f);
    shell.set ("fx_scale_rootshft", 1.0f);
    shell.set ("fx_scale_onoff", 0.0f);
    unit.titleLabel.setText ("Dorian", juce::dontSendNotification);
    unit.mapEditor.parseScaleMap ("SCALE:0 0 2 3 3 5 5 7 7 9 10 10");

    unit.resetToDefaults();
    EXPECT_FLOAT_EQ (shell.value ("fx_scale_root"), 0.0f);
    EXPECT_FLOAT_EQ (shell.value ("fx_scale_root_modsrc1"), 0.0f);
    EXPECT_FLOAT_EQ (shell.value ("fx_scale_root_moddep1"), 0.0f);
    EXPECT_FLOAT_EQ (shell.value ("fx_scale_rootshft"), 0.0f);
    EXPECT_FLOAT_EQ (shell.value ("fx_scale_onoff"), 1.0f);
    EXPECT_EQ (unit.titleLabel.getText(), "Scale");
    // The identity has to be written to the model too, not only drawn, or the old scale would
    // remain stored.
    EXPECT_EQ (storedMap(), "SCALE:0 1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ (unit.rootLabel.getText(), "C");
}

TEST_F (ScaleTest, SteppingLoadsAPresetsMapAndNamesTheUnitAfterIt)
{
    // A sibling name not in use yet keeps this run apart from folders left in the temporary
    // directory.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("kw-scale-presets")
                                                                                  .getNonexistentSibling();
    ASSERT_TRUE (folder.createDirectory());
    juce::ValueTree preset ("MidiFX_Scale");
    preset.setProperty ("fx_scale_table", "SCALE:0 0 2 3 3 5 5 7 7 9 10 10", nullptr);
    preset.setProperty ("fx_scale_root", 2, nullptr);
    // The preset carries the power state under this name, although the unit's own parameter is
    // fx_scale_onoff.
    preset.setProperty ("fx_harm_onoff", "1", nullptr);
    ASSERT_TRUE (folder.getChildFile ("Dorian.midifxscale").replaceWithText (preset.toXmlString()));
    // 3 is the unit type given in the fixture, so the step buttons look in this folder.
    unit.storeUnitPresetFolder (3, folder.getFullPathName());

    // Steps to the only preset in the folder. The title comes from the file name without its
    // extension, and root 2 reads D.
    fxmouse::clickNow (unit.presetStepButtons[1]);
    EXPECT_EQ (unit.titleLabel.getText(), "Dorian");
    EXPECT_EQ (storedMap(), "SCALE:0 0 2 3 3 5 5 7 7 9 10 10");
    EXPECT_EQ (unit.mapEditor.getMapEntries()[10], 10);
    EXPECT_EQ (unit.rootLabel.getText(), "D");
    // The rack must hear of the new title as well; the recording rack keeps such calls as text.
    EXPECT_NE (std::find (rack.calls.begin(), rack.calls.end(), "label Dorian"), rack.calls.end());
    folder.deleteRecursively();
}

TEST_F (ScaleTest, TreeWithoutMapKeepsTheMap)
{
    unit.mapEditor.parseScaleMap ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    juce::ValueTree tree ("MidiFX_Scale");
    // A tree that holds only the minimised state says nothing about the map, so the map must stay.
    tree.setProperty ("minimized", "0", nullptr);
    unit.refreshFromTree (tree);
    EXPECT_EQ (storedMap(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    tree.setProperty ("fx_scale_table", "", nullptr);    // empty: ignored as well
    unit.refreshFromTree (tree);
    EXPECT_EQ (storedMap(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");

    // The unit's own tree carries the map for presets.
    auto xml = unit.createPresetXml ("x");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("fx_scale_table"), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
}

TEST_F (ScaleTest, LayoutRightOfTheMapSquare)
{
    // 336 x 200: header 26 wide, content (26, 0, 310, 200).
    EXPECT_EQ (unit.mapEditor.getBounds(), juce::Rectangle<int> (36, 7, 186, 186));
    EXPECT_EQ (unit.contentArea, juce::Rectangle<int> (226, 0, 110, 200));
    EXPECT_EQ (unit.presetStepButtons[0].getBounds(), juce::Rectangle<int> (238, 10, 18, 25));
    EXPECT_EQ (unit.presetStepButtons[1].getBounds(), juce::Rectangle<int> (262, 10, 18, 25));
    EXPECT_EQ (unit.rootLabel.getBounds(), juce::Rectangle<int> (284, 6, 36, 30));
    EXPECT_EQ (unit.rootKnob.getBounds(), juce::Rectangle<int> (244, 38, 71, 103));
    EXPECT_EQ (unit.rootShiftButton.getBounds(), juce::Rectangle<int> (246, 149, 67, 37));
    const auto plate = unit.backgroundPath.getBounds();
    // 114 is the width right of the map, 336 - 222. The plate starts 7 percent in, at 229.98, and
    // takes 86 percent, so it ends at 328.02.
    EXPECT_NEAR (plate.getX(), 222.0f + 0.07f * 114.0f, 0.01f);
    EXPECT_NEAR (plate.getY(), 5.0f, 0.01f);
    EXPECT_NEAR (plate.getWidth(), 0.86f * 114.0f, 0.01f);
    EXPECT_NEAR (plate.getHeight(), 190.0f, 0.01f);

    const auto image = kwtest::render (unit);
    kwtest::keep (image, "scale-unit");
    // x 322 lies between the right edge of the root label, 320, and that of the plate, so no child
    // covers the pixel.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 322, 100), fxkit::entry112)); // the plate

    // Minimise first, then narrow to 28 as a minimised unit would be; no plate may remain.
    unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    unit.setBounds (0, 0, 28, 200);
    EXPECT_TRUE (unit.backgroundPath.isEmpty());
}
