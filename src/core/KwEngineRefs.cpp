/*
 * Builds the modulation handler, the MIDI effect engine and the six sequencer engines from the
 * processor's records gathered in KwEngineRefs, and hands their ownership to the caller.
 */
#include "KwEngineRefs.h"
#include "sequencers/KwMarl2_HexaEngine.h"
#include "sequencers/KwRestEngine.h"

std::unique_ptr<ModHandler> makeModHandler (const KwEngineRefs& r)
{
    return std::make_unique<ModHandler> (r.mod);
}

std::unique_ptr<KwMidiFX_MainEngine> makeMidiFxEngine (const KwEngineRefs& r)
{
    return std::make_unique<KwMidiFX_MainEngine> (r.oct, r.harm, r.cc, r.midiCtrl, r.chance, r.echo,
                                                  r.scale, r.transp, r.velo, r.midiFxOrderValue);
}

void makeSequencerEngines (const KwEngineRefs& r, std::array<std::unique_ptr<KwSeqEngBase>, 6>& engines)
{
    // Types not built yet keep their slot with an engine that plays rests.
    engines[0] = std::make_unique<KwRestEngine>();
    engines[1] = std::make_unique<KwRestEngine>();
    engines[2] = std::make_unique<KwRestEngine>();
    engines[3] = std::make_unique<KwRestEngine>();
    // The slot index is the seq_mode value, so Hexa has to stay at 4. Assigning also destroys any
    // engine the slot held before.
    engines[4] = std::make_unique<KwMarl2_HexaEngine> (r.hexa);
    engines[5] = std::make_unique<KwRestEngine>();
}
