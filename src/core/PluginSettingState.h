/*
 * Base class whose Value and ValueTree members can be listened to, while its atomic flags can be
 * read from other threads.
 */
#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <atomic>

// Plug-in-wide settings and the run-time values the preset operations share.
class PluginSettingState
{
public:
    PluginSettingState();
    virtual ~PluginSettingState() = default;

    void loadSettings();
    void saveSettings();
    void markPresetNameModified();

    juce::Value presetNameValue { juce::var ("Preset") };
    juce::ValueTree midiMapState { "MidiMapState" };
    std::atomic<bool> initialRestorePending { true };
    // Raised for the length of one load by LoadingScope, which lowers it on early returns too.
    std::atomic<bool> stateLoading { false };
    bool playHeadHandedOver = false;
};
