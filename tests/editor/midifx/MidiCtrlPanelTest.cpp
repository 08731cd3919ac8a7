/*
 * Tests the MIDI control panel with its three strips for wheel, pitch bend and aftertouch, which
 * share one layout of value knob, range box and minimum box. Values are driven through parameters,
 * stored trees and preset XML, then read back from the boxes or the parameters. The pitch bend
 * strip is the exception that several tests return to: its minimum box exists but is not on the
 * strip and has no parameter behind it. Frames drawn behind the strips are checked as path bounds
 * and as single pixels.
 */
#include "FxPanelTestKit.h"

#include "editor/midifx/KwMidiFX_MidiCtrl.h"

namespace
{
struct MidiCtrlTest : ::testing::Test
{
    MidiCtrlTest() { rig.unit.attachMidiCtrlParameters(); }

    float value (const juce::String& id) { return rig.value (id.toRawUTF8()); }
    void set (const juce::String& id, float v) { rig.set (id.toRawUTF8(), v); }

    fxkit::UnitRig<KwMidiFX_MidiCtrl> rig { { 0, 0, 250, 160 } };
};

TEST_F (MidiCtrlTest, StripsSitLeftToRightOnTheirFrames)
{
    rig.unit.contentArea = { 30, 0, 200, 160 };
    rig.unit.layoutMidiCtrlStrips();
    // Strips are 52 wide and 64 apart. The first starts 10 inside the content and the last ends at
    // 220, 10 short of its right edge; above and below, 13 pixels remain.
    EXPECT_EQ (rig.unit.mwUnit.getBounds(), juce::Rectangle<int> (40, 13, 52, 134));
    EXPECT_EQ (rig.unit.pbUnit.getBounds(), juce::Rectangle<int> (104, 13, 52, 134));
    EXPECT_EQ (rig.unit.atUnit.getBounds(), juce::Rectangle<int> (168, 13, 52, 134));

    auto& mw = rig.unit.mwUnit;
    EXPECT_EQ (mw.valueKnob.getBounds(), juce::Rectangle<int> (0, 0, 52, 81));
    EXPECT_EQ (mw.rangeBox.getBounds(), juce::Rectangle<int> (1, 89, 50, 18));
    EXPECT_EQ (mw.minBox.getBounds(), juce::Rectangle<int> (1, 114, 50, 19));

    // Each frame is the wheel strip's size times 1.12 by 1.15, centred on its strip.
    const auto frames = rig.unit.unitFrames.getBounds();
    EXPECT_NEAR (frames.getX(), 66.0f - 29.12f, 0.01f);
    EXPECT_NEAR (frames.getRight(), 194.0f + 29.12f, 0.01f);
    EXPECT_NEAR (frames.getY(), 80.0f - 77.05f, 0.01f);
    EXPECT_NEAR (frames.getHeight(), 154.1f, 0.01f);

    auto image = kwtest::render (rig.unit);
    kwtest::keep (image, "fx_midictrl_250x160");
    // The wheel frame reaches x 95.12 and the next one begins at 100.88, so 94 is inside a frame,
    // past the strip's end at 92, and 98 is in the gap.
    EXPECT_EQ (kwtest::pixel (image, 94, 80), fxkit::entry112) << "the wheel strip's frame";
    EXPECT_EQ (kwtest::pixel (image, 98, 80), fxkit::entry111) << "between two frames";
    // The frame starts at y 2.95 and the strip at 13, so row 6 shows the frame alone.
    EXPECT_EQ (kwtest::pixel (image, 60, 6), fxkit::entry112) << "frame above the strip";

    rig.unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (rig.unit.unitFrames.isEmpty());
    EXPECT_EQ (rig.unit.atUnit.getBounds(), juce::Rectangle<int> (168, 13, 52, 134)) << "kept while minimised";
    rig.unit.minimiseButton.setToggleState (false, juce::sendNotificationSync);
    // The layout is run by hand because the unit's size has not changed; this is what builds the
    // frames again.
    rig.unit.resized();
    EXPECT_FALSE (rig.unit.unitFrames.isEmpty());
}

TEST_F (MidiCtrlTest, PitchBendStripHasOnlyItsRange)
{
    for (auto* strip : { &rig.unit.mwUnit, &rig.unit.atUnit })
    {
        EXPECT_EQ (strip->rangeBox.getName(), "Rng");
        EXPECT_EQ (strip->minBox.getName(), "Min");
        EXPECT_EQ (strip->minBox.getParentComponent(), strip);
    }
    auto& pb = rig.unit.pbUnit;
    EXPECT_EQ (pb.rangeBox.getName(), "Rng");
    EXPECT_EQ (pb.rangeBox.getParentComponent(), &pb);
    // The box is a member of the shared strip type, so it exists here too, but without a parent it
    // is not shown.
    EXPECT_EQ (pb.minBox.getParentComponent(), nullptr);
    // The range is the only one of its boxes tied to a parameter, so one attachment is expected.
    EXPECT_EQ (pb.unitAttachments.size(), 1);

    // Its boxes follow their parameters; the wheel's minimum too.
    set ("fx_midictrl_pbmax", 0.4f);
    EXPECT_FLOAT_EQ ((float) pb.rangeBox.getValue(), 0.4f);
    EXPECT_EQ (pb.rangeBox.getTextFromValue (0.4), "0.40");
    set ("fx_midictrl_mwmin", 0.3f);
    EXPECT_FLOAT_EQ ((float) rig.unit.mwUnit.minBox.getValue(), 0.3f);
    // The other direction: moving the box must write the parameter.
    rig.unit.atUnit.minBox.setValue (0.6, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (value ("fx_midictrl_atmin"), 0.6f);
}

TEST_F (MidiCtrlTest, ResetGivesKnobsZeroRangesOneMinimaZero)
{
    for (const juce::String stem : { "fx_midictrl_mw", "fx_midictrl_at", "fx_midictrl_pb" })
    {
        set (stem, 0.5f);
        set (stem + "_modsrc1", 3.0f);
        set (stem + "_moddep1", 0.4f);
        set (stem + "_modsrc2", 9.0f);
        set (stem + "_moddep2", -0.2f);
        set (stem + "max", 0.3f);
    }
    set ("fx_midictrl_mwmin", 0.2f);
    set ("fx_midictrl_atmin", 0.7f);
    set ("fx_midictrl_onoff", 0.0f);
    // This box has no parameter, so it is set directly. The value 0.25 must still be there after
    // the reset, which shows that the reset passes it by.
    rig.unit.pbUnit.minBox.setValue (0.25, juce::dontSendNotification);

    rig.unit.resetToDefaults();
    for (const juce::String stem : { "fx_midictrl_mw", "fx_midictrl_at", "fx_midictrl_pb" })
    {
        for (const char* part : { "", "_modsrc1", "_moddep1", "_modsrc2", "_moddep2" })
            EXPECT_EQ (value (stem + part), 0.0f) << stem << part;
        EXPECT_EQ (value (stem + "max"), 1.0f) << stem;
    }
    EXPECT_EQ (value ("fx_midictrl_mwmin"), 0.0f);
    EXPECT_EQ (value ("fx_midictrl_atmin"), 0.0f);
    EXPECT_EQ (rig.unit.pbUnit.minBox.getValue(), 0.25) << "pitch bend's unused box is left alone";
    EXPECT_EQ (value ("fx_midictrl_onoff"), 1.0f);
    // The strips were disabled with the power, so the reset has to enable them again as well as
    // write the parameter.
    EXPECT_TRUE (rig.unit.mwUnit.isEnabled());
}

TEST_F (MidiCtrlTest, TreeRestoresSourcesBeforeDepthsAndOnlyWhatItHolds)
{
    // These two values are not in the tree and must come through the refresh unchanged.
    set ("fx_midictrl_atmax", 0.6f);
    set ("fx_midictrl_pb", -0.5f);
    juce::ValueTree tree ("MidiFX_MidiCtrl");
    tree.setProperty ("fx_midictrl_mw", 0.8, nullptr);
    tree.setProperty ("fx_midictrl_mw_moddep1", 0.5, nullptr);   // its slot has no source yet
    tree.setProperty ("fx_midictrl_mw_modsrc1", 4, nullptr);
    tree.setProperty ("fx_midictrl_mw_moddep2", 0.7, nullptr);   // a depth without a source
    tree.setProperty ("fx_midictrl_mwmin", 0.1, nullptr);
    tree.setProperty ("fx_midictrl_pbmax", 0.25, nullptr);
    // The unit's power is stored under this name and not under its own parameter's name,
    // "fx_midictrl_onoff".
    tree.setProperty ("fx_harm_onoff", "0", nullptr);
    rig.unit.refreshFromTree (tree);

    EXPECT_FLOAT_EQ (value ("fx_midictrl_mw"), 0.8f);
    EXPECT_EQ (value ("fx_midictrl_mw_modsrc1"), 4.0f);
    EXPECT_FLOAT_EQ (value ("fx_midictrl_mw_moddep1"), 0.5f);
    // Slot 2 has a depth of 0.7 but no source in the tree, so the depth stays at 0.
    EXPECT_EQ (value ("fx_midictrl_mw_moddep2"), 0.0f);
    EXPECT_FLOAT_EQ (value ("fx_midictrl_mwmin"), 0.1f);
    EXPECT_FLOAT_EQ (value ("fx_midictrl_pbmax"), 0.25f);
    EXPECT_FLOAT_EQ (value ("fx_midictrl_atmax"), 0.6f) << "missing from the tree";
    EXPECT_FLOAT_EQ (value ("fx_midictrl_pb"), -0.5f) << "missing from the tree";
    EXPECT_FALSE (rig.unit.isPowered());
    for (auto* strip : { &rig.unit.mwUnit, &rig.unit.pbUnit, &rig.unit.atUnit })
        EXPECT_FALSE (strip->isEnabled());
}

TEST_F (MidiCtrlTest, PresetCarriesTheModelTreeWithHeaderState)
{
    set ("fx_midictrl_pb", 0.75f);
    set ("fx_midictrl_onoff", 0.0f);
    const auto xml = rig.unit.createPresetXml ("bend");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFX_MidiCtrl");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "bend");
    EXPECT_FLOAT_EQ ((float) xml->getDoubleAttribute ("fx_midictrl_pb"), 0.75f);
    // Power is written as text under the name the refresh reads, so a saved preset can be loaded
    // again.
    EXPECT_EQ (xml->getStringAttribute ("fx_harm_onoff"), "0");

    // Back in after a reset, the tree gives the same values.
    rig.unit.resetToDefaults();
    rig.unit.refreshFromTree (juce::ValueTree::fromXml (*xml));
    EXPECT_FLOAT_EQ (value ("fx_midictrl_pb"), 0.75f);
    EXPECT_EQ (value ("fx_midictrl_onoff"), 0.0f);
}
} // namespace
