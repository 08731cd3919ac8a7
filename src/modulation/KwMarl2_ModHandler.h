#pragma once
#include "KwProcBase.h"
#include "KwMarl2_ModUnitEngine.h"
#include "KwMod_MacroEngine.h"
#include "ModParamBlocks.h"
#include <array>
#include <memory>

// Renders the 12-channel modulation buffer once per playing block: channels 0..3 the
// four units, 4..11 the eight macros, every value 0..1. Publishes one meter value per
// unit about every 40 ms.
template <typename SampleType>
class KwMarl2_ModHandler : public KwProcBase
{
public:
    KwMarl2_ModHandler (ModUnitParamBlock& unitParams,
                        LfoParamBlocks& lfo, ProbLfoParamBlocks& probLfo,
                        StepLfoParamBlocks& stepLfo, PlxEnvTableShares& envelope,
                        SahParamBlocks& sah, MacroParamBlock& macros,
                        ModMeterValues& meterValues);
    explicit KwMarl2_ModHandler (const ModRecords& records);
    ~KwMarl2_ModHandler() override;

    void prepare (const juce::dsp::ProcessSpec&) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override;

    // Every channel: bit c - 1 of a reader mask stands for channel c - 1 (source c).
    static constexpr juce::uint32 kAllChannels = (1u << (kNumModUnits + kNumMacros)) - 1u;

    // block: view of the modulation buffer (12 channels; fewer are tolerated). Blocks
    // longer than the prepared size are rendered in prepared-size pieces. Only the
    // channels in `readers` are written; a unit nobody reads moves on without rendering,
    // so its output is the same whenever it is read. Allocates nothing.
    void renderModulationBlock (const juce::dsp::AudioBlock<SampleType>& block, float ppq,
                                bool isPlaying, int loopWrapSample, bool loopEndPending,
                                int numSamples, juce::uint32 readers = kAllChannels) noexcept;

    // Host tempo for every engine of every unit (the macros ignore tempo).
    void setBpm (float bpm);
    // Seeding seam: every unit's engines and the meter offset draw repeatably.
    void seedRandom (juce::int64 seed) noexcept;

    KwMarl2_ModUnitEngine<SampleType>& getUnit (int index) noexcept { return *units[(size_t) juce::jlimit (0, kNumModUnits - 1, index)]; }
    KwMod_MacroEngine<SampleType>& getMacroEngine() noexcept { return macroEngine; }
    int getMeterInterval() const noexcept { return meterInterval; }
    int getMeterCountdown() const noexcept { return meterCountdown; }

private:
    struct UnitState { int type; bool on; };
    using UnitStates = std::array<UnitState, kNumModUnits>;

    void renderPiece (const juce::dsp::AudioBlock<SampleType>& block, const UnitStates& states, int start, int n,
                      float ppq, bool isPlaying, int loopWrapSample, bool loopEndPending, juce::uint32 readers) noexcept;
    void updateMeters (const juce::dsp::AudioBlock<SampleType>& block, int n, juce::uint32 readers) noexcept;

    ModUnitParamBlock& unitParams;
    KwMod_MacroEngine<SampleType> macroEngine;
    std::array<std::unique_ptr<KwMarl2_ModUnitEngine<SampleType>>, kNumModUnits> units;
    ModMeterValues* meters;
    int meterCountdown = 0;
    int meterInterval = 10000;
    juce::Random random;

    double sampleRate = 0.0;
    float hostBpm = 120.0f;
    int pieceLength = 0;     // 0 until prepared: nothing renders before prepare
};

extern template class KwMarl2_ModHandler<float>;
