#include "support/ProcessorTestRig.h"

#include <algorithm>

namespace
{
juce::MidiBuffer someInput()
{
    juce::MidiBuffer m;
    m.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 0);
    m.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 3);
    m.addEvent (juce::MidiMessage::pitchWheel (1, 10000), 5);
    return m;
}

std::vector<std::vector<juce::uint8>> bytesOf (const juce::MidiBuffer& m)
{
    std::vector<std::vector<juce::uint8>> out;
    for (const auto e : m)
        out.emplace_back (e.data, e.data + e.numBytes);
    return out;
}
} // namespace

// A zero-length block has nothing to generate: its MIDI stays as it came.
TEST (ProcessorMidi, ZeroLengthBlockLeavesItsMidiAlone)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 512);
    rig.head.play (0.0);
    juce::AudioBuffer<float> audio (2, 0);
    auto midi = someInput();
    const auto before = bytesOf (midi);
    rig.proc().processBlock (audio, midi);
    EXPECT_EQ (bytesOf (midi), before);
}

// Bypassed, the plug-in passes its MIDI through untouched and hands back silence, whatever
// the host left in its output buffers.
TEST (ProcessorMidi, BypassedBlockSilencesAudioAndPassesMidi)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 512);
    rig.head.play (0.0);
    const float leftovers[] = { std::numeric_limits<float>::quiet_NaN(), 1.0e-40f, 2.0e34f, -0.25f };
    juce::AudioBuffer<float> audio (2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            audio.setSample (ch, i, leftovers[(i + ch) % 4]);
    auto midi = someInput();
    const auto before = bytesOf (midi);
    rig.proc().processBlockBypassed (audio, midi);
    EXPECT_EQ (bytesOf (midi), before);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (audio.getSample (ch, i), 0.0f) << "channel " << ch << " sample " << i;
}

// A running block consumes the input and keeps the audio silent: the host gets the block's
// own note and nothing of what came in.
TEST (ProcessorMidi, RunningBlockConsumesInputAndClearsAudio)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 512);
    rig.set ("seq_mode", 4);
    rig.head.play (0.0);
    juce::AudioBuffer<float> audio (2, 512);
    audio.setSample (0, 10, 1.0f);
    auto midi = someInput();
    const auto incoming = bytesOf (midi);
    rig.proc().processBlock (audio, midi);
    EXPECT_EQ (audio.getMagnitude (0, 512), 0.0f);
    ASSERT_FALSE (midi.isEmpty()) << "the block's own note";
    for (const auto& bytes : bytesOf (midi))
        EXPECT_EQ (std::find (incoming.begin(), incoming.end(), bytes), incoming.end())
            << "incoming status " << (int) bytes[0] << " passed through";
}
