/*
 * Fills the MIDI map with its default values and marks an edited preset by an asterisk after its
 * name.
 */
#include "PluginSettingState.h"

PluginSettingState::PluginSettingState()
{
    midiMapState.setProperty ("midimap_tp", 60, nullptr);
    midiMapState.setProperty ("midimap_snap", 36, nullptr);
    midiMapState.setProperty ("midimap_trig", 48, nullptr);
}

void PluginSettingState::loadSettings() {}
void PluginSettingState::saveSettings() {}

void PluginSettingState::markPresetNameModified()
{
    const auto name = presetNameValue.toString();
    // Repeated edits add a single mark: "Bass" becomes "Bass*" and then stays so.
    if (name.contains ("*"))
        return;
    presetNameValue = (name.isEmpty() ? juce::String ("Preset") : name) + "*";
}
