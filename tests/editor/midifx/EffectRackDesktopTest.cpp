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
