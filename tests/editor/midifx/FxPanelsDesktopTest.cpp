// What needs a real window: dragging a unit's header onto another unit of the rack.

#include "FxPanelTestKit.h"

#include "support/ProcessorTestRig.h"
#include "support/gui/XPointer.h"

#include "editor/midifx/KwMidiFX_Oct.h"
#include "editor/midifx/KwMidiFX_Transp.h"

namespace
{
// Puts two units side by side in a recording rack with its own desktop window, so that a real
// pointer can drag between them. The rack only notes the calls it gets and moves nothing.
struct DesktopReorderTest : ::testing::Test
{
    void SetUp() override
    {
        KW_REQUIRE_DESKTOP();
        octave = std::make_unique<KwMidiFX_Oct> (rig.proc().getEditorModel());
        transpose = std::make_unique<KwMidiFX_Transp> (rig.proc().getEditorModel());
        // The type is what a drop reports, so it has to differ from Octave's 0 for "move 0 1" to
        // tell dragged from target.
        transpose->unitType = 1;
        rack.addAndMakeVisible (*octave);
        rack.addAndMakeVisible (*transpose);
        octave->setBounds (0, 0, 120, 200);
        transpose->setBounds (130, 0, 270, 200);
        rack.setSize (400, 200);
        rack.setTopLeftPosition (30, 30);
        rack.addToDesktop (0);
        rack.setVisible (true);
        kwtest::afterTimerRound (200);
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown() even when SetUp() stopped early, and then the rack has no
        // window to remove.
        if (rack.isOnDesktop())
            rack.removeFromDesktop();
    }

    juce::Point<int> screen (juce::Component& c, juce::Point<int> local) { return c.localPointToGlobal (local); }

    kwtest::DefaultLook look;
    ProcessorRig rig;
    fxkit::RecordingRack rack;
    // The units are declared after the rack and the processor, so they are destroyed before the
    // parent and the model they use.
    std::unique_ptr<KwMidiFX_Oct> octave;
    std::unique_ptr<KwMidiFX_Transp> transpose;
};

TEST_F (DesktopReorderTest, DraggingTheHeaderOntoAnotherUnitMovesIt)
{
    kwtest::XPointer pointer;
    ASSERT_TRUE (pointer.isOpen());
    juce::String description;
    bool highlighted = false;
    // The callback runs while the button is still held. Description and highlight exist only
    // during the drag, so they are copied here and checked after the drop.
    pointer.dragAndDrop (screen (*octave, { 12, 100 }), screen (*transpose, { 150, 100 }), [&]
    {
        description = rack.getCurrentDragDescription().toString();
        highlighted = transpose->isDragOver;
    });
    EXPECT_EQ (description, "midifx0");
    EXPECT_TRUE (highlighted);
    EXPECT_FALSE (transpose->isDragOver);
    EXPECT_FALSE (rack.isDragAndDropActive());
    EXPECT_EQ (rack.calls, std::vector<std::string> { "move 0 1" });
}

TEST_F (DesktopReorderTest, NoMoveOntoItselfNorFromTheMenuBandOrTheContent)
{
    kwtest::XPointer pointer;
    ASSERT_TRUE (pointer.isOpen());
    pointer.dragAndDrop (screen (*octave, { 12, 60 }), screen (*octave, { 70, 120 }));
    // A value no drag would give, so a callback that never ran cannot pass for an empty
    // description.
    juce::String description = "unset";
    pointer.dragAndDrop (screen (*octave, { 12, 190 }), screen (*transpose, { 150, 100 }),
                         [&] { description = rack.getCurrentDragDescription().toString(); });
    EXPECT_EQ (description, "") << "a press on the Menu button's band starts no drag";
    pointer.dragAndDrop (screen (*octave, { 60, 190 }), screen (*transpose, { 150, 100 }));
    EXPECT_TRUE (rack.calls.empty());
}
} // namespace
