#pragma once
#include <array>
#include "MidiFxDataModelBase.h"

// Note Echo unit: up to eight echoes of every note. Each group has one modulation slot
// that is stored and saved but not applied (modActive stays false).
class MidiFxNoteEchoData : public MidiFxDataModelBase
{
public:
    static constexpr MidiFxType rackType = MidiFxType::noteEcho;

    static constexpr int numSteps = 8;

    MidiFxNoteEchoData();
    void buildFxIdsAndTree() override;
    void updateFxModActive (int) noexcept override {}

    ModulatedValue delay { 0.0f };       // synced time: sixteenths minus one
    std::atomic<float> freeTime { 0.0f }; // 0..1
    std::atomic<bool> sync { true };
    ModulatedValue offset { 0.0f };
    ModulatedValue repeat { 3.0f };      // echoes minus one
    ModulatedValue pitch { 0.0f };       // semitones per echo

    std::array<std::atomic<float>, numSteps> stepVelocity {};
    std::array<std::atomic<bool>, numSteps> stepOn {};
    std::array<std::atomic<float>, numSteps> stepShift {};
};
