#pragma once
#include <array>
#include "MidiFxDataModelBase.h"

// Midi CC unit: eight controllers following their knobs and modulation. Group i = controller i.
class MidiFxCcData : public MidiFxDataModelBase
{
public:
    static constexpr MidiFxType rackType = MidiFxType::midiCc;

    static constexpr int numControllers = 8;

    MidiFxCcData();
    void buildFxIdsAndTree() override;

    struct Controller
    {
        ModulatedValue value { 0.0f };
        std::atomic<int> target { 0 };      // 0 off, otherwise controller number + 1
        std::atomic<float> minimum { 0.0f };
        std::atomic<float> maximum { 1.0f };
    };

    std::array<Controller, numControllers> controllers;
};
