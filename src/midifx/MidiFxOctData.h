#pragma once
#include "MidiFxDataModelBase.h"

// Octave unit: shift of -2..2 octaves with two modulation slots.
class MidiFxOctData : public MidiFxDataModelBase
{
public:
    static constexpr MidiFxType rackType = MidiFxType::octave;

    void buildFxIdsAndTree() override;

    ModulatedValue shift { 0.0f }; // group 0
};
