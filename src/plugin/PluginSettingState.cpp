/*
 * Keeps the plug-in's settings in memory and moves them to and from one properties file. The
 * constructor fills in default folders and base notes, loadSettings replaces them with what the
 * file holds, and saveSettings writes the whole set back. Values that could be damaged are checked
 * on the way: folders must be absolute, base notes and the scale are brought into range. Both the
 * file's place and the default folders come from static functions that consult a process-wide
 * override under one lock, so an override has to be set before the object is constructed to reach
 * all its defaults.
 */
#include "PluginSettingState.h"
#include "core/ChainerParamBlock.h"
#include <cmath>
#include <optional>

namespace
{
// A function-local static is built on first use, so the lock exists even for a caller running
// during static initialisation.
juce::CriticalSection& overrideLock()
{
    static juce::CriticalSection lock;
    return lock;
}

// Returns a reference to shared state: the caller must hold overrideLock() for as long as it uses
// it.
std::optional<SettingsLocations>& locationsOverride()
{
    static std::optional<SettingsLocations> locations;
    return locations;
}

// The position is part of the stored format: entry 0 belongs to the key "presetLocation_midifx1",
// entry 9 to "presetLocation_midifx10". Reordering would give stored folders to other units.
const char* const midiFxFolderNames[PluginSettingState::kNumMidiFxFolders] = {
    "Octave", "Transpose", "Harmonizer", "Scale", "Velocity",
    "Note Chance", "Note Echo", "Midi Ctrl", "Midi CC", "Rack"
};

struct MidiMapKey { const char* key; int def; };
// The constructor, load and save all loop over this table, so a key added here is initialised,
// read and written.
const MidiMapKey midiMapKeys[] = { { "midimap_tp", 60 }, { "midimap_snap", 36 }, { "midimap_trig", 48 } };

// A stored folder must be a full path; anything else (empty, relative, damaged) gives the default.
juce::String folderOrDefault (const juce::PropertiesFile& file, const juce::String& key, const juce::String& fallback)
{
    const auto stored = file.getValue (key);
    return juce::File::isAbsolutePath (stored) ? stored : fallback;
}
// A base note addresses a MIDI key, or is one of the stored "zone off" marks (128 from the
// map editor, 129).
int baseNoteWithinRange (int note) noexcept
{
    // The marks are tested before clamping, which would turn 128 into the playable key 127. So 128
    // stays 128, while 130 becomes 127 and -5 becomes 0.
    return note == 128 || note == ChainerParamBlock::kNoNote ? note : juce::jlimit (0, 127, note);
}
} // namespace

//==============================================================================
void PluginSettingState::overrideLocations (const SettingsLocations& locations)
{
    const juce::ScopedLock sl (overrideLock());
    locationsOverride() = locations;
}

void PluginSettingState::clearLocationsOverride()
{
    const juce::ScopedLock sl (overrideLock());
    locationsOverride().reset();
}

std::optional<SettingsLocations> PluginSettingState::getLocationsOverride()
{
    const juce::ScopedLock sl (overrideLock());
    // The copy is made while the lock is still held, so the caller can use it without locking.
    return locationsOverride();
}

juce::File PluginSettingState::getSettingsFile()
{
    const auto options = SettingsFileStore::storageOptions();
    const juce::ScopedLock sl (overrideLock());
    if (locationsOverride().has_value())
        return locationsOverride()->settingsFolder.getChildFile (options.applicationName)
                                                  .withFileExtension (options.filenameSuffix);
    return options.getDefaultFile();
}

