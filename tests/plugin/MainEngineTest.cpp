#include "support/ProcessorTestRig.h"
#include "sequencers/KwMarl2_HexaEngine.h"
#include "sequencers/HexaParamBlock.h"

#include <cmath>
#include <set>

// Both tables describe the same 16-step cycle: 16 steps of entry i ticks fill a cycle of
// entry i bars (4 quarters of 480 ticks), and each entry halves the one before.
TEST (MainEngineClock, StepAndCycleTablesDescribeTheSameGrid)
{
    ProcessorRig rig;
    const auto& steps = rig.engine().stepLengths();
    EXPECT_EQ (steps[0], 15360.0);
    EXPECT_EQ (steps[9], 30.0);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_EQ (16.0 * steps[i], StepClock::cycleLengthBars[i] * 4.0 * 480.0) << i;
        if (i > 0)
        {
            EXPECT_EQ (steps[i] * 2.0, steps[i - 1]) << i;
            EXPECT_EQ (StepClock::cycleLengthBars[i] * 2.0, StepClock::cycleLengthBars[i - 1]) << i;
        }
    }
}

TEST (MainEngineClock, TempoAndRateGiveSamplesPerQuarterAndTick)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 512);
    rig.head.play (0.0, 120.0);
    rig.run (512);
    EXPECT_DOUBLE_EQ (rig.engine().clock().samplesPerQuarter, 24000.0);
    EXPECT_NEAR (rig.engine().clock().samplesPerTick, 49.99, 1e-9);
}

// The first note's length shows the step length in ticks: trunc(49.99 x ticks x gate 0.5).
TEST (MainEngineClock, ClockRateSelectsTheStepLength)
{
    const std::pair<int, double> cases[] = { { 0, 15360.0 }, { 7, 120.0 }, { 9, 30.0 } };
    for (const auto& [clock, ticks] : cases)
    {
        ProcessorRig rig;
        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", 4);
        rig.set ("seq_clock", (float) clock);
        rig.head.play (0.0);
        rig.run (512);
        const auto& sounding = rig.engine().heldNoteTracker().sounding();
        ASSERT_EQ (sounding.size(), 1u) << clock;
        const int length = (int) (49.99 * ticks * 0.5);
        EXPECT_EQ (sounding[0].remaining, length - 5 - 512) << clock;
    }
}

//==============================================================================
namespace
{
struct ModOffsetCase
{
    const char* what;
    int source1;
    double depth1;
    int source2;
    double depth2;
    int sampleIndex;
    double expected;
};
} // namespace

