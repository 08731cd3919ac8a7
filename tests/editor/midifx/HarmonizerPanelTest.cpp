/*
 * Tests the harmonizer panel from both sides: values go in through named parameters or a stored
 * tree, and come out as parameters, slot contents, row layout and preset XML. The fixture owns one
 * rig holding the unit, and its id, value and set helpers turn a voice number into parameter
 * names. Attaching happens in the fixture's constructor, so each test body starts with the unit
 * already linked to its parameters. The tests put values off their defaults first, so that a reset
 * or a restore has something to change.
 */
#include "FxPanelTestKit.h"

#include "editor/midifx/KwMidiFX_Harmonizer.h"

namespace
{
struct HarmonizerTest : ::testing::Test
{
    HarmonizerTest() { rig.unit.attachHarmonizerParameters(); }
    // Voices count from 1 in the names: id ("fx_harm_vel", 3, "_modsrc2") gives
    // "fx_harm_vel3_modsrc2".
    static juce::String id (const char* stem, int voice, const char* suffix = "")
    {
        return stem + juce::String (voice) + suffix;
    }
    float value (const juce::String& paramId) { return rig.value (paramId.toRawUTF8()); }
    void set (const juce::String& paramId, float v) { rig.set (paramId.toRawUTF8(), v); }

    fxkit::UnitRig<KwMidiFX_Harmonizer> rig { { 0, 0, 300, 200 } };
};

TEST_F (HarmonizerTest, ResetGivesPitchZeroRatioOneAndEmptySlots)
{
    for (int v = 1; v <= 6; ++v)
        for (const char* stem : { "fx_harm_pshift", "fx_harm_vel" })
        {
            set (id (stem, v), 1.5f);
            set (id (stem, v, "_modsrc1"), 4.0f);
            set (id (stem, v, "_moddep1"), 0.5f);
            set (id (stem, v, "_modsrc2"), 9.0f);
            set (id (stem, v, "_moddep2"), -0.5f);
        }
    // Power is turned off first, so the 1 expected below can only come from the reset.
    set ("fx_harm_onoff", 0.0f);
    rig.unit.resetToDefaults();
    EXPECT_EQ (value ("fx_harm_onoff"), 1.0f);
    for (int v = 1; v <= 6; ++v)
    {
        EXPECT_EQ (value (id ("fx_harm_pshift", v)), 0.0f) << v;
        EXPECT_EQ (value (id ("fx_harm_vel", v)), 1.0f) << v;
        for (const char* stem : { "fx_harm_pshift", "fx_harm_vel" })
            for (const char* suffix : { "_modsrc1", "_moddep1", "_modsrc2", "_moddep2" })
                EXPECT_EQ (value (id (stem, v, suffix)), 0.0f) << stem << v << suffix;
    }
}

TEST_F (HarmonizerTest, TreeSetsOnlyTheVoicesAndPartsItHolds)
{
    // Voice 2 gets a value the tree does not hold; it must still be 7 after the refresh, not back
    // at 0.
    set ("fx_harm_pshift2", 7.0f);
    juce::ValueTree tree ("MidiFX_Harmonizer");
    tree.setProperty ("fx_harm_vel3_modsrc2", 6, nullptr);
    rig.unit.refreshFromTree (tree);
    EXPECT_EQ (value ("fx_harm_vel3_modsrc2"), 6.0f);
    // Rows and slots count from 0 while names count from 1: voice 3 is voices[2], and its
    // "_modsrc2" is slot 1.
    EXPECT_EQ (rig.unit.voices[2].veloBox.getSlot (1).getSource(), 6);
    for (int v = 1; v <= 6; ++v)
    {
        if (v != 3)
            EXPECT_EQ (value (id ("fx_harm_vel", v, "_modsrc2")), 0.0f) << v;
        EXPECT_EQ (value (id ("fx_harm_pshift", v, "_modsrc2")), 0.0f) << v;
        EXPECT_EQ (value (id ("fx_harm_vel", v)), 1.0f) << v;
    }
    EXPECT_EQ (value ("fx_harm_pshift2"), 7.0f);
    EXPECT_EQ (rig.unit.voices[2].voiceLabel.getText(), "3:");
    EXPECT_EQ (rig.unit.voices[2].parameterIds[9], "fx_harm_vel3_modsrc2");
    EXPECT_EQ (rig.unit.voices[2].veloBox.getNumberBox().getTextFromValue (1.0), "1.00");
}

TEST_F (HarmonizerTest, PowerOffDisablesEveryRowWithoutDimming)
{
    set ("fx_harm_onoff", 0.0f);
    for (auto& voice : rig.unit.voices)
    {
        EXPECT_FALSE (voice.pitchBox.getNumberBox().isEnabled());
        EXPECT_FALSE (voice.veloBox.getSlot (1).isEnabled());
        // Disabled rows keep full opacity, so the disabled state must not be shown through alpha.
        EXPECT_FLOAT_EQ (voice.getAlpha(), 1.0f);
    }
    set ("fx_harm_onoff", 1.0f);
    EXPECT_TRUE (rig.unit.voices[5].veloBox.getSlot (1).isEnabled());
}

TEST_F (HarmonizerTest, RowsBySixWithGapsAndVoiceRowParts)
{
    // Content height 100: rows 13 high, gaps 2, top offset 6.
    rig.unit.setBounds (0, 0, 213, 100);
    const int x0 = rig.unit.contentArea.getX();
    ASSERT_EQ (rig.unit.contentArea, juce::Rectangle<int> (13, 0, 200, 100));
    // Each row is 13 high plus a gap of 2, so tops are 15 apart: row 5 starts at 81 and ends at
    // 94, leaving 6 pixels below as above. The width is 200 less 5 on each side.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (rig.unit.voices[(size_t) i].getBounds(), juce::Rectangle<int> (x0 + 5, 6 + i * 15, 190, 13)) << i;
    // Below 77 pixels the gap is 1.
    rig.unit.setBounds (0, 0, 213, 76);
    EXPECT_EQ (rig.unit.voices[1].getY() - rig.unit.voices[0].getBottom(), 1);

    auto& row = rig.unit.voices[0];
    // Sizing one row by itself gives positions relative to that row, independent of the unit's own
    // layout.
    row.setSize (200, 30);
    EXPECT_EQ (row.voiceLabel.getBounds(), juce::Rectangle<int> (2, 0, 12, 30));
    EXPECT_EQ (row.pitchLabel.getBounds(), juce::Rectangle<int> (15, 0, 13, 30));
    EXPECT_EQ (row.pitchBox.getBounds(), juce::Rectangle<int> (28, 0, 78, 30));
    EXPECT_EQ (row.veloLabel.getBounds(), juce::Rectangle<int> (108, 0, 13, 30));
    EXPECT_EQ (row.veloBox.getBounds(), juce::Rectangle<int> (121, 0, 78, 30));
}

TEST_F (HarmonizerTest, PresetRoundTripThroughTheUnitTree)
{
    set ("fx_harm_pshift4", -5.0f);
    set ("fx_harm_pshift4_modsrc1", 2.0f);
    set ("fx_harm_pshift4_moddep1", 0.25f);
    auto xml = rig.unit.createPresetXml ("Fifths");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFX_Harmonizer");
    // The reset between saving and loading proves that the values checked at the end come from the
    // XML and not from parameters that were never changed.
    rig.unit.resetToDefaults();
    EXPECT_EQ (value ("fx_harm_pshift4"), 0.0f);
    rig.unit.refreshFromTree (juce::ValueTree::fromXml (*xml));
    EXPECT_EQ (value ("fx_harm_pshift4"), -5.0f);
    EXPECT_EQ (value ("fx_harm_pshift4_modsrc1"), 2.0f);
    EXPECT_EQ (value ("fx_harm_pshift4_moddep1"), 0.25f);
}
} // namespace
