#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <atomic>
#include <memory>
#include <optional>
#include "plugin/KwMidiLearnHandler.h"
#include "plugin/SettingsFileStore.h"

// Where the settings file and the default preset folders live. Tests point both at a
// folder of their own so they never read or write the user's home.
struct SettingsLocations
{
    juce::File settingsFolder;    // holds "KW-Marlune2 free.ini"
    juce::File documentsFolder;   // the user's documents: the default preset folders lie under it
};

// Plug-in-wide settings shared by every instance (one file, the last writer wins) and the
// run-time values the preset operations share. Message thread only, except the two atomic
// flags.
class PluginSettingState : public KwMidiLearnHandler
{
public:
    static constexpr int kDefaultWidth = 1140;
    static constexpr int kDefaultHeight = 650;
    static constexpr int kNumMidiFxFolders = 10;   // Octave .. Midi CC, then the rack
    static constexpr double kMinScale = 0.4, kMaxScale = 8.0;

    PluginSettingState();
    ~PluginSettingState() override;

    // Applies to every settings object loaded or saved afterwards.
    static void overrideLocations (const SettingsLocations& locations);
    static void clearLocationsOverride();
    static std::optional<SettingsLocations> getLocationsOverride();
    static juce::File getSettingsFile();
    static juce::File getDocumentsFolder();
    // A default folder: the documents folder's child at this relative path.
    static juce::File defaultFolder (const juce::String& relativePath);
    static juce::String defaultMidiFxFolder (int index);

    // A damaged settings file gives the defaults and stays on disk untouched (see
    // SettingsFileStore).
    void loadSettings();
    // Writes every key, then saves the file at once when anything changed.
    void saveSettings();
    bool keepsDamagedSettingsFile() const noexcept { return settingsFile.keepsDamagedFile(); }

    // Timer 2's action: "Bass" becomes "Bass*", an empty name "Preset*".
    void markPresetNameModified();

    // The result of the editor's folder chooser: an existing folder becomes the preset
    // folder and is saved at once; anything else changes nothing.
    bool applyChosenPresetFolder (const juce::File& folder);
    juce::File getPresetFolder() const;

    juce::Rectangle<int> getWindowSize() const;
    void setWindowSize (int width, int height);
    double getWindowScale() const noexcept { return windowScale; }
    void setWindowScale (double factor);
    bool getResizeCorner() const noexcept { return resizeRightCorner; }
    void setResizeCorner (bool on);

    void setCurrentPresetFile (const juce::String& fullPath) { currentPresetFile = fullPath; }
    void publishPresetName (const juce::String& name) { presetNameValue = name; }

    bool openglOnOff = false;
    juce::String currentPresetFile;
    juce::String lastSaveFolder;   // memory only
    juce::Value presetNameValue { juce::var ("Preset") };
    juce::Value presetLocationValue { juce::var (juce::String()) };
    juce::StringArray midiFxPresetFolders;
    juce::String stepLfoPresetFolder, envelopePresetFolder;
    int colourMode = 1;
    std::atomic<bool> initialRestorePending { true };
    std::atomic<bool> stateLoading { false };
    juce::ValueTree midiMapState { "MidiMapState" };
    bool playHeadHandedOver = false;

private:
    juce::PropertiesFile& userSettings();

    int windowWidth = kDefaultWidth, windowHeight = kDefaultHeight;
    double windowScale = 1.0;
    bool resizeRightCorner = true;
    SettingsFileStore settingsFile;
};
