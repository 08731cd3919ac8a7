#include <kwhost/KwHost.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
struct Format
{
    const char* name;
    kwhost::PluginFormat format;
    const char* path;
};

std::vector<Format> builtFormats()
{
    std::vector<Format> formats { { "VST3", kwhost::PluginFormat::vst3, KW_VST3_BUNDLE } };
#ifdef KW_VST2_LIBRARY
    formats.push_back ({ "VST2", kwhost::PluginFormat::vst2, KW_VST2_LIBRARY });
#endif
    return formats;
}

std::vector<std::vector<juce::uint8>> bytesOf (const kwhost::MidiEventList& events)
{
    std::vector<std::vector<juce::uint8>> out;
    for (const auto& e : events)
        out.emplace_back (e.message.getRawData(), e.message.getRawData() + e.message.getRawDataSize());
    return out;
}
} // namespace

class Bypass : public ::testing::TestWithParam<Format>
{
protected:
    // The plug-in of the format under test, prepared at 48 kHz in 512-sample blocks.
    kwhost::Session* load()
    {
        juce::String error;
        session = kwhost::Session::tryLoad (GetParam().path, GetParam().format, error);
        EXPECT_NE (session, nullptr) << error;
        if (session != nullptr)
            session->prepare (48000.0, 512);
        return session.get();
    }

    std::unique_ptr<kwhost::Session> session;
};

