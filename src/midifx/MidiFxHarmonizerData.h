#pragma once
#include <array>
#include "MidiFxDataModelBase.h"

// Harmonizer unit: up to six voices, each an interval and a velocity factor with two
// modulation slots. Groups: 2v interval, 2v + 1 factor, v = 0..5.
class MidiFxHarmonizerData : public MidiFxDataModelBase
{
public:
    static constexpr MidiFxType rackType = MidiFxType::harmonizer;

    static constexpr int numVoices = 6;

    MidiFxHarmonizerData();
    void buildFxIdsAndTree() override;

    std::array<ModulatedValue, numVoices> interval; // semitones, 0 at construction
    std::array<ModulatedValue, numVoices> factor;   // velocity factor, 1 at construction
};
