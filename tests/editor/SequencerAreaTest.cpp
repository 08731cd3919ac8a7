/*
 * Drives the sequencer area of an opened editor and checks its layout, its background picture, the
 * choice of sequencer type, the bottom pages and the floating window. AreaRig opens the editor in
 * its constructor, so most tests start with a live area and then click buttons or set parameters.
 * A type chosen by click or by the host must end in the same place: the "seq_mode" value, the lit
 * button, the shown page and the control panel agree. The bottom page lives in the UI state
 * instead, under "modsnapwndw", and must be stored before the editor opens to be restored.
 */
#include "SequencerAreaTestKit.h"

#include "editor/KwMarl2_SeqModeMainPanel.h"

using namespace kwshell;


TEST (SequencerArea, LayoutAndBackgroundAt900By520)
{
    AreaRig rig;
    auto& area = rig.area();
    area.setBounds (0, 0, 900, 520);
    EXPECT_EQ (area.getCtrlPanel().getBounds(), rect (8, 8, 134, 416));
    EXPECT_EQ (area.getClockPanel().getBounds(), rect (8, 439, 135, 73));
    EXPECT_EQ (area.getPageTabs().getBounds(), rect (157, 8, 733, 416));
    EXPECT_EQ (area.getBottomTabs().getBounds(), rect (345, 439, 546, 73));
    EXPECT_EQ (area.getSelector().getBounds(), rect (154, 435, 129, 81));
    EXPECT_EQ (area.getBottomSelector().getBounds(), rect (290, 439, 41, 73));
    EXPECT_EQ (area.getFloatingWindowDefaultBounds(), rect (245, 85, 411, 350));

    // The background's picture: panel colour in the gaps, the left fields, the pages field
    // and the bar joining the bottom selector to the bottom pages.
    kwtest::render (area);
    const auto bg = area.getBackgroundImage();
    ASSERT_EQ (bg.getWidth(), 900);
    // Expected colours are looked up in the area's own palette relative to its colourSlot, so the
    // checks follow whichever slot the area was built with.
    const auto& pal = *area.palette;
    const int s = area.colourSlot;
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (bg, 1, 260), pal.getColour (s + 1)));
    // x 150 falls in the gap between the control panel, which ends at 8 + 134 = 142, and the page
    // tabs, which start at 157.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (bg, 150, 200), pal.getColour (s + 1)));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (bg, 70, 200), pal.getColour (s + 5)));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (bg, 70, 476), pal.getColour (s + 5)));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (bg, 500, 200), pal.getColour (s + 9)));
    // The bottom selector ends at 290 + 41 = 331 and the bottom tabs start at 345, so x 337 can
    // only show the background between them.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (bg, 337, 440), pal.getColour (s + 5)));   // the join
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (bg, 600, 476), pal.getColour (s + 5)));

    // Nothing at all: nothing drawn, no negative size anywhere.
    area.setBounds (0, 0, 0, 0);
    kwtest::render (area);
    for (auto* c : area.getChildren())
        EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0);
}

TEST (SequencerArea, SeqModeByClickAndByHost)
{
    AreaRig rig;
    auto& area = rig.area();
    auto& sel = area.getSelector();
    // The default type 0 is lit from the start and its page shows.
    EXPECT_TRUE (sel.getButton (0).getToggleState());
    EXPECT_EQ (area.getShownSequencerPage(), 0);

    // Button indices, page indices and plain "seq_mode" values are the same zero-based number, so
    // button 3 must give 3.0 and page 3.
    ShellRig::click (sel.getButton (3));
    EXPECT_EQ (rig.value ("seq_mode"), 3.0f);
    EXPECT_EQ (area.getShownSequencerPage(), 3);
    EXPECT_EQ (area.getCtrlPanel().getShownType(), 3);

    ShellRig::click (sel.getButton (3));   // the lit one: nothing changes
    EXPECT_EQ (rig.value ("seq_mode"), 3.0f);
    EXPECT_TRUE (sel.getButton (3).getToggleState());

    // Here the change starts at the parameter, not at a button, so the widgets are read only after
    // a timer round has passed.
    rig.set ("seq_mode", 4);
    kwtest::afterTimerRound (30);
    EXPECT_TRUE (sel.getButton (4).getToggleState());
    EXPECT_FALSE (sel.getButton (3).getToggleState());
    EXPECT_EQ (area.getShownSequencerPage(), 4);
    EXPECT_EQ (area.getCtrlPanel().getShownType(), 4);

    // The interval of 0.0 below lets the slider hold 4.9: truncation gives button 4, while
    // rounding would give 5. The synchronous notification makes a wait needless.
    ModeButton2 loose;   // a continuous holder: the value is truncated
    loose.getHiddenSlider().setRange (0.0, 5.0, 0.0);
    loose.getHiddenSlider().setValue (4.9, juce::sendNotificationSync);
    EXPECT_EQ (loose.getCurrentIndex(), 4);
    EXPECT_TRUE (loose.getButton (4).getToggleState());
}

// Six buttons fill two rows of three: button i sits in column i % 3 and row i / 3. At 100 by 40,
// button 4 is in column 1, row 1, so its bounds are (34, 20, 32, 19).
TEST (SequencerArea, TypeSelectorGrid)
{
    ModeButton2 sel;
    struct Case { int w, h; int xs[3]; int ys[2]; int bw, bh; };
    // The second size, 129 by 81, is the one the selector gets in the 900 by 520 layout. In both
    // cases one pixel separates the columns, as in 1 + 32 = 33 before the next column at 34.
    for (const auto& c : { Case { 100, 40, { 1, 34, 67 }, { 0, 20 }, 32, 19 },
                           Case { 129, 81, { 2, 44, 86 }, { 2, 41 }, 41, 38 } })
    {
        sel.setSize (c.w, c.h);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (sel.getButton (i).getBounds(), rect (c.xs[i % 3], c.ys[i / 3], c.bw, c.bh)) << c.w << " " << i;
    }
    EXPECT_EQ (sel.getButton (4).getButtonText(), "HEXA");
    EXPECT_EQ (juce::StringArray (sel.getCaptions()).size(), 6);
}

