/*
 * Checks the parameter records without any engine: how ids are built and ordered, how a value sent
 * by id reaches one field of one unit, and how it is converted on the way. The store tests start
 * from a freshly built ModRecordStore, send values through its setter or a single record's setter,
 * and read the atomics back. The last two tests cover the read side, where a source number picks a
 * channel of the modulation buffer and a shaped depth scales the sample found there.
 */
#include <gtest/gtest.h>
#include "modulation/ModParamBlocks.h"
#include "modulation/ModSource.h"
#include <cmath>
#include <cstring>
#include <set>

namespace
{
    // A store with its id lists filled. The member is fully constructed before the constructor
    // body runs, so the lists can be built there even though the store is declared below it.
    struct Built
    {
        Built() { store.buildParameterIds(); }
        ModRecordStore store;
    };
}

TEST (ModRecords, IdListsHaveTheirSizesAndOrder)
{
    Built b;
    auto& s = b.store;
    EXPECT_EQ (s.units.ids.size(), 8);
    EXPECT_EQ (s.macros.ids.size(), 8);

    // Holds a reference to the list, not a copy, so the store has to outlive the probes.
    struct Probe { const juce::StringArray& ids; int size; int index; const char* id; };
    // The index checks pin the order as well as the names. Units list four types and then four
    // switches, which puts unit 3 at 2 and 6. The Step LFO has five leading ids and five runs of
    // sixteen, 5 + 5 * 16 = 85, with w1 at 5, vl16 at 36, m2_r1 at 53 and on16 at 84.
    const Probe probes[] = {
        { s.units.ids, 8, 2, "mod_unit3_type" }, { s.units.ids, 8, 6, "mod_unit3_onoff" },
        { s.macros.ids, 8, 0, "mod_macro1" }, { s.macros.ids, 8, 7, "mod_macro8" },
        { s.lfo[2].ids, 11, 0, "mod3_lfo_wave" }, { s.lfo[2].ids, 11, 5, "mod3_lfo_offst" }, { s.lfo[2].ids, 11, 10, "mod3_lfo_smth" },
        { s.probLfo[2].ids, 20, 7, "mod3_plfo_wp8" }, { s.probLfo[2].ids, 20, 8, "mod3_plfo_raterngonoff" },
        { s.probLfo[2].ids, 20, 17, "mod3_plfo_phinv" }, { s.probLfo[2].ids, 20, 19, "mod3_plfo_squ" },
        { s.stepLfo[2].ids, 85, 3, "mod3_slfo_stepratemode" }, { s.stepLfo[2].ids, 85, 5, "mod3_slfo_w1" },
        { s.stepLfo[2].ids, 85, 36, "mod3_slfo_vl16" }, { s.stepLfo[2].ids, 85, 53, "mod3_slfo_m2_r1" },
        { s.stepLfo[2].ids, 85, 84, "mod3_slfo_on16" },
        { s.sah[2].ids, 7, 0, "mod3_sah_srcwave" }, { s.sah[2].ids, 7, 4, "mod3_sah_dstrate" }, { s.sah[2].ids, 7, 6, "mod3_sah_smth" },
        { s.envelope[2].ids, 3, 1, "mod3_plexen_srate" },
    };
    for (auto& p : probes)
    {
        EXPECT_EQ (p.ids.size(), p.size) << p.id;
        // indexOf() gives the first match, or -1 for an id that isn't there, so a misspelt id
        // fails here even when the list has the right length.
        EXPECT_EQ (p.ids.indexOf (p.id), p.index) << p.id;
    }
    // Record indices count from 0 while the names in ids and in the tree type count from 1: index
    // 2 is "mod3" and index 3 is "plx4".
    EXPECT_EQ (s.stepLfo[2].unitIndex, 2);
    EXPECT_EQ (s.envelope[3].envelopeTree.getType().toString(), "plx4");
}

TEST (ModRecords, NoIdBelongsToTwoRecords)
{
    Built b;
    auto& s = b.store;
    std::set<juce::String> all;
    int count = 0;
    // The set drops repeats but the counter doesn't, so the two totals differ as soon as one id
    // turns up twice, in the same list or in two.
    auto add = [&] (const juce::StringArray& ids) { for (auto& id : ids) { all.insert (id); ++count; } };
    add (s.units.ids);
    add (s.macros.ids);
    for (int u = 0; u < kNumModUnits; ++u)
    {
        add (s.lfo[(size_t) u].ids); add (s.probLfo[(size_t) u].ids); add (s.stepLfo[(size_t) u].ids);
        add (s.envelope[(size_t) u].ids); add (s.sah[(size_t) u].ids);
    }
    // The units and macros give 16 ids and each of the four units 126, so 520 in all. Adding a
    // parameter to a record means changing its term here.
    EXPECT_EQ (count, 16 + 4 * (11 + 20 + 85 + 3 + 7));
    EXPECT_EQ ((int) all.size(), count);
}

