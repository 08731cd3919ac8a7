#pragma once

#include <gtest/gtest.h>

#include "core/KwHostParamTable.h"
#include "core/KwSnapshotBlock.h"
#include "core/StateTextReader.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>

// Checks every sequencer block shares: its IDs against the host table, distinct values
// in all twelve records, and its saved tree read back into a fresh block.
namespace kwtest
{
// One snapshot's saved properties.
inline juce::ValueTree snapshotAsTree (const KwSnapshotBlock& block, int snapshot)
{
    juce::ValueTree t ("r");
    block.writeSnapshot (snapshot, t);
    return t;
}

// A value inside the ID's host range that differs between IDs and snapshots (snapped to
// the range's steps).
inline float distinctValue (const HostParameterTable& table, const juce::String& id, int position, int snapshot)
{
    const int index = table.indexOf (id);
    EXPECT_GE (index, 0) << id;
    if (index < 0)
        return 0.0f;
    const auto& range = table.getRange (index);
    const float proportion = (float) ((position * 7 + snapshot * 5 + 3) % 13) / 12.0f;
    return range.snapToLegalValue (range.convertFrom0to1 (proportion));
}

// Every ID of every snapshot at a distinct in-range value.
inline void fillDistinct (KwSnapshotBlock& block, const HostParameterTable& table)
{
    const auto& ids = block.getParameterIds();
    for (int s = 0; s < KwSnapshotBlock::kNumSnapshots; ++s)
        for (int i = 0; i < ids.size(); ++i)
            ASSERT_TRUE (block.handleParameterChange (ids[i], distinctValue (table, ids[i], i, s), s)) << ids[i];
}

// The block's IDs are exactly the table's IDs starting with one of `prefixes`, each once,
// and the default tree holds every one's table default.
inline void expectOwnsTheTableRows (const KwSnapshotBlock& block, const HostParameterTable& table,
                                    std::initializer_list<const char*> prefixes, int expectedCount)
{
    const auto& ids = block.getParameterIds();
    EXPECT_EQ (ids.size(), expectedCount);
    const std::set<juce::String> own (ids.begin(), ids.end());
    EXPECT_EQ ((int) own.size(), ids.size()) << "an ID listed twice";

    std::set<juce::String> tableIds;
    for (int i = 0; i < table.size(); ++i)
    {
        const auto& id = table.getId (i);
        if (std::none_of (prefixes.begin(), prefixes.end(), [&id] (const char* p) { return id.startsWith (p); }))
            continue;
        tableIds.insert (id);
        ASSERT_TRUE (block.defaultTree.hasProperty (id)) << id;
        EXPECT_NEAR ((double) block.defaultTree.getProperty (id), (double) table.getDefault (i), 1e-9) << id;
    }
    EXPECT_EQ (own, tableIds);
}

// Every record holds its defaults when built and again after a reset that follows
// distinct values everywhere, and saves as the default tree a missing child reads.
template <typename Record, typename ExpectDefaults>
void expectDefaultsBeforeAndAfterReset (KwSnapshotRecordBlock<Record>& block, const HostParameterTable& table,
                                        ExpectDefaults expectDefaults)
{
    for (int s = 0; s < KwSnapshotBlock::kNumSnapshots; ++s)
        expectDefaults (block.snapshots[(size_t) s], s);
    fillDistinct (block, table);
    block.resetSnapshots();
    for (int s = 0; s < KwSnapshotBlock::kNumSnapshots; ++s)
    {
        expectDefaults (block.snapshots[(size_t) s], s);
        juce::ValueTree t (block.defaultTree.getType());
        block.writeSnapshot (s, t);
        EXPECT_TRUE (t.isEquivalentTo (block.defaultTree)) << "snapshot " << s;
    }
}

// The state document's text of the records is the framework's text of the tree, and the
// plain reader's elements of that text give every record back into `fresh`.
inline void expectTextAsTree (KwSnapshotBlock& block, KwSnapshotBlock& fresh)
{
    block.writeSnapshotTree();
    const auto& tree = block.snapshotTree;
    juce::MemoryOutputStream text;
    block.writeSnapshotText (text);
    EXPECT_EQ (text.toString(), tree.createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
    StateTextReader reader;
    ASSERT_TRUE (reader.parse (text.getData(), text.getDataSize()));
    std::array<kwblock::SavedRecordText, KwSnapshotBlock::kNumSnapshots> saved;
    reader.readRecordChildren (reader.root(), saved.data(), KwSnapshotBlock::kNumSnapshots);
    fresh.resetSnapshots();
    fresh.readSnapshotText (saved.data());
    for (int s = 0; s < KwSnapshotBlock::kNumSnapshots; ++s)
        EXPECT_TRUE (snapshotAsTree (fresh, s).isEquivalentTo (snapshotAsTree (block, s))) << "text, snapshot " << s;
}

// The saved tree has "snap1".."snap12", each with every property; read back (through XML
// text, as the state document carries it) into `fresh`, every record is reproduced.
inline void expectTreeRoundTrip (KwSnapshotBlock& block, KwSnapshotBlock& fresh, const char* treeType,
                                 int propertiesPerChild)
{
    block.writeSnapshotTree();
    block.writeSnapshotTree();   // rebuilding does not pile up children
    const auto& tree = block.snapshotTree;
    EXPECT_EQ (tree.getType().toString(), treeType);
    ASSERT_EQ (tree.getNumChildren(), KwSnapshotBlock::kNumSnapshots);
    for (int i = 0; i < KwSnapshotBlock::kNumSnapshots; ++i)
    {
        EXPECT_EQ (tree.getChild (i).getType().toString(), "snap" + juce::String (i + 1));
        EXPECT_EQ (tree.getChild (i).getNumProperties(), propertiesPerChild);
    }

    expectTextAsTree (block, fresh);
    fresh.resetSnapshots();
    fresh.readSnapshotTree (juce::ValueTree::fromXml (tree.toXmlString()));
    for (int s = 0; s < KwSnapshotBlock::kNumSnapshots; ++s)
        EXPECT_TRUE (snapshotAsTree (fresh, s).isEquivalentTo (snapshotAsTree (block, s))) << "snapshot " << s;
}
} // namespace kwtest
