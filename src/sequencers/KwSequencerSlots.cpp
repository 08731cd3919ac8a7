/*
 * Builds the fixed set of sequencer slots from a table that pairs each type number with makers for
 * its block and engine. The constructor goes through the table once, and the slots then own what
 * was made. Types without a block keep a null pointer there.
 */
#include "KwSequencerSlots.h"
#include "sequencers/DarkParamBlock.h"
#include "sequencers/EuclidParamBlock.h"
#include "sequencers/HexaParamBlock.h"
#include "sequencers/KwMarl2_DarkEngine.h"
#include "sequencers/KwMarl2_EuclidEngine.h"
#include "sequencers/KwMarl2_HexaEngine.h"
#include "sequencers/KwMarl2_Step16Engine.h"
#include "sequencers/Step16ParamBlock.h"
#include "sequencers/KwRestEngine.h"

KwSequencerType kwRestingSequencerType (int type)
{
    // The null block maker tells the constructor to leave the slot's block empty, and the engine
    // maker ignores the null it is then given.
    return { type, nullptr, [] (KwSnapshotBlock*) -> std::unique_ptr<KwSeqEngBase> { return std::make_unique<KwRestEngine>(); } };
}

const std::array<KwSequencerType, KwSequencerSlots::kNumTypes>& KwSequencerSlots::types() noexcept
{
    // One line per type, in seq_mode order.
    static const std::array<KwSequencerType, kNumTypes> table {
        kwRestingSequencerType (0),                                   // Acid
        kwSequencerType<DarkParamBlock, KwMarl2_DarkEngine> (1),      // Dark
        kwRestingSequencerType (2),                                   // M5816
        kwSequencerType<Step16ParamBlock, KwMarl2_Step16Engine> (3),  // Step16
        kwSequencerType<HexaParamBlock, KwMarl2_HexaEngine> (4),      // Hexa
        kwSequencerType<EuclidParamBlock, KwMarl2_EuclidEngine> (5),  // Euclid
    };
    return table;
}

KwSequencerSlots::KwSequencerSlots()
{
    for (int t = 0; t < kNumTypes; ++t)
    {
        const auto& type = types()[(size_t) t];
        // Slots are indexed by type number, so a table line out of place would put an engine under
        // the wrong number.
        jassert (type.type == t);
        auto& slot = slots[(size_t) t];
        slot.type = t;
        if (type.makeBlock != nullptr)
            slot.block = type.makeBlock();
        // The block must exist first: the makers from kwSequencerType() dereference it to
        // construct the engine.
        slot.engine = type.makeEngine (slot.block.get());
    }
}

std::array<KwSnapshotBlock*, KwSequencerSlots::kNumTypes> KwSequencerSlots::blocksInDocumentOrder() const noexcept
{
    // The document keeps the Hexa snapshots right after the controls' own, then the others
    // in type order.
    std::array<KwSnapshotBlock*, kNumTypes> order {};
    size_t n = 0;
    // The result runs 4, 0, 1, 2, 3, 5, with null at the resting types 0 and 2.
    order[n++] = slots[4].block.get();
    for (int t = 0; t < kNumTypes; ++t)
        if (t != 4)
            order[n++] = slots[(size_t) t].block.get();
    return order;
}
