/*
 * Runs the envelope loop engine alone, with its parameter record but no handler. A table placed in
 * the record is taken over by the engine during a render, then looped at a phase that comes from
 * the free rate or, when synced, from the host position. The tests read the engine's rate, phase
 * and table copy after rendering, so a render has to come between a change and its check. They
 * also cover the hand-over while another thread holds the table's lock, and the pace at which the
 * position is published for display.
 */
#include <gtest/gtest.h>
#include "support/ModHandlerRig.h"
#include "modulation/KwMod_PlxEngine.h"
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
    struct PlxRig : EngineRig<KwMod_PlxEngine<float>, PlxEnvTableShare>
    {
        // Hands the shared rig this record's id builder and setter, so the same rig code can serve
        // a different engine and record.
        PlxRig() : EngineRig (&PlxEnvTableShare::buildPlexenEnvParamIds, &PlxEnvTableShare::setPlexenEnvParam) {}

        // A rising table: the output is the loop position.
        void installRamp()
        {
            std::vector<float> ramp (1024);
            // Dividing by 1023 makes the last entry exactly 1, a value the lock test can tell from
            // the empty table's 0.
            for (int i = 0; i < 1024; ++i) ramp[(size_t) i] = (float) i / 1023.0f;
            params.installTable (ramp.data(), 1024);
        }
    };
}

TEST (PlxEngine, OutputIsZeroBeforeAnyTable)
{
    PlxRig rig;
    // The fastest rate, 10 Hz, takes the phase through about two whole loops in these 10240
    // samples at 48 kHz, so the entire table is read and not just its start.
    rig.set ("mod1_plexen_frate", 1.0f);
    for (int b = 0; b < 20; ++b)
    {
        const float* out = rig.render (512);
        for (int i = 0; i < 512; ++i) ASSERT_EQ (out[i], 0.0f);
    }
}

TEST (PlxEngine, FreeRateIsExponentialFromOneHundredthTo10Hz)
{
    struct Case { float rate; float hz; };
    // The rate is 0.01 * 1000^x: 0.5 gives 0.01 * 31.62 = 0.316 Hz.
    for (auto c : { Case { 0.0f, 0.01f }, Case { 0.5f, 0.3162278f }, Case { 1.0f, 10.0f } })
    {
        PlxRig rig;
        rig.installRamp();
        rig.set ("mod1_plexen_frate", c.rate);
        // A first block lets the new rate take hold, so the phase is measured over a block that
        // runs at that rate throughout.
        rig.render (480);
        const float before = rig.engine.getPhase();
        const float* out = rig.render (480);
        EXPECT_NEAR (rig.engine.getRate(), c.hz, c.hz * 1e-4f);
        // Adding 1 before fmod keeps the difference positive when the phase wraps in the block:
        // from 0.95 to 0.05 is -0.9, which becomes 0.1, the 480 samples at 10 Hz.
        EXPECT_NEAR (std::fmod (rig.engine.getPhase() - before + 1.0f, 1.0f), 480.0f * c.hz / 48000.0f, 1e-5f);
        EXPECT_NEAR (out[0], before, 1e-4f);   // the table is looped at the phase
    }
}

TEST (PlxEngine, SyncedDivisionsRunFromOneSixtyFourthToSixteenBars)
{
    struct Case { float division; float hz; };   // at 120 BPM
    // At 120 BPM a quarter note lasts 0.5 s, so division 12 runs at 2 Hz, a 1/64 note at 32 Hz and
    // 16 bars at 1/32 Hz. Indices past either end use the end's division: 27 and 99 act as 26, and
    // -4 as 0.
    for (auto c : { Case { 0, 32.0f }, Case { 12, 2.0f }, Case { 26, 0.03125f }, Case { 27, 0.03125f },
                    Case { 99, 0.03125f }, Case { -4, 32.0f } })
    {
        PlxRig rig;
        rig.set ("mod1_plexen_sync", 1.0f);
        rig.set ("mod1_plexen_srate", c.division);
        rig.engine.setBpm (120.0f);
        rig.render (64);
        EXPECT_NEAR (rig.engine.getRate(), c.hz, c.hz * 1e-5f) << c.division;
    }
}