juce::File PluginSettingState::getDocumentsFolder()
{
    const juce::ScopedLock sl (overrideLock());
    if (locationsOverride().has_value())
        return locationsOverride()->documentsFolder;
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

juce::File PluginSettingState::defaultFolder (const juce::String& relativePath)
{
    return getDocumentsFolder().getChildFile (relativePath);
}

juce::String PluginSettingState::defaultMidiFxFolder (int index)
{
    // An index outside 0 to 9 gives an empty string instead of reading past the name table.
    if (! juce::isPositiveAndBelow (index, kNumMidiFxFolders))
        return {};
    return defaultFolder ("KW-Plugins/KW-Fexor/" + juce::String (midiFxFolderNames[index])).getFullPathName();
}

//==============================================================================
PluginSettingState::PluginSettingState()
{
    // Filling all ten slots here lets loadSettings replace them by index and use their present
    // contents as fallbacks.
    for (int i = 0; i < kNumMidiFxFolders; ++i)
        midiFxPresetFolders.add (defaultMidiFxFolder (i));
    stepLfoPresetFolder = defaultFolder ("KW-Plugins/KW-Gradil3").getFullPathName();
    envelopePresetFolder = defaultFolder ("KW-Plugins/KW-Plexen2").getFullPathName();

    for (const auto& k : midiMapKeys)
        midiMapState.setProperty (k.key, k.def, nullptr);
}

PluginSettingState::~PluginSettingState() = default;

juce::PropertiesFile& PluginSettingState::userSettings()
{
    // Opened on first need, so the location is looked up then; an override set later has no effect
    // until the file is closed.
    if (! settingsFile.isOpen())
        settingsFile.open (getSettingsFile());
    return settingsFile.values();
}

void PluginSettingState::loadSettings()
{
    // Closing first makes userSettings() open the file again, at the location valid now.
    settingsFile.close();
    auto& file = userSettings();

    presetLocationValue = folderOrDefault (file, "presetLocation",
                                           defaultFolder ("KW-Plugins/KW-Marlune2_free").getFullPathName());
    openglOnOff = file.getBoolValue ("openglonoff", false);

    const int w = file.getIntValue ("window_width", kDefaultWidth);
    const int h = file.getIntValue ("window_height", kDefaultHeight);
    const auto scale = file.getDoubleValue ("window_scalefactor", 1.0);
    // Clamping alone would let NaN through, since its comparisons are all false. A stored 20
    // becomes 8.0, NaN becomes 1.0.
    windowScale = std::isfinite (scale) ? juce::jlimit (kMinScale, kMaxScale, scale) : 1.0;
    resizeRightCorner = file.getBoolValue ("resize_rightcorner", true);
    if (w != windowWidth)
        setWindowSize (w, h);

    for (const auto& k : midiMapKeys)
        midiMapState.setProperty (k.key, baseNoteWithinRange (file.getIntValue (k.key, k.def)), nullptr);

    // The fallback is the folder held now, so a missing key leaves it unchanged.
    stepLfoPresetFolder = folderOrDefault (file, "presetLocation_steplfo", stepLfoPresetFolder);
    envelopePresetFolder = folderOrDefault (file, "presetLocation_plx", envelopePresetFolder);
    for (int i = 0; i < kNumMidiFxFolders; ++i)
        midiFxPresetFolders.set (i, folderOrDefault (file, "presetLocation_midifx" + juce::String (i + 1),
                                                     midiFxPresetFolders[i]));
}

void PluginSettingState::saveSettings()
{
    // Called only to make sure the file is open; the writes below go through the store itself.
    userSettings();
    auto& file = settingsFile;
    const auto size = getWindowSize();

    file.setValue ("presetLocation", presetLocationValue.toString());
    file.setValue ("openglonoff", openglOnOff);
    file.setValue ("window_width", size.getWidth());
    file.setValue ("window_height", size.getHeight());
    file.setValue ("window_scalefactor", juce::jlimit (kMinScale, kMaxScale, windowScale));
    file.setValue ("resize_rightcorner", resizeRightCorner);
    file.setValue ("colorMode", colourMode);
    // Going through text reads a note held as a number or as a string alike: 60 and "60" both give
    // 60.
    for (const auto& k : midiMapKeys)
        file.setValue (k.key, baseNoteWithinRange (midiMapState.getProperty (k.key, k.def).toString().getIntValue()));
    file.setValue ("presetLocation_steplfo", stepLfoPresetFolder);
    file.setValue ("presetLocation_plx", envelopePresetFolder);
    for (int i = 0; i < kNumMidiFxFolders; ++i)
        file.setValue ("presetLocation_midifx" + juce::String (i + 1), midiFxPresetFolders[i]);

    // A write failure is not the user's concern here: the next change writes again.
    file.save();
}

//==============================================================================
void PluginSettingState::markPresetNameModified()
{
    const auto name = presetNameValue.toString();
    // One asterisk anywhere is enough, so repeated edits don't pile up marks.
    if (name.contains ("*"))
        return;
    presetNameValue = (name.isEmpty() ? juce::String ("Preset") : name) + "*";
}

bool PluginSettingState::applyChosenPresetFolder (const juce::File& folder)
{
    // A cancelled chooser yields an empty File, which ends here.
    if (folder == juce::File() || ! folder.isDirectory())
        return false;
    presetLocationValue = folder.getFullPathName();
    saveSettings();
    return true;
}

juce::File PluginSettingState::getPresetFolder() const
{
    const auto path = presetLocationValue.toString();
    // The value is empty until settings are loaded; the default is returned without being stored.
    return juce::File::isAbsolutePath (path) ? juce::File (path)
                                             : defaultFolder ("KW-Plugins/KW-Marlune2_free");
}

juce::Rectangle<int> PluginSettingState::getWindowSize() const
{
    // One unusable side discards both, so a stored 0 x 900 gives 1140 x 650, not a mixture.
    if (windowWidth < 1 || windowHeight < 1)
        return { kDefaultWidth, kDefaultHeight };
    return { windowWidth, windowHeight };
}

void PluginSettingState::setWindowSize (int width, int height)
{
    if (width == windowWidth)
        return;
    // Memory only: the size reaches the file with the next saveSettings, unlike the scale and the
    // corner.
    windowWidth = width;
    windowHeight = height;
}

void PluginSettingState::setWindowScale (double factor)
{
    // Limited before the comparison, so asking for 10 while at 8 counts as no change and writes no
    // file.
    factor = juce::jlimit (kMinScale, kMaxScale, std::isfinite (factor) ? factor : 1.0);
    if (factor == windowScale)
        return;
    windowScale = factor;
    saveSettings();
}

void PluginSettingState::setResizeCorner (bool on)
{
    if (on == resizeRightCorner)
        return;
    resizeRightCorner = on;
    saveSettings();
}
