#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include "core/KwParamBlockUtils.h"
#include "core/KwParamOwner.h"

// A data block that keeps its values once per snapshot: the sequencer controls and every
// sequencer type. The processor, the state document and the snapshot commands use it
// through this interface only.
class KwSnapshotBlock : public KwParamOwner
{
public:
    static constexpr int kNumSnapshots = kwblock::kNumSnapshots;

    explicit KwSnapshotBlock (const juce::Identifier& treeType) : snapshotTree (treeType) {}
    ~KwSnapshotBlock() override = default;

    // Fills the ID list once, on the message thread, before any change arrives; calling
    // it again gives the same list.
    virtual void buildParameterIds() = 0;
    const juce::StringArray& getParameterIds() const noexcept override { return ids.list(); }

    // By ID, for the message thread and tests: false (nothing stored) when the ID is not
    // this block's. Per-snapshot values go to the record of `snapshot` (clamped to 0..11).
    bool handleParameterChange (const juce::String& id, float value, int snapshot) noexcept
    {
        const int position = ids.find (id);
        if (position < 0)
            return false;
        storeParameter (position, value, snapshot);
        return true;
    }

    // All twelve records to their defaults; whatever is not per snapshot stays.
    virtual void resetSnapshots() noexcept = 0;
    // Field-by-field atomic copy; nothing happens for target == source or a bad index.
    virtual void copySnapshotRecord (int target, int source) noexcept = 0;

    // One snapshot's saved properties into a tree; the ones named by a parameter ID are
    // what a snapshot recall hands back to the host.
    virtual void writeSnapshot (int snapshot, juce::ValueTree& tree) const = 0;
    // Rebuilds snapshotTree ("snap1".."snap12") from the records.
    virtual void writeSnapshotTree() = 0;
    // An invalid tree changes nothing; a missing child reads defaultTree.
    virtual void readSnapshotTree (const juce::ValueTree& tree) = 0;

    // The state document's text of the records: what writeSnapshotTree and the tree's
    // element conversion give, without building the tree.
    virtual void writeSnapshotText (juce::MemoryOutputStream& out) const = 0;
    // Reads the records as readSnapshotTree reads the tree the framework makes of the
    // saved text; `saved` holds kNumSnapshots children, "snap1" first.
    virtual void readSnapshotText (const kwblock::SavedRecordText* saved) = 0;

    // The modulation sources (kwblock::sourceBit) a slot of any snapshot names. Audio
    // thread; allocates nothing. A block that cannot tell reads every source.
    virtual juce::uint32 modSourceMask() const noexcept { return ~0u; }

    juce::ValueTree snapshotTree;
    juce::ValueTree defaultTree { "DefaultTree" };

protected:
    kwblock::ParamIdIndex ids;
};

//==============================================================================
// The common part of a block of twelve records of one type: the records, their write
// counter for the engine's consistent copies, and the saved-property list that writes and
// reads them. A record offers resetToDefaults() and copyFrom(); the derived block lists the
// properties and stores parameters.
template <typename Record>
class KwSnapshotRecordBlock : public KwSnapshotBlock
{
public:
    using KwSnapshotBlock::KwSnapshotBlock;
    using KwSnapshotBlock::writeSnapshot;

    // Record of a snapshot, index clamped to 0..11.
    Record& getRecord (int snapshot) noexcept             { return snapshots[(size_t) kwblock::clampSnapshot (snapshot)]; }
    const Record& getRecord (int snapshot) const noexcept { return snapshots[(size_t) kwblock::clampSnapshot (snapshot)]; }

    void resetSnapshots() noexcept override
    {
        const kwblock::RecordWriteSequence::Scope writing (recordWrites);
        for (auto& r : snapshots)
            r.resetToDefaults();
    }

    void copySnapshotRecord (int target, int source) noexcept override
    {
        if (target == source || ! juce::isPositiveAndBelow (target, kNumSnapshots) || ! juce::isPositiveAndBelow (source, kNumSnapshots))
            return;
        const kwblock::RecordWriteSequence::Scope writing (recordWrites);
        snapshots[(size_t) target].copyFrom (snapshots[(size_t) source]);
    }

    void writeSnapshot (int snapshot, juce::ValueTree& tree) const override { props.write (getRecord (snapshot), tree); }
    void writeSnapshot (const Record& r, juce::ValueTree& tree) const { props.write (r, tree); }
    void readSnapshot (Record& r, const juce::ValueTree& tree) const { props.read (r, tree); }

    void writeSnapshotTree() override
    {
        kwblock::writeSnapshotTree (snapshotTree, props, snapshots.data(), kNumSnapshots);
    }

    void readSnapshotTree (const juce::ValueTree& tree) override
    {
        if (! tree.isValid())
            return;
        {
            const kwblock::RecordWriteSequence::Scope writing (recordWrites);
            kwblock::readSnapshotTree (tree, defaultTree, props, snapshots.data(), kNumSnapshots);
            recordsRead();
        }
    }

    void writeSnapshotText (juce::MemoryOutputStream& out) const override
    {
        kwblock::writeSnapshotText (out, snapshotTree.getType(), props, snapshots.data(), kNumSnapshots);
    }

    void readSnapshotText (const kwblock::SavedRecordText* saved) override
    {
        {
            const kwblock::RecordWriteSequence::Scope writing (recordWrites);
            kwblock::readSnapshotText (saved, defaultTree, props, snapshots.data(), kNumSnapshots);
            recordsRead();
        }
    }

    int getNumSnapshotProperties() const noexcept { return props.size(); }

    juce::uint32 modSourceMask() const noexcept override
    {
        juce::uint32 mask = 0;
        const auto& entries = props.entries();
        for (const auto k : sourceProperties)
            for (const auto& r : snapshots)
                mask |= kwblock::sourceBit ((int) entries[k].get (r));
        return mask;
    }

    std::array<Record, kNumSnapshots> snapshots;
    // Counts whole-record writes, for the engine's consistent copies.
    kwblock::RecordWriteSequence recordWrites;

protected:
    // After a tree or text load has written the records, inside its write scope: for what
    // a block derives from them.
    virtual void recordsRead() noexcept {}

    // For the derived constructor, once its property list is complete: numbers the
    // records, puts them to their defaults and writes the default tree.
    void initialiseRecords()
    {
        for (int i = 0; i < kNumSnapshots; ++i)
            snapshots[(size_t) i].snapshotIndex = i;
        resetSnapshots();
        props.writeDefaults (defaultTree);

        // A slot's source is saved under its parameter's ID, "<control>_modsrc<k>".
        sourceProperties.clear();
        const auto& entries = props.entries();
        for (size_t k = 0; k < entries.size(); ++k)
            if (entries[k].name.toString().endsWith ("_modsrc1") || entries[k].name.toString().endsWith ("_modsrc2"))
                sourceProperties.push_back (k);
    }

    kwblock::SnapshotPropertyList<Record> props;
    std::vector<size_t> sourceProperties;   // positions in props
};
