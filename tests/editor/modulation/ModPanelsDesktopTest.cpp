// What needs a real window: the framework's drag and drop from a source handle to a slot,
// the source menu inside the editor, the LFO page's phase poll while it is on screen.

#include "ModPanelTestKit.h"

#include "support/gui/EditorRig.h"

#include "editor/modulation/KwMarl2_ModMainPanel.h"
#include "editor/modulation/KwModulatableKnob.h"
#include "editor/modulation/LfoUnitPanel.h"

#include "support/gui/XPointer.h"

namespace
{
using modkit::ModelRig;

// A window as the sequencer area will be: a drag-and-drop container around the Mod page
// and two modulatable knobs, the second one disabled.
struct DropScene : juce::Component, juce::DragAndDropContainer
{
    explicit DropScene (ModelRig& rig) : page (rig.model())
    {
        addAndMakeVisible (page);
        addAndMakeVisible (knob);
        addAndMakeVisible (disabledKnob);
        page.setBounds (0, 0, 1000, 200);
        knob.setBounds (20, 220, 40, 100);
        disabledKnob.setBounds (100, 220, 40, 100);
        page.bindModMainPanel (rig.state());
        knob.bindModulatableKnob (rig.state(), "hexa_trigprob");
        disabledKnob.bindModulatableKnob (rig.state(), "hexa_slurprob");
        disabledKnob.setEnabled (false);
        setSize (1040, 340);
    }

    juce::Point<float> centreOf (juce::Component& c) { return getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat(); }

    // Press on from, move there in steps, release on to.
    void dragAndDrop (juce::Component& from, juce::Component& to, std::function<void()> whileOver = {})
    {
        kwtest::XPointer pointer;
        ASSERT_TRUE (pointer.isOpen());
        pointer.dragAndDrop (localPointToGlobal (centreOf (from)).roundToInt(),
                             localPointToGlobal (centreOf (to)).roundToInt(), whileOver);
    }

    KwMarl2_ModMainPanel page;
    KwModulatableKnob knob, disabledKnob;
};

struct DesktopDropTest : ::testing::Test
{
    void SetUp() override
    {
        KW_REQUIRE_DESKTOP();
        scene = std::make_unique<DropScene> (rig);
        scene->setTopLeftPosition (30, 30);
        scene->addToDesktop (0);
        scene->setVisible (true);
        kwtest::afterTimerRound (200);
    }

    void TearDown() override
    {
        if (scene != nullptr && scene->isOnDesktop())
            scene->removeFromDesktop();
    }

    ModelRig rig;
    std::unique_ptr<DropScene> scene;
};

TEST_F (DesktopDropTest, DraggingTheMacroThreeHandleOntoSlotTwoAssignsIt)
{
    auto& handle = scene->page.getMacroKnobs().getUnit (2).getHandle();
    auto& slot2 = scene->knob.getSlot (1);
    juce::Colour hover;
    int drags = -1;
    juce::var description;
    scene->dragAndDrop (handle, slot2.depthKnob, [&]
    {
        hover = slot2.depthKnob.findColour (juce::Slider::backgroundColourId);
        drags = scene->getNumCurrentDrags();
        description = scene->getCurrentDragDescription();
        // A second handle dragged meanwhile (another input) does not replace the first drag.
        auto& other = scene->page.getStrip (0).getHandle();
        other.mouseDrag (modkit::mouseEventOn (other, juce::ModifierKeys::leftButtonModifier));
        EXPECT_EQ (scene->getCurrentDragDescription().toString(), "Macro3");
    });
    EXPECT_EQ (drags, 1);
    EXPECT_EQ (description.toString(), "Macro3");
    EXPECT_EQ (hover, juce::Colour (0xffec6d64));
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc2"), 7.0f);
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc1"), 0.0f);
    EXPECT_EQ (scene->knob.getMainKnob().findColour (juce::Slider::trackColourId), modkit::macro);
    EXPECT_EQ (slot2.depthKnob.findColour (juce::Slider::backgroundColourId), slot2.slotColour);
    EXPECT_FALSE (scene->isDragAndDropActive());
}

TEST_F (DesktopDropTest, UnitHandleOntoSlotOneAndNothingOntoADisabledKnob)
{
    scene->dragAndDrop (scene->page.getStrip (1).getHandle(), scene->knob.getSlot (0).depthKnob);
    EXPECT_EQ (rig.value ("hexa_trigprob_modsrc1"), 2.0f);
    EXPECT_EQ (scene->knob.getMainKnob().findColour (juce::Slider::textBoxHighlightColourId), modkit::slotColour[1]);

    scene->dragAndDrop (scene->page.getStrip (1).getHandle(), scene->disabledKnob.getSlot (0).depthKnob);
    EXPECT_EQ (rig.value ("hexa_slurprob_modsrc1"), 0.0f);
}

//==============================================================================
struct SourceMenuDesktopTest : ::testing::Test
{
    void SetUp() override
    {
        KW_REQUIRE_DESKTOP();
        editor = std::make_unique<kwtest::EditorRig>();
        editor->showOnDesktop();
        knob = std::make_unique<KwModulatableKnob>();
        editor->editor->addAndMakeVisible (*knob);
        knob->setBounds (100, 100, 40, 100);
        knob->bindModulatableKnob (editor->processor.getValueTreeState(), "hexa_accprob");
        kwtest::afterTimerRound (50);
        before = editor->editor->getChildren();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        kwtest::afterTimerRound (50);
    }

