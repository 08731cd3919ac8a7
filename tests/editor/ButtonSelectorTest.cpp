#include "editor/ClockTypeButton.h"
#include "support/WaitUntil.h"
#include "support/gui/ComponentRender.h"

#include <gtest/gtest.h>

// A selector lights the button of a change from outside once, 100 ms after the last
// change of a burst, and its timer then rests instead of ticking for ever.
TEST (ButtonSelectorTimer, AChangeFromOutsideLightsItsButtonOnceAndTheTimerRests)
{
    kwtest::DefaultLook look;
    ClockTypeButton selector;
    selector.setSize (90, 20);
    ASSERT_FALSE (selector.isTimerRunning (0));
    for (const int index : { 1, 2 })
    {
        selector.getHiddenSlider().setValue ((double) index, juce::sendNotificationSync);
        EXPECT_TRUE (selector.isTimerRunning (0));
        EXPECT_TRUE (kwtest::waitUntil ([&] { return ! selector.isTimerRunning (0); })) << index;
        EXPECT_EQ (selector.getCurrentIndex(), index);
        EXPECT_TRUE (selector.getButton (index).getToggleState()) << index;
    }
}
