/*
 * Checks the parameter models behind the MIDI effect units: the ID list each builds, how an
 * incoming value is stored, when modulation counts as active, and what is written to the value
 * tree. An ID's place in the list decides where its value is stored, so the tests pin both the
 * order and the count. buildFxIdsAndTree comes first, since it fills the list and creates the tree
 * that handleParameterChange and writeFxValuesToTree work on. The scale model also takes a note
 * map as text, and its tests cover parsing, change detection and updates arriving through a tree.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "midifx/MidiFxOctData.h"
#include "midifx/MidiFxTranspData.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/MidiFxVeloData.h"
#include "midifx/MidiFxHarmonizerData.h"
#include "midifx/MidiFxNoteChanceData.h"
#include "midifx/MidiFxNoteEchoData.h"
#include "midifx/MidiFxCcData.h"
#include "midifx/MidiFxMidiCtrlData.h"

namespace
{
// The five IDs of one modulated parameter, both sources before both depths. The harmonizer orders
// its groups differently, as the position table further down shows.
juce::StringArray modIds (const juce::String& stem)
{
    return { stem, stem + "_modsrc1", stem + "_modsrc2", stem + "_moddep1", stem + "_moddep2" };
}
}

// The ID lists are the host-parameter IDs; their order is the storage position.
TEST (MidiFxDataModel, IdListsOfTheFourBuiltUnits)
{
    // The scale model is constructed on a tree of its own, through which map text can also arrive.
    juce::ValueTree scaleTree ("scale");
    MidiFxOctData oct;
    MidiFxTranspData tp;
    MidiFxScaleData scale (scaleTree);
    MidiFxVeloData velo;
    oct.buildFxIdsAndTree();
    tp.buildFxIdsAndTree();
    scale.buildFxIdsAndTree();
    velo.buildFxIdsAndTree();

    juce::StringArray octIds ("fx_oct_onoff");
    octIds.addArray (modIds ("fx_oct"));
    EXPECT_EQ (oct.parameterIds, octIds);

    juce::StringArray tpIds ("fx_tp_onoff");
    tpIds.addArray (modIds ("fx_tp"));
    tpIds.add ("fx_tp_midictrl");
    EXPECT_EQ (tp.parameterIds, tpIds);

    juce::StringArray scIds ("fx_scale_onoff");
    scIds.addArray (modIds ("fx_scale_root"));
    scIds.add ("fx_scale_rootshft");
    EXPECT_EQ (scale.parameterIds, scIds);

    // One switch and three modulated parameters make 1 + 3 * 5 = 16 IDs.
    juce::StringArray velIds ("fx_vel_onoff");
    velIds.addArray (modIds ("fx_vel_rnd"));
    velIds.addArray (modIds ("fx_vel_rnghi"));
    velIds.addArray (modIds ("fx_vel_rnglo"));
    EXPECT_EQ (velo.parameterIds, velIds);

    EXPECT_EQ (oct.modelTree.getType().toString(), "MidiFX_Octave");
    EXPECT_EQ (velo.modelTree.getType().toString(), "MidiFX_Velocity");
}

TEST (MidiFxDataModel, IdListsOfTheLaterUnits)
{
    MidiFxHarmonizerData harm;
    MidiFxNoteChanceData chance;
    MidiFxNoteEchoData echo;
    MidiFxCcData cc;
    MidiFxMidiCtrlData ctrl;
    for (MidiFxDataModelBase* m : std::initializer_list<MidiFxDataModelBase*> { &harm, &chance, &echo, &cc, &ctrl })
        m->buildFxIdsAndTree();

    struct Case { MidiFxDataModelBase* model; int count; int position; const char* id; };
    // Spot checks at group borders. The harmonizer has 1 + 6 * 2 * 5 = 61 IDs, with source and
    // depth alternating inside a group: source 1 at 2, depth 1 at 3, source 2 at 4. Chance has 1 +
    // 3 * 5 = 16, then twelve keys at 16 to 27. The controller unit has 1 + 8 * 8 = 65.
    const Case cases[] = {
        { &harm, 61, 0, "fx_harm_onoff" },       { &harm, 61, 3, "fx_harm_pshift1_moddep1" },
        { &harm, 61, 4, "fx_harm_pshift1_modsrc2" }, { &harm, 61, 6, "fx_harm_vel1" },
        { &harm, 61, 60, "fx_harm_vel6_moddep2" },
        { &chance, 28, 6, "fx_chance_tarhi" },   { &chance, 28, 15, "fx_chance_tarlo_moddep2" },
        { &chance, 28, 27, "fx_chance_tarkey12" },
        { &echo, 39, 2, "fx_necho_delayt_modsrc1" }, { &echo, 39, 3, "fx_necho_delay_moddep1" },
        { &echo, 39, 13, "fx_necho_stepvel1" },  { &echo, 39, 36, "fx_necho_stepshift8" },
        { &echo, 39, 38, "fx_necho_delay_sync" },
        { &cc, 65, 1, "fx_ccctrl_target1" },     { &cc, 65, 7, "fx_ccctrl_val1max" },
        { &cc, 65, 8, "fx_ccctrl_val1min" },     { &cc, 65, 64, "fx_ccctrl_val8min" },
        { &ctrl, 21, 7, "fx_midictrl_mwmax" },   { &ctrl, 21, 15, "fx_midictrl_pb" },
        { &ctrl, 21, 20, "fx_midictrl_pbmax" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.model->parameterIds.size(), c.count) << c.id;
        // StringArray returns an empty string for an index out of range, so a list that is too
        // short fails here instead of crashing.
        EXPECT_EQ (c.model->parameterIds[c.position], juce::String (c.id));
    }

    // No ID twice in any list: the dispatcher stops at the first model that claims one.
    for (MidiFxDataModelBase* m : std::initializer_list<MidiFxDataModelBase*> { &harm, &chance, &echo, &cc, &ctrl })
    {
        // Works on a copy because removeDuplicates changes the array. The false makes the
        // comparison case-sensitive.
        auto copy = m->parameterIds;
        copy.removeDuplicates (false);
        EXPECT_EQ (copy.size(), m->parameterIds.size());
    }
}

TEST (MidiFxDataModel, StoresByPosition)
{
    MidiFxTranspData tp;
    tp.buildFxIdsAndTree();

    // The return value tells the caller whether the ID belongs to this model. A foreign ID and an
    // unlisted one with the right prefix are both refused, and the amount stays as it was.
    EXPECT_FALSE (tp.handleParameterChange ("fx_oct", 2.0f));
    EXPECT_FALSE (tp.handleParameterChange ("fx_tp_unknown", 2.0f));
    EXPECT_EQ (tp.amount.get(), 0.0f);

    EXPECT_TRUE (tp.handleParameterChange ("fx_tp_onoff", 0.5f));
    EXPECT_FALSE (tp.enabled.load()); // strictly above 0.5
    tp.handleParameterChange ("fx_tp_onoff", 0.51f);
    EXPECT_TRUE (tp.enabled.load());

    // Source numbers are cut to whole numbers, so 3.9 is source 3. NaN becomes 0, no source,
    // because converting NaN to int is undefined in C++. Slot 1 of the ID is index 0 here.
    tp.handleParameterChange ("fx_tp_modsrc1", 3.9f);
    EXPECT_EQ (tp.amount.source[0].load(), 3);
    tp.handleParameterChange ("fx_tp_modsrc1", std::nanf (""));
    EXPECT_EQ (tp.amount.source[0].load(), 0);

    tp.handleParameterChange ("fx_tp_midictrl", 1.0f);
    EXPECT_TRUE (tp.midiCtrl.load());

    // Depths are kept as set; the curve is applied where the offset is read.
    tp.handleParameterChange ("fx_tp_moddep2", 0.25f);
    EXPECT_EQ (tp.amount.depth[1].load(), 0.25f);
}

TEST (MidiFxDataModel, ModActiveFollowsBothSlots)
{
    MidiFxOctData oct;
    oct.buildFxIdsAndTree();
    struct Step { const char* id; float value; bool active; };
    // The steps build on one another. A slot counts when its own source and depth are both
    // nonzero: at step four slot 1 has a depth but no source, and slot 2 has -0.3 but no source,
    // so nothing is active. Source 12 completes slot 2, and a negative depth counts as well.
    const Step steps[] = {
        { "fx_oct_modsrc1", 2.0f, false }, // source without depth
        { "fx_oct_moddep1", 0.5f, true },
        { "fx_oct_modsrc1", 0.0f, false }, // depth without source
        { "fx_oct_moddep2", -0.3f, false },
        { "fx_oct_modsrc2", 12.0f, true },
        { "fx_oct_moddep2", 0.0f, false },
    };
    for (const auto& s : steps)
    {
        oct.handleParameterChange (s.id, s.value);
        EXPECT_EQ (oct.shift.isModActive(), s.active) << s.id << " " << s.value;
    }

    // Harmonizer voice groups are independent.
    MidiFxHarmonizerData harm;
    harm.buildFxIdsAndTree();
    harm.handleParameterChange ("fx_harm_vel3_modsrc2", 1.0f);
    harm.handleParameterChange ("fx_harm_vel3_moddep2", 1.0f);
    // Voice 3 is index 2. The vel IDs feed factor and the pshift IDs feed interval, so a source
    // and depth on one must leave the other alone.
    EXPECT_TRUE (harm.factor[2].isModActive());
    EXPECT_FALSE (harm.interval[2].isModActive());
    EXPECT_FALSE (harm.factor[1].isModActive());
    EXPECT_EQ (harm.factor[0].get(), 1.0f);
}

TEST (MidiFxDataModel, WritesValuesToItsTree)
{
    MidiFxTranspData tp;
    tp.writeFxValuesToTree(); // before the tree exists: nothing, no crash
    EXPECT_FALSE (tp.modelTree.isValid());

    tp.buildFxIdsAndTree();
    tp.handleParameterChange ("fx_tp", -5.0f);
    tp.handleParameterChange ("fx_tp_modsrc2", 7.0f);
    tp.handleParameterChange ("fx_tp_midictrl", 1.0f);
    tp.writeFxValuesToTree();

    const auto& t = tp.modelTree;
    // The property type matters to whoever reads the tree: amounts are doubles, source numbers
    // ints and the root shift switch a bool.
    EXPECT_TRUE (t.getProperty ("fx_tp").isDouble());
    EXPECT_EQ ((double) t.getProperty ("fx_tp"), -5.0);
    EXPECT_TRUE (t.getProperty ("fx_tp_modsrc2").isInt());
    EXPECT_EQ ((int) t.getProperty ("fx_tp_modsrc2"), 7);
    // The on/off and MIDI control switches are left out of the tree, even though the latter was
    // set above.
    EXPECT_FALSE (t.hasProperty ("fx_tp_onoff"));
    EXPECT_FALSE (t.hasProperty ("fx_tp_midictrl"));

    juce::ValueTree scaleTree ("scale");
    MidiFxScaleData scale (scaleTree);
    scale.buildFxIdsAndTree();
    scale.handleParameterChange ("fx_scale_rootshft", 1.0f);
    scale.setScaleMapText ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    scale.writeFxValuesToTree();
    EXPECT_TRUE (scale.modelTree.getProperty ("fx_scale_rootshft").isBool());
    // The map is written as its text under fx_scale_table, while incoming map text is read from
    // scale_map in the tree given to the constructor.
    EXPECT_EQ (scale.modelTree.getProperty ("fx_scale_table").toString(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
}

TEST (MidiFxDataModel, TargetKeysRaiseTheirFlag)
{
    MidiFxNoteChanceData chance;
    chance.buildFxIdsAndTree();
    // Cleared first, so the check does not depend on the flag's initial state.
    chance.keysChanged.store (false);
    chance.handleParameterChange ("fx_chance_ch", 0.5f);
    EXPECT_FALSE (chance.keysChanged.load());
    chance.handleParameterChange ("fx_chance_tarkey5", 0.0f);   // every key starts on
    EXPECT_TRUE (chance.keysChanged.load());
    // Key 5 is index 4; both neighbours are checked to catch a shift by one.
    EXPECT_FALSE (chance.targetKeys[4].load());
    EXPECT_TRUE (chance.targetKeys[3].load());
    EXPECT_TRUE (chance.targetKeys[5].load());
}

//==============================================================================
TEST (MidiFxScaleMapText, ParsesCheckedText)
{
    using Map = std::array<int, 12>;
    const Map id = MidiFxScaleData::identityMap();
    struct Case { const char* text; bool accepted; Map expected; };
    // Entries are clamped to -1..12, so 20 gives 12 and -5 gives -1, and a number too large for an
    // int also ends at 12 instead of wrapping. Any whitespace separates entries, and a thirteenth
    // one is ignored, as the trailing 7 shows.
    const Case cases[] = {
        { "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", true, { 0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11 } },
        { "0 0 2 2 4 5 5 7 7 9 9 11", false, id },     // no prefix
        { "", false, id },
        { "SCALE:5 6", true, { 5, 6, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } }, // short: rest identity
        { "SCALE:1 x 3abc 4", true, { 1, 0, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11 } }, // leading integers, 0 for none
        { "SCALE:0 x 2 3 4 5 6 7 8 9 10 11", true, { 0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } }, // no entry moves
        { "SCALE:20 -5 +3", true, { 12, -1, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { "SCALE:1\t1\n1\r1 1 1 1 1 1 1 1 1 7", true, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
        { "SCALE:99999999999999999999 0", true, { 12, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
    };
    for (const auto& c : cases)
    {
        Map m = id;
        // 42 lies outside the range a parsed entry can have, so an accidental write is visible.
        m[0] = 42; // untouched unless accepted
        const bool ok = MidiFxScaleData::parseScaleMapText (c.text, m);
        EXPECT_EQ (ok, c.accepted) << c.text;
        if (ok) EXPECT_EQ (m, c.expected) << c.text;
        else    EXPECT_EQ (m[0], 42) << c.text;
    }
}

TEST (MidiFxScaleMapText, SameTextTwiceRaisesNoFlagAndTreeFeedsTheModel)
{
    juce::ValueTree scaleTree ("scale");
    MidiFxScaleData scale (scaleTree);
    scale.mapChanged.store (false);

    // True means the map changed. exchange reads the flag and clears it in one step, so the next
    // check sees just what the second call does.
    EXPECT_TRUE (scale.setScaleMapText ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11"));
    EXPECT_TRUE (scale.mapChanged.exchange (false));
    EXPECT_FALSE (scale.setScaleMapText ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11"));
    EXPECT_FALSE (scale.mapChanged.load());

    // Refused text returns false too, and the earlier map text stays in place.
    EXPECT_FALSE (scale.setScaleMapText ("garbage"));
    EXPECT_EQ (scale.getMapText(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");

    // Value tree listeners run inside setProperty, so the new map can be checked at once.
    scaleTree.setProperty ("scale_map", "SCALE:-1", nullptr);
    EXPECT_TRUE (scale.mapChanged.load());
    EXPECT_EQ (scale.map[0], -1);
    // Places missing from a short text go back to identity, not to the previous map, where entry 1
    // was 0.
    EXPECT_EQ (scale.map[1], 1);
}
