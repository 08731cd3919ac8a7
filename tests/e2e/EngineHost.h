#pragma once

#include "HostFixture.h"

#include <utility>
#include <vector>

// A note as the host received it, at a sample counted from the first playing block.
struct PlayedNote
{
    juce::int64 on = 0;
    juce::int64 off = -1;   // -1: no note-off seen
    int note = 0;
    int velocity = 0;
    int channel = 0;
};

// The plug-in at 48 kHz in 512-sample blocks, playing the Hexa sequencer: one stopped
// block after prepare carries the parameter changes, then the transport starts at 0.
class EngineHost : public HostedPlugin
{
protected:
    static constexpr double kRate = 48000.0;
    static constexpr int kBlock = 512;

    void SetUp() override
    {
        HostedPlugin::SetUp();
        if (session != nullptr)
            host().prepare (kRate, maxBlock);
    }

    // Plain value as the plug-in's own text.
    void set (const char* id, double plain)
    {
        ASSERT_GE (host().findParameter (id), 0) << id;
        ASSERT_TRUE (host().setParameterText (id, juce::String (plain))) << id;
    }

    // Parameters set so far reach the plug-in with this stopped block.
    void startPlaying (double ppq = 0.0, double bpm = 120.0)
    {
        set ("seq_mode", 4);
        host().runBlock (kBlock);
        host().transport().play (ppq, bpm);
        playStart = host().samplePosition();
    }

    // Pairs each note-on with the next note-off of its key and channel.
    std::vector<PlayedNote> notes() const
    {
        std::vector<PlayedNote> out;
        for (const auto& e : host().outputEvents())
        {
            const auto& m = e.message;
            const auto at = e.sample - playStart;
            if (m.isNoteOn())
                out.push_back ({ at, -1, m.getNoteNumber(), m.getVelocity(), m.getChannel() });
            else if (m.isNoteOff())
                for (auto& n : out)
                    if (n.off < 0 && n.note == m.getNoteNumber() && n.channel == m.getChannel())
                    {
                        n.off = at;
                        break;
                    }
        }
        return out;
    }

    std::vector<juce::int64> noteOnSamples() const
    {
        std::vector<juce::int64> out;
        for (const auto& n : notes())
            out.push_back (n.on);
        return out;
    }

    int maxBlock = kBlock;
    juce::int64 playStart = 0;
};
