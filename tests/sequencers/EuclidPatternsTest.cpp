/*
 * Checks how pulses are spread over up to 16 steps, how a pattern is rotated, and how a set of
 * four patterns passes from a writing thread to a reading one. Patterns are compared as text,
 * which keeps the tables readable. The hand-over is tested first on one thread, where each result
 * is predictable, and then with two threads running freely, where only wholeness and the final set
 * can be checked.
 */
#include <gtest/gtest.h>
#include "sequencers/EuclidPatterns.h"
#include <atomic>
#include <string>
#include <thread>

namespace
{
// x = pulse, . = rest, from position 0.
std::string show (const EuclidPattern& p)
{
    std::string s;
    // Stops at the pattern's length, so whatever the array holds beyond it does not show.
    for (int i = 0; i < p.length; ++i)
        s += p.isPulse (i) ? 'x' : '.';
    return s;
}

EuclidPattern parse (const std::string& s)
{
    // The text sets the length and must fit the step array; the rotation table uses at most 8
    // characters.
    EuclidPattern p;
    p.length = (int) s.size();
    for (size_t i = 0; i < s.size(); ++i)
        p.steps[i] = s[i] == 'x' ? 1 : 0;
    return p;
}
} // namespace

TEST (EuclidPatterns, BjorklundTable)
{
    struct Case { int n, k; const char* pattern; };
    // The gaps between pulses differ by at most one step: 8 steps with 3 pulses gives gaps of 3, 3
    // and 2, the last one wrapping round to the start.
    const Case cases[] = {
        { 5, 2, "x.x.." },           { 5, 3, "x.x.x" },             { 7, 3, "x.x.x.." },
        { 8, 3, "x..x..x." },        { 8, 5, "x.xx.xx." },          { 9, 4, "x.x.x.x.." },
        { 12, 5, "x.x..x.x..x." },   { 12, 7, "x.x.xx.x.xx." },     { 13, 5, "x..x.x..x.x.." },
        { 16, 5, "x..x..x..x..x..." }, { 16, 6, "x..x..x.x..x..x." }, { 16, 7, "x.x.x..x.x.x..x." },
        { 16, 9, "x.x.x.xx.x.x.xx." },
        // pulses dividing the steps evenly
        { 12, 4, "x..x..x..x.." },   { 6, 3, "x.x.x." },            { 8, 4, "x.x.x.x." },
        { 16, 4, "x...x...x...x..." }, { 16, 8, "x.x.x.x.x.x.x.x." }, { 8, 2, "x...x..." },
        // pulses = steps - 1, one pulse, all pulses, one step
        { 16, 15, "xxxxxxxxxxxxxxx." }, { 3, 2, "xx." },            { 8, 7, "xxxxxxx." },
        { 16, 1, "x..............." }, { 8, 1, "x......." },         { 8, 8, "xxxxxxxx" },
        { 1, 1, "x" },               { 2, 1, "x." },
        // the Euclid defaults: 12 steps 3 pulses, 8 steps 6 pulses
        { 12, 3, "x...x...x..." },   { 8, 6, "xxx.xxx." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (show (makeEuclidPattern (c.n, c.k)), c.pattern) << c.n << " steps, " << c.k << " pulses";
}

// Every pair in range: the right length and pulse count, starting on a pulse, and the
// same pattern every time.
TEST (EuclidPatterns, EveryPairHasItsPulsesAndStartsOnOne)
{
    for (int n = 1; n <= 16; ++n)
        for (int k = 1; k <= n; ++k)
        {
            const auto p = makeEuclidPattern (n, k);
            ASSERT_EQ (p.length, n);
            int pulses = 0;
            // Counts all 16 positions, not just the first n, so a pulse left beyond the length
            // would also fail.
            for (int i = 0; i < 16; ++i)
                pulses += p.steps[(size_t) i];
            EXPECT_EQ (pulses, k) << n << "/" << k << ": " << show (p);
            EXPECT_TRUE (p.isPulse (0)) << n << "/" << k;
            EXPECT_EQ (p, makeEuclidPattern (n, k));
        }
}

TEST (EuclidPatterns, OutOfRangeCountsAreKeptInRange)
{
    struct Case { int n, k; const char* pattern; };
    // Steps are held to 1..16 and pulses to 1..steps, so 40 steps with 4 pulses equals 16 with 4,
    // and 8 with 12 equals 8 with 8.
    const Case cases[] = {
        { 8, 12, "xxxxxxxx" },       // pulses above steps: all pulses
        { 8, 0, "x......." },        // no pulses: one
        { 8, -3, "x......." },
        { 40, 4, "x...x...x...x..." },   // steps above 16
        { 0, 1, "x" },               // no steps: one
    };
    for (const auto& c : cases)
        EXPECT_EQ (show (makeEuclidPattern (c.n, c.k)), c.pattern) << c.n << " steps, " << c.k << " pulses";
}

TEST (EuclidPatterns, RotationTurnsRight)
{
    struct Case { const char* pattern; int rotation; const char* turned; };
    // A pulse at i moves to (i + rotation) % length: pulses 0, 3 and 6 of 8 turned by 2 land on 2,
    // 5 and 0. A rotation of 10 wraps to the same result, and a negative one leaves the pattern as
    // it is.
    const Case cases[] = {
        { "x..x..x.", 2, "x.x..x.." },  { "x..x..x.", 10, "x.x..x.." },  { "x..x..x.", 1, ".x..x..x" },
        { "x..x..x.", 9, ".x..x..x" },  { "x..x..x.", 8, "x..x..x." },   { "x..x..x.", 0, "x..x..x." },
        { "x..x..x.", -3, "x..x..x." }, { "x...x...", 2, "..x...x." },   { "x", 5, "x" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (show (rotatedRight (parse (c.pattern), c.rotation)), c.turned) << c.pattern << " by " << c.rotation;
}

//==============================================================================
namespace
{
// Tracks get 1 to 4 pulses, so n should be at least 4 to keep the four patterns different. The
// length marks which set arrived.
EuclidPatternSet setOf (int n)
{
    EuclidPatternSet s;
    for (int t = 0; t < 4; ++t)
        s[(size_t) t] = makeEuclidPattern (n, t + 1);
    return s;
}
} // namespace

TEST (EuclidPatternHandOver, TheReaderGetsTheLatestSetOnce)
{
    EuclidPatternHandOver h;
    // Starts with real content, so a take that fails but still writes would be noticed.
    EuclidPatternSet got = setOf (5);
    EXPECT_FALSE (h.hasNew());
    EXPECT_FALSE (h.take (got));
    EXPECT_EQ (got, setOf (5)) << "nothing published: the reader's set stays";

    // Two publications before a take leave the second.
    h.publish (setOf (9));
    h.publish (setOf (12));
    EXPECT_TRUE (h.hasNew());
    ASSERT_TRUE (h.take (got));
    EXPECT_EQ (got, setOf (12));
    EXPECT_FALSE (h.hasNew());
    EXPECT_FALSE (h.take (got));
    EXPECT_EQ (got, setOf (12));

    // Many rounds through the three buffers.
    for (int n = 4; n <= 16; ++n)
    {
        h.publish (setOf (n));
        ASSERT_TRUE (h.take (got));
        EXPECT_EQ (got, setOf (n)) << n;
    }
}

// The writer never waits and the reader never sees a set half written: each set the
// writer publishes is made of one number, so a torn read shows two.
TEST (EuclidPatternHandOver, ConcurrentPublicationsArriveWhole)
{
    EuclidPatternHandOver h;
    constexpr int kRounds = 200000;
    // The patterns serve only as stamps here, with step values beyond 0 and 1. Round 300 gives
    // length 13 and fills every step with 44.
    auto setFor = [] (int i)
    {
        EuclidPatternSet s;
        for (auto& p : s)
        {
            p.length = 1 + i % 16;
            for (auto& e : p.steps)
                e = (std::uint8_t) (i & 0xff);
        }
        return s;
    };

    std::atomic<bool> done { false };
    std::thread writer ([&]
    {
        for (int i = 1; i <= kRounds; ++i)
            h.publish (setFor (i));
        // Set after the last publication, so a reader that sees it knows no more sets will come.
        done.store (true);
    });

    // Collected in one flag and asserted once at the end, not for every step of every set taken.
    bool whole = true;
    EuclidPatternSet got {};
    auto check = [&]
    {
        const int v = got[0].steps[0];
        for (const auto& p : got)
            for (auto e : p.steps)
                whole = whole && e == v && p.length == got[0].length;
    };
    // The reader may miss sets when the writer is faster; that is allowed, because only the latest
    // one counts.
    while (! done.load())
        if (h.take (got))
            check();
    writer.join();
    // The last set may have arrived after the loop's final take. If it was already taken, this
    // returns false and got still holds it, so the result is not asserted.
    if (h.take (got))
        check();

    EXPECT_TRUE (whole);
    // Round 200000 gives length 1 and steps of 64.
    EXPECT_EQ (got, setFor (kRounds)) << "the reader ends with the last publication";
}
