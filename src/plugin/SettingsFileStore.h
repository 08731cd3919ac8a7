#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <memory>

// The settings file, read once through the guarded reader into the framework's properties
// file, which keeps the values in memory and writes them. A damaged file is left on disk
// exactly as it is (it may still be mended by hand): the settings then live in memory with
// their defaults, and nothing is written over the file until it is repaired or removed.
class SettingsFileStore
{
public:
    static juce::PropertiesFile::Options storageOptions();

    // Whether the file may be taken: missing, or undamaged settings XML whose every value
    // the framework's writer can read back without harm.
    static bool isReadable (const juce::File& file);

    void open (const juce::File& file);
    void close();
    bool isOpen() const noexcept { return properties != nullptr; }
    juce::PropertiesFile& values() { return *properties; }
    // The file on disk was refused and is kept as it is.
    bool keepsDamagedFile() const noexcept { return refused; }

    // Stores a value, unless the framework's writer could not write it back safely: such
    // a value stays with its owner in memory.
    bool setValue (const juce::String& key, const juce::var& value);
    // Saves when anything changed. A refused file is looked at again first: once it has
    // been repaired or removed, it is opened afresh and saving resumes.
    bool save();

private:
    juce::File file;
    bool refused = false;
    std::unique_ptr<juce::PropertiesFile> properties;
};
