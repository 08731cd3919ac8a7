/*
 * Runs the hosted plug-in under different transports, block sizes and sample rates and checks that
 * its audio output stays silent and the host's bookkeeping adds up. Transport state may be set
 * before prepare, which some tests use to have the first block start with it. Expected positions
 * are worked out from the block sizes, independently of the host's own count.
 */
#include "HostFixture.h"

#include <functional>

namespace
{
struct TransportCase
{
    const char* what;
    std::function<void (kwhost::Session&)> setUp;
};

// Clearing the tempo comes after play, which sets one. The loop case starts half a quarter note
// before the loop end, so its 200 blocks, about 2.7 quarter notes, include a wrap.
const TransportCase transportCases[] = {
    { "playing at 120 BPM from 0", [] (kwhost::Session& s) { s.transport().play (0.0, 120.0); } },
    { "playing from a late position", [] (kwhost::Session& s) { s.transport().play (1000.25, 97.0); } },
    { "looping one bar", [] (kwhost::Session& s) { s.transport().setLoop (4.0, 8.0); s.transport().play (7.5, 140.0); } },
    { "stopped", [] (kwhost::Session& s) { s.transport().stop(); } },
    { "playing without tempo", [] (kwhost::Session& s) { s.transport().play (0.0, 120.0); s.transport().clearTempo(); } },
    { "no play head", [] (kwhost::Session& s) { s.setPlayHeadEnabled (false); } },
    { "3/4 at a high tempo", [] (kwhost::Session& s) { s.transport().setTimeSignature (3, 4); s.transport().play (0.0, 300.0); } },
};
} // namespace

TEST_F (HostedPlugin, AudioOutputStaysSilentUnderEveryTransport)
{
    for (const auto& c : transportCases)
    {
        SetUp();   // a fresh instance per case
        c.setUp (host());
        host().prepare (44100.0, 256);
        host().runBlocks (200);

        EXPECT_TRUE (host().outputSilent()) << c.what << ": peak " << host().outputPeak();
        // No events at all is allowed here; those that come must lie within the samples run so
        // far.
        for (const auto& e : host().outputEvents())
        {
            EXPECT_GE (e.sample, 0) << c.what;
            EXPECT_LT (e.sample, host().samplePosition()) << c.what;
        }
    }
}

TEST_F (HostedPlugin, IrregularBlockSizesIncludingEmptyBlocksAreProcessed)
{
    const int sizes[] = { 512, 0, 1, 511, 0, 64, 300, 512 };
    host().prepare (48000.0, 512);
    host().transport().play (0.0, 120.0);

    // Twenty rounds of the eight sizes. A round is 1900 samples, so the run ends at 38000.
    host().runBlocks (8 * 20, [&] (int i) { return sizes[i % 8]; });

    juce::int64 expected = 0;
    for (int n : sizes)
        expected += n;
    EXPECT_EQ (host().samplePosition(), expected * 20);
    // The empty blocks count as processed too, though they move neither the position nor the beat.
    EXPECT_EQ (host().blocksProcessed(), 160);
    // 120 BPM is two quarter notes a second: 38000 * 2 / 48000 = 1.5833.
    EXPECT_NEAR (host().transport().ppq(), (double) expected * 20 * 2.0 / 48000.0, 1e-9);
    EXPECT_TRUE (host().outputSilent());
}

TEST_F (HostedPlugin, PreparingAgainAtAnotherRateKeepsWorking)
{
    const double rates[] = { 44100.0, 96000.0, 22050.0, 192000.0 };
    const int blocks[] = { 128, 1024, 33, 4096 };
    host().transport().play (0.0, 120.0);

    for (int i = 0; i < 4; ++i)
    {
        // Prepares the same instance again without restarting the transport, pairing each rate
        // with a block size from 33 to 4096.
        host().prepare (rates[i], blocks[i]);
        host().runBlocks (20);
        EXPECT_EQ (host().sampleRate(), rates[i]);
    }
    EXPECT_TRUE (host().outputSilent());
}

// A change made between blocks reaches the plug-in with the next block; the
// host keeps showing it afterwards.
TEST_F (HostedPlugin, ParameterChangedBetweenBlocksIsKept)
{
    const int bypass = host().findParameter ("Bypass");
    ASSERT_GE (bypass, 0);

    host().prepare (48000.0, 512);
    host().transport().play (0.0, 120.0);
    host().runBlocks (4);

    ASSERT_TRUE (host().setParameterIndex (bypass, 1.0f));
    host().runBlocks (4);
    // Gives the plug-in's timers a round to run, so a value they put back would show in the check
    // below.
    waitForPluginTimerRound();

    EXPECT_FLOAT_EQ (*host().parameterValueIndex (bypass), 1.0f);
    EXPECT_TRUE (host().outputSilent());
}
