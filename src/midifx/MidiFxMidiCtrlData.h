#pragma once
#include "MidiFxDataModelBase.h"

// Midi Ctrl unit: mod wheel, channel aftertouch and pitch bend. Groups 0 wheel, 1
// aftertouch, 2 pitch bend.
class MidiFxMidiCtrlData : public MidiFxDataModelBase
{
public:
    static constexpr MidiFxType rackType = MidiFxType::midiCtrl;

    void buildFxIdsAndTree() override;

    ModulatedValue modWheel { 0.0f };
    std::atomic<float> modWheelMin { 0.0f };
    std::atomic<float> modWheelMax { 1.0f };
    ModulatedValue aftertouch { 0.0f };
    std::atomic<float> aftertouchMin { 0.0f };
    std::atomic<float> aftertouchMax { 1.0f };
    ModulatedValue pitchBend { 0.0f };   // -1..1
    std::atomic<float> pitchBendMax { 1.0f };
};
