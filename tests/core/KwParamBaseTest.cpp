/*
 * Drives a test processor through its parameter calls and checks where each value ends up: in the
 * host parameter, the atomics of the parameter blocks, the UI trees and the undo history. Each
 * test gets a newly built processor, so the change counters start with the defaults pushed at
 * creation. A value passes through the host parameter's range before it reaches the block, which
 * the tests read directly. Undo steps depend on the order of beginNewTransaction, set and flush.
 */
#include <gtest/gtest.h>
#include "KwParamTestProcessor.h"

namespace
{
class ParamLayerTest : public ::testing::Test
{
protected:
    // Declared before proc because members are built in this order and destroyed in reverse:
    // JUCE's message manager has to exist before the processor is built and until it is gone.
    juce::ScopedJuceInitialiser_GUI juce;
    KwParamTestProcessor proc;

    int index (const juce::String& id) const { return proc.getParameterIndex (id); }
};

using R = SeqCtrlSnapshotRecord;
} // namespace

TEST_F (ParamLayerTest, CreationDeclaresTheTableAndPushesEachDefaultOnce)
{
    const auto& table = proc.getParameterTable();
    ASSERT_EQ (proc.getParameters().size(), table.size());
    // changes counts notifications per ID. With the loop finding one for each table ID, an equal
    // size leaves no room for a notification under an ID the table does not have.
    EXPECT_EQ ((int) proc.changes.size(), table.size());
    for (int i = 0; i < table.size(); ++i)
    {
        const auto& id = table.getId (i);
        EXPECT_EQ (proc.changes[id], 1) << id;
        EXPECT_EQ (proc.lastValue[id], table.getDefault (i)) << id;
        EXPECT_EQ (proc.getParameterIdByIndex (i), id);
        EXPECT_EQ (proc.getParameterValueByIndex (i), table.getDefault (i)) << id;

        auto* p = dynamic_cast<juce::RangedAudioParameter*> (proc.getParameters()[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), id);
        EXPECT_EQ (p->getName (100), table.getName (i));
        EXPECT_EQ (p->getLabel(), table.getName (i));
        EXPECT_TRUE (p->isAutomatable());
    }
    EXPECT_EQ (proc.getValueTreeState().state.getType().toString(), "KWMARLUNE2FREE");
    EXPECT_EQ (proc.stateTag, "KWMARLUNE2FREE");
    // Pushing the defaults must not leave a step behind, or a first undo would take back part of
    // the creation.
    EXPECT_FALSE (proc.getUndoManager().canUndo());
}

TEST_F (ParamLayerTest, AfterCreationEveryBlockHoldsTheTableDefaults)
{
    EXPECT_EQ (proc.seqCtrl.clockRate.load(), 7);
    EXPECT_EQ (proc.seqCtrl.midiChannel.load(), 1);
    EXPECT_EQ (proc.chainer.size.load(), 3);   // built with 4, the default arrives at creation
    EXPECT_EQ (proc.chainer.stepIncrement.load(), 2);
    EXPECT_FALSE (proc.trig.enabled.load());
    const auto& table = proc.getParameterTable();
    for (int c = 0; c < R::numControls; ++c)
        EXPECT_EQ (proc.seqCtrl.snapshots[0].controls[c].value.load(), table.getDefault (index (R::controlId (c))))
            << R::controlId (c);
}

