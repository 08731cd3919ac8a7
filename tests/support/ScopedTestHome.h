#pragma once

#include <gtest/gtest.h>

#include "plugin/PluginSettingState.h"

#include <memory>
#include <optional>

// A home of its own: a settings folder and a documents folder under the temporary folder.
struct ScopedTestHome
{
    ScopedTestHome()
        : previous (PluginSettingState::getLocationsOverride()),
          // Tests run in parallel processes: a unique name, not merely the first free one.
          root (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("kw_home_" + juce::Uuid().toString()))
    {
        root.createDirectory();
        PluginSettingState::overrideLocations ({ root.getChildFile ("config"), root.getChildFile ("Documents") });
    }

    ~ScopedTestHome()
    {
        if (previous.has_value())
            PluginSettingState::overrideLocations (*previous);
        else
            PluginSettingState::clearLocationsOverride();
        root.deleteRecursively();
    }

    juce::File documents (const juce::String& path) const { return root.getChildFile ("Documents").getChildFile (path); }

    juce::ScopedJuceInitialiser_GUI juce;
    std::optional<SettingsLocations> previous;
    juce::File root;
};

// Every test of a program that registers this runs with a scratch home, so none reads or
// writes the user's.
struct ScratchHomeForAllTests : ::testing::Environment
{
    void SetUp() override { home = std::make_unique<ScopedTestHome>(); }
    void TearDown() override { home.reset(); }
    std::unique_ptr<ScopedTestHome> home;
};
