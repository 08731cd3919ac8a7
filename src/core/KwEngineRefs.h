/*
 * Bundles references to the processor's parameter and data records so that the engine factories
 * take one argument instead of a long list. The processor has to outlive whatever keeps these
 * references.
 */
#pragma once
#include <array>
#include <memory>

#include "core/ChainerParamBlock.h"
#include "core/SeqCtrlParamBlock.h"
#include "midifx/KwMidiFX_MainEngine.h"
#include "midifx/MidiFxCcData.h"
#include "midifx/MidiFxHarmonizerData.h"
#include "midifx/MidiFxMidiCtrlData.h"
#include "midifx/MidiFxNoteChanceData.h"
#include "midifx/MidiFxNoteEchoData.h"
#include "midifx/MidiFxOctData.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/MidiFxTranspData.h"
#include "midifx/MidiFxVeloData.h"
#include "core/MidiRecData.h"
#include "modulation/KwMarl2_ModHandler.h"
#include "modulation/ModParamBlocks.h"
#include "modulation/SwingWarpTable.h"
#include "sequencers/HexaParamBlock.h"
#include "sequencers/KwSeqEngBase.h"

// What the main engine reads of the processor's data, all owned by the processor.
struct KwEngineRefs
{
    // The factories below make no use of seqCtrl, chainer, midiTrig or recData.
    SeqCtrlParamBlock& seqCtrl;
    ChainerParamBlock& chainer;
    MidiTrigParamBlock& midiTrig;
    HexaParamBlock& hexa;
    // The only member held by value. The rest are references, so they must be bound at creation,
    // in this order, and the struct cannot be assigned afterwards.
    ModRecords mod;
    MidiFxOctData& oct;
    MidiFxHarmonizerData& harm;
    MidiFxCcData& cc;
    MidiFxMidiCtrlData& midiCtrl;
    MidiFxNoteChanceData& chance;
    MidiFxNoteEchoData& echo;
    MidiFxScaleData& scale;
    MidiFxTranspData& transp;
    MidiFxVeloData& velo;
    MidiRecData& recData;
    juce::Value& midiFxOrderValue;
};

using ModHandler = KwMarl2_ModHandler<float>;

std::unique_ptr<ModHandler> makeModHandler (const KwEngineRefs& r);
std::unique_ptr<KwMidiFX_MainEngine> makeMidiFxEngine (const KwEngineRefs& r);
// In seq_mode order: Acid, Dark, M5816, Step16, Hexa, Euclid.
void makeSequencerEngines (const KwEngineRefs& r, std::array<std::unique_ptr<KwSeqEngBase>, 6>& engines);
