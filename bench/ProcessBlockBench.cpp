/*
 * Each case is a labelled factory: runBlockCostTable measures what a pair of clock readings costs,
 * then makes, times, prints and destroys one processor after another. The floor has to be the
 * first case, because its batched median is the divisor for every row. Within a case the warm-up
 * blocks run before the timed ones on the same processor and feed the same MIDI hash, so the hash
 * covers the whole run and the timings only its later part. The play head belongs to the timing
 * function, which attaches it before the first block and detaches it before returning.
 */
#include <benchmark/benchmark.h>

#include "plugin/PluginProcessor.h"
#include "minimal/BareMidiProcessor.h"
#include "sequencers/KwSequencerSlots.h"
#include "support/LoadScenarios.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The block-cost table: the time of one 512-sample block at 48 kHz while the transport
// plays, for a pass-through processor (the floor), Hexa with its defaults, every
// sequencer type the slots hold and the full load, each also as a multiple of the floor.
namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
// About 2.1 s of audio (200 * 512 / 48000) played before the first reading. Its MIDI enters the
// hash but not the events-per-block figure.
constexpr int kWarmUpBlocks = 200;
constexpr int kTimedBlocks = 6000;   // 64 s of audio

using Clock = std::chrono::steady_clock;

// What a minimal plug-in does per block: ask the transport, clear the audio, pass the MIDI.
class PassThroughProcessor final : public BareMidiProcessor
{
public:
    const juce::String getName() const override { return "pass-through"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer&) override
    {
        if (auto* head = getPlayHead())
            if (const auto pos = head->getPosition(); pos.hasValue() && pos->getIsPlaying())
                ++playingBlocks;
        audio.clear();
    }

    juce::int64 playingBlocks = 0;
};

struct Case
{
    std::string label;
    // A factory rather than a finished processor, so an instance exists only while its own case is
    // being timed.
    std::function<std::unique_ptr<juce::AudioProcessor>()> make;
};

// Seeds with the same number for every case, so that hashes from two builds can be compared, and
// prepares before configure sets any parameter. The pending message-thread work is run here, ahead
// of the first block, so it stays out of the timings.
std::unique_ptr<juce::AudioProcessor> plugin (std::function<void (Kwmarlune2_freeAudioProcessor&)> configure)
{
    auto p = std::make_unique<Kwmarlune2_freeAudioProcessor>();
    p->seedRandomSources (1);
    p->prepareToPlay (kRate, kBlock);
    configure (*p);
    p->runPendingMessageThreadWork();
    return p;
}

struct Result
{
    double median = 0.0, p99 = 0.0, max = 0.0;   // ns per block
    double midiPerBlock = 0.0;
    juce::uint64 midiHash = 14695981039346656037ull;   // every message of every block, so two builds compare
};

// Block number and sample position go in ahead of the bytes, so the same message played at another
// time changes the hash. A block without MIDI adds nothing itself, but the numbers of later blocks
// still count it.
void hashMidi (juce::uint64& h, juce::int64 block, const juce::MidiBuffer& midi)
{
    // FNV-1a over the eight bytes of v, lowest first, whatever the machine's byte order. A single
    // MIDI byte is widened too, so it goes in as itself followed by seven zero bytes.
    auto mix = [&h] (juce::uint64 v) { for (int b = 0; b < 8; ++b) { h ^= (v >> (8 * b)) & 0xff; h *= 1099511628211ull; } };
    for (const auto m : midi)
    {
        mix ((juce::uint64) block);
        mix ((juce::uint64) m.samplePosition);
        for (int i = 0; i < m.numBytes; ++i)
            mix (m.data[i]);
    }
}

// The steady clock's own cost, taken off every reading.
double clockOverheadNs()
{
    std::vector<double> d;
    for (int i = 0; i < 20000; ++i)
    {
        const auto a = Clock::now();
        const auto b = Clock::now();
        d.push_back ((double) std::chrono::duration_cast<std::chrono::nanoseconds> (b - a).count());
    }
    // The median, so a few readings stretched by an interruption don't raise the figure. Only the
    // middle element has to be in place, hence no full sort.
    std::nth_element (d.begin(), d.begin() + (long) d.size() / 2, d.end());
    return d[d.size() / 2];
}

// The floor is below the clock's resolution per block: it is timed over runs of blocks.
double batchedMedianNs (juce::AudioProcessor& p)
{
    kwscenario::PlayHead head;
    p.setPlayHead (&head);
    juce::AudioBuffer<float> audio (2, kBlock);
    juce::MidiBuffer midi;
    constexpr int kRun = 1000;
    std::vector<double> perBlock;
    for (int r = 0; r < 41; ++r)
    {
        const auto a = Clock::now();
        for (int i = 0; i < kRun; ++i)
        {
            // Clearing the buffer and advancing the head are inside the reading here, while
            // timeBlocks leaves both outside its own. The clock's cost is not subtracted, as it is
            // spread over 1000 blocks.
            midi.clear();
            p.processBlock (audio, midi);
            head.advance (kBlock);
            benchmark::ClobberMemory();
        }
        const auto b = Clock::now();
        perBlock.push_back ((double) std::chrono::duration_cast<std::chrono::nanoseconds> (b - a).count() / kRun);
    }
    // The head is a local and the processor outlives this call, so the pointer must be dropped
    // before returning.
    p.setPlayHead (nullptr);
    std::sort (perBlock.begin(), perBlock.end());
    return perBlock[perBlock.size() / 2];
}

