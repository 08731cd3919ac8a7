#pragma once
#include <juce_core/juce_core.h>
#include <memory>
#include <string_view>

// The parse step of the state and preset readers, apart from what they then apply, so it
// runs without a processor. Text that the guard refuses never reaches the XML parser.
struct StoredDocumentReaders
{
    // A state document's text, as a host state and a preset entry carry it.
    static std::unique_ptr<juce::XmlElement> parseStateText (const void* data, size_t numBytes);
    // The host's binary form: "VC2!", a 32-bit length, the text, a zero byte. The text is
    // empty (no data) when the wrapping is not ours.
    static std::string_view hostStateText (const void* data, int sizeInBytes);
    static std::unique_ptr<juce::XmlElement> parseHostState (const void* data, int sizeInBytes);
    // A main preset: the document in the archive's first entry, whatever its name.
    static std::unique_ptr<juce::XmlElement> readPresetArchive (juce::ZipFile& archive);
    static std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file);
};
