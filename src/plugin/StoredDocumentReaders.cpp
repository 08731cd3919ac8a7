#include "StoredDocumentReaders.h"
#include "core/XmlTextGuard.h"

#include <cstring>
#include <iterator>

namespace
{
// Text the guard has passed, and only such text.
std::unique_ptr<juce::XmlElement> parseGuardedText (const void* data, size_t numBytes)
{
    // The guard lets a byte-order mark through; the parser reads it as text.
    const auto* text = static_cast<const char*> (data);
    const int bom = numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text) ? 3 : 0;
    juce::XmlDocument document (juce::String::fromUTF8 (text + bom, (int) numBytes - bom));
    return document.getDocumentElement();
}
} // namespace

std::unique_ptr<juce::XmlElement> StoredDocumentReaders::parseStateText (const void* data, size_t numBytes)
{
    if (! XmlTextGuard::accepts (data, numBytes))
        return {};
    return parseGuardedText (data, numBytes);
}

std::string_view StoredDocumentReaders::hostStateText (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < 9)
        return {};
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != juce::ByteOrder::littleEndianInt ("VC2!"))
        return {};
    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return {};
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

//==============================================================================
StoredDocumentReaders::Read StoredDocumentReaders::readDocumentBytes (const void* data, size_t numBytes,
                                                                       const Shape& shape)
{
    Read read;
    if (const auto fault = XmlTextGuard::check (data, numBytes); fault != XmlTextGuard::Fault::none)
    {
        read.refusal = XmlTextGuard::describe (fault);
        return read;
    }
    auto xml = parseGuardedText (data, numBytes);
    if (xml == nullptr || ! shape.accepts || ! shape.accepts (*xml))
    {
        read.refusal = "not " + shape.what;
        return read;
    }
    read.xml = std::move (xml);
    return read;
}

StoredDocumentReaders::Read StoredDocumentReaders::readDocumentText (const juce::String& text, const Shape& shape)
{
    return readDocumentBytes (text.toRawUTF8(), text.getNumBytesAsUTF8(), shape);
}

StoredDocumentReaders::Read StoredDocumentReaders::readDocumentFile (const juce::File& file, const Shape& shape)
{
    Read read;
    if (! file.existsAsFile())
    {
        read.refusal = "not found";
        return read;
    }
    // The size before a byte is read: a huge file costs nothing.
    if (file.getSize() > (juce::int64) XmlTextGuard::kMaxBytes)
    {
        read.refusal = XmlTextGuard::describe (XmlTextGuard::Fault::tooLarge);
        return read;
    }
    juce::FileInputStream in (file);
    if (! in.openedOk())
    {
        read.refusal = "cannot be read";
        return read;
    }
    // One byte more than the guard takes, so a file that grew meanwhile is refused.
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, (juce::int64) XmlTextGuard::kMaxBytes + 1);
    return readDocumentBytes (bytes.getData(), bytes.getSize(), shape);
}

//==============================================================================
namespace
{
bool isTagWithNumber (const juce::XmlElement& e, const char* prefix)
{
    const auto tag = e.getTagName();
    const auto number = tag.substring ((int) std::strlen (prefix));
    return tag.startsWith (prefix) && number.isNotEmpty() && number.containsOnly ("0123456789");
}
} // namespace

StoredDocumentReaders::Shape StoredDocumentReaders::unitPresetShape (const juce::String& unitTag)
{
    return { "a unit preset", [unitTag] (const juce::XmlElement& root) { return root.hasTagName (unitTag); } };
}

StoredDocumentReaders::Shape StoredDocumentReaders::rackPresetShape()
{
    // A child of no unit type is passed over by the rack, as it always was.
    return { "a rack preset", [] (const juce::XmlElement& root) { return root.hasTagName ("MidiFxRack"); } };
}

StoredDocumentReaders::Shape StoredDocumentReaders::envelopePresetShape()
{
    // The children are points whatever their names, and a missing factor reads as 0, as a
    // stored envelope always was read: the root alone tells an envelope from other XML.
    return { "an envelope preset", [] (const juce::XmlElement& root) { return isTagWithNumber (root, "plx"); } };
}

StoredDocumentReaders::Shape StoredDocumentReaders::stepLfoPresetShape()
{
    return { "a Step LFO preset", [] (const juce::XmlElement& root)
             {
                 static const char* const rows[] = { "stepwave", "steplock", "steprate", "steponoff", "numbsliders" };
                 if (! (root.hasTagName ("gradil3") || root.hasTagName ("steplfo")))
                     return false;
                 const int n = root.getNumChildElements();
                 if (n == 0)
                     return false;
                 for (int i = 0; i < juce::jmin (n, (int) std::size (rows)); ++i)
                     if (! root.getChildElement (i)->hasTagName (rows[i]))
                         return false;
                 return true;
             } };
}
