/*
 * Runs a real processor through 640 blocks per case and adds up the heap allocations, frees and
 * lock waits that happen while processBlock is running. blockCases() makes one case for each
 * sequencer type and one for the full load. Setup, parameter changes and the reading of the MIDI
 * output happen outside the counted scope, so they cannot spoil the totals. A second, plain test
 * makes the counter see known allocations, frees and a lock, because zeros from a blind counter
 * would prove nothing.
 */
#include <gtest/gtest.h>

#include "plugin/PluginProcessor.h"
#include "sequencers/KwSequencerSlots.h"
#include "support/AllocationCounter.h"
#include "support/LoadScenarios.h"

#include <cstdlib>
#include <string>
#include <vector>

// The real processor's block, over playing, stopping, looping and automated blocks, for
// every sequencer type and the full load: it allocates nothing, frees nothing and waits
// for no lock.
namespace
{
struct BlockCase
{
    const char* what;
    int type;
    bool fullLoad;
};

class RealtimeSafety : public ::testing::TestWithParam<BlockCase> {};

TEST_P (RealtimeSafety, BlocksAllocateFreeAndWaitForNothing)
{
    const auto& c = GetParam();
    Kwmarlune2_freeAudioProcessor p;
    p.seedRandomSources (7);
    p.prepareToPlay (48000.0, 512);
    if (c.fullLoad)
        kwscenario::applyFullLoad (p);
    else
        kwscenario::set (p, "seq_mode", (float) c.type);
    p.runPendingMessageThreadWork();

    kwscenario::PlayHead head;
    p.setPlayHead (&head);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    // Room for the events is reserved before counting starts. MidiBuffer::clear() keeps its
    // storage, so a block that adds events does not have to grow the buffer and be charged for it.
    midi.ensureSize (16384);

    auto* const* params = p.getParameters().begin();
    const int numParams = p.getParameters().size();
    const int seqMode = p.getParameterIndex ("seq_mode");

    std::size_t allocations = 0, frees = 0, waits = 0;
    int notes = 0;
    auto block = [&] (int n)
    {
        midi.clear();
        {
            // The scope lives just for the one processBlock call, and its totals are read before
            // it closes. Counting notes and moving the head come after it.
            kwtest::AllocationScope scope;
            p.processBlock (audio, midi);
            allocations += scope.count();
            frees += scope.frees();
            waits += scope.waits();
        }
        for (const auto m : midi)
            notes += m.getMessage().isNoteOn() ? 1 : 0;
        head.advance (n);
    };

    // Playing, at the prepared size and shorter.
    for (int b = 0; b < 120; ++b)
        block (b % 5 == 4 ? 300 : 512);
    // Stopped.
    head.playing = false;
    for (int b = 0; b < 20; ++b)
        block (512);
    // Playing in a loop of two beats.
    head.playing = true;
    head.ppq = 0.0;
    head.loopStart = 0.0;
    head.loopEnd = 2.0;
    for (int b = 0; b < 200; ++b)
        block (512);
    // Automated: parameters set between blocks, as a host's automation does.
    head.loopEnd = 0.0;
    for (int b = 0; b < 300; ++b)
    {
        // Steps through the parameter list 11 places at a time: with more than 55 parameters,
        // block 0 sets indices 0, 11, 22, 33, 44 and 55. Even blocks write 0.3 and odd ones 0.7.
        // seq_mode is passed over so that the case keeps the sequencer type it is named for.
        for (int k = 0; k < 6; ++k)
            if (const int i = (b * 6 + k) * 11 % numParams; i != seqMode)
                params[i]->setValue ((b & 1) != 0 ? 0.7f : 0.3f);
        block (512);
    }

    EXPECT_EQ (allocations, 0u) << c.what;
    EXPECT_EQ (frees, 0u) << c.what;
    EXPECT_EQ (waits, 0u) << c.what;
    if (c.fullLoad || c.type == 4)
        EXPECT_GT (notes, 0) << c.what << ": nothing played, so the blocks showed nothing";
    // The head is declared after the processor and so is destroyed first; the processor must not
    // keep a pointer to it.
    p.setPlayHead (nullptr);
}

std::vector<BlockCase> blockCases()
{
    std::vector<BlockCase> all;
    for (const auto& t : KwSequencerSlots::types())
        all.push_back ({ "sequencer type", t.type, false });
    // The 4 is not applied here, since a full-load case takes its settings from applyFullLoad()
    // alone.
    all.push_back ({ "full load", 4, true });
    return all;
}

// Test names must be unique within a suite. Without a name of its own the full load would be a
// second "Type4".
INSTANTIATE_TEST_SUITE_P (EveryTypeAndFullLoad, RealtimeSafety, ::testing::ValuesIn (blockCases()),
                          [] (const auto& info)
                          {
                              return info.param.fullLoad ? std::string ("FullLoad")
                                                         : "Type" + std::to_string (info.param.type);
                          });

// The counter sees what it is there to see, so a zero above means something.
TEST (RealtimeSafety, CounterSeesAllocationsFreesAndWaits)
{
    juce::CriticalSection lock;
    kwtest::AllocationScope scope;
    // Two allocations and two frees at least: one for the vector object and one for its eight
    // ints.
    auto* v = new std::vector<int> (8);
    delete v;
    {
        // Nobody else holds this lock, yet one wait is expected below: taking a lock counts, even
        // when it is free.
        const juce::ScopedLock sl (lock);
    }
    EXPECT_GE (scope.count(), 2u);
    EXPECT_GE (scope.frees(), 2u);
    if (kwtest::AllocationScope::countsLibc())
    {
        const auto before = scope.count();
        // calloc and realloc count as one allocation each, which makes the 2 below. The volatile
        // pointer keeps the compiler from dropping calls whose result is unused.
        void* volatile block = std::calloc (4, 4);
        block = std::realloc (block, 64);
        std::free (block);
        EXPECT_EQ (scope.count() - before, 2u);
        EXPECT_EQ (scope.waits(), 1u);
    }
}
} // namespace
