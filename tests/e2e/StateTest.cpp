/*
 * Takes the plug-in's state out of one hosted instance, puts it into another or back into the same
 * one, and checks what survived. The round trips wait for a timer round before saving and again
 * after loading, then compare the chunks as Base64 text. Damaged input goes in through the same
 * chunk call and has to leave the chunk as it was. The later-load test compares parameter texts
 * instead, since the loaded instance keeps two values of its own there. The last test is about
 * opening the plug-in itself.
 */
#include "HostFixture.h"

// Documents are compared once the plug-in's timers that may touch them (a preset mark, the
// rack-order install after a load) have run: waitForPluginTimerRound().

namespace
{
// Compared as text: readable on failure, and safe for empty blocks.
juce::String bytes (const juce::MemoryBlock& b) { return b.toBase64Encoding(); }

std::unique_ptr<juce::XmlElement> stateDocument (const juce::MemoryBlock& chunk)
{
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}
} // namespace

TEST_F (HostedPlugin, StateRoundTripsIntoAFreshInstance)
{
    // One instance for each way in: other takes the host's state through setState, third the bare
    // plug-in chunk. Both must then hand out the source's chunk.
    kwhost::Session other (KW_VST3_BUNDLE);
    kwhost::Session third (KW_VST3_BUNDLE);
    host().prepare (48000.0, 512);
    host().transport().play (0.0, 120.0);
    host().runBlocks (50);
    waitForPluginTimerRound();

    const auto hostState = host().getState();
    const auto chunk = host().getPluginChunk();
    ASSERT_GT (hostState.getSize(), 0u);
    if (auto xml = stateDocument (chunk))
        EXPECT_EQ (xml->getTagName(), "KWMARLUNE2FREE");
    else
        ADD_FAILURE() << "the plug-in's state is not a binary-wrapped XML stateDocument";

    other.setState (hostState);
    third.setPluginChunk (chunk);
    waitForPluginTimerRound();

    EXPECT_EQ (bytes (other.getPluginChunk()), bytes (chunk));
    EXPECT_EQ (bytes (third.getPluginChunk()), bytes (chunk));

    third.prepare (48000.0, 512);
    third.transport().play (0.0, 120.0);
    third.runBlocks (50);
    EXPECT_TRUE (third.outputSilent());
}

// Nothing touched the instance, so its preset must not show as changed.
TEST_F (HostedPlugin, UntouchedInstanceKeepsItsPresetUnchanged)
{
    host().prepare (48000.0, 512);
    host().runBlocks (4);
    waitForPluginTimerRound();

    const auto xml = stateDocument (host().getPluginChunk());
    ASSERT_NE (xml, nullptr);
    EXPECT_FALSE (xml->getStringAttribute ("presetName").contains ("*"))
        << xml->getStringAttribute ("presetName");
}

// A damaged stateDocument must not take the plug-in down or change its state.
TEST_F (HostedPlugin, DamagedStateIsIgnored)
{
    host().prepare (48000.0, 512);
    host().transport().play (0.0, 120.0);
    host().runBlocks (10);
    waitForPluginTimerRound();
    const auto before = host().getPluginChunk();

    juce::MemoryBlock truncated (before);
    // Half the bytes: the header stays, but the length it gives now reaches past the end of the
    // chunk.
    truncated.setSize (truncated.getSize() / 2);

    juce::MemoryBlock noise (4096);
    juce::Random rng (1234);
    rng.fillBitsRandomly (noise.getData(), noise.getSize());

    juce::MemoryBlock wrongRoot;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SOMETHING_ELSE"), wrongRoot);

    // The binary form around text that ends inside the root's parameter list.
    const auto wrapText = [] (const juce::String& text)
    {
        juce::MemoryBlock b;
        juce::MemoryOutputStream out (b, false);
        out.write ("VC2!", 4);
        // The length counts the UTF-8 bytes and the closing zero written below, so these cases get
        // past the header and reach the XML parser.
        out.writeInt ((int) text.getNumBytesAsUTF8() + 1);
        out << text;
        out.writeByte (0);
        return b;
    };
    const auto text = stateDocument (before)->toString (juce::XmlElement::TextFormat().singleLine());
    // The 10 is the length of the searched text, so velo is the index of the value's first
    // character. The last case looks from there for the closing quote and cuts just behind it: the
    // attribute is whole, the root element is not closed.
    const int velo = text.indexOf ("seq_velo=\"") + 10;

    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "truncated", truncated },
        { "random bytes", noise },
        { "foreign stateDocument", wrongRoot },
        { "text", juce::MemoryBlock ("<KWMARLUNE2FREE", 15) },
        { "five bytes", juce::MemoryBlock ("VC2!x", 5) },
        { "header around broken XML", wrapText ("<KWMARLUNE2FREE seq_velo=\"0.1\"><uista") },
        { "cut inside the parameters", wrapText (text.substring (0, text.indexOf (velo, "\"") + 1)) },
    };

    // One instance takes the cases in turn and each is compared with the same starting chunk, so
    // damage done by one case also shows in those after it.
    for (const auto& [what, chunk] : cases)
    {
        host().setPluginChunk (chunk);
        host().runBlocks (10);
        EXPECT_EQ (bytes (host().getPluginChunk()), bytes (before)) << what;
    }

    // Nor later, through a timer the load might have started.
    waitForPluginTimerRound();
    EXPECT_EQ (bytes (host().getPluginChunk()), bytes (before));
    EXPECT_TRUE (host().outputSilent());
}

