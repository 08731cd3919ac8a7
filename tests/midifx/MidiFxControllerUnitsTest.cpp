/*
 * Drives two controller-sending units, one with freely targeted controllers and one for mod wheel,
 * aftertouch and pitch bend, and checks the exact MIDI bytes and the sample they go out at. Tests
 * set parameters on the data model, then ControllerRun feeds the engine blocks and gathers its
 * output with absolute times. The run's clock, the engine's send countdown and its memory of sent
 * values carry over from block to block, so tests that compare several cases reset the engine or
 * build a fresh one.
 */
#include <gtest/gtest.h>
#include "support/MidiFxFixtures.h"
#include "midifx/KwMidiFX_CCEngine.h"
#include "midifx/KwMidiFX_MidiCtrlEngine.h"
#include "midifx/MidiFxCcData.h"
#include "midifx/MidiFxMidiCtrlData.h"

namespace
{
struct Sent
{
    juce::int64 time;
    std::vector<int> bytes;
    bool operator== (const Sent& o) const { return time == o.time && bytes == o.bytes; }
};

std::ostream& operator<< (std::ostream& os, const Sent& s)
{
    os << s.time << ":";
    // Bytes print in hex; going back to std::dec after each one keeps later numbers on the stream
    // decimal.
    for (int b : s.bytes) os << " " << std::hex << b << std::dec;
    return os;
}

// Runs a controller unit block by block at 48 kHz, collecting what it sends.
struct ControllerRun
{
    // The unit is held by reference and must outlive the run. Blocks passed to block() must not
    // exceed the 8192 samples announced here.
    explicit ControllerRun (KwMidiFxProcBase& u) : unit (u) { unit.prepare ({ 48000.0, 8192, 2 }); }

    void block (int n, int channel = 1)
    {
        juce::MidiBuffer out;
        r.notes = { SeqNoteEvent::rest() };
        auto b = r.mod.block().getSubBlock (0, (size_t) n);
        unit.processNotes (out, r.notes, r.added, r.echo, b, r.keys, 24000.0, channel, n);
        // Positions in the buffer count from the block start, so the clock is added before it
        // moves on by n.
        for (const auto meta : out)
            sent.push_back ({ clock + meta.samplePosition, std::vector<int> (meta.data, meta.data + meta.numBytes) });
        clock += n;
    }

    KwMidiFxProcBase& unit;
    UnitRun r { };
    std::vector<Sent> sent;
    juce::int64 clock = 0;
};

template <typename Model, typename Engine>
struct ControllerFixture : UnitFixture<Model, Engine>
{
    // The base is built first, so engine exists when run takes its reference and prepares it. The
    // this-> is needed because the base depends on the template arguments.
    ControllerRun run { this->engine };
};
}

//==============================================================================
using MidiCcTest = ControllerFixture<MidiFxCcData, KwMidiFX_CCEngine>;

TEST_F (MidiCcTest, SendsChangedValuesOfTheTargetedControllers)
{
    struct Case { const char* what; float target, value, minimum, maximum; std::vector<int> bytes; };
    // Target N addresses controller N - 1, and 0 means no target. The maximum scales the span
    // above the minimum: 0.2 + 0.8 * 0.5 = 0.6, and 0.6 * 127 = 76.2 is sent as 76.
    const Case cases[] = {
        { "target 8, value 0.5", 8, 0.5f, 0, 1, { 0xB0, 7, 64 } },
        { "minimum 0.2, maximum 0.5, value 1", 1, 1, 0.2f, 0.5f, { 0xB0, 0, 76 } },
        { "target 128 is controller 127", 128, 1, 0, 1, { 0xB0, 127, 127 } },
        { "target 0 sends nothing", 0, 1, 0, 1, {} },
        { "value 0 equals the last sent", 8, 0, 0, 1, {} },
    };
    for (const auto& c : cases)
    {
        // Brings the last sent value back to 0 and restarts the countdown, so no case depends on
        // what the one before it sent.
        engine.reset();
        run.sent.clear();
        setParams (data, { { "fx_ccctrl_target3", c.target }, { "fx_ccctrl_val3", c.value },
                     { "fx_ccctrl_val3min", c.minimum }, { "fx_ccctrl_val3max", c.maximum } });
        // 5120 samples cover ten send times (0, 528, up to 4752), so a value resent without a
        // change would show.
        for (int b = 0; b < 10; ++b)
            run.block (512);

        if (c.bytes.empty())
            EXPECT_TRUE (run.sent.empty()) << c.what;
        else
        {
            ASSERT_EQ (run.sent.size(), 1u) << c.what;   // once, then nothing while it stays
            EXPECT_EQ (run.sent[0].bytes, c.bytes) << c.what;
            EXPECT_EQ (run.sent[0].time % 512, 0) << c.what;
        }
    }
}

