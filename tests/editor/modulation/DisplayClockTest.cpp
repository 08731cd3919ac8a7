// The displays that poll published values share one clock: one message-thread wake-up per
// tick for all of them, a clock that runs only while a display shows, and repaints only
// where a shown value moved.
#include "ModPanelTestKit.h"

#include "editor/ClockTypeButton.h"
#include "editor/KwDisplayClock.h"
#include "editor/modulation/LfoUnitPanel.h"
#include "editor/modulation/KwPLX_PosBar.h"
#include "editor/modulation/KwProbLFO_WaveDispPanel.h"
#include "editor/modulation/KwSah_WaveDispPanel.h"

#include <limits>

namespace
{
struct ClockClients
{
    juce::SharedResourcePointer<KwDisplayClock> clock;
    int count() const { return clock->getNumClients(); }
};
} // namespace

TEST (DisplayClock, HiddenDisplaysLeaveTheOneClockAndItStopsWithTheLast)
{
    kwtest::DefaultLook look;
    ClockClients clients;
    const int before = clients.count();
    juce::Value a, b;
    {
        KwPLX_PosBar bar;
        KwProbLFO_WaveDispPanel trace;
        KwSah_WaveDispPanel sah (a, b);
        for (auto* c : { (juce::Component*) &bar, (juce::Component*) &trace, (juce::Component*) &sah })
            c->setSize (120, 40);
        // Three displays, one timer.
        EXPECT_EQ (clients.count(), before + 3);
        EXPECT_TRUE (clients.clock->isTicking());
        ASSERT_FALSE (bar.isShowing());

        // Nobody sees them: each leaves at its tick, taking nothing.
        bar.displayTick();
        trace.displayTick();
        sah.displayTick();
        EXPECT_FALSE (bar.isPolling());
        EXPECT_FALSE (trace.isTicking());
        EXPECT_FALSE (sah.isPolling());
        EXPECT_EQ (trace.getPointCounter(), 0u);
        EXPECT_EQ (sah.getPointCount(), 0u);
        EXPECT_EQ (clients.count(), before);
        if (before == 0)
            EXPECT_FALSE (clients.clock->isTicking());

        // Painted, a display shows again and takes its place back.
        kwtest::render (bar);
        EXPECT_TRUE (bar.isPolling());
        EXPECT_EQ (clients.count(), before + 1);
        EXPECT_TRUE (clients.clock->isTicking());
    }
    EXPECT_EQ (clients.count(), before);
    if (before == 0)
        EXPECT_FALSE (clients.clock->isTicking());
}

TEST (DisplayClock, APositionBarRepaintsOnlyWhenThePositionMoved)
{
    kwtest::DefaultLook look;
    KwPLX_PosBar bar;
    bar.setSize (200, 8);
    auto& value = bar.getPositionValue();

    struct Step { juce::var value; float shown; int repaints; };
    const Step steps[] = {
        { 0.0, 0.0f, 0 },     // what it shows already
        { 0.25, 0.25f, 1 },
        { 0.25, 0.25f, 1 },   // the same again: nothing to draw
        { 0.5, 0.5f, 2 },
        { std::numeric_limits<double>::quiet_NaN(), 0.0f, 3 },
        { std::numeric_limits<double>::quiet_NaN(), 0.0f, 3 },
        { 1.0, 1.0f, 4 },
    };
    for (const auto& s : steps)
    {
        value.setValue (s.value);
        bar.pollPosition();
        bar.pollPosition();   // a second poll of the same value
        EXPECT_EQ (bar.getPosition(), s.shown) << s.value.toString();
        EXPECT_EQ (bar.getRepaintRequests(), s.repaints) << s.value.toString();
    }
}

// On screen a position bar follows its value on the clock, leaves it while its page is
// hidden and comes back when the page shows again.
TEST (DisplayClockDesktopTest, APositionBarPollsOnlyWhileItShows)
{
    KW_REQUIRE_DESKTOP();
    kwtest::DefaultLook look;
    juce::Component page;
    KwPLX_PosBar bar;
    page.addAndMakeVisible (bar);
    page.setBounds (0, 0, 300, 20);
    bar.setBounds (0, 0, 300, 8);
    page.addToDesktop (0);
    page.setVisible (true);
    ASSERT_TRUE (bar.isShowing());

    bar.getPositionValue().setValue (0.5);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return bar.getPosition() == 0.5f; }));
    EXPECT_TRUE (bar.isPolling());

    page.setVisible (false);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return ! bar.isPolling(); }));
    bar.getPositionValue().setValue (0.25);
    bar.displayTick();   // a tick while hidden reads nothing
    EXPECT_EQ (bar.getPosition(), 0.5f);

    page.setVisible (true);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return bar.isPolling() && bar.getPosition() == 0.25f; }));
    page.removeFromDesktop();
}

// The four LFO pages of an editor poll their phase on one 60 ms clock, not one timer each.
TEST (DisplayClock, LfoPagesPollTheirPhaseOnOneClockWhileVisible)
{
    modkit::ModelRig rig;
    juce::SharedResourcePointer<KwLfoPhaseClock> clock;
    const int before = clock->getNumClients();
    {
        LfoUnitPanel first (rig.model(), 0), second (rig.model(), 1);
        for (auto* page : { &first, &second })
        {
            page->setVisible (false);
            page->setVisible (true);
            EXPECT_TRUE (page->isPollingPhase());
        }
        EXPECT_EQ (clock->getNumClients(), before + 2);
        EXPECT_TRUE (clock->isTicking());
        EXPECT_EQ (KwLfoPhaseClock::kIntervalMs, LfoUnitPanel::phasePollMs);

        first.setVisible (false);
        EXPECT_FALSE (first.isPollingPhase());
        EXPECT_TRUE (second.isPollingPhase());
        EXPECT_EQ (clock->getNumClients(), before + 1);
    }
    EXPECT_EQ (clock->getNumClients(), before);
    if (before == 0)
        EXPECT_FALSE (clock->isTicking());
}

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
