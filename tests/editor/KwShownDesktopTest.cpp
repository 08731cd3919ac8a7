// The displays' shown check: the framework's own answer for a window that is not
// minimised, without asking the display server.
#include "editor/KwShown.h"
#include "support/gui/Desktop.h"

#include <gtest/gtest.h>

TEST (KwShownDesktop, AgreesWithTheFrameworkInEveryStateOfAWindowAndItsChildren)
{
    KW_REQUIRE_DESKTOP();
    juce::Component window, panel, display;
    window.setBounds (0, 0, 200, 100);
    panel.setBounds (0, 0, 100, 50);
    display.setBounds (10, 10, 20, 20);
    window.addAndMakeVisible (panel);
    panel.addAndMakeVisible (display);

    struct Case { const char* state; bool onDesktop, windowVisible, panelVisible, displayVisible, shown; };
    for (const auto& k : { Case { "no window yet", false, true, true, true, false },
                           Case { "all shown", true, true, true, true, true },
                           Case { "panel hidden", true, true, false, true, false },
                           Case { "display hidden", true, true, true, false, false },
                           Case { "window hidden", true, false, true, true, false } })
    {
        // The first case must run before the window joins the desktop, so this step sits inside
        // the loop. From the second case on the window stays there and the visibility flags alone
        // decide the answer.
        if (k.onDesktop && ! window.isOnDesktop())
            window.addToDesktop (0);
        // Every case sets all three flags, so a part hidden by one case is visible again in the
        // next: the panel hidden in the third is back for the fourth, which hides the display
        // instead.
        window.setVisible (k.windowVisible);
        panel.setVisible (k.panelVisible);
        display.setVisible (k.displayVisible);
        EXPECT_EQ (kwIsShown (display), k.shown) << k.state;
        // The framework must give the same answer as the table.
        EXPECT_EQ (kwIsShown (display), display.isShowing()) << k.state;
    }
    window.removeFromDesktop();
    EXPECT_FALSE (kwIsShown (display));
}
