#pragma once

#include <kwhost/KwHost.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// Loads the built bundle afresh for every test.
class HostedPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host's MIDI trace (KW_HOST_MIDI_TRACE) gets each test's name before its messages.
        if (const char* trace = std::getenv ("KW_HOST_MIDI_TRACE"); trace != nullptr && *trace != 0)
            if (auto* file = std::fopen (trace, "a"))
            {
                const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
                std::fprintf (file, "test %s.%s\n", info->test_suite_name(), info->name());
                std::fclose (file);
            }

        juce::String error;
        session = kwhost::Session::tryLoad (KW_VST3_BUNDLE, kwhost::PluginFormat::vst3, error);
        ASSERT_NE (session, nullptr) << error;
    }

    void TearDown() override { session.reset(); }

    kwhost::Session& host() { return *session; }
    const kwhost::Session& host() const { return *session; }

    std::unique_ptr<kwhost::Session> session;
};