TEST_F (MidiCcTest, ChannelControllersInOrderAndModulation)
{
    // Slot 2 is set before slot 1, yet slot 1 must go out first: the order follows the slots, not
    // the calls. Its value is 0.2 plus 0.3 from source 4, so 0.5 and byte 64.
    setParams (data, { { "fx_ccctrl_target2", 75 }, { "fx_ccctrl_val2", 0.25f },
                 { "fx_ccctrl_target1", 11 }, { "fx_ccctrl_val1", 0.2f },
                 { "fx_ccctrl_val1_modsrc2", 4 }, { "fx_ccctrl_val1_moddep2", 1 } });
    run.r.mod.setSource (4, 0.3f);
    run.block (512, 20);
    // Channel 20 is clamped to 16, hence status 0xBF.
    const std::vector<Sent> expected { { 0, { 0xBF, 10, 64 } }, { 0, { 0xBF, 74, 32 } } };
    EXPECT_EQ (run.sent, expected);

    // Off: the countdown stands still and nothing is sent.
    setParams (data, { { "fx_ccctrl_onoff", 0 }, { "fx_ccctrl_val2", 0.75f } });
    run.block (512);
    run.block (512);
    EXPECT_EQ (run.sent.size(), 2u);
    setParams (data, { { "fx_ccctrl_onoff", 1 } });
    run.block (512);
    ASSERT_EQ (run.sent.size(), 3u);
    // The first block used 512 of the 528 samples and left 16. The two blocks while off leave that
    // count alone, so the send falls 16 samples into the block starting at 3 * 512. Byte 95 is
    // 0.75 * 127 = 95.25 rounded.
    EXPECT_EQ (run.sent[2], (Sent { 3 * 512 + 16, { 0xB0, 74, 95 } }));
}

// Every 528 samples at 48 kHz: a send lands on the first send time inside a block,
// however long the block, and the next one follows on the same grid.
TEST_F (MidiCcTest, SendTimesStayOnTheElevenMillisecondGrid)
{
    const std::vector<std::vector<int>> schemes = {
        { 512 }, { 100 }, { 1 }, { 528 }, { 4096 }, { 8192, 64, 3000, 1, 700, 5000 },
    };
    setParams (data, { { "fx_ccctrl_target1", 2 } });

    for (const auto& scheme : schemes)
    {
        engine.reset();
        run.sent.clear();
        run.clock = 0;
        std::vector<std::pair<juce::int64, juce::int64>> blocks;
        // Steps of 0.001 are finer than one 7-bit step, so neighbouring sends can carry the same
        // byte. The expected count holds because a change is judged on the unrounded value.
        for (int b = 0; run.clock < 40000; ++b)
        {
            // A new value every block, so every send time that is taken shows.
            setParams (data, { { "fx_ccctrl_val1", (float) (b % 997 + 1) / 1000.0f } });
            const int n = scheme[(size_t) b % scheme.size()];
            blocks.push_back ({ run.clock, run.clock + n });
            run.block (n);
        }

        size_t next = 0;
        for (const auto& [start, end] : blocks)
        {
            // Rounds the start up to a multiple of 528: a block from 512 gives 528, one from 528
            // gives 528 itself. A block that ends before that sample sends nothing, and a longer
            // one sends once.
            const juce::int64 firstGrid = (start + 527) / 528 * 528;
            if (firstGrid >= end)
                continue;
            ASSERT_LT (next, run.sent.size()) << "blocks of " << scheme[0] << " at " << start;
            EXPECT_EQ (run.sent[next].time, firstGrid) << "blocks of " << scheme[0] << " at " << start;
            ++next;
        }
        // Catches extra sends, which the loop above would not notice.
        EXPECT_EQ (next, run.sent.size()) << "blocks of " << scheme[0];
    }
}

