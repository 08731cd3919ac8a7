#include <gtest/gtest.h>
#include "engine/KwDataBlocks.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorTestRig.h"
#include "core/ChainerParamBlock.h"
#include "core/KwHostParamTable.h"
#include "core/KwParamOwner.h"
#include "engine/MidiRecData.h"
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
#include "sequencers/AcidParamBlock.h"
#include "sequencers/DarkParamBlock.h"
#include "sequencers/EuclidParamBlock.h"
#include "sequencers/HexaParamBlock.h"
#include "sequencers/M5816ParamBlock.h"
#include "sequencers/Step16ParamBlock.h"
#include <cstring>
#include <map>

namespace
{
// Every data block of an instance built on its own, IDs listed and bound, no default
// pushed through them: the state each block is constructed in, byte for byte.
struct StandaloneBlocks
{
    StandaloneBlocks()
    {
        blocks.buildParameterIds();
        blocks.bindParameters (router, table);
        blocks.forEachParamOwner ([this] (KwParamOwner& owner) { regions[&owner] = regionOf (owner); });
    }

    // Where an owner's bytes lie; a block type this test does not know fails loudly.
    static std::pair<const unsigned char*, size_t> regionOf (KwParamOwner& owner)
    {
        std::pair<const unsigned char*, size_t> r { nullptr, 0 };
        auto tryType = [&] (auto* typed)
        {
            using T = std::remove_pointer_t<decltype (typed)>;
            if (auto* o = dynamic_cast<T*> (&owner); o != nullptr && r.first == nullptr)
                r = { reinterpret_cast<const unsigned char*> (o), sizeof (T) };
        };
        tryType ((SeqCtrlParamBlock*) nullptr);   tryType ((HexaParamBlock*) nullptr);
        tryType ((LfoParamBlock*) nullptr);       tryType ((ProbLfoParamBlock*) nullptr);
        tryType ((StepLfoParamBlock*) nullptr);   tryType ((PlxEnvTableShare*) nullptr);
        tryType ((SahParamBlock*) nullptr);       tryType ((MacroParamBlock*) nullptr);
        tryType ((ModUnitParamBlock*) nullptr);   tryType ((ChainerParamBlock*) nullptr);
        tryType ((MidiTrigParamBlock*) nullptr);  tryType ((MidiFxOctData*) nullptr);
        tryType ((MidiFxTranspData*) nullptr);    tryType ((MidiFxHarmonizerData*) nullptr);
        tryType ((MidiFxScaleData*) nullptr);     tryType ((MidiFxVeloData*) nullptr);
        tryType ((MidiFxNoteChanceData*) nullptr); tryType ((MidiFxNoteEchoData*) nullptr);
        tryType ((MidiFxMidiCtrlData*) nullptr);  tryType ((MidiFxCcData*) nullptr);
        tryType ((MidiRecData*) nullptr);        tryType ((Step16ParamBlock*) nullptr);
        tryType ((DarkParamBlock*) nullptr);      tryType ((EuclidParamBlock*) nullptr);
        tryType ((AcidParamBlock*) nullptr);      tryType ((M5816ParamBlock*) nullptr);
        EXPECT_NE (r.first, nullptr) << "a data block this test does not know: add its type";
        return r;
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
    juce::ValueTree scaleTree { "scale" }, veloCurveTree { "velocurve" };
    KwDataBlocks blocks { MidiFxModelContext { scaleTree, veloCurveTree } };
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

// Host automation on the audio thread: every parameter set by index between blocks, from
// the parameter object through the framework's listener to the block's store, and the
// blocks themselves, allocate nothing.
TEST (ParameterPath, AutomationAllocatesNothing)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 512);
    rig.set ("seq_mode", 4);
    rig.head.play (0.0);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    auto& p = rig.proc();
    for (int b = 0; b < 50; ++b)
    {
        midi.clear();
        p.processBlock (audio, midi);
        rig.head.advance (512, 48000.0);
    }

    auto* const* params = p.getParameters().begin();
    const int count = p.getParameters().size();
    const int seqMode = p.getParameterIndex ("seq_mode");
    kwtest::AllocationScope scope;
    for (int b = 0; b < 400; ++b)
    {
        for (int k = 0; k < 8; ++k)
        {
            const int index = (b * 8 + k) * 7 % count;
            if (index != seqMode)   // keeps the Hexa playing
                params[index]->setValueNotifyingHost ((b & 1) != 0 ? 0.75f : 0.25f);
        }
        midi.clear();
        p.processBlock (audio, midi);
        rig.head.advance (512, 48000.0);
    }
    EXPECT_EQ (scope.count(), 0u);
}
