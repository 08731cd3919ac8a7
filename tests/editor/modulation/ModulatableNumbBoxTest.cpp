/*
 * Checks a number box that carries one or two modulation slots, and a bare pair of such slots, in
 * three ways: by layout rectangles, by rendered pixels and by the values that reach the
 * parameters. A box is attached with the ID of its main parameter and finds its companions by
 * suffix, such as _modsrc1 and _moddep1. The tests then write through the box or drop a source on
 * a slot, and read the result back from the rig's parameter state or from the picture.
 */
#include "ModPanelTestKit.h"

#include "editor/modulation/KwModulatableNumbBox.h"

namespace
{
using modkit::ModelRig;

TEST (ModulatableNumbBoxLayout, OneAndTwoSlotsAndThePairs)
{
    kwtest::DefaultLook look;
    KwModulatableNumbBox two ("Pitch", 2), one ("Velo", 1);
    two.setBounds (0, 0, 100, 20);
    one.setBounds (0, 0, 100, 20);
    // The 100 px split into 62 for the box, a gap of 2, a slot of 16, a gap of 1 and a slot of 16,
    // which leaves 3 at the right edge.
    EXPECT_EQ (two.getNumberBox().getBounds(), juce::Rectangle<int> (0, 0, 62, 20));
    EXPECT_EQ (two.getSlot (0).getBounds(), juce::Rectangle<int> (64, 1, 16, 18));
    EXPECT_EQ (two.getSlot (1).getBounds(), juce::Rectangle<int> (81, 1, 16, 18));
    EXPECT_EQ (one.getNumberBox().getBounds(), juce::Rectangle<int> (0, 0, 76, 20));
    EXPECT_EQ (one.getSlot (0).getBounds(), juce::Rectangle<int> (80, 1, 18, 18));
    // A one-slot box still owns a second slot object, so getSlot (1) is a valid call; the slot is
    // just hidden.
    EXPECT_FALSE (one.getSlot (1).isVisible());

    // The flag picks the direction: false stacks the slots, true sets them side by side. Either
    // way a slot sits 1 px inside its own 20 x 20 cell.
    KwPairOfModKnobs stacked (false), side (true);
    stacked.setBounds (0, 0, 20, 40);
    side.setBounds (0, 0, 40, 20);
    EXPECT_EQ (stacked.getSlot (0).getBounds(), juce::Rectangle<int> (1, 1, 18, 18));
    EXPECT_EQ (stacked.getSlot (1).getBounds(), juce::Rectangle<int> (1, 21, 18, 18));
    EXPECT_EQ (side.getSlot (0).getBounds(), juce::Rectangle<int> (1, 1, 18, 18));
    EXPECT_EQ (side.getSlot (1).getBounds(), juce::Rectangle<int> (21, 1, 18, 18));
}

// The number box is attached to its parameter, its slots to the companions; pictures at
// the layouts' sizes show the slots where the layout puts them.
TEST (ModulatableNumbBoxTest, RendersBoundBoxesAndTheStackedPair)
{
    // Declared before the boxes, so the parameters they are attached to are destroyed after them.
    ModelRig rig;
    KwModulatableNumbBox two ("Pitch", 2), one ("Velo", 1);
    two.attachToParameters (rig.state(), "hexa_pitch1");
    one.attachToParameters (rig.state(), "hexa_stepact1");
    two.setModNumbBoxValueAt (3, 2.0);    // unit 2 on slot 1
    two.setModNumbBoxValueAt (4, 12.0);   // macro 8 on slot 2
    one.setModNumbBoxValueAt (3, 4.0);
    EXPECT_EQ (rig.value ("hexa_pitch1_modsrc1"), 2.0f);
    EXPECT_EQ (rig.value ("hexa_pitch1_modsrc2"), 12.0f);
    EXPECT_EQ (rig.value ("hexa_stepact1_modsrc1"), 4.0f);

    const auto twoImage = kwtest::render (two, 100, 20);
    const auto oneImage = kwtest::render (one, 100, 20);
    kwtest::keep (kwtest::render (two, 100, 20, 2.0f), "numbbox_two_100x20_200");
    kwtest::keep (kwtest::render (one, 100, 20, 2.0f), "numbbox_one_100x20_200");
    // Slot 2 of the two-slot box shows the macro number; the one-slot box ends at its slot.
    EXPECT_GT (kwtest::countPixels (twoImage, { 81, 1, 16, 18 }, modkit::macro, 60), 0);
    EXPECT_EQ (kwtest::countPixels (twoImage, { 64, 1, 16, 18 }, modkit::macro, 20), 0);
    // Slot colours count from zero and sources from one, so source 4 is drawn in slotColour[3].
    EXPECT_GT (kwtest::countPixels (oneImage, { 80, 1, 18, 18 }, modkit::slotColour[3], 80), 0);
    // Between box and slot the widget's own accent.
    EXPECT_EQ (kwtest::pixel (oneImage, 78, 10), juce::Colour (0xff202020));

    KwPairOfModKnobs pair (false);
    pair.setModKnobPairSlotColour (modkit::panel);
    pair.getSlot (0).bindModSlot (rig.state(), "hexa_accprob_modsrc1", "hexa_accprob_moddep1");
    pair.getSlot (1).bindModSlot (rig.state(), "hexa_accprob_modsrc2", "hexa_accprob_moddep2");
    // The source number comes from the drag's description text alone; there is no source
    // component.
    pair.getSlot (1).itemDropped ({ "Mod3", nullptr, {} });
    EXPECT_EQ (rig.value ("hexa_accprob_modsrc2"), 3.0f);
    const auto pairImage = kwtest::render (pair, 20, 40);
    kwtest::keep (kwtest::render (pair, 20, 40, 2.0f), "modpair_20x40_200");
    EXPECT_EQ (kwtest::pixel (pairImage, 0, 0), modkit::panel);
    // Row 20 lies between the slots: the upper one covers rows 1 to 18 and the lower one starts at
    // 21.
    EXPECT_EQ (kwtest::pixel (pairImage, 10, 20), modkit::panel);
    EXPECT_GT (kwtest::countPixels (pairImage, { 1, 21, 18, 18 }, modkit::slotColour[2], 80), 0);
    EXPECT_EQ (kwtest::countPixels (pairImage, { 1, 1, 18, 18 }, modkit::slotColour[2], 20), 0);
}

TEST (ModulatableNumbBoxTest, ValuesOfOneAndTwoSlotBoxes)
{
    ModelRig rig;
    KwModulatableNumbBox one ("Velo", 1);
    one.attachToParameters (rig.state(), "hexa_pitch2");
    // Unlike the knob, a depth is written with no source.
    one.setModNumbBoxValueAt (1, 0.5);
    EXPECT_EQ (rig.value ("hexa_pitch2_moddep1"), 0.5f);
    // The second pair of a one-slot box stays unbound.
    one.setModNumbBoxValueAt (4, 6.0);
    EXPECT_EQ (rig.value ("hexa_pitch2_modsrc2"), 0.0f);

    // Entry 4 ends up in hexa_pitch2 itself, so in this array the last place holds the main value,
    // although index 4 of setModNumbBoxValueAt stands for the second source.
    one.setModNumbBoxAndSlotValues ({ 0.1, 2.0, -0.25, 5.0, 4.0 });
    // The markers 42 and 43 show that a one-slot box leaves entries 0 and 1 untouched and fills in
    // only 2 to 4.
    ModKnobValues back { 42.0, 43.0, 0.0, 0.0, 0.0 };
    one.getModNumbBoxAndSlotValues (back);
    EXPECT_EQ (back[0], 42.0);
    EXPECT_EQ (back[1], 43.0);
    EXPECT_EQ (back[2], -0.25);
    EXPECT_EQ (back[3], 5.0);
    EXPECT_EQ (back[4], 4.0);
    EXPECT_EQ (rig.value ("hexa_pitch2"), 4.0f);

    one.resetModNumbBoxValue (0.0);
    EXPECT_EQ (rig.value ("hexa_pitch2_modsrc1"), 0.0f);
    EXPECT_EQ (rig.value ("hexa_pitch2_moddep1"), 0.0f);

    one.useMinMaxNumbBoxLook();
    // Compares addresses: the number box must use the very look object that the widget holds.
    EXPECT_EQ (&one.getNumberBox().getLookAndFeel(), &*one.minMaxLook);
}
} // namespace
