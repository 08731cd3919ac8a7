#pragma once

#include <kwhost/KwHost.h>

#include <gtest/gtest.h>

#include <memory>

// Loads the built bundle afresh for every test.
class HostedPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        session = kwhost::Session::tryLoad (KW_VST3_BUNDLE, kwhost::PluginFormat::vst3, error);
        ASSERT_NE (session, nullptr) << error;
    }

    void TearDown() override { session.reset(); }

    kwhost::Session& host() { return *session; }
    const kwhost::Session& host() const { return *session; }

    std::unique_ptr<kwhost::Session> session;
};
