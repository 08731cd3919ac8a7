#include "EngineHost.h"

#include <functional>
#include <set>

// Note-off to note-on distance: a note of L samples is released at its last sample,
// five samples short (the tracker's release headroom): L - 6 after its start.
constexpr juce::int64 offAfter (int length) { return length - 6; }

using EnginePlayback = EngineHost;

TEST_F (EnginePlayback, DefaultPatternPlaysSixteenthsAtTheirSamples)
{
    startPlaying();
    host().runBlocks (53);   // up to just before the sixth step, past the fifth note's end

    const auto played = notes();
    const juce::int64 onsets[] = { 0, 6000, 12001, 18002, 24003 };
    ASSERT_EQ (played.size(), std::size (onsets));
    for (size_t i = 0; i < played.size(); ++i)
    {
        EXPECT_EQ (played[i].on, onsets[i]) << "step " << i;
        EXPECT_EQ (played[i].off - played[i].on, 2993) << "step " << i;
        EXPECT_EQ (played[i].note, 48) << "step " << i;
        EXPECT_EQ (played[i].velocity, 64) << "step " << i;
    }
    // Nothing but these notes: blocks without a step or a note end are empty.
    EXPECT_EQ (host().outputEvents().size(), 2 * played.size());
}

struct ClockCase
{
    const char* what;
    int clock, clockType, blocks;
    std::vector<juce::int64> onsets;
    int length;
};

TEST_F (EnginePlayback, ClockRateAndTypeSetStepSpacingAndLength)
{
    const ClockCase cases[] = {
        { "quarter notes", 5, 0, 100, { 0, 24003, 48006 }, 11997 },
        { "sixteenth triplets", 7, 1, 26, { 0, 4000, 8001, 12001 }, 1999 },
        { "dotted sixteenths", 7, 2, 40, { 0, 9001, 18002 }, 4499 },
        { "sixty-fourths", 9, 0, 11, { 0, 1500, 3000, 4500 }, 749 },
    };

    for (const auto& c : cases)
    {
        SetUp();
        set ("seq_clock", c.clock);
        set ("seq_clktype", c.clockType);
        startPlaying();
        host().runBlocks (c.blocks);

        const auto played = notes();
        std::vector<juce::int64> onsets;
        int released = 0;
        for (const auto& n : played)
        {
            onsets.push_back (n.on);
            if (n.off >= 0)
            {
                ++released;
                EXPECT_EQ (n.off - n.on, offAfter (c.length)) << c.what << " at " << n.on;
            }
        }
        EXPECT_EQ (onsets, c.onsets) << c.what;
        EXPECT_GE (released, (int) c.onsets.size() - 1) << c.what;
    }
}

struct NoteCase
{
    const char* what;
    std::vector<std::pair<const char*, double>> params;
    std::vector<int> notes;   // empty: nothing at all is played
    int velocity;
    int channel;
};

TEST_F (EnginePlayback, PitchVelocityShiftAndChannelShapeTheNotes)
{
    const NoteCase cases[] = {
        { "pitches 0..6 walk the hexagon",
          { { "hexa_pitch1", 0 }, { "hexa_pitch2", 1 }, { "hexa_pitch3", 2 }, { "hexa_pitch4", 3 },
            { "hexa_pitch5", 4 }, { "hexa_pitch6", 5 }, { "hexa_pitch7", 6 } },
          { 48, 49, 50, 51, 52, 53, 54, 49, 50, 51 }, 64, 1 },
        { "velocity 0.8", { { "seq_velo", 0.8 } }, { 48, 48, 48, 48, 48, 48, 48, 48, 48, 48 }, 102, 1 },
        { "velocity 0 plays nothing", { { "seq_velo", 0.0 } }, {}, 0, 1 },
        { "pitch shift 7", { { "seq_pshift", 7 } }, { 55, 55, 55, 55, 55, 55, 55, 55, 55, 55 }, 64, 1 },
        { "MIDI channel 10", { { "seq_midich", 9 } }, { 48, 48, 48, 48, 48, 48, 48, 48, 48, 48 }, 64, 10 },
    };

    for (const auto& c : cases)
    {
        SetUp();
        for (const auto& [id, v] : c.params)
            set (id, v);
        startPlaying();
        host().runBlocks (110);   // ten steps

        if (c.notes.empty())
        {
            EXPECT_TRUE (host().outputEvents().empty()) << c.what;
            continue;
        }

        std::vector<int> played;
        for (const auto& n : notes())
        {
            played.push_back (n.note);
            EXPECT_EQ (n.velocity, c.velocity) << c.what;
        }
        EXPECT_EQ (played, c.notes) << c.what;

        for (const auto& e : host().outputEvents())
        {
            const auto status = e.message.getRawData()[0];
            EXPECT_TRUE (status == 0x90 + c.channel - 1 || status == 0x80 + c.channel - 1)
                << c.what << ": " << kwhost::describeEvent (e);
        }
    }
}

