#include "SettingsFileStore.h"
#include "plugin/StoredDocumentReaders.h"
#include "core/XmlTextGuard.h"

namespace
{
// The framework reads the file's first 8 KB on its own to look at the root's tag, so that
// tag must end inside them.
constexpr size_t kOuterElementWindow = 8192;
}

juce::PropertiesFile::Options SettingsFileStore::storageOptions()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "KW-Marlune2 free";
    o.filenameSuffix = "ini";
    o.folderName = "KW-Plugins";
    o.osxLibrarySubFolder = "Application Support";
    o.commonToAllUsers = false;
    o.ignoreCaseOfKeyNames = false;
    o.doNotSave = false;
    o.millisecondsBeforeSaving = 3000;
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    return o;
}

bool SettingsFileStore::isReadable (const juce::File& file)
{
    if (! file.exists())
        return true;
    if (file.isDirectory() || file.getSize() > (juce::int64) XmlTextGuard::kMaxBytes)
        return false;

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return false;
    XmlTextGuard::Layout layout;
    if (XmlTextGuard::check (bytes.getData(), bytes.getSize(), &layout) != XmlTextGuard::Fault::none
        || layout.rootStartTagEnd > kOuterElementWindow)
        return false;

    const auto xml = StoredDocumentReaders::parseStateText (bytes.getData(), bytes.getSize());
    if (xml == nullptr || ! xml->hasTagName ("PROPERTIES"))
        return false;

    // The framework takes a value from its element's first child, else from "val", and
    // reads every value as XML again when it saves.
    for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
    {
        const auto value = e->getFirstChildElement() != nullptr
                               ? e->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                               : e->getStringAttribute ("val");
        if (! XmlTextGuard::isSafeValueText (value))
            return false;
    }
    return true;
}

void SettingsFileStore::open (const juce::File& f)
{
    file = f;
    refused = ! isReadable (file);
    // Without a file the framework keeps the values in memory and never writes.
    properties = std::make_unique<juce::PropertiesFile> (refused ? juce::File() : file, storageOptions());
}

void SettingsFileStore::close()
{
    properties.reset();
}

bool SettingsFileStore::setValue (const juce::String& key, const juce::var& value)
{
    if (! XmlTextGuard::isSafeValueText (value.toString()))
        return false;
    properties->setValue (key, value);
    return true;
}

bool SettingsFileStore::save()
{
    if (refused)
    {
        if (! isReadable (file))
            return false;
        // Repaired or removed: what it now holds comes back, then this instance's values.
        auto pending = properties->getAllProperties();
        open (file);
        for (int i = 0; i < pending.size(); ++i)
            setValue (pending.getAllKeys()[i], pending.getAllValues()[i]);
    }
    return properties->saveIfNeeded();
}
