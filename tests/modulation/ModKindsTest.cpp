/*
 * Runs the four unit kinds through a complete handler and looks at what the main engine would see:
 * the unit channels, the published display values, the tempo held by each engine, and the
 * repeatability of random draws. Each test builds a fresh rig, sets host parameters by id so that
 * they land in the shared records, and then renders blocks that read those records. The random
 * test is the broad one, mixing odd settings, tempos, block lengths and position jumps under fixed
 * seeds, so a failing trial can be run again. The other tests pin down one rule each with settings
 * chosen for it.
 */
#include <gtest/gtest.h>
#include "support/ModHandlerRig.h"
#include "core/KwHostParamTable.h"
#include "modulation/KwMod_ProbLfoEngine.h"
#include "modulation/KwMod_StepLfoEngine.h"
#include "modulation/KwMod_PlxEngine.h"
#include "modulation/KwMod_SahEngine.h"
#include <cmath>
#include <limits>
#include <vector>

// Kinds 1..4 of a unit, through the handler as the main engine drives it.
namespace
{
    // Built on the first call and shared by later ones, so the random test doesn't construct the
    // table again for each value it draws.
    const HostParameterTable& hostTable()
    {
        static const HostParameterTable t;
        return t;
    }

    // Copies the ids out of the records, so the result doesn't depend on the rig's lists. The unit
    // type and on/off ids are left out: the random test sets those itself, and a random value
    // there could switch a unit off or change its kind in mid-trial.
    std::vector<juce::String> modulationIds (ModRecordStore& r)
    {
        std::vector<juce::String> ids;
        auto add = [&] (const juce::StringArray& list) { for (auto& id : list) ids.push_back (id); };
        for (int u = 0; u < kNumModUnits; ++u)
        {
            add (r.probLfo[(size_t) u].ids);
            add (r.stepLfo[(size_t) u].ids);
            add (r.envelope[(size_t) u].ids);
            add (r.sah[(size_t) u].ids);
        }
        return ids;
    }

    // Mostly a value of the parameter's own range, sometimes one far outside it or not finite.
    float randomValue (juce::Random& rng, const juce::String& id)
    {
        const auto& range = hostTable().getRange (hostTable().indexOf (id));
        // One draw splits the cases: 3 in 100 give NaN, the next 2 an infinity, the next 7 a wide
        // finite value, and the remaining 88 a value inside the parameter's range.
        const float roll = rng.nextFloat();
        if (roll < 0.03f) return std::numeric_limits<float>::quiet_NaN();
        if (roll < 0.05f) return rng.nextBool() ? INFINITY : -INFINITY;
        // The spread is twice (end + 1) to either side of zero. For a range ending at 1 that is -4
        // to 4, so some of these values still fall inside the range.
        if (roll < 0.12f) return (rng.nextFloat() - 0.5f) * 4.0f * (range.end + 1.0f);
        return range.convertFrom0to1 (rng.nextFloat());
    }

    // A NaN sample fails too, because both of its comparisons are false. The ASSERT leaves only
    // this helper, so a caller has to look at HasFatalFailure() itself to stop.
    void expectUnitChannelsInRange (const ModHandlerRig& rig, int n, const char* what)
    {
        for (int c = 0; c < kNumModUnits; ++c)
            for (int i = 0; i < n; ++i)
            {
                const float v = rig.channel (c)[i];
                ASSERT_TRUE (v >= 0.0f && v <= 1.0f) << what << ": unit " << c + 1 << " sample " << i << " is " << v;
            }
    }
}

