// The settings file: read at start-up, then written back as the plug-in saves its settings.
#include "plugin/SettingsFileStore.h"
#include <unistd.h>

namespace
{
juce::File scratchFile()
{
    // The path is built once per process and reused for each input. The process id in the folder
    // name keeps fuzzers running side by side off each other's file.
    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("kw_fuzz_settings_" + juce::String ((int) getpid()))
                                 .getChildFile ("KW-Marlune2 free.ini");
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = scratchFile();
    file.getParentDirectory().createDirectory();
    if (! file.replaceWithData (data, size))
        return 0;

    {
        // This scope ends the store's life before the file is deleted, so nothing the store does
        // on destruction can meet a missing file or bring it back afterwards.
        SettingsFileStore store;
        store.open (file);
        auto& values = store.values();
        const auto keys = values.getAllProperties().getAllKeys();
        // Values are arbitrary text here, so each one goes through all three conversions.
        for (const auto& key : keys)
        {
            (void) values.getIntValue (key);
            (void) values.getDoubleValue (key);
            (void) values.getBoolValue (key);
        }
        store.setValue ("window_width", 1140);
        store.setValue ("presetLocation", "/home/user/Documents/KW-Plugins/KW-Marlune2_free");
        store.save();
    }
    file.deleteFile();
    return 0;
}