// A host that switches on its bypass and reuses its buffers, as hosts do, gets silence
// back and its own MIDI unchanged, while the transport plays.
TEST_P (Bypass, HostGetsSilenceAndItsOwnMidiBack)
{
    ASSERT_NE (load(), nullptr);
    auto& host = *session;
    host.setOutputFill (0.5f);
    ASSERT_TRUE (host.setBypassed (true));
    host.transport().play (0.0, 120.0);
    host.runBlocks (2);   // the switch reaches the plug-in
    host.clearOutputEvents();

    const auto start = host.samplePosition();
    kwhost::MidiEventList sent {
        { start + 10, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
        { start + 20, juce::MidiMessage::controllerEvent (1, 7, 90) },
        { start + 600, juce::MidiMessage::pitchWheel (2, 12000) },
        { start + 900, juce::MidiMessage::noteOff (1, 60) },
    };
    host.addInput (sent);
    host.runBlocks (8);

    EXPECT_TRUE (host.outputSilent()) << "peak " << host.outputPeak();

    // VST3 carries controllers as parameter changes, which the host places at the start
    // of their block; notes keep their sample.
    const auto& received = host.outputEvents();
    ASSERT_EQ (received.size(), sent.size());
    const auto out = bytesOf (received);
    for (const auto& e : sent)
    {
        const auto bytes = bytesOf ({ e });
        const auto at = std::find (out.begin(), out.end(), bytes.front());
        ASSERT_NE (at, out.end()) << e.message.getDescription();
        const auto& got = received[(size_t) (at - out.begin())];
        EXPECT_EQ (got.sample / 512, e.sample / 512) << e.message.getDescription();
        if (e.message.isNoteOnOrOff())
            EXPECT_EQ (got.sample, e.sample) << e.message.getDescription();
    }
}

// Bypass switched on while the plug-in's own notes sound (the sequencer's and one the rack
// added): the first bypassed block ends them at its start, ahead of the host's MIDI, which
// passes as it came; switched off again, the plug-in plays on.
TEST_P (Bypass, OwnNotesEndInTheFirstBypassedBlockAndPlayingResumes)
{
    ASSERT_NE (load(), nullptr);
    auto& host = *session;

    // A harmonizer in the rack adds a fifth above every note. (The host reaches the rack
    // order through the plug-in's own document, which only VST3 hands over bare.)
    const bool withRack = GetParam().format == kwhost::PluginFormat::vst3;
    if (withRack)
    {
        auto chunk = host.getPluginChunk();
        auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        ASSERT_NE (xml, nullptr);
        auto* rack = xml->getChildByName ("midifx");
        ASSERT_NE (rack, nullptr);
        rack->setAttribute ("midifx_order", "MIDIFX:31");
        juce::MemoryBlock out;
        juce::AudioProcessor::copyXmlToBinary (*xml, out);
        host.setPluginChunk (out);
    }
    // Hexa: seq_mode 4 of 0..5 (VST2 knows its parameters by name only).
    ASSERT_TRUE (host.setParameterIndex (host.findParameter (withRack ? "seq_mode" : "SEQ Mode"), 0.8f));
    if (withRack)
        ASSERT_TRUE (host.setParameterText ("fx_harm_pshift1", "7"));
    host.runBlock (512);

    host.transport().play (0.0, 120.0);
    host.runBlocks (3);   // notes 48 and 55 from sample 0, sounding until 2993
    ASSERT_TRUE (host.setBypassed (true));
    const auto bypassedFrom = host.samplePosition();
    host.addInput ({ { bypassedFrom + 10, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
                     { bypassedFrom + 700, juce::MidiMessage::noteOff (1, 60) } });
    host.runBlocks (8);

    std::vector<int> endedAtStart;
    for (const auto& e : host.outputEvents())
    {
        if (e.sample < bypassedFrom)
            continue;
        if (e.message.isNoteOff() && e.message.getNoteNumber() != 60)
        {
            EXPECT_EQ (e.sample, bypassedFrom) << e.message.getDescription();
            endedAtStart.push_back (e.message.getNoteNumber());
        }
        if (e.message.isNoteOn())
        {
            EXPECT_EQ (e.message.getNoteNumber(), 60) << "only the host's own note while bypassed";
            EXPECT_EQ (e.sample, bypassedFrom + 10);
        }
    }
    std::sort (endedAtStart.begin(), endedAtStart.end());
    const std::vector<int> sounding = withRack ? std::vector<int> { 48, 55 } : std::vector<int> { 48 };
    EXPECT_EQ (endedAtStart, sounding);
    const auto whileBypassed = host.checkNotes();
    EXPECT_TRUE (whileBypassed.allNotesReleased()) << whileBypassed.describe();

    ASSERT_TRUE (host.setBypassed (false));
    const auto resumedFrom = host.samplePosition();
    host.runBlocks (40);
    int onsAfter = 0;
    for (const auto& e : host.outputEvents())
        if (e.sample >= resumedFrom && e.message.isNoteOn())
            ++onsAfter;
    EXPECT_GE (onsAfter, 3 * (int) sounding.size());   // a step every 6000 samples again
    host.transport().stop();
    host.runBlocks (4);
    const auto check = host.checkNotes();
    EXPECT_TRUE (check.allNotesReleased()) << check.describe();
    EXPECT_TRUE (check.retriggered.empty()) << check.describe();
}

// A host note that starts while bypassed and ends after the bypass: the plug-in takes the
// MIDI in again before its note-off, so it ends the note itself when the bypass ends, and
// the instrument is left with nothing sounding.
TEST_P (Bypass, HostNoteStartedWhileBypassedEndsWhenTheBypassEnds)
{
    ASSERT_NE (load(), nullptr);
    auto& host = *session;
    const bool vst3 = GetParam().format == kwhost::PluginFormat::vst3;
    ASSERT_TRUE (host.setParameterIndex (host.findParameter (vst3 ? "seq_mode" : "SEQ Mode"), 0.8f));
    host.runBlock (512);
    host.transport().play (0.0, 120.0);
    host.runBlocks (2);

    ASSERT_TRUE (host.setBypassed (true));
    host.runBlocks (2);   // the switch reaches the plug-in
    host.addInput ({ { host.samplePosition() + 10, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) } });
    host.runBlocks (2);
    ASSERT_TRUE (host.setBypassed (false));
    host.runBlocks (4);
    host.addInput ({ { host.samplePosition() + 10, juce::MidiMessage::noteOff (1, 60) } });
    host.runBlocks (4);
    host.transport().stop();
    host.runBlocks (4);

    int passed = 0;
    for (const auto& e : host.outputEvents())
        passed += e.message.isNoteOn() && e.message.getNoteNumber() == 60 ? 1 : 0;
    EXPECT_EQ (passed, 1) << "the host's note passed while bypassed";
    const auto check = host.checkNotes();
    EXPECT_TRUE (check.allNotesReleased()) << check.describe();
}

INSTANTIATE_TEST_SUITE_P (Formats, Bypass, ::testing::ValuesIn (builtFormats()),
                          [] (const auto& info) { return std::string (info.param.name); });
