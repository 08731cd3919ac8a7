#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include <cstring>

void runBlockCostTable();
void registerParameterChangeBenchmarks();
void registerStateBenchmarks();

// One run: the block-cost table, then the parameter-change and state benchmarks.
// --block-table-only stops after the table; a --benchmark_filter skips it.
int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    bool tableOnly = false, filtered = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--block-table-only") == 0) { tableOnly = true; continue; }
        if (std::strncmp (argv[i], "--benchmark_filter", 18) == 0) filtered = true;
        argv[kept++] = argv[i];
    }
    argc = kept;

    if (! filtered)
        runBlockCostTable();
    if (tableOnly)
        return 0;

    registerParameterChangeBenchmarks();
    registerStateBenchmarks();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
