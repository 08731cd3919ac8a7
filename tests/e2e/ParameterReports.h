#pragma once

#include <kwhost/KwHost.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

// Runs the message loop until `holds` is true; false when it did not within the time.
inline bool pumpUntil (const std::function<bool()>& holds, int timeoutMs = 2000)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! holds())
    {
        if (juce::Time::getMillisecondCounter() > until)
            return false;
        kwhost::Session::pumpMessages (2);
    }
    return true;
}

// The changes of parameters that reach the host, as the host's own parameter objects hear
// them: the plug-in's reports (a snapshot recall pushes every value of its snapshot this way)
// and the host's own sets. The plug-in reports from its own message thread, so the count is
// atomic. A test waits for a report instead of for a time.
class ParameterReports final : private juce::AudioProcessorParameter::Listener
{
public:
    // One parameter, or every one with a null id.
    ParameterReports (kwhost::Session& s, const char* id) : session (s)
    {
        auto& all = session.plugin().getParameters();
        if (id == nullptr)
        {
            params.assign (all.begin(), all.end());
        }
        else
        {
            const int index = session.findParameter (id);
            EXPECT_GE (index, 0) << id;
            if (index >= 0)
                params.push_back (all[index]);
        }
        for (auto* p : params)
            p->addListener (this);
    }

    ~ParameterReports() override
    {
        for (auto* p : params)
            p->removeListener (this);
    }

    int count() const noexcept { return reports.load(); }

    // Runs the message loop until more than `seen` reports have arrived; false when none
    // came within the time.
    bool waitForMoreThan (int seen, int timeoutMs = 10000)
    {
        return pumpUntil ([&] { return reports.load() > seen; }, timeoutMs);
    }

    // Runs the message loop until no report has come for a whole round of the host's
    // timers (the host hands values back to the plug-in from a timer), so everything the
    // plug-in pushed has come and gone.
    bool waitUntilQuiet (int timeoutMs = 10000)
    {
        return pumpUntil ([&]
        {
            const int before = reports.load();
            bool fired = false;
            OneShot round ([&] { fired = true; });
            round.startTimer (40);
            while (! fired)
                kwhost::Session::pumpMessages (2);
            return reports.load() == before;
        }, timeoutMs);
    }

    // Called with each report, on the thread that made it.
    std::function<void()> onReport;

private:
    struct OneShot final : juce::Timer
    {
        explicit OneShot (std::function<void()> f) : done (std::move (f)) {}
        void timerCallback() override { stopTimer(); done(); }
        std::function<void()> done;
    };

    void parameterValueChanged (int, float) override
    {
        reports.fetch_add (1);
        if (onReport)
            onReport();
    }
    void parameterGestureChanged (int, bool) override {}

    kwhost::Session& session;
    std::vector<juce::AudioProcessorParameter*> params;
    std::atomic<int> reports { 0 };
};