Result timeBlocks (juce::AudioProcessor& p, double overhead)
{
    kwscenario::PlayHead head;
    p.setPlayHead (&head);
    juce::AudioBuffer<float> audio (2, kBlock);
    juce::MidiBuffer midi;
    // Room reserved up front, to keep buffer growth out of the timed blocks.
    midi.ensureSize (8192);

    Result r;
    juce::int64 block = 0;
    auto runOne = [&]
    {
        midi.clear();
        p.processBlock (audio, midi);
        hashMidi (r.midiHash, block++, midi);
        head.advance (kBlock);
    };

    for (int i = 0; i < kWarmUpBlocks; ++i)
        runOne();

    std::vector<double> ns ((size_t) kTimedBlocks);
    juce::int64 events = 0;
    for (auto& t : ns)
    {
        midi.clear();
        const auto a = Clock::now();
        p.processBlock (audio, midi);
        const auto b = Clock::now();
        // The overhead is itself a median, so a short reading can fall below it: 18 ns less 20 ns
        // counts as 0, not -2.
        t = std::max (0.0, (double) std::chrono::duration_cast<std::chrono::nanoseconds> (b - a).count() - overhead);
        events += midi.getNumEvents();
        // Hashed after the second clock reading, so its cost stays out of the block's time.
        // Numbering continues from the warm-up, making the first timed block number 200.
        hashMidi (r.midiHash, block++, midi);
        head.advance (kBlock);
        benchmark::ClobberMemory();
    }
    p.setPlayHead (nullptr);

    r.midiPerBlock = (double) events / (double) kTimedBlocks;
    std::sort (ns.begin(), ns.end());
    r.median = ns[ns.size() / 2];
    // With 6000 sorted readings this is index 5940, leaving 59 slower ones above it.
    r.p99 = ns[(size_t) ((double) ns.size() * 0.99)];
    r.max = ns.back();
    return r;
}
} // namespace

void runBlockCostTable()
{
    std::vector<Case> cases;
    cases.push_back ({ "floor: pass-through processor (asks the transport, clears the audio)",
                       [] { return std::unique_ptr<juce::AudioProcessor> (std::make_unique<PassThroughProcessor>()); } });
    cases.push_back ({ "Hexa, default parameters",
                       [] { return plugin ([] (auto& p) { kwscenario::set (p, "seq_mode", 4); }); } });

    // Whatever the slots hold: a type without an engine of its own plays rests.
    const KwSequencerSlots slots;
    for (const auto& slot : slots)
    {
        // Copied out because the factory runs after this loop has ended and captures the number by
        // value.
        const int type = slot.type;
        const std::string what = slot.block != nullptr ? "its default parameters" : "rests (no engine of its own yet)";
        cases.push_back ({ "seq_mode " + std::to_string (type) + ", " + what,
                           [type] { return plugin ([type] (auto& p) { kwscenario::set (p, "seq_mode", (float) type); }); } });
    }

    cases.push_back ({ "full load: Hexa; LFO, Prob LFO, Step LFO, S&H, macros on targets; nine effects modulated",
                       [] { return plugin (kwscenario::applyFullLoad); } });

    const double overhead = clockOverheadNs();
    std::printf ("Block cost, %d-sample blocks at %.0f Hz, transport playing at 120 BPM, %d blocks per case "
                 "(clock overhead %.0f ns taken off)\n", kBlock, kRate, kTimedBlocks, overhead);
    std::printf ("%-100s %10s %10s %10s %10s %10s %8s %16s\n", "case", "median ns", "p99 ns", "max ns",
                 "median x", "max x", "MIDI/blk", "MIDI hash");

    double floorNs = 0.0;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        auto p = cases[i].make();
        if (i == 0)
            floorNs = batchedMedianNs (*p);
        auto r = timeBlocks (*p, overhead);
        // Only the floor's median is replaced; its p99 and maximum remain single-block readings.
        // With a floor of 20 ns, a case at 3000 ns shows as 150.0.
        if (i == 0)
            r.median = floorNs;
        const auto x = [floorNs] (double v) { return floorNs > 0.0 ? v / floorNs : 0.0; };
        std::printf ("%-100s %10.1f %10.0f %10.0f %10.1f %10.1f %8.2f %016llx\n", cases[i].label.c_str(), r.median, r.p99,
                     r.max, x (r.median), x (r.max), r.midiPerBlock, (unsigned long long) r.midiHash);
        std::fflush (stdout);
    }
    std::printf ("(x = multiples of the floor's median; the floor's median is timed over runs of 1000 blocks, "
                 "every other figure block by block;\n"
                 " MIDI hash = every message of every block, with its block and sample, for comparing two builds)\n\n");
}
