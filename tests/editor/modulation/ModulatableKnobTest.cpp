#include "ModPanelTestKit.h"

#include "support/gui/DrawingRecorder.h"
#include "support/gui/EditorRig.h"

#include "editor/modulation/DraggableItemBase.h"
#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwLookHelpers.h"

namespace
{
using modkit::ModelRig;

// A knob bound to a parameter with two slots, on the real processor's parameters.
struct KnobTest : ::testing::Test
{
    KnobTest()
    {
        knob.setBounds (0, 0, 40, 100);
        knob.bindModulatableKnob (rig.state(), "hexa_trigprob");
    }

    juce::DragAndDropTarget::SourceDetails drag (const juce::String& description)
    {
        return { description, &handle, {} };
    }

    ModelRig rig;
    DraggableItemBase handle { "Macro3", modkit::macro };
    KwModulatableKnob knob;
};

TEST (ModulatableKnobLayout, NormalCompactAndSideLayouts)
{
    kwtest::DefaultLook look;
    struct Case { int w, h, mode; bool compact; juce::Rectangle<int> knob, slot1, slot2; };
    const Case cases[] = {
        { 40, 100, 0, false, { 0, 0, 40, 45 }, { 1, 63, 18, 18 }, { 21, 63, 18, 18 } },
        { 40, 60, 0, true, { 0, 0, 40, 40 }, { 1, 40, 18, 18 }, { 21, 40, 18, 18 } },
        { 60, 60, 1, false, { 0, 0, 41, 60 }, { 44, 15, 14, 14 }, { 44, 35, 14, 14 } },
        // The side layout takes precedence over the compact flag.
        { 60, 60, 1, true, { 0, 0, 41, 60 }, { 44, 15, 14, 14 }, { 44, 35, 14, 14 } },
        // Too small for slots: empty bounds, never negative ones.
        { 2, 2, 0, false, { 0, 0, 2, 2 }, { 0, 1, 0, 0 }, { 2, 1, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        KwModulatableKnob knob;
        knob.compactLayout = c.compact;
        knob.layoutMode = c.mode;
        knob.setBounds (0, 0, c.w, c.h);
        const auto where = juce::String (c.w) + "x" + juce::String (c.h) + " mode " + juce::String (c.mode);
        EXPECT_EQ (knob.getMainKnob().getBounds(), c.knob) << where;
        EXPECT_EQ (knob.getSlot (0).getBounds(), c.slot1) << where;
        EXPECT_EQ (knob.getSlot (1).getBounds(), c.slot2) << where;
    }
}

// The look draws what the knob hands it: its accent, the slots' sources in their colours
// and the depth rings at the Part's radii.
TEST_F (KnobTest, RendersAt40By100WithBothSlotsAssigned)
{
    knob.setModKnobAccentColour (modkit::panel);
    knob.getMainKnob().setName ("Prob");
    knob.setModKnobAndSlotValues ({ 0.4, 7.0, 0.6, 2.0, 0.5 });

    const auto image = kwtest::render (knob, 40, 100);
    kwtest::keep (image, "modknob_40x100");
    kwtest::keep (kwtest::render (knob, 40, 100, 2.0f), "modknob_40x100_200");

    // Accent outside the knob and in the gap between the slots.
    EXPECT_EQ (kwtest::pixel (image, 20, 98), modkit::panel);
    EXPECT_EQ (kwtest::pixel (image, 20, 70), modkit::panel);
    // Slot 1 (unit 2) and slot 2 (macro 3) show their track colours inside their squares only.
    EXPECT_GT (kwtest::countPixels (image, { 1, 63, 18, 18 }, modkit::slotColour[1], 80), 0);
    EXPECT_EQ (kwtest::countPixels (image, { 21, 63, 18, 18 }, modkit::slotColour[1], 20), 0);
    EXPECT_GT (kwtest::countPixels (image, { 21, 63, 18, 18 }, modkit::macro, 80), 0);
    // Both rings on the main knob: ring 1 in the unit colour, ring 2 in the macro colour.
    EXPECT_GT (kwtest::countPixels (image, { 0, 0, 40, 45 }, modkit::slotColour[1], 30), 0);
    EXPECT_GT (kwtest::countPixels (image, { 0, 0, 40, 45 }, modkit::macro, 30), 0);
}

// Drop, menu and "Clear" all end in the slot's parameters and the knob's ring colours.
TEST_F (KnobTest, DropAndMenuWriteTheSourceAndColourTheRing)
{
    auto& slot2 = knob.getSlot (1);
    ASSERT_TRUE (slot2.isInterestedInDragSource (drag ("Macro3")));
    slot2.itemDragEnter (drag ("Macro3"));
    // Hovering shows the macro colour lightened by 1/1.3.
    EXPECT_EQ (slot2.depthKnob.findColour (juce::Slider::backgroundColourId), juce::Colour (0xffec6d64));
    slot2.itemDropped (drag ("Macro3"));
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc2"), 7.0f);
    EXPECT_EQ (knob.getMainKnob().findColour (juce::Slider::trackColourId), modkit::macro);
    EXPECT_EQ (slot2.depthKnob.getTextValueSuffix(), "3");
    EXPECT_EQ (slot2.depthKnob.findColour (juce::Slider::backgroundColourId), slot2.slotColour);

    slot2.applyModSourceMenuResult (2);   // "Mod Unit 1"
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc2"), 1.0f);
    EXPECT_EQ (knob.getMainKnob().findColour (juce::Slider::trackColourId), juce::Colour (0xff0073a8));
    EXPECT_EQ (slot2.depthKnob.getTextValueSuffix(), "1");
    // A unit's number is its colour lightened by 0.7407407.
    EXPECT_EQ (slot2.depthKnob.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff4297be));

    slot2.setDepth (0.75);
    EXPECT_EQ (rig.value ("hexa_trigprob_moddep2"), 0.75f);
    slot2.applyModSourceMenuResult (0);   // dismissed
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc2"), 1.0f);
    slot2.applyModSourceMenuResult (1);   // "Clear"
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc2"), 0.0f);
    EXPECT_EQ (rig.value ("hexa_trigprob_moddep2"), 0.0f);
    EXPECT_EQ (knob.getMainKnob().findColour (juce::Slider::trackColourId), juce::Colours::transparentBlack);
    EXPECT_EQ ((double) knob.getMainKnob().getProperties()["Mod2"], 0.0);
    EXPECT_TRUE (slot2.depthKnob.getTextValueSuffix().isEmpty());

    // Slot 1 colours the other ring; a description that is no source changes nothing.
    auto& slot1 = knob.getSlot (0);
    EXPECT_FALSE (slot1.isInterestedInDragSource (drag ("Mod5")));
    slot1.itemDropped (drag ("Mod5"));
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc1"), 0.0f);
    slot1.itemDropped (drag ("Mod4"));
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc1"), 4.0f);
    EXPECT_EQ (knob.getMainKnob().findColour (juce::Slider::textBoxHighlightColourId), juce::Colour (0xffb20c87));
}

TEST_F (KnobTest, SourceMenuListsClearTheFourUnitsAndTheEightMacros)
{
    const auto menu = FxModKnob::buildModSourceMenu();
    juce::StringArray texts;
    juce::Array<int> ids;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        EXPECT_TRUE (it.getItem().isEnabled);
        EXPECT_FALSE (it.getItem().isTicked);
        texts.add (it.getItem().text);
        ids.add (it.getItem().itemID);
    }
    EXPECT_EQ (texts.joinIntoString (","), "Clear,Mod Unit 1,Mod Unit 2,Mod Unit 3,Mod Unit 4,Macro 1,Macro 2,Macro 3,"
                                           "Macro 4,Macro 5,Macro 6,Macro 7,Macro 8");
    EXPECT_EQ (ids.getFirst(), 1);
    EXPECT_EQ (ids.getLast(), 13);
}

// The ring shows the signed depth curve, so a negative depth turns back from the value.
TEST_F (KnobTest, NegativeDepthShowsTheNegativeCurveAndTurnsTheRingBack)
{
    CurveTableSetDoubleRef curves;
    auto& slot2 = knob.getSlot (1);
    slot2.setSource (7);
    slot2.setDepth (-0.5);
    const double shown = knob.getMainKnob().getProperties()["Mod2"];
    EXPECT_DOUBLE_EQ (shown, -curves->depth.processSample (0.5));
    EXPECT_LT (shown, -0.3);

    // The value at twelve o'clock: the ring runs left of it only, at 0.74 of the radius.
    knob.getMainKnob().setName ("Prob");
    knob.getMainKnob().setValue (0.5, juce::dontSendNotification);
    const auto image = kwtest::render (knob, 40, 100);
    EXPECT_GT (kwtest::countPixels (image, { 0, 0, 19, 30 }, modkit::macro, 40), 0);
    EXPECT_EQ (kwtest::countPixels (image, { 22, 0, 18, 30 }, modkit::macro, 40), 0);

    // A full negative depth from the lowest third is held at the travel's start.
    knob.getMainKnob().setValue (0.2, juce::dontSendNotification);
    slot2.setDepth (-1.0);
    const auto drawing = kwtest::record (knob, 40, 100);
    const auto rings = drawing.fillsOf (modkit::macro);
    ASSERT_FALSE (rings.empty());
    // The travel starts at 1.2 pi (lower left): nothing of the ring lies right of the centre.
    EXPECT_LE (rings.front()->bounds().getRight(), 20.5f);
}

// What owners copy between knobs: five values, in and out, through the parameters.
TEST_F (KnobTest, KnobAndSlotValuesRoundTripThroughTheParameters)
{
    knob.setModKnobAndSlotValues ({ 0.25, 9.0, -0.5, 3.0, 0.7 });
    ModKnobValues back {};
    knob.getModKnobAndSlotValues (back);
    EXPECT_EQ (back[4], knob.getMainKnob().getValue());
    EXPECT_NEAR (back[4], 0.7, 1.0e-6);
    EXPECT_EQ (back[3], 3.0);
    EXPECT_NEAR (back[2], -0.5, 1.0e-6);
    EXPECT_EQ (back[1], 9.0);
    EXPECT_NEAR (back[0], 0.25, 1.0e-6);
    EXPECT_NEAR (rig.value ("hexa_trigprob"), 0.7f, 1.0e-6f);
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc1"), 3.0f);
    EXPECT_EQ (rig.value ("hexa_trigprob_moddep1"), -0.5f);
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc2"), 9.0f);
    EXPECT_EQ (rig.value ("hexa_trigprob_moddep2"), 0.25f);

    // A depth is written only while its slot has a source.
    knob.getSlot (1).setSource (0);
    knob.setModKnobValueAt (2, 0.9);
    EXPECT_EQ (rig.value ("hexa_trigprob_moddep2"), 0.0f);
    knob.setModKnobValueAt (1, 0.9);
    EXPECT_NEAR (rig.value ("hexa_trigprob_moddep1"), 0.9f, 1.0e-6f);
    knob.setModulatableKnobPart (3, 5.0);   // macro 1 on slot 1
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc1"), 5.0f);
    knob.setModKnobValueAt (3, 8.0);        // not a part of the knob's own operation
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc1"), 5.0f);

    knob.resetModKnobValue (0.1);
    knob.getModKnobAndSlotValues (back);
    EXPECT_NEAR (back[4], 0.1, 1.0e-6);
    EXPECT_EQ (back[0] + back[1] + back[2] + back[3], 0.0);
}

// The host moves the companions: slot label, colours and the ring follow.
TEST_F (KnobTest, AutomatedSlotParametersReachTheSlotAndTheRing)
{
    rig.automate ("hexa_trigprob_modsrc1", 3.0f);
    rig.automate ("hexa_trigprob_moddep1", 1.0f);
    auto& slot1 = knob.getSlot (0);
    EXPECT_EQ (slot1.getSource(), 3);
    EXPECT_EQ (slot1.depthKnob.getTextValueSuffix(), "3");
    EXPECT_EQ (knob.getMainKnob().findColour (juce::Slider::textBoxHighlightColourId), juce::Colour (0xffbbac41));
    EXPECT_DOUBLE_EQ ((double) knob.getMainKnob().getProperties()["Mod1"], CurveTableSetDoubleRef()->depth.processSample (1.0));

    // Back to no source: the slot clears its depth itself.
    rig.automate ("hexa_trigprob_modsrc1", 0.0f);
    EXPECT_EQ (rig.value ("hexa_trigprob_moddep1"), 0.0f);
    EXPECT_EQ ((double) knob.getMainKnob().getProperties()["Mod1"], 0.0);
}

TEST_F (KnobTest, DisabledKnobRefusesDropsWithBothSlots)
{
    knob.setEnabled (false);
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_FALSE (knob.getSlot (k).isEnabled());
        EXPECT_FALSE (knob.getSlot (k).isInterestedInDragSource (drag ("Mod1")));
    }
    knob.setEnabled (true);
    for (int k = 0; k < 2; ++k)
        EXPECT_TRUE (knob.getSlot (k).isInterestedInDragSource (drag ("Mod1")));
}

