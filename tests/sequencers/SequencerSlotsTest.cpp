#include <gtest/gtest.h>
#include "sequencers/KwSequencerSlots.h"
#include "core/SeqCtrlParamBlock.h"

// Six slots in seq_mode order; a type without a block of its own rests on every step.
TEST (SequencerSlots, SixTypesInModeOrder)
{
    KwSequencerSlots slots;
    const char* trees[] = { "Acid_Snapshot", "Dark_Snapshot", "M5816_Snapshot", "Step16_Snapshot", "Hexa_Snapshot",
                            "Euclid_Snapshot" };
    int t = 0;
    for (auto& slot : slots)
    {
        EXPECT_EQ (slot.type, t);
        ASSERT_NE (slot.engine, nullptr) << t;
        if (trees[t] == nullptr)
            EXPECT_EQ (slot.block, nullptr) << t;
        else
            ASSERT_NE (slot.block, nullptr) << t;
        if (slot.block != nullptr)
            EXPECT_EQ (slot.block->snapshotTree.getType().toString(), trees[t]);
        ++t;
    }
    EXPECT_EQ (t, KwSequencerSlots::kNumTypes);
    EXPECT_EQ (&slots[-3], &slots[0]);
    EXPECT_EQ (&slots[9], &slots[5]);

    // The document writes the Hexa snapshots first, then the others in type order.
    const auto order = slots.blocksInDocumentOrder();
    EXPECT_EQ (order[0], slots.block (4));
    size_t i = 1;
    for (int type : { 0, 1, 2, 3, 5 })
        EXPECT_EQ (order[i++], slots.block (type)) << type;

    // The built types play their first step; the others rest.
    std::vector<SeqNoteEvent> events;
    SeqCtrlSnapshotRecord ctrl;
    for (int type : { 0, 1, 2, 3 })
    {
        events.clear();
        bool tick = true, held = false;
        int offset = 10;
        slots.engine (type).generateStep (&events, tick, held, 0, 50.0, 0, nullptr, 120.0, offset, 0, 0, 0, &ctrl, 512);
        ASSERT_EQ (events.size(), 1u) << type;
        EXPECT_EQ (events[0].isRest(), slots.block (type) == nullptr) << type;
    }
}

// A block's IDs, built by the slot's own block, route into that block's records.
TEST (SequencerSlots, BlockStoresIntoTheSnapshotItIsGiven)
{
    KwSequencerSlots slots;
    auto* block = slots.block (4);
    ASSERT_NE (block, nullptr);
    block->buildParameterIds();
    EXPECT_EQ (block->getParameterIds().size(), 101);
    EXPECT_TRUE (block->handleParameterChange ("hexa_pitch3", 7.0f, 5));
    EXPECT_FALSE (block->handleParameterChange ("seq_velo", 1.0f, 5));

    juce::ValueTree s5 ("s"), s0 ("s");
    block->writeSnapshot (5, s5);
    block->writeSnapshot (0, s0);
    EXPECT_EQ ((double) s5["hexa_pitch3"], 7.0);
    EXPECT_EQ ((double) s0["hexa_pitch3"], 0.0);

    block->copySnapshotRecord (0, 5);
    juce::ValueTree copied ("s");
    block->writeSnapshot (0, copied);
    EXPECT_EQ ((double) copied["hexa_pitch3"], 7.0);
    block->resetSnapshots();
    juce::ValueTree reset ("s");
    block->writeSnapshot (5, reset);
    EXPECT_EQ ((double) reset["hexa_pitch3"], 0.0);
}

// Every type's block names exactly the sources its slots point at, in any snapshot, so the
// engine renders those units and no others; each change moves the routing generation on.
TEST (SequencerSlots, SourceMaskFollowsEverySlot)
{
    KwSequencerSlots slots;
    for (auto& slot : slots)
    {
        if (slot.block == nullptr)
            continue;
        auto& block = *slot.block;
        block.buildParameterIds();
        EXPECT_EQ (block.modSourceMask(), 0u) << slot.type;

        juce::StringArray sourceIds;
        for (const auto& id : block.getParameterIds())
            if (id.contains ("_modsrc"))
                sourceIds.add (id);
        ASSERT_GE (sourceIds.size(), 2) << slot.type;

        const auto before = kwblock::modRoutingGeneration().load();
        ASSERT_TRUE (block.handleParameterChange (sourceIds[0], 3.0f, 0));
        ASSERT_TRUE (block.handleParameterChange (sourceIds[sourceIds.size() - 1], 12.0f, 11));
        EXPECT_NE (kwblock::modRoutingGeneration().load(), before) << slot.type;
        EXPECT_EQ (block.modSourceMask(), kwblock::sourceBit (3) | kwblock::sourceBit (12)) << slot.type;

        ASSERT_TRUE (block.handleParameterChange (sourceIds[0], 0.0f, 0));
        EXPECT_EQ (block.modSourceMask(), kwblock::sourceBit (12)) << slot.type;
        block.resetSnapshots();
        EXPECT_EQ (block.modSourceMask(), 0u) << slot.type;
    }
}
