#pragma once
#include <array>
#include "MidiFxDataModelBase.h"

// Note Chance unit: target notes (within the bounds and on a chosen pitch class) pass
// with a probability; the losers get velocity 0.
class MidiFxNoteChanceData : public MidiFxDataModelBase
{
public:
    static constexpr MidiFxType rackType = MidiFxType::noteChance;

    MidiFxNoteChanceData();
    void buildFxIdsAndTree() override;
    void setFxParameter (int position, float value) noexcept override;

    ModulatedValue chance { 1.0f };    // group 0
    ModulatedValue highBound { 1.0f }; // group 1
    ModulatedValue lowBound { 0.0f };  // group 2
    std::array<std::atomic<bool>, 12> targetKeys {}; // pitch class C first, all on
    std::atomic<bool> keysChanged { true };

private:
    int firstTargetKey = -1;   // list position of fx_chance_tarkey1
};
