/*
 * Checks how two modulation slots are combined into one offset and which sample of the block they
 * are read at. computeModOffset reads source N from channel N - 1, shapes the depth by a curve
 * that keeps its sign, adds both slots and clamps the sum. modulationSampleIndex supplies the
 * sample index from the block's events, or -1 to ask for the block maximum.
 */
#include <gtest/gtest.h>
#include "support/MidiFxFixtures.h"

namespace
{
struct Probe : KwMidiFxProcBase {};
}

TEST (MidiFxModOffset, TwoSlotsThroughTheDepthCurve)
{
    Probe p;
    ModBlockFixture mod (64);
    mod.setSource (1, 1.0f);
    mod.setSource (5, 0.5f);
    mod.setSource (12, 1.0f);

    struct Case { int s1; float d1; int s2; float d2; float expected; const char* what; };
    // Two full slots would add up to about 2 and are clamped just below 1. A source outside the
    // available channels drops its own slot alone, so in the last case the other slot still gives
    // 0.5.
    const Case cases[] = {
        { 0, 1.0f, 0, 1.0f, 0.0f, "no sources" },
        { 1, 0.0f, 5, 0.0f, 0.0f, "no depths" },
        { 1, -1.0f, 0, 0.0f, -0.999999f, "full negative depth" },
        { 1, 1.0f, 12, 1.0f, 0.999999f, "sum clamped" },
        { 5, 1.0f, 0, 0.0f, 0.5f, "macro 1 at 0.5" },
        { 1, 0.5f, 0, 0.0f, 0.4061f, "curve(0.5)" },
        { 1, -0.25f, 0, 0.0f, -0.1031f, "curve(0.25), sign kept" },
        { 13, 1.0f, 0, 0.0f, 0.0f, "source 13 reads nothing" },
        { -3, 1.0f, 0, 0.0f, 0.0f, "negative source" },
        { 1000000, 1.0f, 5, 1.0f, 0.5f, "huge source skipped, other slot kept" },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (p.computeModOffset (mod.block(), c.s1, c.d1, c.s2, c.d2, 3), c.expected, 2e-3f) << c.what;

    // Fewer channels than the source number: nothing is read beyond them.
    auto narrow = mod.block().getSubsetChannelBlock (0, 4);
    // Source 5 holds 0.5 in the full block but lies in channel 4, and the narrowed block ends at
    // channel 3.
    EXPECT_EQ (p.computeModOffset (narrow, 5, 1.0f, 0, 0.0f, 0), 0.0f);
}

TEST (MidiFxModOffset, SampleIndexOrBlockMaximum)
{
    Probe p;
    ModBlockFixture mod (8);
    auto* ch = mod.buffer.getWritePointer (1);
    // The maximum, 0.9, is neither the first nor the last sample, so the three ways of reading
    // give different results.
    const float values[] = { 0.1f, 0.2f, 0.9f, 0.3f, 0.0f, 0.0f, 0.0f, 0.4f };
    std::copy (std::begin (values), std::end (values), ch);

    EXPECT_FLOAT_EQ (p.computeModOffset (mod.block(), 2, 1.0f, 0, 0.0f, 3), 0.3f);
    EXPECT_FLOAT_EQ (p.computeModOffset (mod.block(), 2, 1.0f, 0, 0.0f, -1), 0.9f);
    EXPECT_FLOAT_EQ (p.computeModOffset (mod.block(), 2, 1.0f, 0, 0.0f, 100), 0.4f); // past the end: last sample

    // The first event after sample 0 picks the sample; none picks the block maximum.
    std::vector<SeqNoteEvent> notes { seqNote (60, 0), seqNote (-1, 5), seqNote (61, 7) };
    EXPECT_EQ (KwMidiFxProcBase::modulationSampleIndex (notes, 8), 5);
    notes = { seqNote (60, 0), seqNote (62, 900) };
    EXPECT_EQ (KwMidiFxProcBase::modulationSampleIndex (notes, 8), 7);
    notes = { seqNote (60, 0), seqNote (60, -1) };
    EXPECT_EQ (KwMidiFxProcBase::modulationSampleIndex (notes, 8), -1);
}
