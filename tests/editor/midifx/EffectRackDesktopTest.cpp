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
    getMidiFxStateTree (shell.model()).setProperty ("midifx_order", "MIDIFX:10 21 30 40 51 60", nullptr);

    for (int i = 0; i < 100; ++i)
    {
        auto& editor = shell.open();
        editor.addToDesktop (0);
        editor.setVisible (true);
        kwtest::pumpMessages (2);
        ASSERT_EQ (lockLook.getReferenceCount(), lockHolders + 1) << i;
        ASSERT_EQ (shell.main().getRack().getRack().getPlacedUnits().size(), 6u) << i;
        shell.close();
        ASSERT_EQ (lockLook.getReferenceCount(), lockHolders) << i;
        ASSERT_EQ (powerLook.getReferenceCount(), powerHolders) << i;
        ASSERT_EQ (juce::Desktop::getInstance().getNumComponents(), windows) << i;
    }
    // Closing writes the order once more, unchanged.
    EXPECT_EQ (getMidiFxStateTree (shell.model()).getProperty ("midifx_order").toString(), "MIDIFX:10 21 30 40 51 60");
}
} // namespace
