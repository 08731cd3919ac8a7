#include "support/AllocationCounter.h"
#include "support/ProcessorTestRig.h"

// The main engine reads the data blocks to the end: it is deleted after every one of them.
TEST (ProcessorLifetime, MainEngineGoesAfterTheDataBlocks)
{
    const juce::ScopedJuceInitialiser_GUI init;
    auto processor = std::make_unique<Kwmarlune2_freeAudioProcessor>();
    const void* engine = &processor->getMainEngine();
    const void* hexaBlock = processor->getEditorModel().getSequencerBlock (4);
    ASSERT_NE (hexaBlock, nullptr);

    std::vector<int> order;
    {
        const kwtest::FreeOrderWatch watch { hexaBlock, engine };
        processor.reset();
        order = watch.order();
    }
    ASSERT_EQ (order.size(), 2u);
    EXPECT_EQ (order[0], 0) << "the data block goes first";
    EXPECT_EQ (order[1], 1) << "then the main engine";
}

// One program, named, always current; a host's program switch changes nothing.
TEST (ProcessorLifetime, OffersExactlyOneNamedProgram)
{
    ProcessorRig rig;
    auto& p = rig.proc();
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_TRUE (p.getProgramName (0).isNotEmpty());
    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 0);
}
