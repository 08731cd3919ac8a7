#include "EngineHost.h"

// A host loop that is not a whole number of sequencer cycles: at each wrap the grid step of
// the loop start plays once, at the wrap's sample, whatever the block size.
namespace
{
struct LoopCase
{
    double start, end;   // quarter notes
    int block;
};

void PrintTo (const LoopCase& c, std::ostream* os)
{
    *os << "loop " << c.start << ".." << c.end << ", block " << c.block;
}

std::string nameOf (const ::testing::TestParamInfo<LoopCase>& info)
{
    auto text = [] (double v) { return juce::String (v).replaceCharacter ('.', 'p').toStdString(); };
    return "loop_" + text (info.param.start) + "_" + text (info.param.end) + "_block" + std::to_string (info.param.block);
}
} // namespace

class LoopWrap : public EngineHost, public ::testing::WithParamInterface<LoopCase>
{
protected:
    void SetUp() override
    {
        maxBlock = GetParam().block;
        EngineHost::SetUp();
    }
};

TEST_P (LoopWrap, EveryStepPlaysOnceOnItsGrid)
{
    const auto c = GetParam();
    constexpr juce::int64 stepSamples = 6000;   // a sixteenth at 120 BPM and 48 kHz
    const auto loopSamples = (juce::int64) std::llround ((c.end - c.start) * 24000.0);
    const int passes = 3;

    set ("seq_mode", 4);
    host().runBlock (c.block);
    host().transport().setLoop (c.start, c.end);
    host().transport().play (c.start, 120.0);
    playStart = host().samplePosition();
    const auto length = passes * loopSamples;
    while (host().samplePosition() - playStart < length + stepSamples)
        host().runBlock (c.block);

    std::vector<juce::int64> ons;
    for (const auto at : noteOnSamples())
        if (at < length)
            ons.push_back (at);

    // The grid's step lines fall slightly after the sixteenths (a cycle is cut into 15.998
    // parts), at most 16 samples in one cycle; a wrap comes back to the loop start.
    ASSERT_EQ ((juce::int64) ons.size(), passes * loopSamples / stepSamples);
    for (size_t k = 0; k < ons.size(); ++k)
        EXPECT_NEAR ((double) ons[k], (double) ((juce::int64) k * stepSamples), 16.0) << "step " << k;
}

INSTANTIATE_TEST_SUITE_P (LoopsAndBlockSizes, LoopWrap,
                          ::testing::Values (LoopCase { 0.0, 1.0, 512 }, LoopCase { 0.0, 2.0, 512 },
                                             LoopCase { 0.0, 4.0, 512 }, LoopCase { 0.0, 3.0, 512 },
                                             LoopCase { 1.0, 2.5, 512 }, LoopCase { 0.0, 1.0, 64 },
                                             LoopCase { 0.0, 2.0, 333 }, LoopCase { 0.0, 3.0, 1000 },
                                             LoopCase { 1.0, 2.5, 480 }, LoopCase { 0.0, 4.0, 1024 }),
                          nameOf);