TEST (ModulatableKnobSnap, CentreNamesAndTheDepthDetent)
{
    kwtest::DefaultLook look;
    KwModulatableKnob knob;
    auto& main = knob.getMainKnob();
    main.setName ("Shift");
    EXPECT_EQ (main.snapValue (0.495, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (main.snapValue (0.52, juce::Slider::absoluteDrag), 0.52);
    main.setName ("Pitch");
    EXPECT_EQ (main.snapValue (0.495, juce::Slider::absoluteDrag), 0.495);

    auto& depth = knob.getSlot (0).depthKnob;
    EXPECT_EQ (depth.snapValue (0.503, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (depth.snapValue (0.003, juce::Slider::absoluteDrag), 0.003);
}

// A knob whose ID is not a parameter is a plain knob; its slots still work on their own.
TEST_F (KnobTest, MissingIdsLeaveControlsUnattached)
{
    KwModulatableKnob plain;
    plain.bindModulatableKnob (rig.state(), "no_such_id");
    plain.getSlot (0).setSource (2);
    EXPECT_EQ (plain.getSlot (0).getSource(), 2);
    EXPECT_EQ (plain.getMainKnob().findColour (juce::Slider::textBoxHighlightColourId), modkit::slotColour[1]);
}

//==============================================================================
TEST (DraggableItemBaseTest, FortyByTwentyHandleScalesTheArrowIntoItsSquare)
{
    kwtest::DefaultLook look;
    DraggableItemBase handle ("Mod2", modkit::unitColour[1]);
    handle.setBounds (0, 0, 40, 20);
    const auto icon = handle.getIcon().getBounds();
    EXPECT_NEAR (icon.getX(), 10.5f, 1.0e-3f);
    EXPECT_NEAR (icon.getY(), 0.5f, 1.0e-3f);
    EXPECT_NEAR (icon.getWidth(), 19.0f, 1.0e-3f);
    EXPECT_NEAR (icon.getHeight(), 19.0f, 1.0e-3f);
    EXPECT_EQ (handle.getTooltip(),
               "Drag and drop this component to a small circle below parameter knob for creating a modlation assignment");

    // The arrow in the colour at alpha 0xe6; no background unless the mouse is over it.
    const auto image = kwtest::render (handle);
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 20, 10), modkit::unitColour[1].withAlpha ((juce::uint8) 0xe6), 3));
    EXPECT_EQ (kwtest::pixel (image, 2, 10).getAlpha(), 0);
    {
        kwlook::ScopedHoverStandIn hover (&handle);
        const auto over = kwtest::render (handle);
        kwtest::keep (kwtest::render (handle, 2.0f), "handle_40x20_over_200");
        EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (over, 2, 10), modkit::unitColour[1].withAlpha ((juce::uint8) 0x59), 3));
    }
}

TEST (DraggableItemBaseTest, OutsideAContainerADragStartsNothing)
{
    kwtest::DefaultLook look;
    juce::Component parent;
    DraggableItemBase handle ("Macro1", modkit::macro);
    parent.addAndMakeVisible (handle);
    handle.setBounds (0, 0, 40, 20);
    handle.mouseDrag (modkit::mouseEventOn (handle));
    EXPECT_EQ (juce::DragAndDropContainer::findParentDragContainerFor (&handle), nullptr);
}
} // namespace
