/*
 * Tests what the panels share: header strip, turned title, background painting, drag and drop,
 * menus, minimising and saved header state. An octave unit stands for them, placed in a rack that
 * records requests such as "move 5 3" or "relayout" as text, so a test can check what was asked
 * for and in which order. Geometry tests set the minimised state without a notification and run
 * the layout themselves, which keeps the click handler and the rack out of it. Units created
 * outside a rack show that removal and menus then do nothing.
 */
#include "FxPanelTestKit.h"

#include "editor/midifx/KwMidiFX_Oct.h"

namespace
{
using fxkit::drag;
using Rig = fxkit::UnitRig<KwMidiFX_Oct>;

// A plain aggregate lets the case tables below use nested braces; r() turns it into a rectangle
// for the comparison.
struct Box { int x, y, w, h; };
juce::Rectangle<int> r (Box b) { return { b.x, b.y, b.w, b.h }; }

// Where the turned title lies on the unit, in exact (unrounded) unit coordinates.
juce::Rectangle<float> shownTitle (KwMidiFxPanelBase& unit)
{
    const auto& l = unit.titleLabel;
    const auto a = unit.getLocalPoint (&l, juce::Point<float> (0.0f, 0.0f));
    const auto b = unit.getLocalPoint (&l, juce::Point<float> ((float) l.getWidth(), (float) l.getHeight()));
    return { juce::Point<float> (juce::jmin (a.x, b.x), juce::jmin (a.y, b.y)), juce::Point<float> (juce::jmax (a.x, b.x), juce::jmax (a.y, b.y)) };
}

// Mapping through a rotation gives floating-point results, so an exact comparison could fail on
// rounding alone.
void expectNear (juce::Rectangle<float> got, juce::Rectangle<float> want)
{
    EXPECT_NEAR (got.getX(), want.getX(), 0.01f);
    EXPECT_NEAR (got.getY(), want.getY(), 0.01f);
    EXPECT_NEAR (got.getWidth(), want.getWidth(), 0.01f);
    EXPECT_NEAR (got.getHeight(), want.getHeight(), 0.01f);
}

TEST (MidiFxPanelBase, HeaderGeometryByStripWidth)
{
    struct Case { int w, h; bool minimised; Box power, minimise, menu; Box content; int stripWidth; };
    const Case cases[] = {
        // 0.13 × 200 = 26: margin 1, squares of 24.
        { 120, 200, false, { 1, 4, 24, 24 }, { 1, 35, 24, 24 }, { 1, 172, 24, 24 }, { 26, 0, 94, 200 }, 26 },
        // A strip under 10 pixels (0.13 × 60 = 7) has no margin.
        { 100, 60, false, { 0, 1, 7, 7 }, { 0, 10, 7, 7 }, { 0, 52, 7, 7 }, { 7, 0, 93, 60 }, 7 },
        // A narrow panel: the strip is the whole width.
        { 20, 200, false, { 1, 4, 18, 18 }, { 1, 29, 18, 18 }, { 1, 178, 18, 18 }, { 20, 0, 0, 200 }, 20 },
        // Minimised: squares of W - 2, the content area keeps its last value.
        { 28, 200, true, { 1, 4, 26, 26 }, { 1, 37, 26, 26 }, { 1, 170, 26, 26 }, { 20, 0, 0, 200 }, 28 },
    };
    // One unit goes through the cases in order, and the order matters: the minimised case expects
    // the content area left by the narrow panel before it.
    Rig rig;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        rig.unit.minimiseButton.setToggleState (c.minimised, juce::dontSendNotification);
        rig.unit.setBounds (0, 0, c.w, c.h);
        // JUCE calls resized() from setBounds() only when the size changes. Calling it here makes
        // the layout use the minimised state just set in any case.
        rig.unit.resized();
        EXPECT_EQ (rig.unit.headerArea.toNearestInt(), juce::Rectangle<int> (0, 0, c.stripWidth, c.h));
        EXPECT_EQ (rig.unit.powerButton.getBounds(), r (c.power));
        EXPECT_EQ (rig.unit.minimiseButton.getBounds(), r (c.minimise));
        EXPECT_EQ (rig.unit.menuButton.getBounds(), r (c.menu));
        EXPECT_EQ (rig.unit.contentArea, r (c.content));
        // The separate header shape is used by the open unit only; minimised, the path must be
        // empty.
        EXPECT_EQ (rig.unit.headerPath.isEmpty(), c.minimised);
    }
}