TEST (ModRecords, SettersStoreInTheirUnitsAndRejectForeignIds)
{
    Built b;
    auto& s = b.store;

    // The offset is stored on a scale of -1 to 1, as 2 * 0.75 - 1 = 0.5. The neighbouring unit is
    // read too, to show that the value went to one record only.
    EXPECT_TRUE (s.setParameter ("mod2_lfo_offst", 0.75f));
    EXPECT_FLOAT_EQ (s.lfo[1].offset.load(), 0.5f);
    EXPECT_FLOAT_EQ (s.lfo[0].offset.load(), 0.0f);

    // A record's own setter accepts only ids of its own unit, and the store reports false when no
    // record takes the id, as with a fifth unit.
    EXPECT_FALSE (s.lfo[0].setLfoParam ("mod2_lfo_rate", 0.1f));
    EXPECT_FALSE (s.setParameter ("mod5_lfo_rate", 0.1f));

    // The Step LFO panel's own parameters are kept by the record, outside the engine's list.
    EXPECT_TRUE (s.setParameter ("mod3_slfo_wave", 3.0f));
    EXPECT_EQ (s.stepLfo[2].panelWave.load(), 3);
    EXPECT_EQ (s.stepLfo[0].panelWave.load(), 13);
    EXPECT_TRUE (s.setParameter ("mod1_slfo_lk16", 1.0f));
    // Parameter numbers count from 1 and the array from 0, so lk16 is entry 15; entry 14 is
    // checked to catch a shift by one.
    EXPECT_TRUE (s.stepLfo[0].stepLock[15].load());
    EXPECT_FALSE (s.stepLfo[0].stepLock[14].load());
    EXPECT_FALSE (s.stepLfo[0].ids.contains ("mod1_slfo_wave"));
    EXPECT_FALSE (s.stepLfo[0].ids.contains ("mod1_slfo_lk1"));
    // One wave and sixteen locks, in that order.
    EXPECT_EQ (s.stepLfo[1].panelIds.size(), 17);
    EXPECT_EQ (s.stepLfo[1].panelIds[0], "mod2_slfo_wave");
    EXPECT_EQ (s.stepLfo[1].panelIds[16], "mod2_slfo_lk16");
    EXPECT_FALSE (s.setParameter ("", 1.0f));

    // The Prob LFO's "_sat" switches squaring and "_squ" saturation.
    EXPECT_TRUE (s.setParameter ("mod1_plfo_sat", 1.0f));
    EXPECT_TRUE (s.probLfo[0].square.load());
    EXPECT_FALSE (s.probLfo[0].saturate.load());

    // Cleared first, so that a flag left set by construction can't pass for the setter's work.
    s.probLfo[3].weightsChanged.store (false);
    EXPECT_TRUE (s.setParameter ("mod4_plfo_wp3", 0.2f));
    EXPECT_TRUE (s.probLfo[3].weightsChanged.load());
    EXPECT_FLOAT_EQ (s.probLfo[3].weight[2].load(), 0.2f);

    // Fractions are cut off, not rounded: 3.9 selects type 3.
    EXPECT_TRUE (s.setParameter ("mod_unit2_type", 3.9f));
    EXPECT_EQ (s.units.type[1].load(), 3);
    // Switches take any float: 0.6 counts as on here, and 0.4 counts as off for the S&H sync
    // below.
    EXPECT_TRUE (s.setParameter ("mod_unit4_onoff", 0.6f));
    EXPECT_TRUE (s.units.isOn (3));

    EXPECT_TRUE (s.setParameter ("mod3_plexen_sync", 1.0f));
    EXPECT_TRUE (s.envelope[2].sync.load());
    EXPECT_TRUE (s.setParameter ("mod1_sah_srcsync", 0.4f));
    EXPECT_FALSE (s.sah[0].sourceSync.load());
}

TEST (ModRecords, StepLfoConversionsAndChangedFlags)
{
    Built b;
    auto& slfo = b.store.stepLfo[0];
    struct Case { float in, out; };
    // Two straight lines meet at 1 Hz in the middle. The lower half is 0.1 + 1.8 * x, so 0.25
    // gives 0.55; the upper half is 1 + 38 * (x - 0.5), so 0.75 gives 10.5.
    for (auto c : { Case { 0.0f, 0.1f }, Case { 0.25f, 0.55f }, Case { 0.5f, 1.0f }, Case { 0.75f, 10.5f }, Case { 1.0f, 20.0f } })
    {
        ASSERT_TRUE (slfo.setStepLfoParam ("mod1_slfo_m2_r7", c.in));
        EXPECT_NEAR (slfo.mode2Rate[6].load(), c.out, 1e-5f) << c.in;
    }

    // Both flags are cleared before the two setters run, so each must be raised again by a change
    // to its own group.
    slfo.speedChanged.store (false);
    slfo.mode1RatesChanged.store (false);
    ASSERT_TRUE (slfo.setStepLfoParam ("mod1_slfo_spd", 4.0f));
    ASSERT_TRUE (slfo.setStepLfoParam ("mod1_slfo_m1_r16", 25.0f));
    EXPECT_TRUE (slfo.speedChanged.load());
    EXPECT_TRUE (slfo.mode1RatesChanged.load());
    EXPECT_EQ (slfo.mode1Rate[15].load(), 25);

    ASSERT_TRUE (slfo.setStepLfoParam ("mod1_slfo_w16", 12.0f));
    ASSERT_TRUE (slfo.setStepLfoParam ("mod1_slfo_on1", 0.0f));
    EXPECT_EQ (slfo.wave[15].load(), 12);
    // The step switch is stored as a float, unlike the wave, which is an int, hence the comparison
    // with 0.0f.
    EXPECT_EQ (slfo.stepOn[0].load(), 0.0f);
}

