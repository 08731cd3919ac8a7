// A main preset file: an archive whose first entry holds the state document.
#include "FuzzSupport.h"
#include "plugin/StoredDocumentReaders.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::ZipFile archive (new juce::MemoryInputStream (data, size, false), true);
    if (const auto xml = StoredDocumentReaders::readPresetArchive (archive))
        walkStateDocument (*xml);
    return 0;
}
