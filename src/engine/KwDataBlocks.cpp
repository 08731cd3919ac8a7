/*
 * Runs the two setup passes over all data blocks: first each builds its parameter IDs, then the
 * router binds those IDs to host indices. The order matters, since binding reads what the first
 * pass built.
 */
#include "KwDataBlocks.h"
#include "core/KwHostParamTable.h"
#include "core/KwParamOwner.h"

KwDataBlocks::KwDataBlocks (const MidiFxModelContext& rackTrees) : midiFx (rackTrees)
{
}

void KwDataBlocks::buildParameterIds()
{
    // A sequencer slot may have no block and is then skipped.
    for (auto& slot : sequencers)
        if (slot.block != nullptr)
            slot.block->buildParameterIds();
    seqCtrl.buildParameterIds();
    chainer.buildParameterIds();
    midiTrig.buildParameterIds();
    mod.buildParameterIds();
    for (const MidiFxType type : kRouteOrder)
        midiFx[type].buildFxIdsAndTree();
    recorder.buildFxIdsAndTree();
}

void KwDataBlocks::bindParameters (KwParamRouter& router, const HostParameterTable& table)
{
    router.reset (table.size());
    forEachParamOwner ([&] (KwParamOwner& owner) { router.bind (owner, table); });
}