    float value (const char* id) { return editor->processor.getValueTreeState().getRawParameterValue (id)->load(); }

    // The menu is the editor's one child that was not there before it opened.
    juce::Component* menuWindow() const
    {
        for (auto* c : editor->editor->getChildren())
            if (! before.contains (c))
                return c;
        return nullptr;
    }

    kwtest::DefaultLook look;
    std::unique_ptr<kwtest::EditorRig> editor;
    std::unique_ptr<KwModulatableKnob> knob;
    juce::Array<juce::Component*> before;
};

// A right press on the depth knob opens the menu in the editor; its answer lands in the slot.
TEST_F (SourceMenuDesktopTest, RightPressOpensTheMenuAndItsChoiceWritesTheSource)
{
    auto& depth = knob->getSlot (1).depthKnob;
    depth.mouseDown (modkit::mouseEventOn (depth, juce::ModifierKeys::rightButtonModifier));
    kwtest::afterTimerRound (100);
    auto* menu = menuWindow();
    ASSERT_NE (menu, nullptr) << "no menu inside the editor";
    for (int i = 0; i < 8; ++i)
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    kwtest::afterTimerRound (100);
    EXPECT_EQ (value ("hexa_accprob_modsrc2"), 7.0f);   // "Macro 3"
    EXPECT_EQ (knob->getMainKnob().findColour (juce::Slider::trackColourId), modkit::macro);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST_F (SourceMenuDesktopTest, DisabledKnobOpensNoMenu)
{
    knob->setEnabled (false);
    knob->getSlot (0).showModSourceMenu();
    kwtest::afterTimerRound (50);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    knob->setEnabled (true);
    knob->getSlot (0).showModSourceMenu();
    kwtest::afterTimerRound (50);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
}

// The menu's answer arrives after its slot is gone: nothing happens, nothing is written.
TEST_F (SourceMenuDesktopTest, AnswerAfterTheSlotIsGoneIsDropped)
{
    knob->getSlot (0).showModSourceMenu();
    kwtest::afterTimerRound (100);
    auto* menu = menuWindow();
    ASSERT_NE (menu, nullptr);
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    knob.reset();
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    kwtest::afterTimerRound (100);
    EXPECT_EQ (value ("hexa_accprob_modsrc1"), 0.0f);
}

//==============================================================================
// The LFO page on screen follows its unit's phase as the processor plays it, through the
// editor model's hand-over; the line sits at width x phase of the overlay.
TEST (LfoPageDesktopTest, PhaseMarkerFollowsAPlayingLfo)
{
    KW_REQUIRE_DESKTOP();
    ModelRig rig;
    LfoUnitPanel page (rig.model(), 1);
    page.bindLfoUnitPanel (rig.state(), 1);
    page.setBounds (0, 0, 800, 250);
    kwtest::DisplayInEditor shown (rig.rig.proc(), page);
    ASSERT_TRUE (page.isShowing());
    auto& overlay = page.getDisplay().getOverlay();
    EXPECT_TRUE (overlay.getMarkerPath().isEmpty());

    rig.rig.proc().prepareToPlay (48000.0, 512);
    rig.rig.set ("mod2_lfo_rate", 0.3f);
    rig.rig.head.play (0.0);
    std::set<int> positions;
    for (int round = 0; round < 8; ++round)
    {
        // The blocks ran on this thread: the engine stands still until the next round, so
        // the engine, the model and the display can all be read at one instant.
        rig.rig.runBlocks (3, 512);
        const double phase = rig.model().getModulationRecords().lfo[1].getPublishedPhase();
        ASSERT_TRUE (kwtest::waitUntil ([&]
        {
            return (double) rig.model().published().lfoPhaseValue[1].getValue() == phase
                && overlay.getPhase() == (float) phase;
        })) << round << ": the display shows " << overlay.getPhase() << ", the engine is at " << phase;
        const auto marker = overlay.getMarkerPath().getBounds();
        EXPECT_NEAR (marker.getCentreX(), (float) overlay.getWidth() * (float) phase, 1.0e-3f);
        positions.insert (juce::roundToInt (marker.getCentreX()));
    }
    EXPECT_GE (positions.size(), 4u);
    kwtest::keep (kwtest::render (page, 2.0f), "lfo_page_playing_200");
}
} // namespace
