/*
 * Holds the velocity unit's curve as a table that starts as the identity. Loading samples a tree,
 * cleans the result and stores it under modelLock, with curveChanged raised for the reader.
 */
#include "MidiFxVeloData.h"
#include "VeloCurveSampler.h"
#include <cmath>

namespace
{
const juce::Identifier& veloNode() { static const juce::Identifier i ("MidiFX_Velocity"); return i; }
}

MidiFxVeloData::MidiFxVeloData()
{
    VeloCurveSampler::fillIdentity (curveTable);
    curveCopy = curveTable;
}

MidiFxVeloData::MidiFxVeloData (const MidiFxModelContext& context) : MidiFxVeloData()
{
    curveTree = &context.veloCurveTree;
}

void MidiFxVeloData::uiTreesLoaded()
{
    if (curveTree != nullptr)
        loadCurveFromTree (*curveTree);
}

void MidiFxVeloData::buildFxIdsAndTree()
{
    beginIds (veloNode());
    bindOnOff ("fx_vel_onoff");
    addModGroup (rnd);
    addModGroup (rnghi);
    addModGroup (rnglo);
    bindModulated ("fx_vel_rnd", rnd, 0);
    bindModulated ("fx_vel_rnghi", rnghi, 1);
    bindModulated ("fx_vel_rnglo", rnglo, 2);
}

void MidiFxVeloData::handOverCurve (const CurveTable& table)
{
    CurveTable clean;
    // The finite test comes first because limiting does not catch NaN. So 1.3 becomes 1, -0.2
    // becomes 0, and an infinity becomes 0 as well.
    for (size_t i = 0; i < clean.size(); ++i)
        clean[i] = std::isfinite (table[i]) ? juce::jlimit (0.0f, 1.0f, table[i]) : 0.0f;

    const juce::ScopedLock sl (modelLock);
    curveTable = clean;
    curveCopy = clean;
    curveChanged.store (true);
}

bool MidiFxVeloData::loadCurveFromTree (const juce::ValueTree& tree)
{
    CurveTable table;
    const bool used = VeloCurveSampler::sampleTree (VeloCurveSampler::findCurveTree (tree), table);
    // An unusable tree does not keep the earlier curve: the identity replaces it, and false tells
    // the caller so.
    if (! used)
        VeloCurveSampler::fillIdentity (table);
    handOverCurve (table);
    return used;
}

MidiFxVeloData::CurveTable MidiFxVeloData::getCurveCopy() const
{
    const juce::ScopedLock sl (modelLock);
    return curveCopy;
}
