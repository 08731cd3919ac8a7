// The editor's preset documents (unit, rack, envelope, Step LFO), from a file or the
// clipboard: one target per kind, chosen at build time.
#include "FuzzSupport.h"
#include "plugin/StoredDocumentReaders.h"

#ifndef KW_FUZZ_SHAPE
 #error "KW_FUZZ_SHAPE names the document kind"
#endif

namespace
{
StoredDocumentReaders::Shape shape()
{
    using R = StoredDocumentReaders;
    const juce::String kind (KW_FUZZ_SHAPE);
    if (kind == "unitpreset") return R::unitPresetShape ("MidiFX_Velocity");
    if (kind == "rackpreset") return R::rackPresetShape();
    if (kind == "envelope")   return R::envelopePresetShape();
    return R::stepLfoPresetShape();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto documentShape = shape();
    if (const auto read = StoredDocumentReaders::readDocumentBytes (data, size, documentShape))
    {
        walkStateDocument (*read.xml);
        // What the envelope field takes of each point.
        double sum = 0.0;
        for (auto* point : read.xml->getChildIterator())
            sum += point->getStringAttribute ("xfactor").getDoubleValue() + point->getStringAttribute ("yfactor").getDoubleValue();
        volatile double sink = sum;
        (void) sink;
    }
    return 0;
}
