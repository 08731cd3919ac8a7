/*
 * Holds the table that pairs each rack type with its data model and engine, and builds the set of
 * models from it. Models are stored at their table index, and lookup by type relies on that. Once
 * they exist, building the ID lists and announcing a replaced document are passed on to each of
 * them in turn.
 */
#include "MidiFxRegistry.h"
#include "KwMidiFX_CCEngine.h"
#include "KwMidiFX_HarmonizerEngine.h"
#include "KwMidiFX_MidiCtrlEngine.h"
#include "KwMidiFX_NoteEchoEngine.h"
#include "KwMidiFX_OctEngine.h"
#include "KwMidiFX_ScalerEngine.h"
#include "KwMidiFX_TranspEngine.h"
#include "KwMidiFX_TrigChanceEngine.h"
#include "KwMidiFX_VeloEngine.h"
#include "MidiFxCcData.h"
#include "MidiFxHarmonizerData.h"
#include "MidiFxMidiCtrlData.h"
#include "MidiFxNoteChanceData.h"
#include "MidiFxNoteEchoData.h"
#include "MidiFxOctData.h"
#include "MidiFxScaleData.h"
#include "MidiFxTranspData.h"
#include "MidiFxVeloData.h"

const std::array<MidiFxUnitType, kNumMidiFxTypes>& midiFxUnitTypes() noexcept
{
    // One line per unit, in rack-type order.
    static const std::array<MidiFxUnitType, kNumMidiFxTypes> table {
        kwMidiFxUnit<MidiFxOctData, KwMidiFX_OctEngine>(),
        kwMidiFxUnit<MidiFxTranspData, KwMidiFX_TranspEngine>(),
        kwMidiFxUnit<MidiFxHarmonizerData, KwMidiFX_HarmonizerEngine>(),
        kwMidiFxUnit<MidiFxScaleData, KwMidiFX_ScalerEngine>(),
        kwMidiFxUnit<MidiFxVeloData, KwMidiFX_VeloEngine>(),
        kwMidiFxUnit<MidiFxNoteChanceData, KwMidiFX_TrigChanceEngine>(),
        kwMidiFxUnit<MidiFxNoteEchoData, KwMidiFX_NoteEchoEngine>(),
        kwMidiFxUnit<MidiFxMidiCtrlData, KwMidiFX_MidiCtrlEngine>(),
        kwMidiFxUnit<MidiFxCcData, KwMidiFX_CCEngine>(),
    };
    return table;
}

MidiFxModels::MidiFxModels (const MidiFxModelContext& context)
{
    for (size_t i = 0; i < models.size(); ++i)
    {
        const auto& unit = midiFxUnitTypes()[i];
        // A table line in the wrong place would make get() cast a model to the wrong class. The
        // assertion checks the order in debug builds only.
        jassert ((size_t) unit.type == i);
        models[i] = unit.makeModel (context);
    }
}

void MidiFxModels::buildParameterIds()
{
    for (auto& m : models)
        m->buildFxIdsAndTree();
}

void MidiFxModels::uiTreesLoaded()
{
    for (auto& m : models)
        m->uiTreesLoaded();
}

MidiFxTransposeZone MidiFxModels::transposeZone() noexcept
{
    auto& tp = get<MidiFxTranspData>();
    // Both members are references to the model's atomics, so a holder reads live values and must
    // not outlive the models.
    return { tp.midiCtrl, tp.keyZoneBaseNote };
}
