#pragma once
#include "MidiFxDataModelBase.h"

// Transpose unit: -12..12 semitones from the knob, modulation or the transpose key zone.
class MidiFxTranspData : public MidiFxDataModelBase
{
public:
    static constexpr MidiFxType rackType = MidiFxType::transpose;

    void buildFxIdsAndTree() override;

    ModulatedValue amount { 0.0f };          // group 0, semitones
    std::atomic<bool> midiCtrl { false };    // fx_tp_midictrl
    std::atomic<int> keyZoneBaseNote { 129 }; // 129 = no zone until the processor sets the base note
};
