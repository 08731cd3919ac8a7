/*
 * Drives the whole modulation handler through a rig and checks what lands in its channels, its
 * meters and the published LFO phases. Channels 0 to 3 carry the four units, 4 to 7 the macro
 * knobs and 8 to 11 the macro buttons, while ids and unit numbers count from 1. Tests set
 * parameters by id, render blocks and compare samples, often between two rigs that differ in a
 * single point. Engines, ramps and the meter countdown keep their state between blocks, so two
 * rigs can only be compared after the same history.
 */
#include <gtest/gtest.h>
#include "support/ModHandlerRig.h"
#include <vector>

TEST (ModHandler, UnitSwitchedOffWritesExactZero)
{
    ModHandlerRig rig;
    // Unit 1 would sit at 1.0 (offset pushes it up) if it rendered.
    rig.set ("mod1_lfo_wid", 1.0f);
    rig.set ("mod1_lfo_offst", 1.0f);
    rig.render (512);
    // Proves that the channel carries a signal first, so the zeros checked after switching off are
    // not just an untouched buffer.
    for (int i = 0; i < 512; ++i) ASSERT_EQ (rig.channel (0)[i], 1.0f);

    for (int u = 1; u <= kNumModUnits; ++u)
        rig.set ("mod_unit" + juce::String (u) + "_onoff", 0.0f);
    rig.render (512);
    for (int c = 0; c < kNumModUnits; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (rig.channel (c)[i], 0.0f) << "unit " << c + 1 << " sample " << i;
}

TEST (ModHandler, MeterIntervalIsFortyMillisecondsInSinglePrecision)
{
    struct Case { double sr; int interval; };
    // The interval is one sample short of the exact product: 0.04 * 48000 = 1920 and 0.04 * 44100
    // = 1764.
    for (auto c : { Case { 48000.0, 1919 }, Case { 44100.0, 1763 } })
    {
        ModHandlerRig rig (c.sr, 512);
        EXPECT_EQ (rig.handler->getMeterInterval(), c.interval) << c.sr;
    }
}

TEST (ModHandler, MetersPublishOnFirstBlockThenEveryFourthAndStayInRange)
{
    ModHandlerRig rig (48000.0, 512);
    rig.set ("mod1_lfo_wid", 1.0f);
    rig.set ("mod1_lfo_offst", 1.0f);   // unit 1 constant at 1: the random offset must not push it past 1
    rig.set ("mod_unit2_onoff", 1.0f);
    rig.set ("mod2_lfo_rate", 1.0f);
    rig.set ("mod2_lfo_wid", 1.0f);

    std::vector<int> published;
    for (int b = 0; b < 12; ++b)
    {
        rig.render (512);
        // The countdown is loaded with the full interval when the meters publish, so finding it
        // full right after a block means that this block published.
        if (rig.handler->getMeterCountdown() == rig.handler->getMeterInterval())
        {
            published.push_back (b);
            float peak2 = 0.0f;
            for (int i = 0; i < 512; ++i) peak2 = juce::jmax (peak2, rig.channel (1)[i]);
            // The meter takes the highest sample of the block just rendered, not an average or its
            // last sample.
            EXPECT_NEAR (rig.records.meters[1].load(), peak2, 1.0e-6f);
        }
        for (int u = 0; u < kNumModUnits; ++u)
        {
            const float m = rig.records.meters[u].load();
            EXPECT_GE (m, 0.0f);
            EXPECT_LE (m, 1.0f);
        }
    }
    // Three blocks are 1536 samples, fewer than the interval of 1919, and four are 2048, so
    // publication falls on every fourth block.
    EXPECT_EQ (published, (std::vector<int> { 0, 4, 8 }));
    EXPECT_EQ (rig.records.meters[0].load(), 1.0f);
}

// A meter publishes the level itself: a constant channel gives the same value at every
// publication, so a meter showing it has nothing new to draw.
TEST (ModHandler, MetersPublishTheLevelItself)
{
    ModHandlerRig rig (48000.0, 512);
    struct Unit { int unit; float offset; };   // width 0: the LFO sits at 0.5 + (offset - 0.5) * 2
    // The levels come to 0.1, 0.02, 0.5 and 0.9. They lie strictly between 0 and 1, so the limits
    // don't touch them, and they differ, so a meter that read another unit's channel would show.
    const Unit units[] = { { 1, 0.3f }, { 2, 0.26f }, { 3, 0.5f }, { 4, 0.7f } };
    for (const auto& u : units)
    {
        const auto stem = "mod" + juce::String (u.unit);
        rig.set ("mod_unit" + juce::String (u.unit) + "_onoff", 1.0f);
        rig.set (stem + "_lfo_wid", 0.0f);
        rig.set (stem + "_lfo_offst", u.offset);
    }
    int publications = 0;
    for (int b = 0; b < 40; ++b)
    {
        rig.render (512);
        // In the blocks between, the meters still hold the last published values, so there is
        // nothing to compare.
        if (rig.handler->getMeterCountdown() != rig.handler->getMeterInterval())
            continue;
        ++publications;
        for (int c = 0; c < kNumModUnits; ++c)
        {
            float peak = 0.0f;
            for (int i = 0; i < 512; ++i) peak = juce::jmax (peak, rig.channel (c)[i]);
            ASSERT_GT (peak, 0.0f) << c;
            EXPECT_EQ (rig.records.meters[c].load(), peak) << "unit " << c + 1 << " block " << b;
        }
    }
    // Publication on every fourth of 40 blocks gives 10. Without this count the test would pass
    // even if the meters never published.
    EXPECT_EQ (publications, 10);
}

TEST (ModHandler, StoredUnitTypeOutsideRangeIsClamped)
{
    // -3 renders as the LFO (type 0), 99 as the last kind (type 4).
    struct Case { float stored; float equivalent; };
    for (auto c : { Case { -3.0f, 0.0f }, Case { 99.0f, 4.0f }, Case { std::nanf (""), 0.0f } })
    {
        ModHandlerRig a, b;
        for (auto* rig : { &a, &b })
        {
            rig->set ("mod1_lfo_rate", 0.9f);
            rig->set ("mod1_lfo_wid", 1.0f);
            // Both rigs need the same seed, or type 4 would give them different random values even
            // with the clamping right.
            rig->handler->seedRandom (7);   // the last kind draws random values
        }
        a.set ("mod_unit1_type", c.stored);
        b.set ("mod_unit1_type", c.equivalent);
        // Comparing several blocks also covers the state that the chosen engine carries from one
        // block to the next.
        for (int blk = 0; blk < 3; ++blk)
        {
            a.render (512);
            b.render (512);
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (a.channel (0)[i], b.channel (0)[i]) << c.stored;
        }
    }
}

TEST (ModHandler, DeselectedLfoResumesFromFrozenPhase)
{
    ModHandlerRig switched, straight;
    for (auto* rig : { &switched, &straight })
    {
        rig->set ("mod1_lfo_rate", 0.8f);
        rig->set ("mod1_lfo_wid", 1.0f);
        rig->set ("mod1_lfo_wave", 2.0f);
    }

    // Both rigs share the same history up to here, so any later difference comes from the change
    // of type alone.
    for (int b = 0; b < 10; ++b) { switched.render (512); straight.render (512); }
    const double frozen = switched.records.lfo[0].getPublishedPhase();

    switched.set ("mod_unit1_type", 2.0f);
    // Only the switched rig renders these seven blocks. If its LFO ran on unseen, it would come
    // back seven blocks ahead of the other one.
    for (int b = 0; b < 7; ++b) switched.render (512);
    EXPECT_EQ (switched.records.lfo[0].getPublishedPhase(), frozen);

    switched.set ("mod_unit1_type", 0.0f);
    switched.render (512);
    straight.render (512);
    // The first block after the return must equal the eleventh of the rig that never switched, bit
    // for bit, which also rules out a jump or fade on return.
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (switched.channel (0)[i], straight.channel (0)[i]) << i;
}

TEST (ModHandler, ResetLeavesLfoPhaseAlone)
{
    ModHandlerRig rig;
    rig.set ("mod1_lfo_rate", 0.7f);
    for (int b = 0; b < 5; ++b) rig.render (512);
    const double before = rig.handler->getUnit (0).getLfoEngine().getPhase();
    // Makes sure the phase has moved. At 0 the comparison below would hold even if reset cleared
    // it.
    ASSERT_GT (before, 0.0);
    rig.handler->reset();
    EXPECT_EQ (rig.handler->getUnit (0).getLfoEngine().getPhase(), before);
}

TEST (ModHandler, BlockLongerThanPreparedRendersLikeConsecutiveBlocks)
{
    constexpr int prepared = 256, total = 1000;
    ModHandlerRig longRig (48000.0, prepared), stepRig (48000.0, prepared);
    // Rate, smoothing and the macro knob's ramp all carry state over the cuts. The ramp of 479
    // samples, for example, crosses the first cut at sample 256.
    for (auto* rig : { &longRig, &stepRig })
    {
        rig->set ("mod1_lfo_rate", 0.95f);
        rig->set ("mod1_lfo_wid", 1.0f);
        rig->set ("mod1_lfo_smth", 0.3f);
        rig->set ("mod_macro1", 1.0f);
    }

    // One host block of 1000 samples into a buffer of exactly that length.
    juce::AudioBuffer<float> longBuf (kNumModChannels, total);
    juce::dsp::AudioBlock<float> longBlock (longBuf);
    longRig.handler->renderModulationBlock (longBlock, 0.0f, true, -1, false, total);

    juce::AudioBuffer<float> stepBuf (kNumModChannels, total);
    juce::dsp::AudioBlock<float> stepBlock (stepBuf);
    for (int start = 0; start < total; start += prepared)
    {
        const int n = juce::jmin (prepared, total - start);
        // Each sub-block is a view into stepBuf, so the pieces of 256, 256, 256 and 232 samples
        // end up side by side without copying.
        stepRig.handler->renderModulationBlock (stepBlock.getSubBlock ((size_t) start, (size_t) n), 0.0f, true, -1, false, n);
    }

    // One channel of each kind is enough: unit 1 in channel 0 and the first macro knob in channel
    // 4.
    for (int c : { 0, 4 })
        for (int i = 0; i < total; ++i)
            ASSERT_EQ (longBuf.getSample (c, i), stepBuf.getSample (c, i)) << "channel " << c << " sample " << i;
}

TEST (ModHandler, SampleCountBeyondTheViewIsLimitedToTheView)
{
    ModHandlerRig rig (48000.0, 512);
    juce::AudioBuffer<float> buf (kNumModChannels, 600);
    // A new AudioBuffer holds undefined samples, and the check on sample 100 needs a known 0
    // there.
    buf.clear();
    juce::dsp::AudioBlock<float> block (buf);
    rig.set ("mod_macro5", 1.0f);
    // The view covers 100 of the 600 samples while the count says 5000. Sample 99 must be written
    // and sample 100 left alone; the spare room lets a short overrun show up as a wrong value.
    rig.handler->renderModulationBlock (block.getSubBlock (0, 100), 0.0f, true, -1, false, 5000);
    EXPECT_EQ (buf.getSample (8, 99), 1.0f);
    EXPECT_EQ (buf.getSample (8, 100), 0.0f);
}

TEST (MacroEngine, KnobRampsLinearlyOver479SamplesAt48k)
{
    ModHandlerRig rig (48000.0, 1024);
    // Lets the knob settle at 0, so the ramp below starts from a known level.
    rig.render (1024);
    for (int i = 0; i < 1024; ++i) ASSERT_EQ (rig.channel (4)[i], 0.0f);

    rig.set ("mod_macro1", 1.0f);
    rig.render (1024);
    const float* ch = rig.channel (4);
    // The first sample has already taken a step, so it reads 1/479 and not 0. Sample 477 reads
    // 478/479 and sample 478 is the first at the target.
    for (int i = 0; i < 478; ++i)
        ASSERT_NEAR (ch[i], (float) (i + 1) / 479.0f, 1.0e-5f) << i;
    // From here the value must be exactly 1, with no rounding left over from the added steps.
    for (int i = 478; i < 1024; ++i)
        ASSERT_EQ (ch[i], 1.0f) << i;

    rig.render (1024);
    // A knob that has arrived stays put; the next block must not start the ramp again.
    for (int i = 0; i < 1024; ++i) ASSERT_EQ (rig.channel (4)[i], 1.0f);
}

TEST (MacroEngine, ButtonSwitchesWholeNextBlock)
{
    ModHandlerRig rig;
    rig.render (512);
    for (int i = 0; i < 512; ++i) ASSERT_EQ (rig.channel (8)[i], 0.0f);

    rig.set ("mod_macro5", 1.0f);
    rig.render (512);
    // Unlike the knobs, a button has no ramp, so the first sample is already 1.
    for (int i = 0; i < 512; ++i) ASSERT_EQ (rig.channel (8)[i], 1.0f) << i;
    // The other three buttons must not follow the one that was pressed.
    for (int c : { 9, 10, 11 })
        for (int i = 0; i < 512; ++i) ASSERT_EQ (rig.channel (c)[i], 0.0f);
}

TEST (MacroEngine, ValuesOutsideZeroToOneStayInRange)
{
    ModHandlerRig rig;
    rig.set ("mod_macro2", 7.0f);
    rig.set ("mod_macro6", -2.0f);
    rig.set ("mod_macro7", std::nanf (""));
    for (int b = 0; b < 3; ++b) rig.render (512);
    // Macro 2 is a knob, so its last sample is read, after three blocks have given the ramp time
    // to finish. Macros 6 and 7 are buttons and can be read at the first sample.
    EXPECT_EQ (rig.channel (5)[511], 1.0f);
    EXPECT_EQ (rig.channel (9)[0], 0.0f);
    // The limit acts only when the value is rendered, and NaN comes out as 0 like a value below
    // the range.
    EXPECT_EQ (rig.channel (10)[0], 0.0f);
    // The setter keeps what it was given.
    EXPECT_EQ (rig.records.macros.value[1].load(), 7.0f);
}
