#pragma once

#include "support/WaitUntil.h"

#include <kwhost/KwHost.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

// The host's message loop is the plug-in's too: the shared wait serves both.
using kwtest::waitUntil;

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
    bool waitForMoreThan (int seen, int timeoutMs = kwtest::kWaitDeadlineMs)
    {
        return waitUntil ([&] { return reports.load() > seen; }, timeoutMs);
    }

    // Runs the message loop until no report has come for a whole round of the host's
    // timers (the host hands values back to the plug-in from a timer), so everything the
    // plug-in pushed has come and gone.
    bool waitUntilQuiet (int timeoutMs = kwtest::kWaitDeadlineMs)
    {
        return waitUntil ([&]
        {
            const int before = reports.load();
            kwtest::afterTimerRound (40);
            return reports.load() == before;
        }, timeoutMs);
    }

    // Called with each report, on the thread that made it.
    std::function<void()> onReport;

private:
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
