#include "SettingsFileStore.h"
#include "plugin/StoredDocumentReaders.h"
#include "core/XmlTextGuard.h"

namespace
{
// The framework's own properties file takes a value from its element's first child, else
// from "val".
juce::String storedValue (const juce::XmlElement& e)
{
    if (auto* child = e.getFirstChildElement())
        return child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    return e.getStringAttribute ("val");
}

// The framework's writer reads every value as XML again when it saves.
StoredDocumentReaders::Shape settingsShape()
{
    return { "a settings file", [] (const juce::XmlElement& root)
             {
                 if (! root.hasTagName ("PROPERTIES"))
                     return false;
                 for (auto* e : root.getChildWithTagNameIterator ("VALUE"))
                     if (! XmlTextGuard::isSafeValueText (storedValue (*e)))
                         return false;
                 return true;
             } };
}

// The framework's properties file, saving only when told to.
juce::PropertiesFile::Options unscheduledOptions()
{
    auto o = SettingsFileStore::storageOptions();
    o.millisecondsBeforeSaving = -1;
    return o;
}

struct Contents
{
    bool damaged = false;
    std::unique_ptr<juce::XmlElement> document;   // null for a missing or damaged file
};

Contents readContents (const juce::File& file)
{
    Contents c;
    if (! file.exists())
        return c;
    c.document = StoredDocumentReaders::readDocumentFile (file, settingsShape()).xml;
    c.damaged = c.document == nullptr;
    return c;
}
} // namespace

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
    return ! readContents (file).damaged;
}

void SettingsFileStore::open (const juce::File& f)
{
    file = f;
    const auto contents = readContents (file);
    refused = contents.damaged;
    // The values live in memory: the framework never reads the file, so what it holds is
    // the document the guard passed.
    properties = std::make_unique<juce::PropertiesFile> (juce::File(), unscheduledOptions());
    if (contents.document != nullptr)
        for (auto* e : contents.document->getChildWithTagNameIterator ("VALUE"))
            if (const auto name = e->getStringAttribute ("name"); name.isNotEmpty())
                properties->getAllProperties().set (name, storedValue (*e));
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
    if (! properties->needsToBeSaved())
        return true;

    // The framework's writer, on a new file it has nothing to read from, which then takes
    // the settings file's place.
    juce::TemporaryFile written (file);
    {
        juce::PropertiesFile writer (written.getFile(), unscheduledOptions());
        writer.addAllPropertiesFrom (*properties);
        if (! writer.save())
            return false;
    }
    if (! written.overwriteTargetFileWithTemporary())
        return false;
    properties->setNeedsToBeSaved (false);
    return true;
}
