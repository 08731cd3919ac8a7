/*
 * Renders the LFO engine alone, block by block, and checks its output and phase against values
 * worked out by hand or against a second rig. LfoRig ties a parameter record to an engine that
 * reads it, so a test sets parameters by id, calls render and looks at the returned samples, the
 * engine phase or the phase published in the record. The engine carries its phase and smoothing
 * from one render to the next, so the number and length of the calls matter. A changed rate acts
 * one block late, which is why some tests render once before they measure.
 */
#include <gtest/gtest.h>
#include "modulation/KwMod_LfoEngine.h"
#include <cmath>
#include <vector>

namespace
{
    struct LfoRig
    {
        explicit LfoRig (int maxBlock = 512, double sr = 48000.0)
        {
            params.buildLfoParamIds (0);
            set ("mod1_lfo_wid", 1.0f);   // host default; the record starts at 0
            engine.prepare ({ sr, (juce::uint32) maxBlock, 1 });
            buffer.setSize (1, maxBlock);
        }

        // ASSERT_TRUE can only be used in a function returning void, and on failure it leaves this
        // function, not the calling test. An unknown id is still reported as a failure, with its
        // name.
        void set (const juce::String& id, float v) { ASSERT_TRUE (params.setLfoParam (id, v)) << id; }

        const float* render (int n, float ppq = 0.0f)
        {
            // Only the buffer grows. The engine is not prepared again, so it really sees a block
            // longer than it was told to expect.
            if (n > buffer.getNumSamples()) buffer.setSize (1, n);
            juce::dsp::AudioBlock<float> block (buffer);
            engine.renderBlock (block.getSubBlock (0, (size_t) n), ppq, true, -1, false, n);
            // Points into the rig's own buffer, so the next render overwrites these samples.
            return buffer.getReadPointer (0);
        }

        // Must be declared before the engine, which takes a reference to it when it is
        // constructed.
        LfoParamBlock params;
        KwMod_LfoEngine<float> engine { params, 0 };
        juce::AudioBuffer<float> buffer;
    };
}

TEST (LfoEngine, FreeRateIsExponentialFromOneHundredthTo20Hz)
{
    struct Case { float rate; float hz; };
    // The curve is 0.01 * 2000^rate, so the middle is 0.01 * sqrt(2000) = 0.4472 Hz, far below the
    // average of the two ends.
    for (auto c : { Case { 0.0f, 0.01f }, Case { 0.5f, 0.4472136f }, Case { 1.0f, 20.0f } })
    {
        LfoRig rig;
        rig.set ("mod1_lfo_rate", c.rate);
        rig.render (480);   // the new rate applies from the next block
        const double before = rig.engine.getPhase();
        rig.render (480);
        EXPECT_NEAR (rig.engine.getTargetRate(), c.hz, c.hz * 1e-4f);
        // Adding 1 before fmod undoes a wrap between the two readings. This works because the
        // block covers less than a cycle, at most 480 * 20 / 48000 = 0.2.
        EXPECT_NEAR (std::fmod (rig.engine.getPhase() - before + 1.0, 1.0), 480.0 * c.hz / 48000.0, 1e-5);
    }
}

TEST (LfoEngine, SyncedPhaseFollowsHostPosition)
{
    LfoRig rig;
    rig.set ("mod1_lfo_wave", 2.0f);   // ramp up: output = phase
    rig.set ("mod1_lfo_sync", 1.0f);
    rig.set ("mod1_lfo_rate", 0.5f);   // 1/2 triplet
    rig.engine.setBpm (120.0f);
    rig.render (64, 0.0f);
    const float* out = rig.render (64, 2.0f);
    // At 120 BPM, 2 beats last 1 s. The engine runs at 1.5 Hz times 1.0001, which makes 1.50015
    // cycles and so phase 0.50015. Running on from the first block would have given only about
    // 0.002, so the value must come from the host position.
    EXPECT_NEAR (out[0], 0.50015f, 2e-4f);
    EXPECT_NEAR (rig.engine.getTargetRate(), 1.5f * 1.0001f, 1e-5f);
}

