#pragma once

#include "HostFixture.h"
#include "ParameterReports.h"

#include <cmath>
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

// The plug-in at 48 kHz in 512-sample blocks, playing the Hexa sequencer unless told
// otherwise: one stopped block after prepare carries the parameter changes, then the
// transport starts at 0.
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

    // Places the rack (order text, "MIDIFX:" and one code per unit) and optionally the
    // scale map in the plug-in's own document and hands it back. The first document
    // after construction is a complete restore, which sends no all-notes-off.
    void placeRack (const juce::String& order, const juce::String& scaleMap = {})
    {
        auto chunk = host().getPluginChunk();
        auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        ASSERT_NE (xml, nullptr);
        auto* rack = xml->getChildByName ("midifx");
        ASSERT_NE (rack, nullptr);
        rack->setAttribute ("midifx_order", order);
        if (scaleMap.isNotEmpty())
        {
            auto* scale = xml->getChildByName ("scale");
            ASSERT_NE (scale, nullptr);
            scale->setAttribute ("scale_map", scaleMap);
        }
        juce::MemoryBlock out;
        juce::AudioProcessor::copyXmlToBinary (*xml, out);
        host().setPluginChunk (out);
    }

    // A parameter's plain value as the host reads it back.
    float plain (const char* id, float lo, float hi) const
    {
        const auto v = host().parameterValue (id);
        return v.has_value() ? lo + *v * (hi - lo) : -1000.0f;
    }

    // Sets the values in one stopped block, then waits until the message threads are done
    // with them. A snapshot or sequencer change is recalled on the plug-in's message thread
    // some time later, and the host hands the recalled values back from its timer: a change
    // made before the recall has come would be overwritten by it.
    void setAndSettle (const std::vector<std::pair<juce::String, double>>& values)
    {
        ParameterReports recalled (host(), "seq_velo");
        ParameterReports all (host(), nullptr);
        bool recalls = false;
        for (const auto& [id, value] : values)
        {
            set (id.toRawUTF8(), value);
            recalls |= id == "snapshot_snap" || id == "seq_mode";
        }
        host().runBlock (kBlock);
        if (recalls)
            ASSERT_TRUE (recalled.waitForMoreThan (0)) << "no recall after " << values.front().first;
        ASSERT_TRUE (all.waitUntilQuiet());
    }
    void setAndSettle (const char* id, double value) { setAndSettle ({ { id, value } }); }

    // Parameters set so far reach the plug-in with this stopped block, with the
    // sequencer type of sequencerMode; a negative one leaves the type as it is (Acid in a
    // fresh instance).
    void startPlaying (double ppq = 0.0, double bpm = 120.0)
    {
        if (sequencerMode >= 0)
            set ("seq_mode", sequencerMode);
        host().runBlock (kBlock);
        host().transport().play (ppq, bpm);
        playStart = host().samplePosition();
    }

    // One of the transport moves the randomised runs make: 0 a stop too short for the
    // release, then on elsewhere; 1 a loop around the position; 2 a tempo change;
    // anything else clears the loop.
    void moveTransport (int move, juce::Random& random)
    {
        auto& t = host().transport();
        switch (move)
        {
            case 0:
                t.stop();
                host().runBlocks (random.nextInt (3));
                t.play (random.nextDouble() * 32.0, t.tempo().value_or (120.0));
                break;
            case 1:
            {
                const double start = std::floor (random.nextDouble() * 8.0);
                t.setLoop (start, start + 0.5 + random.nextInt (8) * 0.5);
                t.setPosition (start);
                break;
            }
            case 2:
                t.setTempo (40.0 + random.nextDouble() * 200.0);
                break;
            default:
                t.clearLoop();
                break;
        }
    }

    // A parameter the randomised runs set: somewhere in lo..hi, whole-numbered or not.
    struct RandomParam
    {
        const char* id;
        double lo, hi;
        bool whole;
    };
    static double pickValue (const RandomParam& p, juce::Random& random)
    {
        return p.whole ? (double) random.nextInt ({ (int) p.lo, (int) p.hi + 1 })
                       : p.lo + (p.hi - p.lo) * random.nextDouble();
    }

    // Twelve random transport moves or changes of one of `params`.
    template <size_t N>
    void playRandomMoves (const RandomParam (&params)[N], juce::Random& random)
    {
        for (int move = 0; move < 12; ++move)
        {
            if (const int kind = random.nextInt (5); kind == 3)
            {
                const auto& p = params[(size_t) random.nextInt ((int) N)];
                set (p.id, pickValue (p, random));
            }
            else
                moveTransport (kind, random);
            host().runBlocks (5 + random.nextInt (60));
        }
    }

    // The same moves, then a stop: no note is left hanging once the plug-in has had time
    // to release it, no key sounds twice at once, and something was played.
    template <size_t N>
    void playRandomMovesThenExpectNotesPaired (const RandomParam (&params)[N], juce::Random& random, int run)
    {
        playRandomMoves (params, random);
        host().transport().stop();
        host().runBlocks (4);

        const auto check = host().checkNotes();
        EXPECT_TRUE (check.hanging.empty()) << "run " << run << ": " << check.describe();
        EXPECT_TRUE (check.retriggered.empty()) << "run " << run << ": " << check.describe();
        EXPECT_GT (check.pairedNotes, 0) << "run " << run;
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
    int sequencerMode = 4;   // Hexa
    juce::int64 playStart = 0;
};
