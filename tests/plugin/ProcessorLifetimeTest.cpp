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

// A host deactivates an instance before it tears it down, from its own thread: a snapshot
// recall still queued is done then, not later from a thread the host no longer expects.
TEST (ProcessorLifetime, DeactivationDoesTheQueuedRecall)
{
    ProcessorRig rig;
    auto& p = rig.proc();
    const int pitch = p.getParameterIndex ("hexa_pitch3");
    rig.set ("seq_mode", 4);
    rig.set ("hexa_pitch3", 9);
    p.getEditorModel().copySnapshot (0, 6);
    rig.set ("hexa_pitch3", 2);

    p.setParameterByIndex (p.getParameterIndex ("snapshot_snap"), 6.0f);   // the recall waits
    ASSERT_EQ (p.getParameterValueByIndex (pitch), 2.0f);
    p.releaseResources();
    EXPECT_EQ (p.getParameterValueByIndex (pitch), 9.0f);
}