TEST (ModKinds, EveryOutputStaysWithinZeroToOneForRandomSettings)
{
    // The fixed seed makes the sequence of settings, block lengths and jumps the same on each run;
    // the handler's own random draws are seeded separately with the trial number.
    juce::Random rng (20240519);
    for (int trial = 0; trial < 60; ++trial)
    {
        ModHandlerRig rig;
        rig.handler->seedRandom (trial);
        const auto ids = modulationIds (rig.records);
        for (int u = 1; u <= kNumModUnits; ++u)
        {
            rig.set ("mod_unit" + juce::String (u) + "_onoff", 1.0f);
            // Shifts the kinds by one unit per trial. In trial 0 units 1 to 4 get kinds 2, 3, 4
            // and 1, and in trial 1 they get 3, 4, 1 and 2, so the four kinds run side by side and
            // each visits each unit.
            rig.set ("mod_unit" + juce::String (u) + "_type", (float) (1 + (u + trial) % 4));
        }
        std::vector<float> table (1024);
        // Entries run from -1 up to almost 2, so the envelope's output stays in range only if they
        // are limited somewhere between here and the channel.
        for (auto& v : table) v = rng.nextFloat() * 3.0f - 1.0f;
        for (auto& env : rig.records.envelope) env.installTable (table.data(), (int) table.size());

        double ppq = rng.nextFloat() * 64.0;
        for (int block = 0; block < 40; ++block)
        {
            // Blocks 0, 8, 16, 24 and 32 change about half of the parameters, which leaves
            // stretches of seven blocks in which the engines run on with settled settings.
            if (block % 8 == 0)
                for (const auto& id : ids)
                    if (rng.nextFloat() < 0.5f) rig.set (id, randomValue (rng, id));
            if (block % 13 == 0)
            {
                const float tempos[] = { 120.0f, 0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f, 400.0f, 999.0f };
                rig.handler->setBpm (tempos[rng.nextInt (7)]);
            }

            // Block lengths run from 1 to 512 samples, so single-sample blocks are covered as
            // well.
            const int n = 1 + rng.nextInt (512);
            // About one block in ten carries a wrap at a sample inside it, 0 to n - 1; -1 stands
            // for none.
            const int wrap = rng.nextFloat() < 0.1f ? rng.nextInt (n) : -1;
            const bool near = rng.nextFloat() < 0.1f;
            // Fills the channels with a value outside the allowed range, so a sample that an
            // engine fails to write is caught by the range check instead of passing with an old
            // good value.
            for (int c = 0; c < kNumModChannels; ++c)
                juce::FloatVectorOperations::fill (rig.buffer.getWritePointer (c), -5.0f, rig.buffer.getNumSamples());
            juce::dsp::AudioBlock<float> view (rig.buffer);
            rig.handler->renderModulationBlock (view.getSubBlock (0, (size_t) n), (float) ppq, true, wrap, near, n);
            expectUnitChannelsInRange (rig, n, "trial");
            // Ends the whole test at the first bad sample. Without this the loop would go on after
            // the helper's failed ASSERT and report the same fault for block after block.
            if (HasFatalFailure()) return;
            // After a wrap the position jumps to somewhere in the first four quarter notes.
            // Otherwise it moves by n / 24000, the pace of 120 BPM at 48 kHz, whatever tempo was
            // set above: 480 samples add 0.02.
            ppq = wrap >= 0 ? rng.nextFloat() * 4.0 : ppq + n / 24000.0;
        }

        for (int u = 0; u < kNumModUnits; ++u)
        {
            const auto& r = rig.records;
            // The display values are read for each unit whatever kind it ran, so those of a kind
            // that wasn't selected must be in range as well. The casts give the list one element
            // type, which the loop needs.
            for (double v : { r.probLfo[(size_t) u].getPublishedLevel(), r.envelope[(size_t) u].getPublishedPosition(),
                              (double) r.sah[(size_t) u].displayValue1.load(), (double) r.sah[(size_t) u].displayValue2.load() })
                EXPECT_TRUE (v >= 0.0 && v <= 1.0) << "published " << v << " of unit " << u + 1;
            const int step = r.stepLfo[(size_t) u].getPublishedStep();
            EXPECT_TRUE (step >= 0 && step < 16) << step;
        }
    }
}