TEST (MidiFxPanelBase, TitleRunsUpwardsAlongTheStrip)
{
    Rig rig;
    rig.unit.resized();
    EXPECT_EQ (rig.unit.titleLabel.getText(), "Octave");
    // Both start as true, so the false values below must have been written by the label.
    bool self = true, children = true;
    rig.unit.titleLabel.getInterceptsMouseClicks (self, children);
    // The title lies over the strip used for dragging, so it has to let mouse clicks through to
    // the unit.
    EXPECT_FALSE (self || children);
    // 120 x 200: Minimise ends at 59, Menu starts at 172, gaps of 7; the label (0, 0, 107, 24)
    // turned upwards and moved to x 1, its bottom end at 169.
    EXPECT_EQ (rig.unit.titleLabel.getBounds(), juce::Rectangle<int> (0, 0, 107, 24));
    // Shown upright, the label is 24 wide and 107 tall. It runs from y 62 to 169, 3 pixels clear
    // of Minimise at 59 and of Menu at 172.
    expectNear (shownTitle (rig.unit), { 1.0f, 62.0f, 24.0f, 107.0f });
    // Text drawn upwards: the label's left end is at the bottom.
    const auto start = rig.unit.getLocalPoint (&rig.unit.titleLabel, juce::Point<float> (0.0f, 0.0f));
    EXPECT_NEAR (start.y, 169.0f, 0.01f);
    // A lower child index is further back, so the title can never cover a button.
    EXPECT_LT (rig.unit.getIndexOfChildComponent (&rig.unit.titleLabel),
               rig.unit.getIndexOfChildComponent (&rig.unit.powerButton));
}

// A long title (a Scale preset's name) stays in the gap between Minimise and Menu at every
// size, open or minimised, and uses most of it.
TEST (MidiFxPanelBase, TitleFitsTheGapBetweenTheHeaderButtons)
{
    struct Case { int w, h; bool minimised; };
    const Case cases[] = { { 120, 200, false }, { 100, 60, false }, { 300, 480, false }, { 28, 200, true }, { 200, 900, false } };
    Rig rig;
    // The text is set before the sizes change, so each layout is made with the long name in place.
    rig.unit.titleLabel.setText ("Phrygian Dominant", juce::dontSendNotification);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h) + (c.minimised ? " minimised" : ""));
        rig.unit.minimiseButton.setToggleState (c.minimised, juce::dontSendNotification);
        rig.unit.setBounds (0, 0, c.w, c.h);
        rig.unit.resized();
        const auto shown = shownTitle (rig.unit);
        const auto top = (float) rig.unit.minimiseButton.getBottom(), bottom = (float) rig.unit.menuButton.getY();
        EXPECT_GE (shown.getY(), top - 0.01f) << "under Minimise";
        EXPECT_LE (shown.getBottom(), bottom + 0.01f) << "under Menu";
        // At 120 x 200 the gap runs from 59 to 172, 113 pixels, so the title must take at least
        // 84.75 of them. Without this check an empty title area would pass the two above.
        EXPECT_GE (shown.getHeight(), 0.75f * (bottom - top)) << "the gap left unused";
        const auto buttons = rig.unit.menuButton.getBounds().toFloat();
        EXPECT_NEAR (shown.getX(), buttons.getX(), 0.01f) << "in line with the buttons";
        EXPECT_NEAR (shown.getWidth(), buttons.getWidth(), 0.01f);
    }
}

