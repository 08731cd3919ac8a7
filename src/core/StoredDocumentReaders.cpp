/*
 * Gets the XML text out of the form it is stored in and parses it. parseHostState() unwraps a
 * host's memory block through hostStateText(), and readPresetFile() opens an archive for
 * readPresetArchive(). Both routes end in parseStateText(), which asks the guard before it builds
 * a document. Failures come back as an empty pointer.
 */
#include "StoredDocumentReaders.h"
#include "core/XmlTextGuard.h"

std::unique_ptr<juce::XmlElement> StoredDocumentReaders::parseStateText (const void* data, size_t numBytes)
{
    if (! XmlTextGuard::accepts (data, numBytes))
        return {};
    juce::XmlDocument document (juce::String::fromUTF8 (static_cast<const char*> (data), (int) numBytes));
    return document.getDocumentElement();
}

// The view points into the caller's block and is valid no longer than that.
std::string_view StoredDocumentReaders::hostStateText (const void* data, int sizeInBytes)
{
    // Eight bytes of header and at least one byte of text.
    if (data == nullptr || sizeInBytes < 9)
        return {};
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != juce::ByteOrder::littleEndianInt ("VC2!"))
        return {};
    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return {};
    // The stored length is not relied on beyond the block's end: with 100 bytes and a stored
    // length of 500, the view covers 92.
    return { bytes + 8, (size_t) juce::jmin (sizeInBytes - 8, length) };
}

std::unique_ptr<juce::XmlElement> StoredDocumentReaders::parseHostState (const void* data, int sizeInBytes)
{
    const auto text = hostStateText (data, sizeInBytes);
    return text.data() != nullptr ? parseStateText (text.data(), text.size()) : nullptr;
}

std::unique_ptr<juce::XmlElement> StoredDocumentReaders::readPresetArchive (juce::ZipFile& archive)
{
    const auto* entry = archive.getEntry (0);
    // The size the archive states is checked before the entry is opened, so an entry declared too
    // large costs no decompression.
    if (entry == nullptr || entry->isSymbolicLink || entry->uncompressedSize > (juce::int64) XmlTextGuard::kMaxBytes)
        return {};

    std::unique_ptr<juce::InputStream> stream (archive.createStreamForEntry (0));
    if (stream == nullptr)
        return {};

    // One byte more than the guard takes, so an entry that lies about its size is refused.
    juce::MemoryBlock bytes;
    stream->readIntoMemoryBlock (bytes, (juce::int64) XmlTextGuard::kMaxBytes + 1);
    return parseStateText (bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> StoredDocumentReaders::readPresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    juce::ZipFile archive (file);
    return readPresetArchive (archive);
}
