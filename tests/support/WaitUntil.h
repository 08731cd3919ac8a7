#pragma once

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

// Waiting in tests. A test never waits a fixed time: it waits for what it expects, with a
// deadline that a machine loaded many times over still meets. A wait that holds returns as
// soon as it holds, so the long deadline costs nothing on a correct tree.
namespace kwtest
{
constexpr int kWaitDeadlineMs = 20000;

// Runs the message loop until holds() is true or deadlineMs pass; returns holds().
inline bool waitUntil (const std::function<bool()>& holds, int deadlineMs = kWaitDeadlineMs)
{
    const double start = juce::Time::getMillisecondCounterHiRes();
    while (! holds())
    {
        if (juce::Time::getMillisecondCounterHiRes() - start >= (double) deadlineMs)
            return holds();
        if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
            mm->runDispatchLoopUntil (1);
        else
            juce::Thread::yield();
    }
    return true;
}

// Returns once every message posted before the call has been handled (the queue is first in,
// first out): for async updates, call-out launches and deferred deletions.
inline void deliverPosted()
{
    auto reached = std::make_shared<std::atomic<bool>> (false);
    if (! juce::MessageManager::callAsync ([reached] { reached->store (true); })
        || ! waitUntil ([reached] { return reached->load(); }))
        ADD_FAILURE() << "the message loop did not reach a message posted " << kWaitDeadlineMs << " ms ago";
}

// Returns once the messages posted before the call have been handled, every timer that was
// then due within ms has fired, and what those timers posted has been handled too. The
// framework calls due timers in the order they fall due, so a one-shot started after the
// posted messages comes after the timers they started, however late the machine runs them.
// Longer chains (a timer that starts another) are waited for by their own condition.
inline void afterTimerRound (int ms)
{
    struct OneShot final : juce::Timer
    {
        void timerCallback() override { stopTimer(); fired = true; }
        bool fired = false;
    } round;
    deliverPosted();
    round.startTimer (juce::jmax (1, ms));
    if (! waitUntil ([&] { return round.fired; }))
        ADD_FAILURE() << "a " << ms << " ms timer did not fire within " << kWaitDeadlineMs << " ms";
    deliverPosted();
}
} // namespace kwtest