TEST (MidiFxPanelBase, PaintsHeaderContentAndDropHighlight)
{
    Rig rig;
    auto image = kwtest::render (rig.unit);
    kwtest::keep (image, "fx_base_octave");
    EXPECT_EQ (kwtest::pixel (image, 0, 0), fxkit::entry5) << "rounded corner";
    // The strip is 26 wide, so x 13 is its middle, and y 60 lies just below the Minimise button's
    // end at 59.
    EXPECT_EQ (kwtest::pixel (image, 13, 60), fxkit::entry113) << "header strip";
    EXPECT_EQ (kwtest::pixel (image, 28, 199), fxkit::entry111) << "content outside the plate";
    EXPECT_EQ (kwtest::pixel (image, 60, 2), fxkit::entry111);

    rig.unit.itemDragEnter (drag ("midifx4"));
    image = kwtest::render (rig.unit);
    // A 6-pixel line (0.03 × 200) centred on y 0: rows 0..2 show it.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 60, 1), fxkit::entry111.overlaidWith (juce::Colour (0xe6e6e054)), 2));
    // Row 4 is below the line, so the highlight must not spread into the content.
    EXPECT_EQ (kwtest::pixel (image, 60, 4), fxkit::entry111);
    rig.unit.itemDragExit (drag ("midifx4"));
    EXPECT_FALSE (rig.unit.isDragOver);

    // No notification is sent, so the rack is not asked to lay out again; the new size is given by
    // hand on the next line.
    rig.unit.minimiseButton.setToggleState (true, juce::dontSendNotification);
    rig.unit.setBounds (0, 0, 28, 200);
    image = kwtest::render (rig.unit);
    EXPECT_EQ (kwtest::pixel (image, 0, 0), fxkit::entry5);
    EXPECT_EQ (kwtest::pixel (image, 14, 66), fxkit::entry113) << "the whole unit is one strip";
    EXPECT_TRUE (rig.unit.backgroundPath.isEmpty());
}

TEST (MidiFxPanelBase, ACopiedPlateFollowsEveryChangeOfWhatItShows)
{
    // On screen the plate is copied from a picture; after each change it shows what the
    // framework draws directly, at one and two pixels per unit.
    for (const float scale : { 1.0f, 2.0f })
    {
        // A new unit for each scale, so that no picture made at one scale is there when the other
        // starts.
        Rig rig;
        // The steps run in order, and each starts from the state the one before left behind. The
        // second changes nothing on purpose: it paints again with a picture that may be used as it
        // is.
        const std::vector<std::pair<const char*, std::function<void()>>> changes {
            { "first paint", [] {} },
            { "painted again", [] {} },
            { "drag over", [&] { rig.unit.itemDragEnter (drag ("midifx4")); } },
            { "drag gone", [&] { rig.unit.itemDragExit (drag ("midifx4")); } },
            { "narrower", [&] { rig.unit.setBounds (0, 0, 90, 180); } },
            { "minimised", [&] { rig.unit.minimiseButton.setToggleState (true, juce::dontSendNotification); rig.unit.setBounds (0, 0, 28, 180); } },
            { "opened again", [&] { rig.unit.minimiseButton.setToggleState (false, juce::dontSendNotification); rig.unit.setBounds (0, 0, 120, 200); } },
            // The same size, other shapes: only what the plate is drawn from tells.
            { "minimised in place", [&] { rig.unit.minimiseButton.setToggleState (true, juce::dontSendNotification); rig.unit.resized(); } },
            { "opened in place", [&] { rig.unit.minimiseButton.setToggleState (false, juce::dontSendNotification); rig.unit.resized(); } },
        };
        for (const auto& [name, change] : changes)
        {
            change();
            const auto copied = kwtest::render (rig.unit, scale);
            // The reference is drawn from the same state right after the copy, so a picture that
            // was not renewed differs from it and the message names the step.
            EXPECT_TRUE (kwtest::closeToDirectDrawing (copied, kwtest::renderWithFrameworkRenderer (rig.unit, scale)))
                << name << " at scale " << scale;
        }
    }
}

