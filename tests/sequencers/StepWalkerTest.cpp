#include <gtest/gtest.h>
#include "sequencers/KwStepWalker.h"
#include <set>

namespace
{
std::vector<int> walk (KwStepWalker& w, int direction, int start, int size, int n, juce::Random& r,
                       std::function<bool (int)> skipped = {})
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back (skipped ? w.next (direction, start, size + 1, r, 256, skipped)
                               : w.next (direction, start, size + 1, r));
    return out;
}

using V = std::vector<int>;
} // namespace

// (direction, start, size) -> the steps the first calls give.
TEST (StepWalker, OrdersOverTheStartSizeWindow)
{
    struct Case { int direction, start, size; V steps; const char* what; };
    const Case cases[] = {
        { 0, 14, 3, { 14, 15, 0, 1, 14, 15, 0, 1 }, "forward wraps past 15" },
        { 1, 14, 3, { 1, 0, 15, 14, 1, 0, 15, 14 }, "reverse" },
        { 2, 14, 3, { 14, 15, 0, 1, 0, 15, 14, 15, 0, 1, 0, 15 }, "pendulum, turning steps once" },
        { 3, 14, 3, { 14, 15, 0, 1, 1, 0, 15, 14, 14, 15, 0, 1 }, "pendulum repeating its turning steps" },
        { 0, 0, 15, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0 }, "whole row" },
        { 1, 0, 15, { 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15 }, "whole row reversed" },
        { 2, 0, 15, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1 }, "whole row pendulum" },
        { 3, 0, 15, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0 }, "whole row pendulum, repeating" },
        { 0, 5, 0, { 5, 5, 5 }, "one step" },
        { 2, 5, 0, { 5, 5, 5 }, "one-step pendulum" },
        { 3, 5, 0, { 5, 5, 5, 5 }, "one-step pendulum, repeating" },
        { 1, 9, 1, { 10, 9, 10, 9 }, "two steps reversed" },
        { 2, 9, 1, { 9, 10, 9, 10 }, "two-step pendulum has no middle" },
        { 6, 0, 15, { -1, -1 }, "unknown direction" },
    };
    for (const auto& c : cases)
    {
        KwStepWalker w;
        juce::Random r (1);
        EXPECT_EQ (walk (w, c.direction, c.start, c.size, (int) c.steps.size(), r), c.steps) << c.what;
    }
}

TEST (StepWalker, SkippedStepsArePassedOverInEveryOrder)
{
    auto skipped = [] (int s) { return s == 2 || s == 5; };
    KwStepWalker w;
    juce::Random r (1);
    EXPECT_EQ (walk (w, 0, 0, 7, 7, r, skipped), (V { 0, 1, 3, 4, 6, 7, 0 }));
    KwStepWalker p;
    EXPECT_EQ (walk (p, 2, 0, 7, 12, r, skipped), (V { 0, 1, 3, 4, 6, 7, 6, 4, 3, 1, 0, 1 }));

    for (int d = 0; d < 6; ++d)
    {
        KwStepWalker all;
        EXPECT_EQ (walk (all, d, 0, 7, 3, r, [] (int s) { return s < 8; }), (V { -1, -1, -1 })) << d;
        for (int s : walk (w, d, 0, 7, 40, r, skipped))
            EXPECT_TRUE (s == -1 || (s >= 0 && s <= 7 && ! skipped (s))) << d << ": " << s;
    }
}

// restart() starts the pass over; a later window change is taken as it comes.
TEST (StepWalker, RestartAndWindowChanges)
{
    KwStepWalker w;
    juce::Random r (1);
    EXPECT_EQ (walk (w, 0, 0, 15, 3, r), (V { 0, 1, 2 }));
    w.restart();
    EXPECT_EQ (walk (w, 0, 0, 15, 2, r), (V { 0, 1 }));
    EXPECT_EQ (walk (w, 0, 4, 3, 3, r), (V { 6, 7, 4 }));   // offsets 2, 3, then a new pass
    w.requestRefill();
    EXPECT_EQ (walk (w, 0, 4, 3, 1, r), (V { 4 }));
}

// Shuffle: the first call fills the queue and plays from it; every pass plays each
// window step once, in an order drawn from the generator.
TEST (StepWalker, ShufflePlaysEveryWindowStepOncePerPass)
{
    KwStepWalker w;
    juce::Random r (77);
    for (int pass = 0; pass < 4; ++pass)
    {
        std::multiset<int> seen;
        for (int i = 0; i < 6; ++i)
            seen.insert (w.next (5, 3, 6, r));
        EXPECT_EQ (seen, (std::multiset<int> { 3, 4, 5, 6, 7, 8 })) << pass;
    }

    // The same seed gives the same order; another seed (almost surely) another one.
    auto firstPass = [] (juce::int64 seed)
    {
        KwStepWalker walker;
        juce::Random random (seed);
        return walk (walker, 5, 0, 15, 16, random);
    };
    EXPECT_EQ (firstPass (5), firstPass (5));
    EXPECT_NE (firstPass (5), firstPass (6));

    // A smaller window passes over what is left from the larger one.
    for (int i = 0; i < 20; ++i)
    {
        const int s = w.next (5, 3, 2, r);
        EXPECT_TRUE (s == 3 || s == 4) << s;
    }

    // Random stays in the window and reaches all of it.
    std::set<int> reached;
    for (int i = 0; i < 200; ++i)
        reached.insert (w.next (4, 12, 6, r));
    EXPECT_EQ (reached, (std::set<int> { 12, 13, 14, 15, 0, 1 }));
}
