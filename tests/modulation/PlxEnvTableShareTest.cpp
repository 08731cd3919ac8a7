/*
 * Tests the envelope table's record by itself, mainly the path from saved text to the two tables
 * it keeps, one for the engine and one for the saved state. A good text is cleaned entry by entry,
 * written to both tables and flagged as dirty; a bad one is refused and must change nothing. The
 * reverse path, from table to text, is tested by loading the result into a second record.
 */
#include <gtest/gtest.h>
#include "support/ModHandlerRig.h"
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
    // Dividing by n keeps the last value just under the scale. With 1024 entries each step is a
    // power of two, so the values are exact floats and the tests can compare for equality.
    std::vector<float> ramp (int n, float scale)
    {
        std::vector<float> v ((size_t) n);
        for (int i = 0; i < n; ++i) v[(size_t) i] = scale * (float) i / (float) n;
        return v;
    }
}

TEST (PlxEnvTableShare, LoadsLittleEndianTableIntoBothCopies)
{
    PlxEnvTableShare share;
    const auto values = ramp (1024, 1.0f);
    EXPECT_TRUE (share.loadPlexenTableFromString (stateTextOf (values)));
    for (int i = 0; i < 1024; ++i)
    {
        ASSERT_EQ (share.engineTable[(size_t) i], values[(size_t) i]);
        ASSERT_EQ (share.stateTable[(size_t) i], values[(size_t) i]);
    }
    EXPECT_TRUE (share.tableDirty.load());
    // The busy mark must be down again once the load returns.
    EXPECT_FALSE (share.tableBusy.load());
}

TEST (PlxEnvTableShare, BadValuesLoadAsZeroAndLargeOnesAsOne)
{
    PlxEnvTableShare share;
    auto values = ramp (1024, 1.0f);
    // Infinity counts as bad and becomes 0, while a finite 3 is only too large and becomes 1.
    values[0] = std::nanf (""); values[1] = INFINITY; values[2] = -INFINITY; values[3] = -0.25f; values[4] = 3.0f;
    ASSERT_TRUE (share.loadPlexenTableFromString (stateTextOf (values)));
    const float expected[] = { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f };
    for (int i = 0; i < 5; ++i) EXPECT_EQ (share.engineTable[(size_t) i], expected[i]) << i;
    EXPECT_EQ (share.engineTable[5], values[5]);
}

TEST (PlxEnvTableShare, TextThatIsNotExactlyOneTableLeavesItUnchanged)
{
    PlxEnvTableShare share;
    // Half the scale of the refused tables, so that even a partial copy would show: entry 512 is
    // 0.25 here and 0.5 there.
    const auto original = ramp (1024, 0.5f);
    ASSERT_TRUE (share.loadPlexenTableFromString (stateTextOf (original)));
    // Lowered after the good load, so that a refused text which raises it again is noticed.
    share.tableDirty.store (false);

    // Covers tables of the wrong length as well as texts that don't decode to a table.
    const juce::String texts[] = { {}, stateTextOf (ramp (1023, 1.0f)), stateTextOf (ramp (1024, 1.0f), 4),
                                   stateTextOf ({}), "not base64 at all", "12.@@@@" };
    for (auto& t : texts)
    {
        EXPECT_FALSE (share.loadPlexenTableFromString (t)) << t;
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (share.engineTable[(size_t) i], original[(size_t) i]) << t;
        EXPECT_FALSE (share.tableDirty.load()) << t;
    }
}

TEST (PlxEnvTableShare, StateTextRoundTripsAndWritesNonFiniteAsZero)
{
    PlxEnvTableShare a, b;
    const auto values = ramp (1024, 1.0f);
    a.installTable (values.data(), (int) values.size());
    // Written straight into the state table, past any cleaning done on installing. The text is
    // made from this table, so entry 7 must arrive as 0 with the others unchanged.
    a.stateTable[7] = std::nanf ("");
    ASSERT_TRUE (b.loadPlexenTableFromString (a.getStateTableAsString()));
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ (b.engineTable[(size_t) i], i == 7 ? 0.0f : values[(size_t) i]) << i;
}

TEST (PlxEnvTableShare, RatesAndIds)
{
    PlxEnvTableShare share;
    // The unit index counts from 0 and the ids from 1, so index 1 builds "mod2" ids.
    share.buildPlexenEnvParamIds (1);
    EXPECT_EQ (share.ids, juce::StringArray ({ "mod2_plexen_frate", "mod2_plexen_srate", "mod2_plexen_sync" }));
    EXPECT_EQ (share.freeRate.load(), 0.5f);
    EXPECT_EQ (share.syncedRate.load(), 12.0f);
    // The record keeps the value as given, even 27; it is the engine that limits it, running 27 at
    // the same rate as 26.
    EXPECT_TRUE (share.setPlexenEnvParam ("mod2_plexen_srate", 27.0f));
    EXPECT_EQ (share.syncedRate.load(), 27.0f);
    EXPECT_FALSE (share.setPlexenEnvParam ("mod1_plexen_srate", 3.0f));
}
