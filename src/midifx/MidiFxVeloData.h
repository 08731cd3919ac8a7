#pragma once
#include <array>
#include "MidiFxDataModelBase.h"
#include "MidiFxRegistry.h"

// Velocity unit: in-range velocities get a random spread and go through a 1024-point
// curve. The curve reaches the engine through modelLock and curveChanged.
class MidiFxVeloData : public MidiFxDataModelBase
{
public:
    static constexpr MidiFxType rackType = MidiFxType::velocity;

    static constexpr int curveSize = 1024;
    using CurveTable = std::array<float, curveSize>;

    MidiFxVeloData();
    // Keeps the processor's "velocurve" handle, from which each loaded document's curve comes.
    explicit MidiFxVeloData (const MidiFxModelContext& context);

    void buildFxIdsAndTree() override;
    void uiTreesLoaded() override;

    // Message thread: installs a rendered 1024-point table (values clamped to 0..1,
    // non-finite ones 0) for the engine's next block.
    void handOverCurve (const CurveTable& table);

    // Message thread: samples a "velocurve" tree (or a unit tree holding one as child)
    // and hands the result over; an invalid or unusable tree hands over the identity.
    // Returns true when the tree itself was used. Call after every state or preset load.
    bool loadCurveFromTree (const juce::ValueTree& curveTree);

    // The curve last handed over (message thread).
    CurveTable getCurveCopy() const;
    // The processor's "velocurve" tree (shared), which the curve editor edits in place;
    // invalid for a model made without one.
    juce::ValueTree getCurveTree() const { return curveTree != nullptr ? *curveTree : juce::ValueTree(); }

    ModulatedValue rnd { 0.0f };   // group 0
    ModulatedValue rnghi { 1.0f }; // group 1
    ModulatedValue rnglo { 0.0f }; // group 2

    std::atomic<bool> curveChanged { false };
    CurveTable curveTable {}; // guarded by modelLock; the engine swaps it out
    CurveTable curveCopy {};  // guarded by modelLock

private:
    juce::ValueTree* curveTree = nullptr;
};