TEST (MidiFxPanelBase, DropTargetTakesTheOtherEightUnitsAndMovesThem)
{
    Rig rig;
    // The unit's type is 0 here, so it takes midifx1 to midifx8 and refuses itself.
    for (int t = 0; t < 9; ++t)
        EXPECT_EQ (rig.unit.isInterestedInDragSource (drag ("midifx" + juce::String (t))), t != 0) << t;
    // Refused as well are other kinds of drag source, a number past the last type 8, a name
    // without a number and an empty name.
    for (auto* other : { "Mod1", "Macro3", "midifx9", "midifx", "" })
        EXPECT_FALSE (rig.unit.isInterestedInDragSource (drag (other))) << other;

    // The type is read at the time of the question: after the change, 3 is refused and 0 is taken.
    rig.unit.unitType = 3;
    EXPECT_FALSE (rig.unit.isInterestedInDragSource (drag ("midifx3")));
    EXPECT_TRUE (rig.unit.isInterestedInDragSource (drag ("midifx0")));

    rig.unit.itemDragEnter (drag ("midifx5"));
    rig.unit.itemDropped (drag ("midifx5"));
    rig.unit.itemDropped (drag ("midifx3"));   // itself
    rig.unit.itemDropped (drag ("Macro1"));
    // A drop also ends the drag, so the highlight flag must be cleared without a separate exit
    // call.
    EXPECT_FALSE (rig.unit.isDragOver);
    // Only the first drop leads to a request, with the dragged type first and the target's type
    // second. Dropping a unit on itself or dropping a macro adds nothing.
    EXPECT_EQ (rig.rack.calls, std::vector<std::string> { "move 5 3" });
}

TEST (MidiFxPanelBase, OnlyTheStripAboveTheMenuBandStartsADrag)
{
    Rig rig;
    rig.unit.resized();
    EXPECT_TRUE (rig.unit.isInReorderHandle ({ 0, 0 }));
    // The handle is 26 wide, and its height is 200 less a band of 24: (25, 175) is the last point
    // inside, and one step right or down is outside.
    EXPECT_TRUE (rig.unit.isInReorderHandle ({ 25, 175 }));
    EXPECT_FALSE (rig.unit.isInReorderHandle ({ 25, 176 })) << "the Menu button's band";
    EXPECT_FALSE (rig.unit.isInReorderHandle ({ 26, 50 })) << "content area";
    // A press (no mouse is dragging here) starts nothing and leaves no drag behind.
    EXPECT_FALSE (rig.unit.startReorderDrag (fxkit::pressAt (rig.unit, { 60.0f, 50.0f })));
    EXPECT_FALSE (rig.rack.isDragAndDropActive());
}

TEST (MidiFxPanelBase, DeleteFromEitherMenuTakesTheUnitOut)
{
    Rig rig;
    rig.unit.unitType = 6;
    // A pop-up menu gives 0 when it is closed without a choice, so 0 must do nothing; 1005 is the
    // delete item.
    rig.unit.applyContextMenuResult (0);
    rig.unit.applyContextMenuResult (1004);
    EXPECT_TRUE (rig.rack.calls.empty());
    rig.unit.applyContextMenuResult (1005);
    EXPECT_EQ (rig.rack.calls, std::vector<std::string> { "remove 6" });

    // The unit menu's item first resets the unit.
    rig.unit.unitType = 0;
    rig.unit.attachOctaveParameters();
    rig.set ("fx_oct", 2.0f);
    // The same id from the unit menu takes another path, which also puts "fx_oct" back to 0 before
    // the unit goes.
    rig.unit.handleUnitPresetCommand (1005);
    EXPECT_EQ (rig.rack.calls.back(), "remove 0");
    EXPECT_EQ (rig.value ("fx_oct"), 0.0f);

    // Outside a rack nothing is removed.
    KwMidiFX_Oct loose (rig.model());
    loose.applyContextMenuResult (1005);
    loose.handleUnitPresetCommand (1005);
    EXPECT_EQ (rig.rack.calls.size(), 2u);
}

