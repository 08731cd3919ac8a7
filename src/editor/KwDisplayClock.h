#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

// What a display clock calls on each tick.
struct KwDisplayTickClient
{
    virtual ~KwDisplayTickClient() = default;
    virtual void displayTick() = 0;
};

// One timer for every display that polls a published value at one pace (meters, traces,
// position bars): all their polls come in one message-thread wake-up every interval,
// shared by every editor of the module, instead of one wake-up per display and phase.
// The timer runs only while a display is subscribed. While an editor is open the processor's
// display frames, which come anyway, drive the ticks (driveFromHandOver) and the clock's own
// timer stays a fallback that does not fire. Message thread only.
template <int IntervalMs>
class KwDisplayClockAt : private juce::Timer
{
public:
    static constexpr int kIntervalMs = IntervalMs;
    using Client = KwDisplayTickClient;

    // A client's place on the clock; the client stays subscribed from start() to stop() or
    // the subscription's end.
    class Subscription
    {
    public:
        explicit Subscription (Client& c) : client (c) {}
        ~Subscription() { stop(); }

        void start()                     { if (! running) { clock->add (client); running = true; } }
        void stop()                      { if (running) { clock->remove (client); running = false; } }
        bool isRunning() const noexcept  { return running; }
        int getIntervalMs() const noexcept { return kIntervalMs; }

    private:
        Client& client;
        juce::SharedResourcePointer<KwDisplayClockAt> clock;
        bool running = false;
        JUCE_DECLARE_NON_COPYABLE (Subscription)
    };

    KwDisplayClockAt()            { current = this; }
    ~KwDisplayClockAt() override  { stopTimer(); if (current == this) current = nullptr; }

    // From a message-thread callback that runs anyway: ticks when a tick is due (within a
    // few ms), so the displays poll in that wake-up, and then pushes the own timer back.
    static void driveFromHandOver()
    {
        if (auto* c = current; c != nullptr && c->getNumClients() > 0)
        {
            const double now = juce::Time::getMillisecondCounterHiRes();
            if (now - c->lastTickMs >= (double) (kIntervalMs - kDriveToleranceMs))
            {
                c->tick (now);
                // Later than the next driven tick: it fires only when the drive stops.
                c->startTimer (kIntervalMs + kFallbackDelayMs);
            }
        }
    }

    int getNumClients() const noexcept
    {
        return (int) std::count_if (clients.begin(), clients.end(), [] (const Client* c) { return c != nullptr; });
    }
    bool isTicking() const noexcept      { return isTimerRunning(); }
    // kIntervalMs on its own; longer while a hand-over drives it.
    int getOwnIntervalMs() const noexcept { return getTimerInterval(); }

private:
    static constexpr int kDriveToleranceMs = 3, kFallbackDelayMs = 40;

    void add (Client& c)
    {
        clients.push_back (&c);
        if (! isTimerRunning())
            startTimer (kIntervalMs);
    }

    void remove (Client& c)
    {
        const auto it = std::find (clients.begin(), clients.end(), &c);
        if (it == clients.end())
            return;
        // Inside a tick the list keeps its places; the tick's end closes the gaps.
        if (inTick)
            *it = nullptr;
        else
            clients.erase (it);
        if (getNumClients() == 0)
            stopTimer();
    }

    void timerCallback() override
    {
        tick (juce::Time::getMillisecondCounterHiRes());
        if (getTimerInterval() != kIntervalMs && getNumClients() > 0)
            startTimer (kIntervalMs);
    }

    // A client may stop (or another start) inside its tick.
    void tick (double now)
    {
        lastTickMs = now;
        inTick = true;
        for (size_t i = 0; i < clients.size(); ++i)
            if (auto* c = clients[i])
                c->displayTick();
        inTick = false;
        clients.erase (std::remove (clients.begin(), clients.end(), nullptr), clients.end());
    }

    std::vector<Client*> clients;
    bool inTick = false;
    double lastTickMs = 0.0;
    static inline KwDisplayClockAt* current = nullptr;
    JUCE_DECLARE_NON_COPYABLE (KwDisplayClockAt)
};

// The meters, traces and position bars.
using KwDisplayClock = KwDisplayClockAt<40>;
// The LFO pages' phase markers.
using KwLfoPhaseClock = KwDisplayClockAt<60>;
// The info bar's tooltip look-up.
using KwTooltipClock = KwDisplayClockAt<123>;
