/*
 * Drives the processor's reset, pitch randomise and undo commands and reads the outcome in two
 * places: the live parameter value and the snapshot record inside the saved state. The two can
 * differ, since a parameter may hold the right value while a record was never told. Changes are
 * made either as gestures, which the undo history records, or as bare automation, which it must
 * leave out.
 */
#include "support/ProcessorTestRig.h"

// Reset, randomise and undo on the processor itself, as the editor's commands reach them.
namespace
{
float valueOf (ProcessorRig& rig, const juce::String& id)
{
    return rig.proc().getParameterValueByIndex (rig.proc().getParameterIndex (id));
}

// A value as a snapshot record holds it, read from the state document.
double stored (ProcessorRig& rig, const char* tree, int snapshot, const char* id)
{
    // The snapshot number counts from 0 while the records are named from 1, so 6 reads "snap7".
    // -1000 lies outside the values expected here and marks a missing document, record or
    // attribute.
    juce::MemoryBlock state;
    rig.proc().getStateInformation (state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    if (xml == nullptr)
        return -1000.0;
    const auto* records = xml->getChildByName (tree);
    const auto* record = records != nullptr ? records->getChildByName ("snap" + juce::String (snapshot + 1)) : nullptr;
    return record != nullptr ? record->getDoubleAttribute (id, -1000.0) : -1000.0;
}

// A widget's change: begin, value, end, as a slider attachment makes it.
void gesture (ProcessorRig& rig, const juce::String& id, float plain)
{
    auto* p = rig.proc().getEditorModel().getParameter (id);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE (p, nullptr) << id;
    p->beginChangeGesture();
    // The host-facing setter takes 0..1, so the plain value is converted through the parameter's
    // own range.
    p->setValueNotifyingHost (p->convertTo0to1 (plain));
    p->endChangeGesture();
}

// A host's automation: values without a gesture.
void automate (ProcessorRig& rig, const juce::String& id, float plain)
{
    auto* p = rig.proc().getEditorModel().getParameter (id);
    ASSERT_NE (p, nullptr) << id;
    p->setValueNotifyingHost (p->convertTo0to1 (plain));
}

std::vector<OutEvent> noteOnsOf (const std::vector<OutEvent>& events)
{
    return ProcessorRig::noteOns (events);
}
} // namespace

TEST (ParameterCommands, ResetKeepsMidiChannelAndHonoursTheRackLock)
{
    struct Case { juce::var lock; bool locked; };
    // The lock may arrive as a number or as text: a non-zero number locks, "1" counts as 1, and
    // text that is no number counts as 0, as does a missing property.
    const Case cases[] = { { juce::var(), false }, { 0, false }, { 1, true }, { 2, true }, { "1", true }, { "abc", false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lock.toString());
        ProcessorRig rig;
        auto& proc = rig.proc();
        if (c.lock.isVoid())
            proc.midiFxTree.removeProperty ("midifx_lock", nullptr);
        else
            proc.midiFxTree.setProperty ("midifx_lock", c.lock, nullptr);
        EXPECT_EQ (proc.isMidiFxLocked(), c.locked);

        rig.set ("seq_midich", 5);
        rig.set ("seq_size", 3);
        rig.set ("snapshot_chainer_size", 9);
        rig.set ("fx_tp", 4);
        rig.set ("fx_tp_midictrl", 1);
        rig.set ("fx_necho_repeat", 5);   // an effect beyond the fixed indices
        rig.set ("fx_ccctrl_target2", 20);
        // Leaves a changed accent in a snapshot that is not the current one when the reset comes,
        // so a reset that reached only the current record would be caught.
        rig.set ("snapshot_snap", 6);
        rig.set ("seq_acc", 0.9f);
        rig.set ("snapshot_snap", 0);
        ASSERT_NEAR (stored (rig, "SeqCtrl_Snapshot", 6, "seq_acc"), 0.9, 1e-6);

        proc.resetAllParameters();
        proc.runPendingMessageThreadWork();

        // The MIDI channel survives with the lock on or off; the fx_ values below survive only
        // when it is on.
        EXPECT_EQ (valueOf (rig, "seq_midich"), 5.0f);
        EXPECT_EQ (valueOf (rig, "seq_size"), 15.0f);
        EXPECT_EQ (valueOf (rig, "snapshot_chainer_size"), 3.0f);
        EXPECT_NEAR (stored (rig, "SeqCtrl_Snapshot", 6, "seq_acc"), 0.5, 1e-6);   // every record reset
        EXPECT_EQ (valueOf (rig, "fx_tp"), c.locked ? 4.0f : 0.0f);
        EXPECT_EQ (valueOf (rig, "fx_tp_midictrl"), c.locked ? 1.0f : 0.0f);
        EXPECT_EQ (valueOf (rig, "fx_necho_repeat"), c.locked ? 5.0f : 3.0f);
        EXPECT_EQ (valueOf (rig, "fx_ccctrl_target2"), c.locked ? 20.0f : 0.0f);

        // The engine plays on the kept channel.
        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", 4);
        rig.head.play (0.0);
        const auto ons = noteOnsOf (rig.runBlocks (2, 512));
        ASSERT_FALSE (ons.empty());
        // The parameter counts channels from 0 and the MIDI message from 1, so the kept 5 sounds
        // on channel 6.
        EXPECT_EQ (ons[0].message.getChannel(), 6);
    }
}

TEST (ParameterCommands, HexaPitchRandomiseAndClear)
{
    // The twin gets the same first command as the rig, so equal pitches show that the random
    // source starts from the same seed in each instance.
    ProcessorRig rig, twin;
    auto pitch = [&] (int n) { return valueOf (rig, "hexa_pitch" + juce::String (n)); };
    auto companion = [&] (int n, const char* s) { return valueOf (rig, "hexa_pitch" + juce::String (n) + s); };
    const char* companions[] = { "_modsrc1", "_modsrc2", "_moddep1", "_moddep2" };
    for (int n = 1; n <= 7; ++n)
    {
        // The joined string is a temporary; its raw pointer holds until the end of this statement,
        // which covers the call.
        rig.set (("hexa_pitch" + juce::String (n) + "_modsrc1").toRawUTF8(), 3);
        rig.set (("hexa_pitch" + juce::String (n) + "_moddep2").toRawUTF8(), -0.25f);
    }

    // The first argument picks the sequencer type, 4 being the Hexa. The second picks the action:
    // 0 randomises, 1 clears pitches and modulation, 2 clears the pitches alone.
    rig.proc().randomiseSequencerPitch (4, 0);
    twin.proc().randomiseSequencerPitch (4, 0);
    bool anyNonZero = false;
    for (int n = 1; n <= 7; ++n)
    {
        const float p = pitch (n);
        EXPECT_EQ (p, std::floor (p));
        EXPECT_GE (p, 0.0f);
        EXPECT_LE (p, 11.0f);
        EXPECT_EQ (p, valueOf (twin, "hexa_pitch" + juce::String (n)));   // the seeded source decides
        anyNonZero |= p != 0.0f;
        EXPECT_EQ (companion (n, "_modsrc1"), 3.0f);
        EXPECT_EQ (companion (n, "_moddep2"), -0.25f);
    }
    // Seven zeros would pass every range check above, so at least one pitch has to differ from 0.
    EXPECT_TRUE (anyNonZero);
    // The pitches reach the Hexa block's current record.
    EXPECT_EQ (stored (rig, "Hexa_Snapshot", 0, "hexa_pitch3"), (double) pitch (3));

    rig.proc().randomiseSequencerPitch (4, 2);   // pitches only
    for (int n = 1; n <= 7; ++n)
    {
        EXPECT_EQ (pitch (n), 0.0f);
        EXPECT_EQ (companion (n, "_modsrc1"), 3.0f);
    }

    // Fills the pitches again, as the clear before left them at 0 and the next one would have
    // nothing to show. The modulation values set at the start are still there for it to remove.
    rig.proc().randomiseSequencerPitch (4, 0);
    rig.proc().randomiseSequencerPitch (4, 1);   // pitches and their modulation
    for (int n = 1; n <= 7; ++n)
    {
        EXPECT_EQ (pitch (n), 0.0f);
        for (const char* s : companions)
            EXPECT_EQ (companion (n, s), 0.0f) << n << s;
    }
}

TEST (ParameterCommands, RandomiseOtherTypesStaysInTheirRanges)
{
    ProcessorRig rig;
    // The step of 7 makes this run just twice, with -1 and 6, the types on either side of the
    // valid 0 to 5. Neither may touch a pitch.
    for (int type = -1; type <= 6; type += 7)
    {
        rig.proc().randomiseSequencerPitch (type, 0);
        rig.proc().randomiseSequencerPitch (type, 1);
    }
    EXPECT_EQ (valueOf (rig, "seq_pitch1"), 0.0f);

    struct Case { int type; const char* prefix; const char* suffix; int count; float lo, hi; bool whole; };
    // Type 4 is missing because the Hexa has its own test above. The Euclid tracks hold note
    // numbers, 60 to 71, with the track number inside the ID as in euclid_trk1_pitch; the dark
    // sequencer's pitch is a fraction from 0 to 1, so it is not checked for whole numbers.
    const Case cases[] = { { 0, "seq_pitch", "", 16, 0, 11, true },     { 1, "darkseq_pitch", "", 16, 0, 1, false },
                           { 2, "m5816_pitch", "", 16, 0, 11, true },   { 3, "step16_pitch", "", 16, 0, 11, true },
                           { 5, "euclid_trk", "_pitch", 4, 60, 71, true } };
    for (const auto& c : cases)
    {
        rig.proc().randomiseSequencerPitch (c.type, 0);
        bool moved = false;
        for (int n = 1; n <= c.count; ++n)
        {
            const auto id = c.prefix + juce::String (n) + c.suffix;
            const float v = valueOf (rig, id);
            EXPECT_GE (v, c.lo) << id;
            EXPECT_LE (v, c.hi) << id;
            if (c.whole) EXPECT_EQ (v, std::floor (v)) << id;
            // Compared with the table default, since a pitch left untouched could lie within the
            // range and pass unnoticed.
            moved |= v != rig.proc().getParameterTable().getDefault (rig.proc().getParameterIndex (id));
        }
        EXPECT_TRUE (moved) << c.prefix;
        const auto companion = c.prefix + juce::String (1) + c.suffix + "_modsrc2";
        // Gives the clear a modulation source to remove; without it the check for 0 could pass on
        // an untouched value.
        rig.set (companion.toRawUTF8(), 4);
        rig.proc().randomiseSequencerPitch (c.type, 1);
        EXPECT_EQ (valueOf (rig, companion), 0.0f) << c.prefix;
    }
}

// Each widget gesture is one step; the data block hears the undo and the redo.
TEST (ParameterCommands, UndoAndRedoStepThroughTheUsersGestures)
{
    ProcessorRig rig;
    auto& proc = rig.proc();
    proc.undoParameterChange();   // nothing recorded: nothing happens
    proc.redoParameterChange();
    EXPECT_EQ (valueOf (rig, "seq_size"), 15.0f);

    // The size goes 15, 7, 3, so the two undos below must pass through 7 and end at 15, and the
    // two redos must lead back to 3.
    gesture (rig, "seq_size", 7);
    gesture (rig, "seq_size", 3);
    EXPECT_EQ (stored (rig, "SeqCtrl_Snapshot", 0, "seq_size"), 3.0);

    proc.undoParameterChange();
    EXPECT_EQ (valueOf (rig, "seq_size"), 7.0f);
    EXPECT_EQ (stored (rig, "SeqCtrl_Snapshot", 0, "seq_size"), 7.0);
    proc.undoParameterChange();
    EXPECT_EQ (valueOf (rig, "seq_size"), 15.0f);
    proc.undoParameterChange();   // no earlier step
    EXPECT_EQ (valueOf (rig, "seq_size"), 15.0f);

    proc.redoParameterChange();
    proc.redoParameterChange();
    EXPECT_EQ (valueOf (rig, "seq_size"), 3.0f);
    EXPECT_EQ (stored (rig, "SeqCtrl_Snapshot", 0, "seq_size"), 3.0);
    proc.redoParameterChange();   // newest step
    EXPECT_EQ (valueOf (rig, "seq_size"), 3.0f);
}

// A reset and a randomise are one step each, over everything they changed.
TEST (ParameterCommands, ResetAndRandomiseAreOneUndoStepEach)
{
    ProcessorRig rig;
    auto& proc = rig.proc();
    gesture (rig, "seq_size", 4);
    gesture (rig, "seq_velo", 0.9f);
    // Two parameters were changed beforehand, so the single undo after the reset has to restore
    // both; a reset recorded parameter by parameter would bring back only one of them.
    proc.resetAllParameters();
    EXPECT_EQ (valueOf (rig, "seq_size"), 15.0f);
    proc.undoParameterChange();
    EXPECT_EQ (valueOf (rig, "seq_size"), 4.0f);
    EXPECT_FLOAT_EQ (valueOf (rig, "seq_velo"), 0.9f);

    std::vector<float> before;
    for (int n = 1; n <= 7; ++n)
        before.push_back (valueOf (rig, "hexa_pitch" + juce::String (n)));
    proc.randomiseSequencerPitch (4, 0);
    proc.undoParameterChange();
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ (valueOf (rig, "hexa_pitch" + juce::String (n)), before[(size_t) n - 1]) << n;
    EXPECT_EQ (valueOf (rig, "seq_size"), 4.0f);   // the step before stays
}

// Host automation, state loads and snapshot recalls are no user gestures: none of them
// enters the history, however long the host plays, and the history of gestures is bounded.
TEST (ParameterCommands, OnlyTheUsersGesturesAreUndoableAndTheHistoryIsBounded)
{
    ProcessorRig rig;
    auto& proc = rig.proc();
    auto& undo = proc.getUndoManager();

    for (int step = 0; step < 60000; ++step)
    {
        // Both values differ from one pass to the next, so each pass is a real change and not a
        // repeat that could be dropped before it reached the history.
        automate (rig, "seq_velo", (float) (step % 100) / 100.0f);
        automate (rig, "hexa_pitch1", (float) (step % 12));
        // Runs on every 1000th pass, 60 times in all. The flush writes the automated values into a
        // tree that can record its changes for undo, so it is a second way by which automation
        // could slip into the history.
        if (step % 1000 == 999)
            proc.getValueTreeState().copyState();   // the framework's flush into its tree
    }
    EXPECT_FALSE (undo.canUndo());
    EXPECT_TRUE (undo.getUndoDescriptions().isEmpty());

    juce::MemoryBlock state;
    proc.getStateInformation (state);
    // Moves the value away from the saved one so that the load below really changes something.
    rig.set ("seq_velo", 0.2f);
    proc.setStateInformation (state.getData(), (int) state.getSize());
    rig.set ("snapshot_snap", 3);
    rig.set ("snapshot_snap", 0);
    EXPECT_FALSE (undo.canUndo());

    // Gestures beyond the history's room push the oldest out.
    for (int k = 0; k < 40000; ++k)
        gesture (rig, "seq_velo", (float) (k % 2) * 0.5f + 0.25f);
    // The 40000 gestures alternate between 0.25 and 0.75, so each is a real change. More than
    // 30000 descriptions would mean that old steps are not dropped, and none at all that the
    // history was emptied.
    const int kept = undo.getUndoDescriptions().size();
    EXPECT_GT (kept, 0);
    EXPECT_LE (kept, 30000);
}
