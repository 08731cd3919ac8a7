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
};

// A host that switches on its bypass and reuses its buffers, as hosts do, gets silence
// back and its own MIDI unchanged, while the transport plays.
TEST_P (Bypass, HostGetsSilenceAndItsOwnMidiBack)
{
    juce::String error;
    auto session = kwhost::Session::tryLoad (GetParam().path, GetParam().format, error);
    ASSERT_NE (session, nullptr) << error;
    auto& host = *session;

    host.prepare (48000.0, 512);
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

INSTANTIATE_TEST_SUITE_P (Formats, Bypass, ::testing::ValuesIn (builtFormats()),
                          [] (const auto& info) { return std::string (info.param.name); });