// The first restore takes everything; once the restore period has ended, a load keeps the
// instance's MIDI channel and record length and takes the rest.
TEST_F (HostedPlugin, LaterLoadKeepsChannelAndRecordLength)
{
    kwhost::Session source (KW_VST3_BUNDLE);
    ASSERT_TRUE (source.setParameterText ("seq_midich", "5"));
    ASSERT_TRUE (source.setParameterText ("record_leng", "32"));
    ASSERT_TRUE (source.setParameterText ("seq_velo", "0.8"));
    source.runBlock (64);
    const auto chunk = source.getPluginChunk();

    // Waiting for the restore period to end loads this chunk repeatedly. As it is the host's own,
    // channel and record length stay what they were.
    const auto untouched = host().getPluginChunk();
    const auto channelBefore = host().parameterText ("seq_midich");
    const auto lengthBefore = host().parameterText ("record_leng");
    // With equal channels, keeping the old one could not be told from taking the new one.
    ASSERT_NE (channelBefore, source.parameterText ("seq_midich"));

    // A fresh instance's first stateDocument is the complete restore.
    kwhost::Session fresh (KW_VST3_BUNDLE);
    fresh.setPluginChunk (chunk);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return fresh.parameterText ("seq_velo") == source.parameterText ("seq_velo"); }));
    EXPECT_EQ (fresh.parameterText ("seq_midich"), source.parameterText ("seq_midich"));
    EXPECT_EQ (fresh.parameterText ("record_leng"), source.parameterText ("record_leng"));

    ASSERT_TRUE (waitForLaterLoads (host(), untouched)) << "the restore period did not end";
    host().setPluginChunk (chunk);
    // The velocity's arrival shows that the load was applied. Checked before that, channel and
    // length would match merely because nothing had happened yet.
    EXPECT_TRUE (kwtest::waitUntil ([&] { return host().parameterText ("seq_velo") == source.parameterText ("seq_velo"); }));
    EXPECT_EQ (host().parameterText ("seq_midich"), channelBefore);
    EXPECT_EQ (host().parameterText ("record_leng"), lengthBefore);
}

TEST_F (HostedPlugin, StateFilesRoundTrip)
{
    kwhost::Session other (KW_VST3_BUNDLE);
    waitForPluginTimerRound();

    const auto file = juce::File::createTempFile (".kwstate");
    juce::String error;
    ASSERT_TRUE (host().saveState (file, error)) << error;
    const auto saved = host().getPluginChunk();

    ASSERT_TRUE (other.loadState (file, error)) << error;
    waitForPluginTimerRound();
    EXPECT_EQ (bytes (other.getPluginChunk()), bytes (saved));

    EXPECT_FALSE (other.loadState (file.getSiblingFile ("missing.kwstate"), error));
    EXPECT_TRUE (error.isNotEmpty());
    file.deleteFile();
}

TEST (HostLoading, RefusesMissingOrForeignFiles)
{
    // The temp directory does exist, so a test for existence alone would not refuse it.
    const juce::String paths[] = { "", "/nonexistent/KW-Marlune2_free.vst3",
                                   juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName() };
    for (const auto& path : paths)
    {
        juce::String error;
        // Both ways of opening get the same paths: tryLoad returns null and fills in the message,
        // the constructor throws.
        EXPECT_EQ (kwhost::Session::tryLoad (path, kwhost::PluginFormat::vst3, error), nullptr) << path;
        EXPECT_TRUE (error.isNotEmpty()) << path;
        EXPECT_THROW (kwhost::Session s (path), kwhost::LoadError) << path;
    }
}
