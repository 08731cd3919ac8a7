// A host state's text as the plain reader takes it, which reads every host state first:
// the parse, then what the state document reads from it before it applies anything.
#include "core/KwParamBlockUtils.h"
#include "core/StateNumberText.h"
#include "core/StateTextReader.h"

#include <array>

namespace
{
// The sections the state document reads from their elements: the snapshot blocks' trees.
const std::vector<const char*> snapshotSections {
    "SeqCtrl_Snapshot", "Hexa_Snapshot", "Step16_Snapshot", "Euclid_Snapshot",
    "Acid_Snapshot", "M5816_Snapshot", "Dark_Snapshot"
};
// The root's other children, made into trees.
const char* const treeSections[] = { "uistate", "midifx", "scale", "plx1", "plx2", "plx3", "plx4",
                                     "velocurve", "midilearn" };

double walkTree (const juce::ValueTree& tree)
{
    double sum = tree.getNumProperties();
    for (int i = 0; i < tree.getNumProperties(); ++i)
        sum += (double) tree.getProperty (tree.getPropertyName (i));
    for (const auto& child : tree)
        sum += walkTree (child);
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    StateTextReader reader;
    if (! reader.parse (data, size))
        return 0;

    double sum = 0.0;
    const auto& root = reader.root();
    for (int k = 0; k < root.numAttributes; ++k)
    {
        const auto& a = reader.attributes()[(size_t) (root.firstAttribute + k)];
        sum += statetext::readDouble (reader.valueOf (a)) + reader.stringValue (a).length();
    }
    (void) reader.findAttribute (root, "presetName");

    for (const char* tag : snapshotSections)
    {
        if (! reader.recordChildrenArePlain (tag))
            return 0;
        if (const auto* section = reader.childElement (tag))
        {
            std::array<kwblock::SavedRecordText, kwblock::kNumSnapshots> saved;
            reader.readRecordChildren (*section, saved.data(), (int) saved.size());
            for (const auto& record : saved)
                for (const auto& a : record.attributes)
                    sum += statetext::readDouble (a.value) + (double) a.name.size();
        }
    }
    if (reader.buildChildTrees (snapshotSections))
        for (const char* tag : treeSections)
            sum += walkTree (reader.childTree (tag));

    // Keeps the work from being optimised away.
    volatile double sink = sum;
    (void) sink;
    return 0;
}