TEST (LfoEngine, WidthZeroWithCentredOffsetIsConstantHalf)
{
    LfoRig rig;
    rig.set ("mod1_lfo_rate", 0.9f);
    rig.set ("mod1_lfo_wid", 0.0f);
    rig.set ("mod1_lfo_offst", 0.5f);
    for (int b = 0; b < 4; ++b)
    {
        const float* out = rig.render (512);
        // With width 0 the wave drops out and the offset alone sets the level, although the LFO
        // keeps running at a fairly fast rate.
        for (int i = 0; i < 512; ++i) ASSERT_FLOAT_EQ (out[i], 0.5f);
    }
}

TEST (LfoEngine, ShapingStagesOnAKnownLevel)
{
    // Ramp-up wave held near its phase parameter (slowest rate): the level is the phase.
    struct Case { float level; const char* a; const char* b; float expected; };
    // The stages run in the order invert, square, saturate, and the pairs prove it: 0.2 inverted
    // is 0.8 and squared 0.64, while squaring first would end at 0.96. Saturation is tanh (2x), so
    // 0.5 gives tanh (1), and after squaring 0.25 gives tanh (0.5).
    const Case cases[] = {
        { 0.5f, nullptr, nullptr, 0.5f },
        { 0.2f, "mod1_lfo_inv", nullptr, 0.8f },
        { 0.5f, "mod1_lfo_squ", nullptr, 0.25f },
        { 0.5f, "mod1_lfo_sat", nullptr, std::tanh (1.0f) },
        { 0.5f, "mod1_lfo_squ", "mod1_lfo_sat", std::tanh (0.5f) },
        { 0.2f, "mod1_lfo_inv", "mod1_lfo_squ", 0.64f },
    };
    for (auto c : cases)
    {
        LfoRig rig;
        rig.set ("mod1_lfo_wave", 2.0f);
        // At 0.01 Hz the phase moves by less than 0.00001 in 32 samples, far inside the tolerance,
        // so the phase parameter sets the level.
        rig.set ("mod1_lfo_rate", 0.0f);
        rig.set ("mod1_lfo_ph", c.level);
        if (c.a) rig.set (c.a, 1.0f);
        if (c.b) rig.set (c.b, 1.0f);
        const float* out = rig.render (32);
        EXPECT_NEAR (out[0], c.expected, 1e-3f) << (c.a ? c.a : "plain") << (c.b ? c.b : "");
    }
}

TEST (LfoEngine, ThreeLevelWaveInverted)
{
    LfoRig rig;
    rig.set ("mod1_lfo_wave", 6.0f);
    rig.set ("mod1_lfo_inv", 1.0f);
    rig.set ("mod1_lfo_rate", 0.0f);
    // Uninverted, the three phases give 0, 0.5 and 1. The middle level is its own inverse, so only
    // the outer two show that the inversion works.
    for (float ph : { 0.1f, 0.5f, 0.9f })
    {
        rig.set ("mod1_lfo_ph", ph);
        const float* out = rig.render (8);
        EXPECT_NEAR (out[0], ph < 0.33f ? 1.0f : (ph < 0.66f ? 0.5f : 0.0f), 1e-6f) << ph;
    }
}

TEST (LfoEngine, PhaseParameterOneIsUsedAsAlmostOne)
{
    LfoRig rig;
    rig.set ("mod1_lfo_wave", 2.0f);
    rig.set ("mod1_lfo_rate", 0.0f);
    rig.set ("mod1_lfo_ph", 1.0f);
    // A phase of exactly 1 would wrap round to the bottom of the ramp and read 0 instead of nearly
    // 1.
    EXPECT_NEAR (rig.render (8)[0], 0.9999f, 1e-4f);
}

TEST (LfoEngine, StoredWaveOutsideRangeIsClamped)
{
    struct Case { float stored, equivalent; };
    for (auto c : { Case { 42.0f, 7.0f }, Case { -3.0f, 0.0f }, Case { std::nanf (""), 0.0f } })
    {
        LfoRig a, b;
        for (auto* r : { &a, &b }) r->set ("mod1_lfo_rate", 0.9f);
        a.set ("mod1_lfo_wave", c.stored);
        b.set ("mod1_lfo_wave", c.equivalent);
        for (int blk = 0; blk < 3; ++blk)
        {
            const float* pa = a.render (256);
            const float* pb = b.render (256);
            // Exact equality is wanted: the stored value has to select the same wave, not one that
            // looks similar.
            for (int i = 0; i < 256; ++i) ASSERT_EQ (pa[i], pb[i]) << c.stored;
        }
    }
}