TEST_F (ParamLayerTest, DefaultUiTrees)
{
    const auto& fx = proc.midiFxTree;
    EXPECT_EQ (fx.getType().toString(), "midifx");
    EXPECT_EQ (fx.getNumProperties(), 4);
    EXPECT_EQ (fx.getProperty ("midifx_order").toString(), "MIDIFX:20 10 40");
    EXPECT_EQ ((double) fx.getProperty ("viewposfactorx"), 0.0);
    EXPECT_TRUE (fx.getProperty ("midifx_lock").isInt());
    EXPECT_EQ ((int) fx.getProperty ("midifx_lock"), 0);
    EXPECT_EQ (fx.getProperty ("midifx_scalelabel").toString(), "Scale");

    const auto& ui = proc.uiStateTree;
    EXPECT_EQ (ui.getNumProperties(), 6);
    // The fallback of -1 makes a missing property fail; without it a void value would convert to 0
    // and pass.
    for (const char* name : { "modsnapwndw", "macrobutton_mode1", "macrobutton_mode2", "macrobutton_mode3", "macrobutton_mode4" })
        EXPECT_EQ ((int) ui.getProperty (name, -1), 0) << name;
    EXPECT_EQ ((int) ui.getProperty ("bottompanel"), 1);

    const auto& curve = proc.veloCurveTree;
    ASSERT_EQ (curve.getNumChildren(), 2);
    EXPECT_EQ (curve.getChild (0).getType().toString(), "point1");
    EXPECT_EQ ((double) curve.getChild (0).getProperty ("yfactor"), 1.0);
    EXPECT_EQ ((double) curve.getChild (1).getProperty ("xfactor"), 1.0);
    EXPECT_TRUE ((bool) curve.getChild (1).getProperty ("breakflag"));
    EXPECT_TRUE (curve.hasProperty ("tablestr"));

    EXPECT_TRUE (proc.scaleTree.hasProperty ("scale_map"));
    // A listener attached to the handle before creation hears the new tree.
    const int before = proc.scaleListener.count;
    // The new map has to differ from the one in the tree, since a ValueTree sends no callback when
    // a property is set to the value it already has.
    proc.scaleTree.setProperty ("scale_map", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", nullptr);
    EXPECT_EQ (proc.scaleListener.count, before + 1);
}

TEST_F (ParamLayerTest, SetByIndexTakesPlainValuesAndNotifies)
{
    const int size = index ("seq_size");
    const int calls = proc.changes["seq_size"];
    proc.setParameterByIndex (size, 6.0f);
    EXPECT_EQ (proc.getParameterValueByIndex (size), 6.0f);
    EXPECT_EQ (proc.changes["seq_size"], calls + 1);
    EXPECT_EQ (proc.seqCtrl.snapshots[0][R::seqSize].value.load(), 6.0f);

    proc.setParameterByIndex (size, 40.0f);      // clamped by the range
    EXPECT_EQ (proc.getParameterValueByIndex (size), 15.0f);
    proc.setParameterByIndex (size, 6.4f);       // snapped to a step
    EXPECT_EQ (proc.getParameterValueByIndex (size), 6.0f);
    // The value before was 6, so reading 15 shows that NaN was replaced by the default and not
    // just ignored.
    proc.setParameterByIndex (size, NAN);        // the default
    EXPECT_EQ (proc.getParameterValueByIndex (size), 15.0f);

    proc.set ("seq_dir_moddep1", 0.5f);
    EXPECT_EQ (proc.seqCtrl.snapshots[0][R::seqDir].depth[0].load(), 0.5f);

    proc.setParameterByIndex (-1, 1.0f);
    proc.setParameterByIndex (proc.getNumHostParameters(), 1.0f);
    EXPECT_EQ (proc.getParameterValueByIndex (-1), 0.0f);
}

TEST_F (ParamLayerTest, ResetKeepsMidiChannelAndHonoursTheRackLock)
{
    struct Case { juce::var lock; bool locked; };
    // The lock counts as on when it converts to a nonzero integer: 2 and the text "1" lock, while
    // "abc" and a missing property convert to 0. Text matters because a tree read from XML holds
    // its properties as strings.
    const Case cases[] = { { juce::var(), false }, { 0, false }, { 1, true }, { 2, true }, { "1", true }, { "abc", false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lock.toString());
        if (c.lock.isVoid())
            proc.midiFxTree.removeProperty ("midifx_lock", nullptr);
        else
            proc.midiFxTree.setProperty ("midifx_lock", c.lock, nullptr);
        EXPECT_EQ (proc.isMidiFxLocked(), c.locked);

        proc.set ("seq_midich", 5);
        proc.set ("seq_size", 3);
        proc.set ("snapshot_chainer_size", 9);
        proc.set ("fx_tp", 4);
        proc.set ("fx_tp_midictrl", 1);
        proc.set ("fx_necho_repeat", 3);   // an effect beyond the fixed indices
        proc.set ("fx_ccctrl_target2", 20);
        // Written straight into a record the parameters are not routed to, so only a reset of the
        // snapshots themselves can bring back 0.5.
        proc.seqCtrl.snapshots[6][R::seqAcc].value.store (0.9f);
        const int resets = proc.snapshotResets;

        proc.resetAllParameters();

        EXPECT_EQ (proc.valueOf ("seq_midich"), 5.0f);
        EXPECT_EQ (proc.seqCtrl.midiChannel.load(), 6);
        EXPECT_EQ (proc.valueOf ("seq_size"), 15.0f);
        EXPECT_EQ (proc.chainer.size.load(), 3);
        EXPECT_EQ (proc.snapshotResets, resets + 1);
        EXPECT_EQ (proc.seqCtrl.snapshots[6][R::seqAcc].value.load(), 0.5f);
        EXPECT_EQ (proc.valueOf ("fx_tp"), c.locked ? 4.0f : 0.0f);
        EXPECT_EQ (proc.valueOf ("fx_tp_midictrl"), c.locked ? 1.0f : 0.0f);
        EXPECT_EQ (proc.valueOf ("fx_necho_repeat"), c.locked ? 3.0f : 0.0f);
        EXPECT_EQ (proc.valueOf ("fx_ccctrl_target2"), c.locked ? 20.0f : 0.0f);
    }
}

// Type 4 selects the seven hexa pitches. The second argument picks the action: 0 draws new
// pitches, 1 clears the pitches and their modulation, 2 clears the pitches alone.
TEST_F (ParamLayerTest, HexaPitchRandomiseAndClear)
{
    auto pitch = [&] (int n) { return proc.valueOf ("hexa_pitch" + juce::String (n)); };
    auto companion = [&] (int n, const char* s) { return proc.valueOf ("hexa_pitch" + juce::String (n) + s); };
    const char* companions[] = { "_modsrc1", "_modsrc2", "_moddep1", "_moddep2" };
    auto setCompanions = [&]
    {
        for (int n = 1; n <= 7; ++n)
        {
            // Nonzero values, so that a randomise or a pitch-only clear that reached the
            // companions would show.
            proc.set ("hexa_pitch" + juce::String (n) + "_modsrc1", 3);
            proc.set ("hexa_pitch" + juce::String (n) + "_moddep2", -0.25f);
        }
    };

    setCompanions();
    // Neither processor has randomised yet, so both draw from the start of their random sequences
    // and the pitches can be compared one by one.
    KwParamTestProcessor twin (1);
    proc.randomiseSequencerPitch (4, 0);
    twin.randomiseSequencerPitch (4, 0);
    bool anyNonZero = false;
    for (int n = 1; n <= 7; ++n)
    {
        const float p = pitch (n);
        EXPECT_EQ (p, std::floor (p));
        EXPECT_GE (p, 0.0f);
        EXPECT_LE (p, 11.0f);
        EXPECT_EQ (p, twin.valueOf ("hexa_pitch" + juce::String (n)));   // the seeded source decides
        // All zeros would satisfy the whole-number and range checks, so at least one pitch has to
        // differ from 0.
        anyNonZero |= p != 0.0f;
        EXPECT_EQ (companion (n, "_modsrc1"), 3.0f);
        EXPECT_EQ (companion (n, "_moddep2"), -0.25f);
    }
    EXPECT_TRUE (anyNonZero);

    proc.randomiseSequencerPitch (4, 2);   // pitches only
    for (int n = 1; n <= 7; ++n)
    {
        EXPECT_EQ (pitch (n), 0.0f);
        EXPECT_EQ (companion (n, "_modsrc1"), 3.0f);
    }

    // The clear before left the pitches at 0; new ones are drawn so that action 1 has something to
    // clear.
    proc.randomiseSequencerPitch (4, 0);
    proc.randomiseSequencerPitch (4, 1);   // pitches and their modulation
    for (int n = 1; n <= 7; ++n)
    {
        EXPECT_EQ (pitch (n), 0.0f);
        for (const char* s : companions)
            EXPECT_EQ (companion (n, s), 0.0f) << n << s;
    }
}

TEST_F (ParamLayerTest, RandomiseOtherTypesStaysInTheirRanges)
{
    // A step of 7 gives just -1 and 6, the types on either side of 0 to 5. Neither action may do
    // anything for them.
    for (int type = -1; type <= 6; type += 7)
    {
        proc.randomiseSequencerPitch (type, 0);
        proc.randomiseSequencerPitch (type, 1);
    }
    EXPECT_EQ (proc.valueOf ("seq_pitch1"), 0.0f);

    struct Case { int type; const char* prefix; const char* suffix; int count; float lo, hi; bool whole; };
    // IDs are built from prefix, number and suffix, for instance euclid_trk1_pitch. Types 0, 2 and
    // 3 draw 0 to 11 and type 5 draws 60 to 71. Type 1 draws a fraction from 0 to 1, which is why
    // it skips the whole-number check.
    const Case cases[] = { { 0, "seq_pitch", "", 16, 0, 11, true },     { 1, "darkseq_pitch", "", 16, 0, 1, false },
                           { 2, "m5816_pitch", "", 16, 0, 11, true },   { 3, "step16_pitch", "", 16, 0, 11, true },
                           { 5, "euclid_trk", "_pitch", 4, 60, 71, true } };
    for (const auto& c : cases)
    {
        proc.randomiseSequencerPitch (c.type, 0);
        for (int n = 1; n <= c.count; ++n)
        {
            const auto id = c.prefix + juce::String (n) + c.suffix;
            const float v = proc.valueOf (id);
            EXPECT_GE (v, c.lo) << id;
            EXPECT_LE (v, c.hi) << id;
            if (c.whole) EXPECT_EQ (v, std::floor (v)) << id;
        }
        proc.set (c.prefix + juce::String (1) + c.suffix + "_modsrc2", 4);
        proc.randomiseSequencerPitch (c.type, 1);
        EXPECT_EQ (proc.valueOf (c.prefix + juce::String (1) + c.suffix + "_modsrc2"), 0.0f) << c.prefix;
    }
}

TEST_F (ParamLayerTest, UndoAndRedoRestoreAChangedParameter)
{
    proc.undoParameterChange();   // nothing recorded: nothing happens
    proc.redoParameterChange();
    EXPECT_EQ (proc.valueOf ("seq_size"), 15.0f);

    // Setting and flushing inside its own transaction makes 15 to 7 one step and 7 to 3 the next.
    // Without the second beginNewTransaction both would merge and one undo would land on 15.
    proc.getUndoManager().beginNewTransaction();
    proc.set ("seq_size", 7);
    proc.flush();
    proc.getUndoManager().beginNewTransaction();
    proc.set ("seq_size", 3);
    proc.flush();
    EXPECT_EQ (proc.seqCtrl.snapshots[0][R::seqSize].value.load(), 3.0f);

    proc.undoParameterChange();
    EXPECT_EQ (proc.valueOf ("seq_size"), 7.0f);
    EXPECT_EQ (proc.seqCtrl.snapshots[0][R::seqSize].value.load(), 7.0f);   // the block hears the undo
    proc.undoParameterChange();
    EXPECT_EQ (proc.valueOf ("seq_size"), 15.0f);
    proc.undoParameterChange();   // no earlier step
    EXPECT_EQ (proc.valueOf ("seq_size"), 15.0f);

    // The first redo gives 7 and the second 3, so both steps must still be there after the undo
    // that found nothing.
    proc.redoParameterChange();
    proc.redoParameterChange();
    EXPECT_EQ (proc.valueOf ("seq_size"), 3.0f);
    EXPECT_EQ (proc.seqCtrl.snapshots[0][R::seqSize].value.load(), 3.0f);
    proc.redoParameterChange();   // newest step
    EXPECT_EQ (proc.valueOf ("seq_size"), 3.0f);
}

TEST_F (ParamLayerTest, ResetIsOneUndoStep)
{
    proc.getUndoManager().beginNewTransaction();
    proc.set ("seq_size", 4);
    proc.set ("seq_velo", 0.9f);
    proc.flush();
    // No transaction is begun here, so the reset has to start its own. Otherwise the undo below
    // would take back the two sets as well and give 15 in place of 4.
    proc.resetAllParameters();
    proc.flush();
    EXPECT_EQ (proc.valueOf ("seq_size"), 15.0f);
    proc.undoParameterChange();
    EXPECT_EQ (proc.valueOf ("seq_size"), 4.0f);
    EXPECT_FLOAT_EQ (proc.valueOf ("seq_velo"), 0.9f);
}
