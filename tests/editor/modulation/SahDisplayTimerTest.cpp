#include "ModPanelTestKit.h"
#include "editor/modulation/KwMod_SahPanel.h"

using modkit::ModelRig;

// The trace's 40 ms poll costs the message thread for nothing while nobody sees it.
TEST (SahDisplayTimer, AHiddenDisplayStopsPollingAndItsNextPaintStartsItAgain)
{
    ModelRig rig;
    KwMod_SahPanel page (rig.model(), 0);
    auto& display = page.getDisplay();
    display.setSize (329, 176);
    ASSERT_TRUE (display.isPolling());
    ASSERT_FALSE (display.isShowing());

    display.displayTick();
    EXPECT_FALSE (display.isPolling());
    EXPECT_EQ (display.getPointCount(), 0u);   // no sample taken either

    kwtest::render (display);   // painted: it shows again
    EXPECT_TRUE (display.isPolling());
    EXPECT_EQ (KwSah_WaveDispPanel::pollMs, 40);
}
