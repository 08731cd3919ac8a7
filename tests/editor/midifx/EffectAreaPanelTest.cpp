#include "EffectRackTestKit.h"

namespace
{
using rackkit::RackRig;

struct EffectAreaTest : ::testing::Test
{
    RackRig rig;
    KwMidiFX_MainPanel& area() { return rig.area(); }
    void placeAllSix()
    {
        rig.setOrder ("MIDIFX:10 20 30 40 50 60");
        rig.rack().applyRackOrder();
    }
};

TEST_F (EffectAreaTest, LaysOutViewportTabAndRecorderBoxFromItsSize)
{
    area().setSize (1000, 150);
    EXPECT_EQ (area().getViewport().getBounds(), juce::Rectangle<int> (9, 4, 737, 142));
    EXPECT_EQ (area().getViewport().getScrollBarThickness(), 6);
    // The default rack is narrower than the viewport: it fills its full height.
    EXPECT_EQ (rig.rack().getBounds(), juce::Rectangle<int> (0, 0, 737, 142));

    // The tab right of the frame: 2.5 % of its width, 35 % of its height; Menu above Lock.
    EXPECT_EQ (area().frameArea, juce::Rectangle<float> (5, 4, 745, 142));
    EXPECT_NEAR (area().tabArea.getX(), 750.0f, 1e-3f);
    EXPECT_NEAR (area().tabArea.getWidth(), 18.625f, 1e-3f);
    EXPECT_NEAR (area().tabArea.getHeight(), 142.0f - 142.0f * 0.65f, 1e-3f);
    const auto menu = area().getMenuButton().getBounds(), lock = area().getLockButton().getBounds();
    EXPECT_LT (menu.getBottom(), lock.getY());
    EXPECT_GE (menu.getX(), 751);
    EXPECT_LE (lock.getRight(), 770);

    // The recorder's box ends 5 pixels (the frame's x) before the right edge.
    EXPECT_EQ (area().recorderArea.getRight(), 995);
    EXPECT_EQ (area().getRecorderPanel().getParentComponent(), &area());
    EXPECT_TRUE (area().recorderArea.contains (area().getRecorderPanel().getBounds()));

    // A rack wider than the viewport leaves the scroll bar's thickness free at the bottom.
    placeAllSix();
    EXPECT_GT (rig.rack().getWidth(), 737);
    EXPECT_EQ (rig.rack().getHeight(), 136);
    EXPECT_TRUE (area().getViewport().getHorizontalScrollBar().isVisible());
    EXPECT_EQ (area().getViewport().getHorizontalScrollBar().getHeight(), 6);

    // Frame and recorder box in palette entry 5 on entry 1.
    const auto image = area().createComponentSnapshot (area().getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (2, 75), juce::Colour (0xff616263));
    EXPECT_EQ (image.getPixelAt (6, 75), juce::Colour (0xff1e2123));
    EXPECT_EQ (image.getPixelAt (760, 140), juce::Colour (0xff616263));   // below the tab
}

TEST_F (EffectAreaTest, ScrollPositionIsStoredAndSurvivesAResize)
{
    area().setSize (1000, 150);
    placeAllSix();
    auto& view = area().getViewport();
    const int range = rig.rack().getWidth() - view.getViewWidth();
    ASSERT_GT (range, 100);
    view.setViewPosition (range / 2, 0);
    // Stored 300 ms after the scroll bar last moved.
    ASSERT_TRUE (kwtest::waitUntil ([&] { return (double) rig.shell.model().getMidiFxState()["viewposfactorx"] > 0.0; },
                                    2000));
    const double fraction = (double) view.getViewPositionX() / rig.rack().getWidth();
    EXPECT_NEAR ((double) rig.shell.model().getMidiFxState()["viewposfactorx"], fraction, 1e-9);

    area().setSize (1300, 190);
    EXPECT_NEAR ((double) view.getViewPositionX() / rig.rack().getWidth(), fraction, 0.01)
        << (double) rig.shell.model().getMidiFxState()["viewposfactorx"] << " " << rig.rack().getWidth() << " "
        << view.getViewWidth();

    // A rack change keeps the relative place too.
    const int before = rig.rack().getWidth();
    rig.rack().insertRackUnit (6, 99);
    ASSERT_GT (rig.rack().getWidth(), before);
    EXPECT_NEAR ((double) view.getViewPositionX() / rig.rack().getWidth(), fraction, 0.01);
}

TEST_F (EffectAreaTest, LockIsStoredShownOnReopeningAndGuardsInitialiseAll)
{
    auto state = rig.shell.model().getMidiFxState();
    EXPECT_FALSE (area().getLockButton().getToggleState());
    kwshell::ShellRig::click (area().getLockButton());
    EXPECT_EQ ((int) state["midifx_lock"], 1);

    rig.shell.open();   // the editor closed and opened again
    EXPECT_TRUE (area().getLockButton().getToggleState());

    rig.setOrder ("MIDIFX:51");
    rig.rack().applyRackOrder();
    area().clearRackUnlessLocked();
    EXPECT_EQ (rig.order(), "MIDIFX:51");

    kwshell::ShellRig::click (area().getLockButton());
    EXPECT_EQ ((int) state["midifx_lock"], 0);
    area().clearRackUnlessLocked();
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");

    // A lock that is no number counts as off.
    state.setProperty ("midifx_lock", "yes", nullptr);
    rig.shell.open();
    EXPECT_FALSE (area().getLockButton().getToggleState());
}

TEST_F (EffectAreaTest, EditorInitialiseAllClearsTheRackUnlessLocked)
{
    rig.setOrder ("MIDIFX:61");
    rig.rack().applyRackOrder();
    rig.shell.editor->handleMainMenuCommand (KwMainMenuHandler::cmdInitialise);
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");
}
} // namespace
