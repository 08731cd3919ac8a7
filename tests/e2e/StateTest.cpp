#include "HostFixture.h"

TEST_F (HostedPlugin, StateRoundTripsIntoAFreshInstance)
{
    host().prepare (48000.0, 512);
    host().transport().play (0.0, 120.0);
    host().runBlocks (50);

    const auto hostState = host().getState();
    const auto chunk = host().getPluginChunk();
    ASSERT_GT (hostState.getSize(), 0u);

    kwhost::Session other (KW_VST3_BUNDLE);
    other.setState (hostState);
    EXPECT_EQ (other.getPluginChunk(), chunk);

    kwhost::Session third (KW_VST3_BUNDLE);
    third.setPluginChunk (chunk);
    EXPECT_EQ (third.getPluginChunk(), chunk);

    third.prepare (48000.0, 512);
    third.transport().play (0.0, 120.0);
    third.runBlocks (50);
    EXPECT_TRUE (third.outputSilent());
}

// A damaged document must not take the plug-in down or change its state.
TEST_F (HostedPlugin, DamagedStateIsIgnored)
{
    host().prepare (48000.0, 512);
    host().transport().play (0.0, 120.0);
    host().runBlocks (10);
    const auto before = host().getPluginChunk();

    juce::MemoryBlock truncated (before);
    truncated.setSize (truncated.getSize() / 2);

    juce::MemoryBlock noise (4096);
    juce::Random rng (1234);
    rng.fillBitsRandomly (noise.getData(), noise.getSize());

    juce::MemoryBlock wrongRoot;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SOMETHING_ELSE"), wrongRoot);

    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "truncated", truncated },
        { "random bytes", noise },
        { "foreign document", wrongRoot },
        { "text", juce::MemoryBlock ("<KWMARLUNE2FREE", 15) },
    };

    for (const auto& [what, chunk] : cases)
    {
        host().setPluginChunk (chunk);
        host().runBlocks (10);
        EXPECT_EQ (host().getPluginChunk(), before) << what;
    }
    EXPECT_TRUE (host().outputSilent());
}

TEST_F (HostedPlugin, StateFilesRoundTrip)
{
    const auto file = juce::File::createTempFile (".kwstate");
    juce::String error;
    ASSERT_TRUE (host().saveState (file, error)) << error;

    kwhost::Session other (KW_VST3_BUNDLE);
    ASSERT_TRUE (other.loadState (file, error)) << error;
    EXPECT_EQ (other.getPluginChunk(), host().getPluginChunk());

    EXPECT_FALSE (other.loadState (file.getSiblingFile ("missing.kwstate"), error));
    EXPECT_TRUE (error.isNotEmpty());
    file.deleteFile();
}

TEST (HostLoading, RefusesMissingOrForeignFiles)
{
    const juce::String paths[] = { "", "/nonexistent/KW-Marlune2_free.vst3",
                                   juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName() };
    for (const auto& path : paths)
    {
        juce::String error;
        EXPECT_EQ (kwhost::Session::tryLoad (path, kwhost::PluginFormat::vst3, error), nullptr) << path;
        EXPECT_TRUE (error.isNotEmpty()) << path;
        EXPECT_THROW (kwhost::Session s (path), kwhost::LoadError) << path;
    }
}