// Pop-up menus need a display.
TEST (MidiFxPanelBaseDesktop, MenusOpenInsideTheEditorOnly)
{
    KW_REQUIRE_DESKTOP();
    Rig rig;
    rig.unit.resized();
    rig.unit.mouseDown (fxkit::pressAt (rig.unit, { 60.0f, 50.0f }, juce::ModifierKeys::rightButtonModifier));
    // dismissAllActiveMenus() returns true only if a menu was open, which makes it both the check
    // and the clean-up.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the right-click menu";
    rig.unit.menuButton.triggerClick();
    // The click is posted, so the menu opens only once the message loop has run.
    kwtest::afterTimerRound (30);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the unit menu";
    // The result of a dismissed menu arrives later as well; waiting here gives a wrong removal the
    // chance to show up in the calls.
    kwtest::afterTimerRound (30);
    EXPECT_TRUE (rig.rack.calls.empty()) << "a dismissed menu does nothing";

    // This unit has a size but no parent, so neither menu may open.
    KwMidiFX_Oct loose (rig.model());
    loose.setBounds (0, 0, 120, 200);
    loose.showContextMenu();
    loose.showUnitPresetMenu();
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST (MidiFxPanelBase, MinimiseClickRelaysTheRackAndTheOrder)
{
    Rig rig;
    rig.unit.resized();
    rig.unit.minimiseButton.triggerClick();
    kwtest::afterTimerRound (30);
    EXPECT_TRUE (rig.unit.isMinimised());
    // The rack is laid out first, and the order is encoded after that; the comparison fixes both
    // the calls and their sequence.
    EXPECT_EQ (rig.rack.calls, (std::vector<std::string> { "relayout", "encode" }));
    EXPECT_EQ (rig.unit.headerArea.toNearestInt(), rig.unit.getLocalBounds()) << "laid out minimised";
}

TEST (MidiFxPanelBase, HeaderStateFromATree)
{
    Rig rig;
    rig.unit.attachOctaveParameters();
    juce::ValueTree empty ("MidiFX_Octave");
    // A tree without header properties leaves the unit on and open and sends the rack no request.
    rig.unit.refreshHeaderFromTree (empty);
    EXPECT_TRUE (rig.unit.isPowered());
    EXPECT_FALSE (rig.unit.isMinimised());
    EXPECT_TRUE (rig.rack.calls.empty());

    // Any unit type reads its power from "fx_harm_onoff".
    juce::ValueTree tree ("MidiFX_Octave");
    tree.setProperty ("fx_harm_onoff", "0", nullptr);
    tree.setProperty ("minimized", "1", nullptr);
    rig.unit.refreshHeaderFromTree (tree);
    EXPECT_FALSE (rig.unit.isPowered());
    // The shared name is used only in the tree; the value lands in the unit's own power parameter.
    EXPECT_EQ (rig.value ("fx_oct_onoff"), 0.0f);
    EXPECT_FALSE (rig.unit.knob.isEnabled()) << "the power handler ran";
    EXPECT_TRUE (rig.unit.isMinimised());
    // Minimising from a tree leads to the same two requests as a click on the button.
    EXPECT_EQ (rig.rack.calls, (std::vector<std::string> { "relayout", "encode" }));
}

TEST (MidiFxPanelBase, StoredTreeAndPresetCarryPowerAndMinimisedState)
{
    Rig rig;
    rig.unit.attachOctaveParameters();
    rig.set ("fx_oct", -1.0f);
    rig.set ("fx_oct_onoff", 0.0f);
    juce::ValueTree rack ("MidiFxRack");
    rig.unit.storeStateToTree (rack);
    // The child is read on the next line, so the test stops here if there is none.
    ASSERT_EQ (rack.getNumChildren(), 1);
    const auto stored = rack.getChild (0);
    EXPECT_EQ (stored.getType().toString(), "MidiFX_Octave");
    // Both header states are stored as the text "0" or "1", the form in which the refresh test
    // above supplies them.
    EXPECT_EQ (stored["fx_harm_onoff"].toString(), "0");
    EXPECT_EQ (stored["minimized"].toString(), "0");
    EXPECT_EQ ((double) stored["fx_oct"], -1.0);
    // The header states belong to the stored copy alone. Were the model's tree shared with it,
    // "minimized" would turn up here.
    EXPECT_FALSE (rig.model().getEffectModel<MidiFxOctData>().modelTree.hasProperty ("minimized"))
        << "the model's own tree stays as it is";

    auto xml = rig.unit.createPresetXml ("Down");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFX_Octave");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Down");
    EXPECT_EQ (xml->getStringAttribute ("fx_harm_onoff"), "0");
}
} // namespace