TEST (LfoEngine, OutputStaysInZeroToOneForRandomSettings)
{
    // The fixed seed gives the same 150 settings on each run, so a failing trial number can be
    // reproduced.
    juce::Random r (20240611);
    for (int trial = 0; trial < 150; ++trial)
    {
        LfoRig rig (256, r.nextBool() ? 44100.0 : 96000.0);
        rig.set ("mod1_lfo_wave", (float) r.nextInt (8));
        rig.set ("mod1_lfo_rate", r.nextFloat());
        rig.set ("mod1_lfo_sync", (float) r.nextInt (2));
        rig.set ("mod1_lfo_ph", r.nextFloat());
        rig.set ("mod1_lfo_inv", (float) r.nextInt (2));
        rig.set ("mod1_lfo_offst", r.nextFloat());
        rig.set ("mod1_lfo_jit", r.nextFloat());
        rig.set ("mod1_lfo_squ", (float) r.nextInt (2));
        rig.set ("mod1_lfo_sat", (float) r.nextInt (2));
        rig.set ("mod1_lfo_wid", r.nextFloat());
        rig.set ("mod1_lfo_smth", r.nextFloat());
        rig.engine.setBpm (10.0f + 290.0f * r.nextFloat());

        float ppq = 0.0f;
        for (int b = 0; b < 6; ++b)
        {
            const int n = 1 + r.nextInt (256);
            const float* out = rig.render (n, ppq);
            // The position moves by 0.37 beats per block whatever its length. Even at 300 BPM that
            // is 74 ms against less than 6 ms of audio, so a synced LFO has to jump in each block.
            ppq += 0.37f;
            for (int i = 0; i < n; ++i)
            {
                ASSERT_GE (out[i], 0.0f) << "trial " << trial;
                ASSERT_LE (out[i], 1.0f) << "trial " << trial;
            }
        }
    }
}

TEST (LfoEngine, NonFiniteAndOutOfRangeSettingsStillGiveZeroToOne)
{
    const float bad[] = { std::nanf (""), INFINITY, -INFINITY, 1.0e9f, -1.0e9f };
    for (float v : bad)
    {
        LfoRig rig;
        for (auto* id : { "mod1_lfo_rate", "mod1_lfo_ph", "mod1_lfo_offst", "mod1_lfo_jit",
                          "mod1_lfo_wid", "mod1_lfo_smth", "mod1_lfo_wave" })
            rig.set (id, v);
        rig.engine.setBpm (v);
        // Several blocks are needed because a bad value could enter the phase or the smoother in
        // one block and reach the output only in the next.
        for (int b = 0; b < 3; ++b)
        {
            const float* out = rig.render (512, v);
            for (int i = 0; i < 512; ++i)
            {
                // A NaN sample fails here too, since every ordered comparison with NaN is false.
                ASSERT_GE (out[i], 0.0f) << v;
                ASSERT_LE (out[i], 1.0f) << v;
            }
        }
        EXPECT_TRUE (std::isfinite (rig.params.getPublishedPhase()));
    }
}

// The editor sees the phase through the editor model's hand-over (EditorModelTest).
TEST (LfoEngine, PublishesTheEnginePhaseAfterEachBlock)
{
    LfoRig rig;
    rig.set ("mod1_lfo_rate", 0.8f);
    rig.render (512);
    // The second block runs at the new rate, so the two phases are compared after a real movement.
    rig.render (512);
    EXPECT_EQ (rig.params.getPublishedPhase(), rig.engine.getPhase());
}

TEST (LfoEngine, BlockLongerThanPreparedIsRenderedWhole)
{
    LfoRig longRig (64), stepRig (64);
    for (auto* r : { &longRig, &stepRig })
    {
        r->set ("mod1_lfo_rate", 0.95f);
        r->set ("mod1_lfo_smth", 0.2f);
    }
    const float* longOut = longRig.render (1000);
    const std::vector<float> whole (longOut, longOut + 1000);
    // The steps are 15 blocks of 64 and one of 40. Bit-equal output means that the long render
    // changes its rate and carries its smoother at the same samples as these short ones, as if it
    // had been cut into pieces of the prepared length.
    for (int start = 0; start < 1000; start += 64)
    {
        const int n = juce::jmin (64, 1000 - start);
        const float* out = stepRig.render (n);
        for (int i = 0; i < n; ++i) ASSERT_EQ (whole[(size_t) (start + i)], out[i]) << start + i;
    }
}
