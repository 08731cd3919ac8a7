/*
 * Every benchmark here builds its own loaded instance before its timing loop, so construction and
 * setup are not part of the figures. The two load benchmarks first save that instance once, then
 * read the same bytes back into it on each iteration, which leaves the parsing path as the
 * difference between them.
 */
#include <benchmark/benchmark.h>

#include "plugin/PluginProcessor.h"
#include "plugin/PluginStateDocument.h"
#include "support/LoadScenarios.h"

#include <memory>

// A state save and a state load of a full instance, as the host calls them.
namespace
{
std::unique_ptr<Kwmarlune2_freeAudioProcessor> fullInstance()
{
    auto p = std::make_unique<Kwmarlune2_freeAudioProcessor>();
    p->prepareToPlay (48000.0, 512);
    kwscenario::applyFullLoad (*p);
    // Finishes the work the parameter changes left pending before any save or load is timed.
    p->runPendingMessageThreadWork();
    return p;
}

void saveState (benchmark::State& state)
{
    auto p = fullInstance();
    juce::MemoryBlock data;
    for (auto _ : state)
    {
        p->getStateInformation (data);
        benchmark::DoNotOptimize (data.getData());
    }
    // Read after the loop, since the block is empty until the first save.
    state.counters["document_bytes"] = (double) data.getSize();
}

void loadState (benchmark::State& state)
{
    auto p = fullInstance();
    juce::MemoryBlock data;
    p->getStateInformation (data);
    for (auto _ : state)
        p->setStateInformation (data.getData(), (int) data.getSize());
    state.counters["document_bytes"] = (double) data.getSize();
}

// The same document through the framework's parser alone, the path for anything the
// plain reader declines.
void loadStateByFramework (benchmark::State& state)
{
    auto p = fullInstance();
    juce::MemoryBlock data;
    p->getStateInformation (data);
    for (auto _ : state)
        PluginStateDocument::readFromBinaryByFramework (*p, data.getData(), (int) data.getSize());
    state.counters["document_bytes"] = (double) data.getSize();
}
} // namespace

void registerStateBenchmarks()
{
    benchmark::RegisterBenchmark ("state/save/full instance", saveState)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("state/load/full instance", loadState)->Unit (benchmark::kMillisecond);
    // Its name begins with the previous one's, so a filter of "state/load/full instance" selects
    // both loads.
    benchmark::RegisterBenchmark ("state/load/full instance, framework parser", loadStateByFramework)->Unit (benchmark::kMillisecond);
}