TEST (ModRecords, IntegerParametersTruncateAndSurviveNonFiniteValues)
{
    Built b;
    auto& s = b.store;
    struct Case { float in; int out; };
    // Converting a float that doesn't fit into an int is undefined in C++, so the value is limited
    // to a million either way first and NaN becomes 0. Truncation goes towards zero, which makes
    // -0.5 a plain 0.
    for (auto c : { Case { 2.99f, 2 }, Case { -0.5f, 0 }, Case { std::nanf (""), 0 }, Case { INFINITY, 1000000 }, Case { -1.0e20f, -1000000 } })
    {
        ASSERT_TRUE (s.setParameter ("mod1_lfo_wave", c.in));
        EXPECT_EQ (s.lfo[0].wave.load(), c.out) << c.in;
    }
    ASSERT_TRUE (s.setParameter ("mod_unit1_type", 1.0e30f));
    // getType() also limits what it returns to the kinds that exist, 0 to 4, so a huge or negative
    // value can't be used to index past the engines.
    EXPECT_EQ (s.units.getType (0), 4);
    ASSERT_TRUE (s.setParameter ("mod_unit1_type", -7.0f));
    EXPECT_EQ (s.units.getType (0), 0);
    // A unit index out of range reads as type 0 and as switched off instead of touching the
    // arrays.
    EXPECT_EQ (s.units.getType (9), 0);
    EXPECT_FALSE (s.units.isOn (-1));
}

TEST (ModSource, OnlySourcesOneToTwelveReadAChannel)
{
    juce::AudioBuffer<float> buf (kNumModChannels, 4);
    // Channel c holds 0.05 * (c + 1), which makes the value read back name its source: source s
    // reads channel s - 1 and gives 0.05 * s, so 12 gives 0.6.
    for (int c = 0; c < kNumModChannels; ++c)
        juce::FloatVectorOperations::fill (buf.getWritePointer (c), 0.05f * (float) (c + 1), 4);
    juce::dsp::AudioBlock<float> block (buf);

    for (int src : { 0, -1, 13, 1000 })
    {
        EXPECT_EQ (modSourceChannel (src), -1) << src;
        EXPECT_EQ (readModSource (block, src, 0), 0.0f) << src;
    }
    EXPECT_FLOAT_EQ (readModSource (block, 1, 0), 0.05f);
    EXPECT_FLOAT_EQ (readModSource (block, 12, 3), 0.6f);
    EXPECT_EQ (readModSource (block, 12, 4), 0.0f);                       // past the block
    // The subset has channels 0 to 3, and source 5 needs channel 4.
    EXPECT_EQ (readModSource (block.getSubsetChannelBlock (0, 4), 5, 0), 0.0f);  // channel missing
}

TEST (ModSource, DepthIsShapedWhereItIsUsed)
{
    CurveTableSetRef curves;
    for (float d : { 0.25f, 0.5f, 1.0f })
    {
        // The shaping comes from a table, so it is compared with the exact curve within a
        // tolerance. Negative depths mirror positive ones: the size is shaped and the sign kept.
        EXPECT_NEAR (shapedModDepth (*curves, d), depthCurve (d), 1e-4f) << d;
        EXPECT_NEAR (shapedModDepth (*curves, -d), -depthCurve (d), 1e-4f) << d;
    }
    EXPECT_EQ (shapedModDepth (*curves, std::nanf ("")), 0.0f);

    juce::AudioBuffer<float> buf (kNumModChannels, 1);
    buf.clear();
    // Channel 4 belongs to source 5. The offset is the sample times the shaped depth, so 0.8 with
    // a depth of -0.5 gives -0.8 * depthCurve (0.5).
    buf.setSample (4, 0, 0.8f);
    juce::dsp::AudioBlock<float> block (buf);
    EXPECT_NEAR (modSlotOffset (*curves, block, 5, -0.5f, 0), -0.8f * depthCurve (0.5f), 1e-4f);
    EXPECT_EQ (modSlotOffset (*curves, block, 0, 1.0f, 0), 0.0f);
}
