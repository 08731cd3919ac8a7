#include "EffectRackTestKit.h"

namespace
{
// The editor with its rack opened in a window and closed again, a hundred times: every
// shared look, window and listener goes with it.
TEST (EffectRackDesktopTest, EditorOpensAndClosesAHundredTimesWithoutALeak)
{
    KW_REQUIRE_DESKTOP();
    kwshell::ShellRig shell;
    const KwShared<KwCLAF_LockButton2> lockLook;
    const KwShared<KwCLAF_PowerButton2> powerLook;
    const int lockHolders = lockLook.getReferenceCount(), powerHolders = powerLook.getReferenceCount();
    const int windows = juce::Desktop::getInstance().getNumComponents();
    shell.model().getMidiFxState().setProperty ("midifx_order", "MIDIFX:10 21 30 40 51 60", nullptr);

    int openHolders = -1;
    for (int i = 0; i < 100; ++i)
    {
        auto& editor = shell.open();
        editor.addToDesktop (0);
        editor.setVisible (true);
        kwtest::afterTimerRound (2);
        if (i == 0)
            openHolders = lockLook.getReferenceCount();
        ASSERT_GT (openHolders, lockHolders);
        ASSERT_EQ (lockLook.getReferenceCount(), openHolders) << i;
        ASSERT_EQ (shell.main().getRack().getRack().getPlacedUnits().size(), 6u) << i;
        shell.close();
        ASSERT_EQ (lockLook.getReferenceCount(), lockHolders) << i;
        ASSERT_EQ (powerLook.getReferenceCount(), powerHolders) << i;
        ASSERT_EQ (juce::Desktop::getInstance().getNumComponents(), windows) << i;
    }
    // Closing writes the order once more, unchanged.
    EXPECT_EQ (shell.model().getMidiFxState().getProperty ("midifx_order").toString(), "MIDIFX:10 21 30 40 51 60");
}
} // namespace

// The insert menu hangs from the "+" that opened it (a square of the slot's width at the
// slot's middle), not from the slot's foot far below it, at the window's scale and at the
// host's.
TEST (EffectRackDesktopTest, InsertMenuOpensAtItsPlus)
{
    KW_REQUIRE_DESKTOP();
    struct Case { float windowScale, hostScale; };
    for (const auto c : { Case { 1.0f, 1.0f }, Case { 2.0f, 1.0f }, Case { 1.0f, 2.0f } })
    {
        SCOPED_TRACE ("window " + std::to_string (c.windowScale) + ", host " + std::to_string (c.hostScale));
        rackkit::RackRig rig;
        auto& editor = *rig.shell.editor;
        rig.shell.resize (c.windowScale);
        editor.setScaleFactor (c.hostScale);
        editor.setTopLeftPosition (40, 40);
        kwtest::showFocusedOnDesktop (editor, juce::ComponentPeer::windowHasTitleBar);

        for (int i : { 0, 2 })
        {
            auto& slot = *rig.rack().getInsertSlots()[i];
            auto* menu = kwtest::openMenuWindow (editor, [&] { slot.showInsertMenu(); });
            const int windows = juce::Desktop::getInstance().getNumComponents();
            ASSERT_NE (menu, nullptr) << "slot " << i;
            const auto menuArea = menu->getScreenBounds();
            const auto slotArea = slot.getScreenBounds();
            const auto plus = slotArea.withSizeKeepingCentre (slotArea.getWidth(), slotArea.getWidth());
            ASSERT_GT (slotArea.getHeight(), 100 * c.windowScale * c.hostScale) << "the slot is not the rack's height";
            // Below the "+" (or above it, where there is no room), touching its edge.
            const int gap = juce::jmin (std::abs (menuArea.getY() - plus.getBottom()),
                                        std::abs (menuArea.getBottom() - plus.getY()));
            EXPECT_LE (gap, 3) << "slot " << i << ": menu " << menuArea.toString() << ", plus " << plus.toString();
            EXPECT_LE (std::abs (menuArea.getX() - plus.getX()), 3) << "slot " << i;
            juce::PopupMenu::dismissAllActiveMenus();
            ASSERT_TRUE (kwtest::waitUntil ([&] { return juce::Desktop::getInstance().getNumComponents() < windows; }));
        }
    }
}
