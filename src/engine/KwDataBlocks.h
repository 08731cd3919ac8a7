#pragma once
#include "core/ChainerParamBlock.h"
#include "engine/MidiRecData.h"
#include "core/SeqCtrlParamBlock.h"
#include "midifx/MidiFxRegistry.h"
#include "modulation/ModParamBlocks.h"
#include "sequencers/KwSequencerSlots.h"

class HostParameterTable;
class KwParamRouter;

// Every data block of one instance: what the parameters store into and the engines read.
// Owned by the engine instance (KwEngineInstance); the state document and the editor model
// reach it through the processor that holds the instance.
struct KwDataBlocks
{
    explicit KwDataBlocks (const MidiFxModelContext& rackTrees);

    KwSequencerSlots sequencers;   // the six types' blocks and engines
    SeqCtrlParamBlock seqCtrl;
    ModRecordStore mod;
    ChainerParamBlock chainer;
    MidiTrigParamBlock midiTrig;
    MidiFxModels midiFx;           // rack-type order
    MidiRecData recorder;

    // Every block builds its ID list, once, before any parameter arrives.
    void buildParameterIds();

    // Every block, in the order a change used to be offered to them: the sequencer
    // controls, the six sequencer types, the LFO, Prob LFO, Step LFO, envelope and S&H
    // records of units 1..4, the macros, the units' record, the chainer, the trigger, the
    // rack units and the recorder.
    template <typename Fn>
    void forEachParamOwner (Fn&& fn)
    {
        fn (static_cast<KwParamOwner&> (seqCtrl));
        for (auto& slot : sequencers)
            if (slot.block != nullptr)
                fn (static_cast<KwParamOwner&> (*slot.block));
        for (auto& r : mod.lfo)      fn (static_cast<KwParamOwner&> (r));
        for (auto& r : mod.probLfo)  fn (static_cast<KwParamOwner&> (r));
        for (auto& r : mod.stepLfo)  fn (static_cast<KwParamOwner&> (r));
        for (auto& r : mod.envelope) fn (static_cast<KwParamOwner&> (r));
        for (auto& r : mod.sah)      fn (static_cast<KwParamOwner&> (r));
        fn (static_cast<KwParamOwner&> (mod.macros));
        fn (static_cast<KwParamOwner&> (mod.units));
        fn (static_cast<KwParamOwner&> (chainer));
        fn (static_cast<KwParamOwner&> (midiTrig));
        for (const MidiFxType type : kRouteOrder)
            fn (static_cast<KwParamOwner&> (midiFx[type]));
        fn (static_cast<KwParamOwner&> (recorder));
    }

    // Binds every block's IDs to their host indices.
    void bindParameters (KwParamRouter& router, const HostParameterTable& table);

    // The rack units in the order a change used to be offered to them.
    static constexpr MidiFxType kRouteOrder[kNumMidiFxTypes] = {
        MidiFxType::octave, MidiFxType::harmonizer, MidiFxType::midiCc, MidiFxType::midiCtrl, MidiFxType::noteChance,
        MidiFxType::noteEcho, MidiFxType::scale, MidiFxType::transpose, MidiFxType::velocity
    };
};
