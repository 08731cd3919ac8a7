#include <gtest/gtest.h>
#include "core/ChainerParamBlock.h"
#include "core/KwHostParamTable.h"
#include "core/KwParamOwner.h"
#include "core/MidiRecData.h"
#include "core/SeqCtrlParamBlock.h"
#include "midifx/MidiFxCcData.h"
#include "midifx/MidiFxHarmonizerData.h"
#include "midifx/MidiFxMidiCtrlData.h"
#include "midifx/MidiFxNoteChanceData.h"
#include "midifx/MidiFxNoteEchoData.h"
#include "midifx/MidiFxOctData.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/MidiFxTranspData.h"
#include "midifx/MidiFxVeloData.h"
#include "modulation/ModParamBlocks.h"
#include "sequencers/HexaParamBlock.h"
#include <cstring>
#include <map>

namespace
{
// Every data block built on its own, IDs listed and bound, no default pushed through
// them: the state each block is constructed in, byte for byte.
struct StandaloneBlocks
{
    StandaloneBlocks()
    {
        router.reset (table.size());
        add (seqCtrl);
        add (hexa);
        mod.buildParameterIds();
        for (auto& r : mod.lfo)      add (r);
        for (auto& r : mod.probLfo)  add (r);
        for (auto& r : mod.stepLfo)  add (r);
        for (auto& r : mod.envelope) add (r);
        for (auto& r : mod.sah)      add (r);
        add (mod.macros);
        add (mod.units);
        add (chainer);
        add (trig);
        add (oct); add (harm); add (cc); add (midiCtrl); add (chance); add (echo); add (scale); add (transp); add (velo);
        add (rec);
    }

    template <typename Block>
    void add (Block& b)
    {
        if constexpr (std::is_base_of_v<MidiFxDataModelBase, Block>)
            b.buildFxIdsAndTree();
        else if constexpr (std::is_same_v<Block, SeqCtrlParamBlock> || std::is_same_v<Block, HexaParamBlock>
                           || std::is_same_v<Block, ChainerParamBlock> || std::is_same_v<Block, MidiTrigParamBlock>)
            b.buildParameterIds();
        router.bind (b, table);
        regions[&b] = { reinterpret_cast<const unsigned char*> (&b), sizeof (Block) };
    }

    std::vector<unsigned char> image (const KwParamOwner* owner) const
    {
        const auto& r = regions.at (owner);
        return { r.first, r.first + r.second };
    }

    void storeEverywhere (int index, float value)
    {
        for (int s = 0; s < kwblock::kNumSnapshots; ++s)
            router.route (index, value, s);
    }

    HostParameterTable table;
    KwParamRouter router;
    std::map<const KwParamOwner*, std::pair<const unsigned char*, size_t>> regions;

    juce::ValueTree scaleTree { "scale" };
    SeqCtrlParamBlock seqCtrl;
    HexaParamBlock hexa;
    ModRecordStore mod;
    ChainerParamBlock chainer;
    MidiTrigParamBlock trig;
    MidiFxOctData oct;
    MidiFxHarmonizerData harm;
    MidiFxCcData cc;
    MidiFxMidiCtrlData midiCtrl;
    MidiFxNoteChanceData chance;
    MidiFxNoteEchoData echo;
    MidiFxScaleData scale { scaleTree };
    MidiFxTranspData transp;
    MidiFxVeloData velo;
    MidiRecData rec;
};
} // namespace

// The table is what hosts see, so a block must start out holding it: storing every default
// through the block's own setters, into every snapshot, changes no byte of any block.
TEST (ParameterPath, EveryRecordHoldsTheTableDefaultsWithoutAReplay)
{
    StandaloneBlocks blocks;
    std::map<const KwParamOwner*, std::vector<unsigned char>> before;
    for (const auto& [owner, region] : blocks.regions)
        before[owner] = blocks.image (owner);

    for (int i = 0; i < blocks.table.size(); ++i)
    {
        auto* owner = blocks.router.ownerOf (i);
        if (owner == nullptr)
            continue;
        blocks.storeEverywhere (i, blocks.table.getDefault (i));
        EXPECT_TRUE (blocks.image (owner) == before[owner]) << blocks.table.getId (i) << " (index " << i << ")";
    }
}

// Each index reaches a field of its own block and only that block: a value other than the
// default changes the owner, the default puts back every byte.
TEST (ParameterPath, EachIndexStoresIntoItsOwnBlockOnly)
{
    StandaloneBlocks blocks;
    int checked = 0;
    for (int i = 0; i < blocks.table.size(); ++i)
    {
        auto* owner = blocks.router.ownerOf (i);
        if (owner == nullptr)
            continue;
        const auto& id = blocks.table.getId (i);
        const auto& range = blocks.table.getRange (i);
        const float def = blocks.table.getDefault (i);
        const float other = def == range.end ? range.start : range.end;

        std::map<const KwParamOwner*, std::vector<unsigned char>> before;
        for (const auto& [o, region] : blocks.regions)
            before[o] = blocks.image (o);

        blocks.storeEverywhere (i, other);
        for (const auto& [o, region] : blocks.regions)
            EXPECT_EQ (blocks.image (o) != before[o], o == owner) << id << (o == owner ? ": own block unchanged" : ": another block changed");

        // Restart and resync latch until the engine takes them.
        if (id == "seq_restart" || id == "seq_resync")
            continue;
        blocks.storeEverywhere (i, def);
        EXPECT_TRUE (blocks.image (owner) == before[owner]) << id << ": the default does not restore it";
        ++checked;
    }
    EXPECT_EQ (checked, blocks.router.numBound() - 2);
}