TEST_F (EnginePlayback, StopReleasesAllKeysOnceAndRestartBeginsAgain)
{
    for (int k = 1; k <= 7; ++k)
        set (("hexa_pitch" + juce::String (k)).toRawUTF8(), k - 1);
    set ("seq_gate", 0.9);
    startPlaying();
    host().runBlocks (14);   // the second note (49, from 6000) is still sounding

    host().clearOutputEvents();
    host().transport().stop();
    const auto stoppedAt = host().samplePosition();
    for (int b = 0; b < 10; ++b)
    {
        host().runBlock (kBlock);
        const auto events = host().takeOutputEvents();
        if (b != 2)
        {
            EXPECT_TRUE (events.empty()) << "stopped block " << b << " carries " << events.size() << " events";
            continue;
        }
        ASSERT_EQ (events.size(), 128u);
        for (int key = 0; key < 128; ++key)
        {
            EXPECT_TRUE (events[(size_t) key].message.isNoteOff()) << key;
            EXPECT_EQ (events[(size_t) key].message.getNoteNumber(), key);
            EXPECT_EQ (events[(size_t) key].sample, stoppedAt + 2 * kBlock);
        }
    }

    host().transport().play (0.0, 120.0);
    playStart = host().samplePosition();
    host().runBlocks (30);
    const auto played = notes();
    ASSERT_GE (played.size(), 3u);
    EXPECT_EQ (played[0].on, 0);
    EXPECT_EQ (played[0].note, 48);
    EXPECT_EQ (played[1].note, 49);
    EXPECT_EQ (played[2].note, 50);
}

TEST_F (EnginePlayback, ShuffleMovesOnlyEveryOtherStep)
{
    const juce::int64 straight[] = { 0, 6000, 12001, 18002, 24003, 30003, 36004, 42005 };

    for (double shuffle : { 0.5, 1.0 })
    {
        SetUp();
        set ("seq_shuffle", shuffle);
        startPlaying();
        host().runBlocks (93);   // eight steps, the last one late

        const auto onsets = noteOnSamples();
        ASSERT_EQ (onsets.size(), std::size (straight)) << "shuffle " << shuffle;
        for (size_t k = 0; k < onsets.size(); ++k)
        {
            const auto delay = onsets[k] - straight[k];
            if (shuffle == 0.5)
                EXPECT_EQ (delay, 0) << "step " << k;
            else if (k % 2 == 0)   // the grid's 15.998 steps per cycle drift a little through the warp
                EXPECT_LT (std::abs (delay), 60) << "shuffle " << shuffle << ", step " << k;
            else
                EXPECT_NEAR ((double) delay, 2700.0, 100.0) << "shuffle " << shuffle << ", step " << k;
        }
    }
}

// Every pitch follows macro 1 at full depth; moving the macro moves the notes.
TEST_F (EnginePlayback, MacroModulatesHexaPitchThroughTheHost)
{
    for (int k = 1; k <= 7; ++k)
    {
        const juce::String stem = "hexa_pitch" + juce::String (k);
        set ((stem + "_modsrc1").toRawUTF8(), 5);
        set ((stem + "_moddep1").toRawUTF8(), 1.0);
    }
    startPlaying();
    // Each change lands more than a macro ramp (10 ms) before the next step.
    host().runBlocks (22);   // steps 0..1 with the macro at 0
    set ("mod_macro1", 0.5);
    host().runBlocks (22);   // steps 2..3
    set ("mod_macro1", 1.0);
    host().runBlocks (24);   // steps 4..5

    std::vector<int> played;
    for (const auto& n : notes())
        played.push_back (n.note);
    // Half the macro adds six semitones; all of it stops just short of twelve, which rounds up.
    const std::vector<int> expected { 48, 48, 54, 54, 60, 60 };
    EXPECT_EQ (played, expected);
}
