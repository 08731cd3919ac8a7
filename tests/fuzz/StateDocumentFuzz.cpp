// The host's state as the host hands it in: "VC2!", a length, the document, a zero byte.
#include "FuzzSupport.h"
#include "plugin/StoredDocumentReaders.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;
    if (const auto xml = StoredDocumentReaders::parseHostState (data, (int) size))
        walkStateDocument (*xml);
    return 0;
}
