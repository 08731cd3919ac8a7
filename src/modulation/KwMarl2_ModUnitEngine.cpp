/*
 * Holds one engine of each modulation type and routes calls to them. Preparation, tempo and
 * seeding go to all five, so a change of type finds an engine that is ready to run. Rendering goes
 * through getEngine, and advanceUnread moves the selected engine on when its output is not wanted.
 * The slot order in the constructor is the meaning of the type value, so it must not change on its
 * own.
 */
#include "KwMarl2_ModUnitEngine.h"
#include "KwMod_LfoEngine.h"
#include "KwMod_ProbLfoEngine.h"
#include "KwMod_StepLfoEngine.h"
#include "KwMod_PlxEngine.h"
#include "KwMod_SahEngine.h"

template <typename SampleType>
KwMarl2_ModUnitEngine<SampleType>::KwMarl2_ModUnitEngine (int index, ModUnitParamBlock& unitParamsIn,
                                                          LfoParamBlock& lfo, ProbLfoParamBlock& probLfo,
                                                          StepLfoParamBlock& stepLfo, PlxEnvTableShare& envelope,
                                                          SahParamBlock& sah)
    : unitIndex (juce::jlimit (0, kNumModUnits - 1, index)), unitParams (unitParamsIn)
{
    // Order = type value; every engine lives as long as the unit.
    engines[0] = std::make_unique<KwMod_LfoEngine<SampleType>> (lfo, unitIndex);
    engines[1] = std::make_unique<KwMod_ProbLfoEngine<SampleType>> (probLfo, unitIndex);
    engines[2] = std::make_unique<KwMod_StepLfoEngine<SampleType>> (stepLfo, unitIndex);
    engines[3] = std::make_unique<KwMod_PlxEngine<SampleType>> (envelope, unitIndex);
    engines[4] = std::make_unique<KwMod_SahEngine<SampleType>> (sah, unitIndex);
}

template <typename SampleType>
KwMarl2_ModUnitEngine<SampleType>::~KwMarl2_ModUnitEngine() = default;

template <typename SampleType>
void KwMarl2_ModUnitEngine<SampleType>::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto& e : engines) e->prepare (spec);
    // Allocated here so that advanceUnread can render into it without allocating during playback.
    unreadChannel.setSize (1, juce::jmax (1, (int) spec.maximumBlockSize));
}

template <typename SampleType>
void KwMarl2_ModUnitEngine<SampleType>::advanceUnread (int type, float ppq, bool playing, int loopWrapIndex,
                                                       bool loopEndNear, int numSamples) noexcept
{
    auto& engine = getEngine (type);
    // True means the engine moved its state on without producing samples. Otherwise it has to
    // render, and the result in the scratch channel is discarded.
    if (engine.advanceBlock (ppq, playing, loopWrapIndex, loopEndNear, numSamples))
        return;

    // The handler's pieces are never longer than the prepared block.
    const int n = juce::jmin (numSamples, unreadChannel.getNumSamples());
    const juce::dsp::AudioBlock<SampleType> channel (unreadChannel);
    engine.renderBlock (channel.getSubBlock (0, (size_t) n), ppq, playing, loopWrapIndex, loopEndNear, n);
}

template <typename SampleType>
void KwMarl2_ModUnitEngine<SampleType>::reset()
{
    // Slot 2 is the Step LFO; the other engines keep their state.
    engines[2]->reset();
}

template <typename SampleType>
void KwMarl2_ModUnitEngine<SampleType>::setBpm (float bpm)
{
    for (auto& e : engines) e->setBpm (bpm);
}

template <typename SampleType>
void KwMarl2_ModUnitEngine<SampleType>::seedRandom (juce::int64 seed) noexcept
{
    // A different offset per slot keeps the engines of one unit from sharing a seed.
    for (size_t k = 0; k < engines.size(); ++k)
        engines[k]->seedRandom (seed + (juce::int64) k);
}

template <typename SampleType>
typename KwMarl2_ModUnitEngine<SampleType>::EngineBase&
KwMarl2_ModUnitEngine<SampleType>::getEngine (int type) noexcept
{
    // An out-of-range type picks the nearest end: 7 gives slot 4, -1 gives slot 0.
    return *engines[(size_t) juce::jlimit (0, kNumModUnitTypes - 1, type)];
}

template <typename SampleType>
KwMod_LfoEngine<SampleType>& KwMarl2_ModUnitEngine<SampleType>::getLfoEngine() noexcept
{
    // The unchecked cast holds because the constructor puts an LFO engine in slot 0 and nothing
    // replaces it.
    return static_cast<KwMod_LfoEngine<SampleType>&> (*engines[0]);
}

template class KwMarl2_ModUnitEngine<float>;
