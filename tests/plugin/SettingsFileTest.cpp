/*
 * Checks how the settings file is written, read, corrected and replaced, on the file itself as
 * well as on the objects that use it. writeSettings() puts chosen values on disk,
 * PluginSettingState or a whole processor loads them, and storedKeys() reads back what a save left
 * there. Tests that touch the file create a ScopedTestHome first, since the settings path and
 * default folders are found through it. A home made later would come too late for a processor,
 * which takes its stored values while it is constructed.
 */
#include "support/ProcessorTestRig.h"

#include "plugin/PluginSettingState.h"
#include "support/ScopedTestHome.h"

namespace
{
// Registers the scratch home during static initialisation, before any test runs. GoogleTest owns
// the object and deletes it; the variable is there just to make the call happen.
[[maybe_unused]] auto* const scratchHome = ::testing::AddGlobalTestEnvironment (new ScratchHomeForAllTests());

// The file's keys and values in file order.
std::vector<std::pair<juce::String, juce::String>> storedKeys()
{
    // Stays empty when the file is missing or is not valid XML, so callers that look for a value
    // fail their comparison and do not crash.
    std::vector<std::pair<juce::String, juce::String>> keys;
    if (auto xml = juce::parseXML (PluginSettingState::getSettingsFile()))
        for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
            keys.emplace_back (e->getStringAttribute ("name"), e->getStringAttribute ("val"));
    return keys;
}

void writeSettings (std::initializer_list<std::pair<const char*, const char*>> values)
{
    juce::XmlElement doc ("PROPERTIES");
    for (const auto& [k, v] : values)
    {
        auto* e = doc.createNewChildElement ("VALUE");
        e->setAttribute ("name", k);
        e->setAttribute ("val", v);
    }
    const auto file = PluginSettingState::getSettingsFile();
    // A new home has no settings folder yet, and the file cannot be written without one.
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (doc.writeTo (file));
}
} // namespace

TEST (SettingsFile, EmptyHomeWritesEveryKeyWithItsDefault)
{
    const ScopedTestHome home;
    PluginSettingState settings;
    settings.loadSettings();
    EXPECT_FALSE (PluginSettingState::getSettingsFile().exists());   // loading writes nothing
    settings.saveSettings();

    auto folder = [&] (const char* path) { return home.documents (path).getFullPathName(); };
    std::vector<std::pair<juce::String, juce::String>> expected {
        { "presetLocation", folder ("KW-Plugins/KW-Marlune2_free") },
        { "openglonoff", "0" }, { "window_width", "1140" }, { "window_height", "650" },
        { "window_scalefactor", "1.0" }, { "resize_rightcorner", "1" }, { "colorMode", "1" },
        { "midimap_tp", "60" }, { "midimap_snap", "36" }, { "midimap_trig", "48" },
        { "presetLocation_steplfo", folder ("KW-Plugins/KW-Gradil3") },
        { "presetLocation_plx", folder ("KW-Plugins/KW-Plexen2") },
    };
    // Numbers the folders from the size of the list: 12 entries stand before the first, so Octave
    // gets midifx1 (12 - 11), and Rack, added at size 21, gets midifx10. That makes the 22 keys
    // asserted below.
    for (const char* unit : { "Octave", "Transpose", "Harmonizer", "Scale", "Velocity", "Note Chance",
                              "Note Echo", "Midi Ctrl", "Midi CC", "Rack" })
        expected.emplace_back ("presetLocation_midifx" + juce::String (expected.size() - 11),
                               folder ((juce::String ("KW-Plugins/KW-Fexor/") + unit).toRawUTF8()));

    const auto stored = storedKeys();
    // Fatal on a mismatch, because the loop indexes stored by the length of expected.
    ASSERT_EQ (stored.size(), 22u);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (stored[i].first, expected[i].first) << i;
        EXPECT_EQ (stored[i].second, expected[i].second) << expected[i].first;
    }
}

struct StoredCase
{
    const char* key;
    const char* stored;
    const char* readBack;   // as the next save writes it
};