// Synced, the output depends only on the host position: a quarter-note loop gives the
// same value a quarter note later and after any history.
TEST (PlxEngine, SyncedOutputIsAFunctionOfTheHostPosition)
{
    PlxRig a, b;
    for (auto* rig : { &a, &b })
    {
        rig->installRamp();
        rig->set ("mod1_plexen_sync", 1.0f);
        rig->set ("mod1_plexen_srate", 12.0f);
        rig->engine.setBpm (120.0f);
    }
    // The two rigs get deliberately different histories, in position, block length and number of
    // blocks, so a phase carried over from earlier blocks would make them disagree.
    a.render (512, 7.3f);
    for (int i = 0; i < 9; ++i) b.render (333, 0.1f * (float) i);

    const float* fromA = a.render (256, 2.25f);
    const std::vector<float> first (fromA, fromA + 256);
    const float* other = b.render (256, 2.25f);
    for (int i = 0; i < 256; ++i) ASSERT_FLOAT_EQ (other[i], first[(size_t) i]) << i;
    // Division 12 loops once per quarter note, so position 2.25 is a quarter of the way through
    // the ramp, and so is 3.25.
    EXPECT_NEAR (first[0], 0.25f, 1e-4f);

    const float* later = b.render (256, 3.25f);
    EXPECT_NEAR (later[0], first[0], 1e-4f);
}

TEST (PlxEngine, StateTableLoadsCleanAndAnEmptyTextKeepsIt)
{
    PlxRig rig;
    std::vector<float> values (1024, 0.5f);
    values[0] = std::nanf ("");
    values[1] = INFINITY;
    values[2] = -0.5f;
    values[3] = 2.0f;
    ASSERT_TRUE (rig.params.loadPlexenTableFromString (stateTextOf (values)));
    // The engine copies the table while rendering; until then the values sit in the record, marked
    // dirty.
    rig.render (64);

    const float expected[] = { 0.0f, 0.0f, 0.0f, 1.0f, 0.5f };
    for (int i = 0; i < 5; ++i) EXPECT_EQ (rig.engine.getLoopTableEntry (i), expected[i]) << i;
    EXPECT_EQ (rig.engine.getLoopTableEntry (1024), 0.0f);   // the guard repeats the first entry
    EXPECT_FALSE (rig.params.tableDirty.load());

    EXPECT_FALSE (rig.params.loadPlexenTableFromString ({}));
    rig.render (64);
    EXPECT_EQ (rig.engine.getLoopTableEntry (3), 1.0f);
    EXPECT_EQ (rig.engine.getLoopTableEntry (4), 0.5f);
}

// The audio thread never waits for the editor's lock: a held lock delays the table by a block.
TEST (PlxEngine, BusyTableLockDelaysTheHandOverWithoutWaiting)
{
    PlxRig rig;
    rig.installRamp();
    std::atomic<bool> held { false }, release { false };
    std::thread editor ([&]
    {
        // The lock has to be held by another thread. JUCE's critical section lets its owner enter
        // again, so a lock taken on the test's own thread would not stop the engine at all.
        const juce::ScopedLock sl (rig.params.envelopeLock);
        held = true;
        while (! release) std::this_thread::yield();
    });
    while (! held) std::this_thread::yield();

    rig.set ("mod1_plexen_frate", 1.0f);
    rig.render (512);   // would hang here if it waited
    // The flag stays up when the lock can't be had, which is what makes the next block try again.
    EXPECT_TRUE (rig.params.tableDirty.load());
    EXPECT_EQ (rig.engine.getLoopTableEntry (1023), 0.0f);

    release = true;
    // Joining guarantees that the lock has been given back before the next render tries it.
    editor.join();
    rig.render (512);
    EXPECT_FALSE (rig.params.tableDirty.load());
    EXPECT_EQ (rig.engine.getLoopTableEntry (1023), 1.0f);
}

TEST (PlxEngine, PositionIsPublishedAboutEveryThousandSamples)
{
    PlxRig rig;
    rig.set ("mod1_plexen_frate", 1.0f);
    rig.render (512);
    const double first = rig.params.getPublishedPosition();
    // The phase moves by 512 * 10 / 48000, about 0.107, in a block, so a published value that is
    // even one block old falls far outside this tolerance.
    EXPECT_NEAR (first, rig.engine.getPhase(), 1.1e-5);
    rig.render (512);
    EXPECT_EQ (rig.params.getPublishedPosition(), first);   // 512 of the 1000 samples gone
    // Now 1024 samples have passed since the first publication, which is over the 1000 needed.
    rig.render (512);
    EXPECT_NEAR (rig.params.getPublishedPosition(), rig.engine.getPhase(), 1.1e-5);
}
