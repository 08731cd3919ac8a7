#include "support/ProcessorTestRig.h"
#include "support/NoteChecks.h"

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

//==============================================================================
namespace
{
// One host run: blocks of one size, the host's notes, the spans the host bypasses, the
// transport playing or stopped throughout.
struct BypassScenario
{
    juce::String describe() const
    {
        juce::String s;
        s << "block " << blockSize << (playing ? ", playing" : ", stopped");
        for (const auto& n : notes)
            s << ", note " << n.key << " ch " << n.channel << " " << n.on << ".." << n.off;
        for (const auto& [from, to] : bypassed)
            s << ", bypass " << from << ".." << to;
        return s;
    }

    struct Note { int channel, key; juce::int64 on, off; };
    int blockSize = 512;
    bool playing = true;
    std::vector<Note> notes;
    std::vector<std::pair<juce::int64, juce::int64>> bypassed;
};

BypassScenario randomBypassScenario (juce::Random& r)
{
    BypassScenario s;
    const int sizes[] = { 64, 256, 480, 512, 1000, 1024 };
    s.blockSize = sizes[r.nextInt (6)];
    s.playing = r.nextInt (4) != 0;
    for (int i = 0, n = 1 + r.nextInt (4); i < n; ++i)
    {
        const juce::int64 on = r.nextInt (20000);
        s.notes.push_back ({ 1 + r.nextInt (3), 36 + r.nextInt (60), on, on + 1 + r.nextInt (24000) });
    }
    juce::int64 from = 0;
    for (int i = 0, n = 1 + r.nextInt (3); i < n; ++i)
    {
        from += r.nextInt (8000);
        const juce::int64 to = from + 1 + r.nextInt (8000);
        s.bypassed.push_back ({ from, to });
        from = to + 1;
    }
    return s;
}

// What reaches the instrument, block by block, and the note-ons it is left with at the end:
// after the last note-off, the last bypass and a stop long enough for every note to end.
int notesLeftSounding (const BypassScenario& s)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, s.blockSize);
    rig.set ("seq_mode", 4);
    if (s.playing)
        rig.head.play (0.0);

    std::vector<OutEvent> input;
    for (const auto& n : s.notes)
    {
        input.push_back ({ n.on, juce::MidiMessage::noteOn (n.channel, n.key, (juce::uint8) 100) });
        input.push_back ({ n.off, juce::MidiMessage::noteOff (n.channel, n.key) });
    }
    auto isBypassed = [&s] (juce::int64 blockStart)
    {
        for (const auto& [from, to] : s.bypassed)
            if (blockStart >= from && blockStart < to)
                return true;
        return false;
    };

    kwtest::NoteBalance instrument;
    while (rig.position < 60000)
    {
        if (rig.position >= 50000)
            rig.head.stop();
        instrument.addAll (rig.run (s.blockSize, input, isBypassed (rig.position)));
    }
    return instrument.hanging();
}
} // namespace

// The host's notes pass while bypassed; once the plug-in takes the MIDI in again, their
// note-offs would not reach the instrument, so each one still sounding is ended. In no
// scenario is a note of the plug-in or the host left sounding.
TEST (ProcessorMidi, NoNoteIsLeftSoundingByABypassChange)
{
    BypassScenario script;   // the note starts bypassed and ends after the bypass
    script.notes = { { 1, 60, 1500, 5000 } };
    script.bypassed = { { 1000, 2024 } };
    EXPECT_EQ (notesLeftSounding (script), 0) << script.describe();

    juce::Random random (4711);
    for (int i = 0; i < 60; ++i)
    {
        const auto s = randomBypassScenario (random);
        ASSERT_EQ (notesLeftSounding (s), 0) << "scenario " << i << ": " << s.describe();
    }
}

// A passed note that ended while bypassed is not ended a second time.
TEST (ProcessorMidi, NoteEndedWhileBypassedGetsNoSecondNoteOff)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 512);
    const std::vector<OutEvent> input { { 100, juce::MidiMessage::noteOn (2, 64, (juce::uint8) 90) },
                                        { 700, juce::MidiMessage::noteOff (2, 64) } };
    std::vector<OutEvent> out;
    for (int i = 0; i < 4; ++i)
        for (auto& e : rig.run (512, input, i < 2))
            out.push_back (e);
    int offs = 0;
    for (const auto& e : out)
        offs += e.message.isNoteOff() && e.message.getNoteNumber() == 64 ? 1 : 0;
    EXPECT_EQ (offs, 1);
}