// Values from the file are kept within what the plug-in can use.
TEST (SettingsFile, StoredValuesAreKeptWithinRange)
{
    // The scale is held between 0.4 and 8.0, so 12 and 0.1 end at the limits. NaN has no place in
    // an order and gets the default of 1.0. Base notes are held to 0 to 127, except that 129
    // passes for midimap_trig. The width of 900 shows that a usable value is left alone.
    const StoredCase cases[] = {
        { "window_scalefactor", "12", "8.0" },
        { "window_scalefactor", "0.1", "0.4" },
        { "window_scalefactor", "nan", "1.0" },
        { "midimap_tp", "500", "127" },
        { "midimap_snap", "-3", "0" },
        { "midimap_trig", "129", "129" },   // the stored "zone off" mark
        { "colorMode", "3", "1" },
        { "window_width", "900", "900" },
    };
    for (const auto& c : cases)
    {
        // A new home for each case, so a key corrected in one is not found in the file of the
        // next.
        const ScopedTestHome home;
        writeSettings ({ { c.key, c.stored } });
        PluginSettingState settings;
        settings.loadSettings();
        settings.saveSettings();

        juce::String written;
        for (const auto& [k, v] : storedKeys())
            if (k == c.key)
                written = v;
        EXPECT_EQ (written, c.readBack) << c.key << " " << c.stored;
    }
}

TEST (SettingsFile, DamagedFoldersFallBackToTheirDefaults)
{
    const ScopedTestHome home;
    // An empty path and a relative one are both replaced by the default folder, while an absolute
    // path is kept as it stands. The keys count from 1 and the array from 0, so midifx3 is read
    // from index 2.
    writeSettings ({ { "presetLocation", "" }, { "presetLocation_plx", "relative/path" },
                     { "presetLocation_midifx3", "/kept/harmonizer" } });
    PluginSettingState settings;
    settings.loadSettings();
    EXPECT_EQ (settings.getPresetFolder(), home.documents ("KW-Plugins/KW-Marlune2_free"));
    EXPECT_EQ (settings.envelopePresetFolder, home.documents ("KW-Plugins/KW-Plexen2").getFullPathName());
    EXPECT_EQ (settings.midiFxPresetFolders[2], "/kept/harmonizer");
}

// The processor's zones take the stored base notes, within the keyboard.
TEST (SettingsFile, ProcessorTakesStoredBaseNotesAndSavesTheirChanges)
{
    const ScopedTestHome home;
    writeSettings ({ { "midimap_tp", "500" }, { "midimap_snap", "24" } });
    // Built after the file is in place: the zones are checked straight after construction, with no
    // separate call to load.
    ProcessorRig rig;
    EXPECT_EQ (rig.proc().getKeyZoneBases().transpose, 127);
    EXPECT_EQ (rig.proc().getKeyZoneBases().snapshot, 24);

    // No save is called after this. Changing the property must by itself bring the new note into
    // the file.
    rig.proc().midiMapState.setProperty ("midimap_trig", 50, nullptr);
    juce::String trig;
    for (const auto& [k, v] : storedKeys())
        if (k == "midimap_trig")
            trig = v;
    EXPECT_EQ (trig, "50");
}

TEST (SettingsFile, ChosenPresetFolderIsSavedOnlyWhenItExists)
{
    const ScopedTestHome home;
    PluginSettingState settings;
    settings.loadSettings();

    const auto missing = home.root.getChildFile ("missing");
    // A folder that does not exist is refused, and the refusal must not create the settings file
    // either.
    EXPECT_FALSE (settings.applyChosenPresetFolder (missing));
    EXPECT_FALSE (PluginSettingState::getSettingsFile().exists());

    const auto chosen = home.root.getChildFile ("mine");
    chosen.createDirectory();
    EXPECT_TRUE (settings.applyChosenPresetFolder (chosen));
    // Guards front() below, which is undefined on an empty list. The first key in file order is
    // presetLocation.
    ASSERT_FALSE (storedKeys().empty());
    EXPECT_EQ (storedKeys().front().second, chosen.getFullPathName());
}

TEST (SettingsFile, PresetNameIsMarkedOnce)
{
    const std::pair<const char*, const char*> cases[] = { { "Bass", "Bass*" }, { "Bass*", "Bass*" }, { "", "Preset*" } };
    PluginSettingState settings;
    for (const auto& [name, marked] : cases)
    {
        settings.presetNameValue = name;
        // Marked twice on purpose: the second call must not add another star. An empty name
        // becomes "Preset*", so the star never stands alone.
        settings.markPresetNameModified();
        settings.markPresetNameModified();
        EXPECT_EQ (settings.presetNameValue.toString(), marked) << name;
    }
}