TEST (SeqEngineModOffset, SlotsAddThroughTheDepthCurveAndClamp)
{
    HexaParamBlock block;
    KwMarl2_HexaEngine engine (block);

    juce::AudioBuffer<float> mod (12, 64);
    mod.clear();
    juce::FloatVectorOperations::fill (mod.getWritePointer (0), 1.0f, 64);   // source 1: full
    juce::FloatVectorOperations::fill (mod.getWritePointer (1), 0.5f, 64);   // source 2: half
    mod.setSample (4, 17, 0.8f);                                            // source 5: one peak
    const juce::dsp::AudioBlock<float> view (mod);

    const ModOffsetCase cases[] = {
        { "two full slots clamp", 1, 1.0, 1, 1.0, 3, 0.999999f },
        { "two full negative slots clamp", 1, -1.0, 1, -1.0, 3, -0.999999f },
        { "full depth passes the value", 2, 1.0, 0, 0.0, 3, 0.5 },
        { "negative depth inverts it", 2, -1.0, 0, 0.0, 3, -0.5 },
        { "index -1 takes the block maximum", 5, 1.0, 0, 0.0, -1, 0.8f },
        { "another index reads its own sample", 5, 1.0, 0, 0.0, 3, 0.0 },
        { "source 0 adds nothing", 0, 1.0, 0, 1.0, 3, 0.0 },
        { "depth 0 adds nothing", 1, 0.0, 2, 0.0, 3, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (KwSeqEngBase::computeModOffset (engine, view, c.source1, c.depth1, c.source2, c.depth2,
                                                     c.sampleIndex),
                     c.expected, 1e-6)
            << c.what;

    // The depth curve is not linear: half depth gives about 0.4061 of the value.
    EXPECT_NEAR (KwSeqEngBase::computeModOffset (engine, view, 1, 0.5, 0, 0.0, 3), 0.4061, 5e-4);
    EXPECT_NEAR (KwSeqEngBase::computeModOffset (engine, view, 2, 0.5, 0, 0.0, 3), 0.5 * 0.4061, 5e-4);
}

//==============================================================================
namespace
{
struct NoteEdge
{
    bool on;
    int key;
    juce::int64 sample;
};

// The host's blocks: one size throughout, or sizes drawn from 1..8192. Every block ends at
// each sample the scheme must stop at (a parameter change, the transport's stop).
struct BlockScheme
{
    const char* what;
    int size;   // 0: drawn

    int next (juce::Random& r, juce::int64 position, const std::vector<juce::int64>& stops) const
    {
        juce::int64 n = size > 0 ? size : 1 + r.nextInt (8192);
        for (const auto s : stops)
            if (s > position)
                n = std::min (n, s - position);
        return (int) n;
    }
};
} // namespace

// A slide ties a note into the next step's note. A tied note that rests follow holds on
// through them until the next note, which ends it (a quarter of its own length after its
// start) or, on the same key, continues it; with no note after it, it ends at the stop
// release (1024 samples after the stop) or where the sequencer type changes. Whatever the
// host's block size: the notes start at the same samples and end within one.
// Sixteenth steps at 120 BPM start on the clock's grid at 0, 48006 (step 9) and 95999 (the
// next bar); a note of gate 0.5 is trunc (49.99 x 120 x 0.5) = 2999 samples long.
TEST (MainEngineNotes, TiedNoteHoldsThroughRestsUntilTheNextNoteOrTheEnd)
{
    using Params = std::vector<std::pair<juce::String, float>>;
    constexpr juce::int64 kStop = 12 * 8192, kRelease = kStop + 1024, kSwitch = 5 * 8192;
    constexpr juce::int64 kStep9 = 48006, kBar2 = 95999;
    constexpr int kKey = 48, kOther = 55;

    Params acid { { "seq_mode", 0 }, { "seq_sld1", 1 } }, m5816 { { "seq_mode", 2 }, { "m5816_sld1", 1 } };
    for (int k = 2; k <= 16; ++k)
    {
        acid.push_back ({ "seq_on" + juce::String (k), 0 });
        m5816.push_back ({ "m5816_on" + juce::String (k), 0 });
    }
    auto linked = m5816;
    linked.insert (linked.end(), { { "m5816_scount1", 5 }, { "m5816_step1_subconnect1", 1 }, { "m5816_step1_subconnect2", 1 } });
    auto quarters = acid;
    quarters.push_back ({ "seq_clock", 5 });
    auto intoOther = acid, intoSame = acid;
    intoOther.insert (intoOther.end(), { { "seq_on9", 1 }, { "seq_pitch9", 7 } });
    intoSame.push_back ({ "seq_on9", 1 });
    // The M5816 pattern the switch goes to plays nothing.
    auto switched = acid;
    for (int k = 1; k <= 16; ++k)
        switched.push_back ({ "m5816_on" + juce::String (k), 0 });

    struct Case
    {
        const char* what;
        Params params;
        bool switchToM5816;
        std::vector<NoteEdge> expected;
    };
    const std::vector<NoteEdge> untilTheStop { { true, kKey, 0 }, { false, kKey, kRelease } };
    const Case cases[] = {
        { "Acid slide, rests to the stop", acid, false, untilTheStop },
        { "M5816 slide, rests to the stop", m5816, false, untilTheStop },
        { "M5816 x3 linked slide, rests to the stop", linked, false, untilTheStop },
        { "Acid slide at quarter steps, rests to the stop", quarters, false, untilTheStop },
        { "Acid slide, rests, another key on step 9", intoOther, false,
          { { true, kKey, 0 }, { true, kOther, kStep9 }, { false, kKey, kStep9 + 749 - 1 },
            { false, kOther, kStep9 + 2999 - 6 }, { true, kKey, kBar2 }, { false, kKey, kRelease } } },
        { "Acid slide, rests, the same key on step 9", intoSame, false,
          { { true, kKey, 0 }, { false, kKey, kStep9 + 2999 - 1 }, { true, kKey, kBar2 }, { false, kKey, kRelease } } },
        { "Acid slide, rests, then the sequencer type changes", switched, true,
          { { true, kKey, 0 }, { false, kKey, kSwitch } } },
    };
    const BlockScheme schemes[] = { { "1", 1 }, { "64", 64 }, { "512", 512 }, { "1000", 1000 }, { "8192", 8192 }, { "drawn", 0 } };

    for (const auto& c : cases)
        for (const auto& scheme : schemes)
        {
            ProcessorRig rig;
            rig.proc().prepareToPlay (48000.0, 8192);
            rig.set ("seq_pitch1", 0);
            for (const auto& [id, v] : c.params)
                rig.set (id.toRawUTF8(), v);
            rig.head.play (0.0);

            juce::Random sizes (99);
            std::vector<NoteEdge> notes;
            std::set<int> sounding;
            const std::vector<juce::int64> stops { kSwitch, kStop, kStop + 2048 };
            while (rig.position < kStop + 2048)
            {
                if (c.switchToM5816 && rig.position == kSwitch)
                    rig.set ("seq_mode", 2);
                if (rig.position == kStop)
                    rig.head.stop();
                for (const auto& e : rig.run (scheme.next (sizes, rig.position, stops)))
                {
                    const int key = e.message.getNoteNumber();
                    // The stop release ends every key: only the ends of sounding notes count.
                    if (e.message.isNoteOn() && sounding.insert (key).second)
                        notes.push_back ({ true, key, e.sample });
                    else if (e.message.isNoteOff() && sounding.erase (key) > 0)
                        notes.push_back ({ false, key, e.sample });
                }
            }

            const auto describe = [&] (const std::vector<NoteEdge>& v)
            {
                juce::String text;
                for (const auto& n : v)
                    text << (n.on ? " on " : " off ") << n.key << "@" << (int) n.sample;
                return text;
            };
            EXPECT_EQ (notes.size(), c.expected.size()) << c.what << ", blocks of " << scheme.what << ":" << describe (notes);
            if (notes.size() != c.expected.size())
                continue;
            for (size_t i = 0; i < notes.size(); ++i)
            {
                const auto& got = notes[i];
                const auto& want = c.expected[i];
                const bool same = got.on == want.on && got.key == want.key
                                  && (want.on ? got.sample == want.sample : std::abs (got.sample - want.sample) <= 1);
                EXPECT_TRUE (same) << c.what << ", blocks of " << scheme.what << ": got" << describe (notes)
                                   << ", wanted" << describe (c.expected);
            }
        }
}

// Stopped, no step plays: the sequencer's step is published as none, as the chainer's is,
// for every sequencer type.
TEST (MainEngineNotes, StopPublishesNoStep)
{
    for (int type = 0; type < 6; ++type)
    {
        ProcessorRig rig;
        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", (float) type);
        rig.head.play (0.0);
        rig.runBlocks (40, 512);
        rig.proc().runPendingMessageThreadWork();
        const int playing = rig.engine().publishedSequencerStep.load();
        EXPECT_GE (playing, 0) << "type " << type;
        EXPECT_EQ ((int) rig.proc().getEditorModel().published().sequencerStepValue.getValue(), playing) << "type " << type;

        rig.head.stop();
        rig.run (512);
        rig.proc().runPendingMessageThreadWork();
        EXPECT_EQ (rig.engine().publishedSequencerStep.load(), -1) << "type " << type;
        EXPECT_EQ ((int) rig.proc().getEditorModel().published().sequencerStepValue.getValue(), -1) << "type " << type;
    }
}

// A type switched away from in the middle of a divided step, and switched back in the middle
// of a later step, plays nothing of that step's left-over sub-steps: every note-on after the
// switch back lands on the grid. Quarter steps (clock rate 5) at 120 BPM: the clock's cycle
// of 4 bars (384000 samples) holds 15.998 grid steps, and a step starts on the first sample
// past its grid line. A step divided in four sounds every quarter of its 480 ticks of 49.99
// samples (5998 samples) plus one.
TEST (MainEngineNotes, SequencerSwitchedBackPlaysOnTheGrid)
{
    const auto stepStart = [] (int k) { return k == 0 ? juce::int64 { 0 } : (juce::int64) std::ceil (k * 384000.0 / 15.998) - 1; };
    constexpr juce::int64 subStepSpacing = 5998 + 1;
    std::set<juce::int64> grid;
    for (int k = 0; k < 16; ++k)
        for (int j = 0; j < 4; ++j)
            grid.insert (stepStart (k) + j * subStepSpacing);

    struct Case { const char* what; int type; const char* divideId; float divideInFour; };
    const Case cases[] = {
        { "Step16", 3, "step16_stepact1", 3 },
        { "M5816", 2, "m5816_scount1", 0 },
    };
    constexpr int hexa = 4;

    for (const auto& c : cases)
        for (const int blockSize : { 441, 512 })
        {
            ProcessorRig rig;
            rig.proc().prepareToPlay (48000.0, blockSize);
            rig.set ("seq_clock", 5);
            rig.set ("seq_mode", (float) c.type);
            rig.set (c.divideId, c.divideInFour);
            rig.head.play (0.0);

            // Away after the first sub-step, before the second (due at 5999).
            std::vector<juce::int64> before;
            while (rig.position < 3000)
                for (const auto& e : ProcessorRig::noteOns (rig.run (blockSize)))
                    before.push_back (e.sample);
            ASSERT_EQ (before, std::vector<juce::int64> { 0 }) << c.what << ", block size " << blockSize;

            // The other type for a while; back in the middle of step 3.
            rig.set ("seq_mode", (float) hexa);
            while (rig.position < stepStart (2) + 2000)
                rig.run (blockSize);
            rig.set ("seq_mode", (float) c.type);

            std::vector<juce::int64> ons;
            while (rig.position < stepStart (8))
                for (const auto& e : ProcessorRig::noteOns (rig.run (blockSize)))
                    ons.push_back (e.sample);

            const auto where = juce::String (c.what) + ", block size " + juce::String (blockSize);
            ASSERT_FALSE (ons.empty()) << where;
            EXPECT_EQ (ons.front(), stepStart (3)) << where << ": nothing before the next step";
            for (const auto at : ons)
                EXPECT_EQ (grid.count (at), 1u) << where << ": note-on at " << at;
        }
}