// A tempo that is zero, negative or not finite never reaches a division: the last good one stays.
TEST (ModKinds, BadTempoKeepsTheLastGoodOne)
{
    ModHandlerRig rig;
    rig.handler->setBpm (90.0f);
    // The good tempo is set once, before the loop, so each bad value also has to leave intact what
    // the earlier ones left.
    for (float bad : { 0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN(), INFINITY, -INFINITY })
    {
        rig.handler->setBpm (bad);
        for (int type = 1; type < kNumModUnitTypes; ++type)
            EXPECT_EQ (rig.handler->getUnit (0).getEngine (type).getBpm(), 90.0f) << "type " << type << " after " << bad;
    }
    // A tempo that is positive but too low is treated differently from a bad one: 4 is raised to
    // the lower limit of 10 and replaces the 90.
    rig.handler->setBpm (4.0f);
    for (int type = 1; type < kNumModUnitTypes; ++type)
        EXPECT_EQ (rig.handler->getUnit (0).getEngine (type).getBpm(), 10.0f) << "type " << type;
}

// The seeding seam makes the random kinds repeat, also across a re-prepare.
TEST (ModKinds, SeededHandlersDrawTheSameValues)
{
    // Each call builds its own rig, so two runs share nothing but the seed and equal output can
    // come only from equal draws.
    auto run = [] (juce::int64 seed)
    {
        ModHandlerRig rig;
        rig.set ("mod_unit1_type", 1.0f);   // Prob LFO
        rig.set ("mod1_plfo_rate", 1.0f);
        rig.set ("mod_unit2_onoff", 1.0f);
        rig.set ("mod_unit2_type", 4.0f);   // S&H, random source
        rig.set ("mod2_sah_srcwave", 4.0f);
        rig.set ("mod2_sah_dstrate", 1.0f);
        // Seeded before prepare() on purpose: the comparison below holds only if preparing again
        // keeps the seed's effect.
        rig.handler->seedRandom (seed);
        rig.prepare (48000.0, 512);
        // Collects 100 blocks of both channels, 51200 samples each. At 20 Hz and 48 kHz a Prob LFO
        // cycle lasts 2400 samples, so about 21 cycles with their own draws go into the
        // comparison.
        std::vector<float> out;
        for (int b = 0; b < 100; ++b)
        {
            rig.render (512);
            out.insert (out.end(), rig.channel (0), rig.channel (0) + 512);
            out.insert (out.end(), rig.channel (1), rig.channel (1) + 512);
        }
        return out;
    };
    EXPECT_EQ (run (7), run (7));
    // Guards against a seed that is ignored: a fixed sequence would satisfy the equality above but
    // not this.
    EXPECT_NE (run (7), run (8));
}

TEST (ModKinds, UnitResetRestartsOnlyTheStepLfo)
{
    ModHandlerRig rig;
    rig.set ("mod_unit1_type", 2.0f);
    rig.set ("mod1_slfo_spd", 0.0f);
    for (int k = 1; k <= 16; ++k)
    {
        rig.set ("mod1_slfo_w" + juce::String (k), 12.0f);
        rig.set ("mod1_slfo_vl" + juce::String (k), (float) k / 16.0f);
    }
    // Moves the position at 120 BPM and 48 kHz. The last block starts at 19 * 512 / 24000, about
    // 0.405 quarter notes, and still lies in step 3 when it ends.
    for (int b = 0; b < 20; ++b) rig.render (512, (float) b * 512.0f / 24000.0f);
    // The cast is valid because index 2 holds the Step LFO, the same number the type parameter was
    // given above.
    auto& step = static_cast<KwMod_StepLfoEngine<float>&> (rig.handler->getUnit (0).getEngine (2));
    EXPECT_EQ (step.getCurrentStep(), 3);

    rig.handler->reset();
    rig.render (512, 0.0f);   // the step bookkeeping restarts: the position's step takes over at once
    EXPECT_EQ (step.getLastChangeSample(), 0);
    EXPECT_EQ (step.getCurrentStep(), 0);
}