TEST (SequencerArea, BottomPageRestoredClampedAndWritten)
{
    // Four bottom pages exist, 0 to 3, so a stored 7 becomes 3 and -4 becomes 0.
    for (const auto& [stored, shown] : { std::pair<int, int> { 2, 2 }, { 7, 3 }, { -4, 0 } })
    {
        // A plain ShellRig leaves the editor closed, which gives the next line time to store the
        // page before open() builds the area.
        ShellRig rig;
        rig.model().getUiState().setProperty ("modsnapwndw", stored, nullptr);
        rig.open();
        auto& area = *rig.main().getSequencerArea();
        EXPECT_EQ (area.getBottomTabs().getCurrentTabIndex(), shown) << stored;
        EXPECT_TRUE (area.getBottomSelector().getButton (shown).getToggleState());
        // The clamped index must also replace the bad one in the state, not just be shown.
        EXPECT_EQ ((int) rig.model().getUiState().getProperty ("modsnapwndw"), shown);
    }

    AreaRig rig;
    rig.model().getUiState().removeProperty ("modsnapwndw", nullptr);
    // open() first closes the editor AreaRig made, then builds one that meets a state without the
    // property. Take the area reference only afterwards, since the old area is gone.
    rig.open();
    auto& area = rig.area();
    EXPECT_EQ (area.getBottomTabs().getCurrentTabIndex(), 0);
    ShellRig::click (area.getBottomSelector().getButton (1));
    EXPECT_EQ (area.getBottomTabs().getCurrentContentComponent(), &area.getSnapPanel());
    // isShowing() needs a window on the desktop, so the check applies only when the editor has
    // one.
    EXPECT_TRUE (area.getSnapPanel().isShowing() || ! rig.editor->isOnDesktop());
    const auto snap = kwtest::render (*rig.editor);
    kwtest::keep (snap, "sequencer-area-snap");
    kwtest::keep (kwtest::render (*rig.editor, 2.0f), "sequencer-area-snap-x2");
    // The selector's first button is lit on the page's panel colour.
    const auto b = area.getSnapPanel().getSelector().getButton (0).getBounds();
    // The picture covers the whole editor, so the button's centre is converted from the selector's
    // coordinates to the editor's.
    const auto at = rig.editor->getLocalPoint (&area.getSnapPanel().getSelector(), b.getCentre());
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (snap, at.x, at.y + b.getHeight() / 3), juce::Colour (0xffdddddd), 8));
    EXPECT_EQ ((int) rig.model().getUiState().getProperty ("modsnapwndw"), 1);
    area.selectBottomPage (9);
    EXPECT_EQ (area.getBottomTabs().getCurrentTabIndex(), 3);
    EXPECT_EQ ((int) rig.model().getUiState().getProperty ("modsnapwndw"), 3);
}

TEST (SequencerArea, FloatingModWindowStates)
{
    AreaRig rig;
    auto& area = rig.area();
    auto& window = area.getFloatingModWindow();
    auto* editor = rig.editor.get();
    // Shown means being a direct child of the editor; a closed window must have been taken out of
    // it, not merely hidden.
    auto shown = [&] { return window.getParentComponent() == editor; };

    EXPECT_FALSE (shown());
    EXPECT_EQ (window.getComponentID(), "floatmodwndw");

    // Units count from 0 and titles from 1, so unit 2 is named "MOD3".
    area.toggleFloatingModWindow (2);
    EXPECT_TRUE (shown());
    EXPECT_EQ (window.getName(), "MOD3");
    area.toggleFloatingModWindow (2);
    EXPECT_FALSE (shown());

    area.toggleFloatingModWindow (0);
    EXPECT_EQ (window.getName(), "MOD1");
    // Asking for another unit while the window is open switches its content and keeps it open;
    // only the unit already shown closes it.
    area.toggleFloatingModWindow (2);
    EXPECT_TRUE (shown());
    EXPECT_EQ (window.getName(), "MOD3");
    EXPECT_EQ (area.getFloatingModUnit(), 2);

    // Dragged off to the right, closed, shown again: back at the default place.
    const auto home = area.getFloatingWindowDefaultBounds();
    window.setTopLeftPosition (home.getRight() + 5, home.getY());
    window.closeButtonPressed();
    EXPECT_FALSE (shown());
    area.toggleFloatingModWindow (1);
    EXPECT_EQ (window.getBounds(), home);

    // Dragged elsewhere: shown again where it was.
    window.setTopLeftPosition (home.getX() - 20, home.getY() + 3);
    area.closeFloatingModWindow();
    area.toggleFloatingModWindow (1);
    EXPECT_EQ (window.getPosition(), juce::Point<int> (home.getX() - 20, home.getY() + 3));

    // Outside an editor nothing happens.
    KwMarl2_SeqModeMainPanel loose (rig.model(), 0);
    // This panel has no parent, so there is no editor to take the window and it must stay
    // unattached.
    loose.toggleFloatingModWindow (0);
    EXPECT_EQ (loose.getFloatingModWindow().getParentComponent(), nullptr);
}
