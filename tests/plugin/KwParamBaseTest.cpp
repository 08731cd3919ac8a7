/*
 * Checks the parameter layer from the state a processor has right after construction: the fixture
 * builds a fresh shell for each test, and the shell creates its parameters in its own constructor.
 * The tests compare the same value along several routes: the parameter table, the host's parameter
 * objects, reads by index, the counts kept by the shell's listener and the atomics in its data
 * blocks. The default UI trees are checked for types, property counts and values.
 */
#include <gtest/gtest.h>
#include "KwParamTestProcessor.h"

namespace
{
class ParamLayerTest : public ::testing::Test
{
protected:
    // Declared before proc, so it is constructed first and destroyed last: JUCE's message manager
    // has to exist for the processor's whole life.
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
    // Taken before the loop, because changes[id] inserts a missing id. Equal sizes plus a count of
    // 1 for each table id mean that nothing outside the table was pushed.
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
    // Only record 0 is compared: routedSnapshot is 0 during creation, so the defaults went there.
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
    // The type is checked apart from the value, since a bool or a string "0" would also convert to
    // 0.
    EXPECT_TRUE (fx.getProperty ("midifx_lock").isInt());
    EXPECT_EQ ((int) fx.getProperty ("midifx_lock"), 0);
    EXPECT_EQ (fx.getProperty ("midifx_scalelabel").toString(), "Scale");

    const auto& ui = proc.uiStateTree;
    EXPECT_EQ (ui.getNumProperties(), 6);
    // The fallback of -1 makes a missing property fail instead of reading as 0.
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
    // A ValueTree calls its listeners synchronously and only when the value differs, so this
    // string must not equal the one set at creation.
    proc.scaleTree.setProperty ("scale_map", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", nullptr);
    EXPECT_EQ (proc.scaleListener.count, before + 1);
}

TEST_F (ParamLayerTest, SetByIndexTakesPlainValuesAndNotifies)
{
    const int size = index ("seq_size");
    // Creation has already pushed the default once, so later calls are counted from here.
    const int calls = proc.changes["seq_size"];
    proc.setParameterByIndex (size, 6.0f);
    EXPECT_EQ (proc.getParameterValueByIndex (size), 6.0f);
    EXPECT_EQ (proc.changes["seq_size"], calls + 1);
    EXPECT_EQ (proc.seqCtrl.snapshots[0][R::seqSize].value.load(), 6.0f);

    proc.setParameterByIndex (size, 40.0f);      // clamped by the range
    EXPECT_EQ (proc.getParameterValueByIndex (size), 15.0f);
    proc.setParameterByIndex (size, 6.4f);       // snapped to a step
    EXPECT_EQ (proc.getParameterValueByIndex (size), 6.0f);
    // The value before this call is 6, so reading 15 shows the default being applied, not the NaN
    // being ignored. 15 is also the top of the range, as the clamped 40 shows.
    proc.setParameterByIndex (size, NAN);        // the default
    EXPECT_EQ (proc.getParameterValueByIndex (size), 15.0f);

    // Slot numbers in ids start at 1, indices in the record at 0: moddep1 lands in depth[0].
    proc.set ("seq_dir_moddep1", 0.5f);
    EXPECT_EQ (proc.seqCtrl.snapshots[0][R::seqDir].depth[0].load(), 0.5f);

    // Indices just outside either end must be harmless to write, and reading one gives 0.
    proc.setParameterByIndex (-1, 1.0f);
    proc.setParameterByIndex (proc.getNumHostParameters(), 1.0f);
    EXPECT_EQ (proc.getParameterValueByIndex (-1), 0.0f);
}
