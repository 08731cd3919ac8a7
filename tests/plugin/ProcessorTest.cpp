#include "support/AllocationCounter.h"
#include "support/ProcessorTestRig.h"

// A block arriving before any prepare prepares at the default rate and plays.
TEST (Processor, BlockBeforePrepareRunsAtTheDefaultRate)
{
    ProcessorRig rig;
    rig.set ("seq_mode", 4);
    rig.head.play (0.0);
    const auto events = rig.run (100);   // shorter than a step (125 samples here)

    EXPECT_EQ (rig.proc().preparedSampleRate(), 1000.0);
    EXPECT_EQ (rig.proc().preparedBlockSize(), 100);
    EXPECT_EQ (rig.engine().sampleRate(), 1000.0);
    EXPECT_EQ (rig.engine().allocatedBlockSize(), 100u);
    const auto ons = ProcessorRig::noteOns (events);
    ASSERT_FALSE (ons.empty());
    EXPECT_EQ (ons[0].sample, 0);
}

// Pitches 0..6 make the walk's progress audible: a reset plays the centre (48) at once.
static void playAudibleWalk (ProcessorRig& rig)
{
    rig.set ("seq_mode", 4);
    for (int k = 1; k <= 7; ++k)
        rig.set (("hexa_pitch" + juce::String (k)).toRawUTF8(), (float) (k - 1));
    rig.head.play (0.0);
}

struct PrepareCase
{
    const char* what;
    double rate;
    int blockSize;
    bool resets;
};

TEST (Processor, PrepareAgainResetsOnlyForANewRate)
{
    const PrepareCase cases[] = {
        { "smaller block, same rate", 48000.0, 256, false },
        { "same block, same rate", 48000.0, 512, false },
        { "new rate, smaller block", 44100.0, 256, true },
    };
    for (const auto& c : cases)
    {
        ProcessorRig rig;
        rig.proc().prepareToPlay (48000.0, 512);
        playAudibleWalk (rig);
        ASSERT_EQ (ProcessorRig::noteOns (rig.runBlocks (13, 512)).size(), 2u) << c.what;   // 48, 49

        rig.proc().prepareToPlay (c.rate, c.blockSize);
        EXPECT_EQ (rig.proc().preparedSampleRate(), c.rate) << c.what;
        EXPECT_EQ (rig.proc().preparedBlockSize(), 512) << c.what;
        EXPECT_EQ (rig.engine().allocatedBlockSize(), 512u) << c.what;
        EXPECT_EQ (rig.engine().sampleRate(), c.rate) << c.what;

        const auto ons = ProcessorRig::noteOns (rig.runBlocks (30, c.blockSize));   // past 12001
        ASSERT_FALSE (ons.empty()) << c.what;
        EXPECT_EQ (ons[0].message.getNoteNumber(), c.resets ? 48 : 50) << c.what;
        if (c.resets)
            EXPECT_EQ (ons[0].sample, 13 * 512) << c.what;
    }
}

struct AlignmentCase
{
    const char* what;
    kwhostinfo::HostKind host;
    juce::int64 firstStart;   // samples from a start at 1.5 quarters to the first note
    juce::int64 laterStart;
};

// A block covers 512 / 24000 quarters. From 1.5 the first block within 0.09 after a bar
// (4.0) is block 118, after a beat (2.0) block 24; both lie inside a step, which plays at
// the block's first sample. Starting at once, the step at 1.5 begins 4 samples in (the
// grid divides a cycle by 15.998).
TEST (Processor, HostsThatNeedItStartOnABarThenOnABeat)
{
    const AlignmentCase cases[] = {
        { "Cubase", kwhostinfo::HostKind::cubase, 118 * 512, 24 * 512 },
        { "Logic", kwhostinfo::HostKind::logic, 118 * 512, 24 * 512 },
        { "unknown host", kwhostinfo::HostKind::unknown, 4, 4 },
        { "another known host", kwhostinfo::HostKind::reaper, 4, 4 },
    };
    for (const auto& c : cases)
    {
        ProcessorRig rig (c.host);
        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", 4);

        for (const auto expected : { c.firstStart, c.laterStart })
        {
            rig.head.stop();
            rig.runBlocks (4, 512);
            rig.head.play (1.5);
            const auto startSample = rig.position;
            const auto ons = ProcessorRig::noteOns (rig.runBlocks (130, 512));
            ASSERT_FALSE (ons.empty()) << c.what;
            EXPECT_EQ (ons[0].sample - startSample, expected) << c.what;
            EXPECT_EQ (ons[0].message.getNoteNumber(), 48) << c.what;
        }
    }
}

// A block longer than the prepared size is played in prepared-size pieces: nothing is
// re-prepared or reset in the middle of playing, and nothing is allocated for it.
TEST (Processor, OversizedBlockPlaysOnInPreparedPieces)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 256);
    playAudibleWalk (rig);
    ASSERT_EQ (ProcessorRig::noteOns (rig.runBlocks (40, 256)).size(), 2u);   // 48, 49

    // Covers the third step (12001); a reset would play the centre (48) again.
    juce::AudioBuffer<float> audio (2, 2000);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    {
        kwtest::AllocationScope scope;
        rig.proc().processBlock (audio, midi);
        EXPECT_EQ (scope.count(), 0u);
    }
    EXPECT_EQ (rig.proc().preparedBlockSize(), 256);
    EXPECT_EQ (rig.engine().allocatedBlockSize(), 256u);
    int notes = 0;
    for (const auto m : midi)
        if (m.getMessage().isNoteOn())
        {
            EXPECT_EQ (m.getMessage().getNoteNumber(), 50);
            EXPECT_EQ (m.samplePosition, 12001 - 40 * 256);
            ++notes;
        }
    EXPECT_EQ (notes, 1);
}