//==============================================================================
using MidiCtrlTest = ControllerFixture<MidiFxMidiCtrlData, KwMidiFX_MidiCtrlEngine>;

TEST_F (MidiCtrlTest, WheelAftertouchAndBend)
{
    struct Case { const char* what; std::vector<std::pair<juce::String, float>> params; std::vector<std::vector<int>> sent; };
    // Wheel: 0.25 + 0.75 * 0.5 = 0.625, times 127 is 79. Bend is a 14-bit number around 8192, low
    // seven bits first: 0.5 * 0.5 = 0.25 adds 2048, giving 10240, which is 0 and 0x50.
    const std::vector<Case> cases = {
        { "defaults send nothing", {}, {} },
        { "mod wheel 1", { { "fx_midictrl_mw", 1 } }, { { 0xB0, 1, 127 } } },
        { "mod wheel 0.5, minimum 0.25", { { "fx_midictrl_mw", 0.5f }, { "fx_midictrl_mwmin", 0.25f } }, { { 0xB0, 1, 79 } } },
        { "aftertouch 0.5, maximum 0.5", { { "fx_midictrl_at", 0.5f }, { "fx_midictrl_atmax", 0.5f } }, { { 0xD0, 32 } } },
        { "pitch bend 1", { { "fx_midictrl_pb", 1 } }, { { 0xE0, 0x7F, 0x7F } } },
        { "pitch bend -1", { { "fx_midictrl_pb", -1 } }, { { 0xE0, 0, 0 } } },
        { "pitch bend 0.5, maximum 0.5", { { "fx_midictrl_pb", 0.5f }, { "fx_midictrl_pbmax", 0.5f } }, { { 0xE0, 0, 0x50 } } },
        { "all three, in this order at one sample",
          { { "fx_midictrl_pb", 0.25f }, { "fx_midictrl_at", 1 }, { "fx_midictrl_mw", 0.1f } },
          { { 0xB0, 1, 13 }, { 0xD0, 127 }, { 0xE0, 0, 0x50 } } },
    };

    for (const auto& c : cases)
    {
        // The IDs must be built before handleParameterChange can match any, and the model must
        // outlive the engine that refers to it.
        MidiFxMidiCtrlData fresh;
        fresh.buildFxIdsAndTree();
        KwMidiFX_MidiCtrlEngine unit (fresh);
        ControllerRun r (unit);
        for (const auto& [id, v] : c.params)
            ASSERT_TRUE (fresh.handleParameterChange (id, v)) << id;
        for (int b = 0; b < 6; ++b)
            r.block (512);

        ASSERT_EQ (r.sent.size(), c.sent.size()) << c.what;
        for (size_t i = 0; i < r.sent.size(); ++i)
        {
            EXPECT_EQ (r.sent[i].bytes, c.sent[i]) << c.what;
            EXPECT_EQ (r.sent[i].time, 0) << c.what;
        }
    }
}

TEST_F (MidiCtrlTest, BendModulationAndReset)
{
    run.r.mod.setSource (6, 0.3f);
    setParams (data, { { "fx_midictrl_pb_modsrc1", 6 }, { "fx_midictrl_pb_moddep1", 1 },
                 { "fx_midictrl_mw", 1 }, { "fx_midictrl_at", 0.5f } });
    run.block (512);
    ASSERT_EQ (run.sent.size(), 3u);
    EXPECT_EQ (KwMidiFX_MidiCtrlEngine::pitchBendValue (0.6f), 8192 + 4915);
    // On the bend's range of -1 to 1 the offset of 0.3 counts double, so the value is 0.6 and adds
    // 4915 to the centre. 13107 splits into 0x33 and 0x66.
    EXPECT_EQ (run.sent[2].bytes, (std::vector<int> { 0xE0, (8192 + 4915) & 0x7F, (8192 + 4915) >> 7 }));

    // After a reset only the wheel goes out again, at the next send time.
    engine.reset();
    run.sent.clear();
    run.block (512);
    ASSERT_EQ (run.sent.size(), 1u);
    EXPECT_EQ (run.sent[0].bytes, (std::vector<int> { 0xB0, 1, 127 }));
    // The old countdown would have reached zero at 528; a send at 512 shows that the reset
    // restarted it.
    EXPECT_EQ (run.sent[0].time, 512);
}
