/*
 * Checks the host parameter table as data, then against the blocks that own its parameters. The
 * first group of tests reads one shared table and verifies its size, unique IDs and names, ranges,
 * defaults and the exact contents of chosen indices. The ownership test then builds the ID lists
 * of the data blocks, records which block claims which ID, and walks the table to find entries
 * with a wrong owner or none. The table has a fixed part of 392 entries, where the index itself
 * matters, followed by families that are looked up by ID.
 */
#include <gtest/gtest.h>
#include <map>
#include <set>
#include "core/KwHostParamTable.h"
#include "core/SeqCtrlParamBlock.h"
#include "core/ChainerParamBlock.h"
#include "sequencers/AcidParamBlock.h"
#include "sequencers/HexaParamBlock.h"
#include "sequencers/M5816ParamBlock.h"
#include "modulation/ModParamBlocks.h"
#include "midifx/MidiFxOctData.h"
#include "midifx/MidiFxTranspData.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/MidiFxHarmonizerData.h"
#include "midifx/MidiFxVeloData.h"
#include "midifx/MidiFxNoteChanceData.h"
#include "midifx/MidiFxNoteEchoData.h"
#include "midifx/MidiFxMidiCtrlData.h"
#include "midifx/MidiFxCcData.h"

namespace
{
// Built on the first call and then shared by the tests, which can read it but not change it.
const HostParameterTable& table()
{
    static const HostParameterTable t;
    return t;
}

// Per-step sequencer families declared for blocks that keep their own ID lists:
// Acid 416, Dark 112, M5816 416, Step16 272, Euclid 172.
constexpr int kSequencerFamilyCount = 416 + 112 + 416 + 272 + 172;
// 327 - 183 + 1 = 145. Unit 1 lies in the fixed part, so the size check adds this number three
// times, for units 2 to 4.
constexpr int kModUnitEntries = 145;   // indices 183..327 for unit 1
// Octave, transpose and scale are left out because they sit in the fixed part, at 359 to 378.
constexpr int kFurtherFxEntries = 61 + 16 + 39 + 28 + 65 + 21;   // Harm, Velo, Echo, Chance, CC, Ctrl
} // namespace

// The expected size is 392 + 3 * 145 + 230 + 1388 = 2445. A parameter added to a family needs its
// constant above raised as well, or this test fails.
TEST (HostParamTable, FixedPartThenFamilies)
{
    EXPECT_EQ (HostParameterTable::kFixedCount, 392);
    EXPECT_EQ (table().size(), 392 + 3 * kModUnitEntries + kFurtherFxEntries + kSequencerFamilyCount);
    EXPECT_TRUE (table().getNonAutomatableIndices().isEmpty());
}

// IDs are lower case, and looking one up must lead back to its own index. The zero check flags a 0
// that follows a non-digit and precedes a digit, so "step01" would fail, while "step10" passes
// because a digit comes before the 0, and "Hexa Pitch0" passes because nothing follows it.
TEST (HostParamTable, IdsAndNamesAreUniqueAndWellFormed)
{
    std::set<juce::String> ids, names;
    for (int i = 0; i < table().size(); ++i)
    {
        const auto& id = table().getId (i);
        EXPECT_TRUE (ids.insert (id).second) << "duplicate ID " << id << " at " << i;
        EXPECT_TRUE (names.insert (table().getName (i)).second) << "duplicate name " << table().getName (i);
        EXPECT_EQ (id, id.toLowerCase()) << id;
        EXPECT_EQ (table().indexOf (id), i);

        // Numbers inside IDs and names have no leading zeros.
        for (const auto& text : { id, table().getName (i) })
            for (int c = 1; c + 1 < text.length(); ++c)
                EXPECT_FALSE (text[c] == '0' && ! juce::CharacterFunctions::isDigit (text[c - 1])
                              && juce::CharacterFunctions::isDigit (text[c + 1])) << text;
    }
    EXPECT_EQ (table().indexOf ("no_such_param"), -1);
}

TEST (HostParamTable, DefaultsAreLegalValuesOfTheirRanges)
{
    for (int i = 0; i < table().size(); ++i)
    {
        const auto& r = table().getRange (i);
        const float d = table().getDefault (i);
        EXPECT_LT (r.start, r.end) << table().getId (i);
        EXPECT_GE (d, r.start) << table().getId (i);
        EXPECT_LE (d, r.end) << table().getId (i);
        // Snapping must leave the default untouched. In a 0..1 range with interval 1, a default of
        // 0.5 would snap to 1 and fail, although it lies between the ends.
        EXPECT_EQ (r.snapToLegalValue (d), d) << table().getId (i);
        // A skew of 1 keeps the mapping between the host's 0..1 and the plain range linear.
        EXPECT_EQ (r.skew, 1.0f);
    }
}

// A modulation slot is a pair of parameters: a source chosen from the whole numbers 0..12 and a
// depth that runs freely over -1..1, where interval 0 means no snapping. Both start at 0,
// whichever parameter they accompany.
TEST (HostParamTable, CompanionsFollowTheSlotRule)
{
    int sources = 0, depths = 0;
    for (int i = 0; i < table().size(); ++i)
    {
        const auto& id = table().getId (i);
        const auto& r = table().getRange (i);
        const bool isSource = id.containsIgnoreCase ("_modsrc"), isDepth = id.containsIgnoreCase ("_moddep");
        if (! isSource && ! isDepth)
            continue;

        (isSource ? sources : depths)++;
        EXPECT_EQ (table().getDefault (i), 0.0f) << id;
        EXPECT_EQ (r.start, isSource ? 0.0f : -1.0f) << id;
        EXPECT_EQ (r.end, isSource ? 12.0f : 1.0f) << id;
        EXPECT_EQ (r.interval, isSource ? 1.0f : 0.0f) << id;
        EXPECT_TRUE (table().getName (i).contains (isSource ? " ModS" : " ModD")) << id;
    }
    // A slot adds one source and one depth, so unequal totals reveal a slot declared with half of
    // its pair.
    EXPECT_EQ (sources, depths);
}

// Pins sample entries to their index in the fixed part. One entry inserted at 82 would push
// hexa_pitch1 to 83 and fail that row and the rows after it, so new parameters cannot go in the
// middle.
TEST (HostParamTable, IndexContract)
{
    // A step of 0 marks a continuous parameter: mod_macro4 moves freely over 0..1, while
    // mod_macro5 takes just 0 or 1. Names are compared character by character and may count
    // differently from IDs, as with hexa_pitch1, which is named "Hexa Pitch0".
    struct Case { int index; const char* id; const char* name; float lo, hi, step, def; };
    const Case cases[] = {
        { 0,   "seq_mode",                 "SEQ Mode",              0, 5, 1, 0 },
        { 1,   "seq_clock",                "SEQ Clock",             0, 9, 1, 7 },
        { 4,   "seq_midich",               "Midi CH",               0, 15, 1, 0 },
        { 6,   "seq_dir_modsrc1",          "SEQ Dir ModS1",         0, 12, 1, 0 },
        { 7,   "seq_dir_modsrc2",          "SEQ Dir ModS2",         0, 12, 1, 0 },
        { 8,   "seq_dir_moddep1",          "SEQ Dir ModD1",         -1, 1, 0, 0 },
        { 25,  "seq_size",                 "SEQ Size",              0, 15, 1, 15 },
        { 45,  "seq_reset",                "SEQ Reset",             0, 1024, 1, 0 },
        { 51,  "darkseq_dir1_modsrc1",     "DarkSeq Dir1 ModS1",    0, 12, 1, 0 },
        { 60,  "darkseq_oct1",             "DarkSEQ Oct1",          0, 2, 1, 1 },
        { 71,  "darkseq_knobrng_modsrc1",  "DarkSEQ Knob RNG ModS1", 0, 12, 1, 0 },
        { 76,  "seqctrl_gate_globalstep",  "Gate Global/Step",      0, 1, 1, 0 },
        { 77,  "seq_pshift",               "Pitch Shift",           -24, 24, 1, 0 },
        { 81,  "seq_pshift_moddep2",       "Pitch Shift ModD2",     -1, 1, 0, 0 },
        { 82,  "hexa_pitch1",              "Hexa Pitch0",           0, 12, 1, 0 },
        { 88,  "hexa_pitch7",              "Hexa Pitch6",           0, 12, 1, 0 },
        { 89,  "hexa_pitch1_modsrc1",      "Hexa Pitch0 ModS1",     0, 12, 1, 0 },
        { 92,  "hexa_pitch1_moddep2",      "Hexa Pitch0 ModD2",     -1, 1, 0, 0 },
        { 116, "hexa_pitch7_moddep2",      "Hexa Pitch6 ModD2",     -1, 1, 0, 0 },
        { 117, "hexa_stepact1",            "Hexa Step Act1",        0, 1, 0, 1 },
        { 123, "hexa_stepact1_moddep1",    "Hexa Step Act1 ModD1",  -1, 1, 0, 0 },
        { 131, "hexa_stepact5_moddep1",    "Hexa Step Act5 ModD1",  -1, 1, 0, 0 },
        { 133, "hexa_centerstepact2",      "Hexa Center Step Act2", 0, 1, 0, 1 },
        { 152, "hexa_centerstepact7_moddep1", "Hexa Center Step Act7 ModD1", -1, 1, 0, 0 },
        { 155, "hexa_stepoct3",            "Hexa Step Oct3",        0, 1, 0, 1 },
        { 167, "hexa_stepoct5_moddep1",    "Hexa Step Oct5 ModD1",  -1, 1, 0, 0 },
        { 168, "hexa_trigprob",            "Hexa Trig Prob",        0, 1, 0, 1 },
        { 182, "hexa_accprob_moddep2",     "Hexa Acc Prob ModD2",   -1, 1, 0, 0 },
        { 183, "mod_unit1_onoff",          "Mod Unit1 OnOff",       0, 1, 1, 1 },
        { 213, "mod1_plfo_phinv",          "Mod1 PLFO PhaseInv",    0, 1, 1, 0 },
        { 214, "mod1_plfo_sat",            "Mod1 PLFO Saturetion",  0, 1, 1, 0 },
        { 216, "mod1_slfo_wave",           "Mod1 SLFO Wave",        0, 13, 1, 13 },
        { 222, "mod1_slfo_w1",             "Mod1 SLFO Wave1",       0, 12, 1, 12 },
        { 317, "mod1_slfo_m2_r16",         "Mod1 SLFO Mode2 Rate16", 0, 1, 0, 0.5f },
        { 319, "mod1_plexen_srate",        "Mod1 Plexen SyncRate",  0, 27, 1, 12 },
        { 327, "mod1_sah_smth",            "Mod1 S&H Smth",         0, 1, 0, 0 },
        { 331, "mod_macro4",               "Macro4",                0, 1, 0, 0 },
        { 332, "mod_macro5",               "Macro5",                0, 1, 1, 0 },
        { 336, "snapshot_snap",            "Snapshot",              0, 11, 1, 0 },
        { 339, "snapshot_chainer_size",    "Snapshot Chainer Size", 0, 15, 1, 3 },
        { 340, "snapshot_chainer_stepinc", "Snapshot Chainer StepInc", 0, 4, 1, 2 },
        { 356, "snapshot_chainer_step16",  "Snapshot Chainer Step16", 0, 15, 1, 0 },
        { 358, "miditrig_mode",            "Midi Trigger Mode",     0, 2, 1, 0 },
        { 359, "fx_oct_onoff",             "FX Oct OnOff",          0, 1, 1, 1 },
        { 365, "fx_tp_onoff",              "FX TP OnOff",           0, 1, 1, 1 },
        { 366, "fx_tp_midictrl",           "FX TP Midi Ctrl",       0, 1, 1, 0 },
        { 367, "fx_tp",                    "FX TP",                 -12, 12, 1, 0 },
        { 373, "fx_scale_root",            "FX Scale Root",         0, 11, 1, 0 },
        { 378, "fx_scale_rootshft",        "FX Scale Root Shift",   0, 1, 1, 0 },
        { 388, "rnd_button10",             "Randomize Button10",    0, 1, 1, 0 },
        { 389, "record_leng",              "Record Leng",           0, 128, 1, 0 },
        { 390, "seq_restart",              "SEQ Clock ReStart",     0, 1, 1, 0 },
        { 391, "seq_resync",               "SEQ Clock ReSync",      0, 1, 1, 0 },
    };
    for (const auto& c : cases)
    {
        // Adds the table index to the message of any check below that fails.
        SCOPED_TRACE (c.index);
        EXPECT_EQ (table().getId (c.index), c.id);
        EXPECT_EQ (table().getName (c.index), c.name);
        EXPECT_EQ (table().getRange (c.index).start, c.lo);
        EXPECT_EQ (table().getRange (c.index).end, c.hi);
        EXPECT_EQ (table().getRange (c.index).interval, c.step);
        EXPECT_EQ (table().getDefault (c.index), c.def);
    }
}

// Comparing the two conditions tests both directions: an octave, transpose or scale ID outside
// 359..378 fails, and so does another parameter inside it. Other effects, such as fx_harm, must
// therefore stay out of these 20 indices.
TEST (HostParamTable, RackLockedRangeIsExactlyOctaveTransposeScale)
{
    for (int i = 0; i < table().size(); ++i)
    {
        const auto& id = table().getId (i);
        const bool ownEffect = id.startsWith ("fx_oct") || id.startsWith ("fx_tp") || id.startsWith ("fx_scale");
        EXPECT_EQ (ownEffect, i >= 359 && i <= 378) << id << " at " << i;
    }
}

// The member that defaults to 1 differs by family: hexa_stepact1, hexa_centerstepact2 and
// hexa_stepoct3. A second default of 1, or none, fails the count.
TEST (HostParamTable, OneSlotHexaFamiliesHaveExactlyOneMemberAtOne)
{
    for (const char* stem : { "hexa_stepact", "hexa_centerstepact", "hexa_stepoct" })
    {
        int ones = 0;
        for (int n = 1; n <= 7; ++n)
        {
            const int i = table().indexOf (stem + juce::String (n));
            // The loop tries numbers up to 7 for each family; a number the family lacks gives -1
            // and must not be used as an index.
            if (i >= 0 && table().getDefault (i) == 1.0f) ++ones;
        }
        EXPECT_EQ (ones, 1) << stem;
    }
}

// Takes the 145 entries of unit 1 as the model and looks up their counterparts by ID, so a change
// to a range, default or name in unit 1 has to be repeated in units 2 to 4.
TEST (HostParamTable, ModUnitsTwoToFourMirrorUnitOne)
{
    for (int unit = 2; unit <= 4; ++unit)
        for (int i = 183; i <= 327; ++i)
        {
            const auto u = juce::String (unit);
            // Two prefixes are in use, so both are replaced: mod_unit1_onoff becomes
            // mod_unit3_onoff and mod1_sah_smth becomes mod3_sah_smth for unit 3. The names follow
            // the same pattern below.
            const auto id = table().getId (i).replace ("mod_unit1_", "mod_unit" + u + "_").replace ("mod1_", "mod" + u + "_");
            const auto name = table().getName (i).replace ("Mod Unit1", "Mod Unit" + u).replace ("Mod1 ", "Mod" + u + " ");
            const int j = table().indexOf (id);
            // Stops the test when the ID is absent, as -1 would otherwise serve as an index in the
            // next lines. It also demands a place after the fixed part, whose last index is 391.
            ASSERT_GT (j, 391) << id;
            EXPECT_EQ (table().getName (j), name);
            EXPECT_EQ (table().getDefault (j), table().getDefault (i));
            EXPECT_EQ (table().getRange (j).start, table().getRange (i).start);
            EXPECT_EQ (table().getRange (j).end, table().getRange (i).end);
            EXPECT_EQ (table().getRange (j).interval, table().getRange (i).interval);
        }
}

// Every data block's ID list is declared, once, by exactly one block; the fixed indices
// belong to the blocks the index map names.
TEST (HostParamTable, EveryBlockIdIsDeclaredAndOwnedOnce)
{
    // Maps an ID to the label of the first block that claimed it; the later loops read an absent
    // key as unowned.
    std::map<juce::String, std::string> owner;
    // A failed emplace leaves the first owner in place, so the message can name both claimants. A
    // block that lists the same ID twice fails here too.
    auto claim = [&] (const juce::StringArray& list, const std::string& block)
    {
        for (const auto& id : list)
        {
            EXPECT_GE (table().indexOf (id), 0) << block << " ID missing from the table: " << id;
            EXPECT_TRUE (owner.emplace (id, block).second) << id << " claimed by " << block << " and " << owner[id];
        }
    };

    // The lists have to be built before claim reads them. Dark, Step16 and Euclid blocks are not
    // created here, so their IDs stay unowned and are counted at the end.
    SeqCtrlParamBlock seqCtrl;  seqCtrl.buildParameterIds();
    ChainerParamBlock chainer;  chainer.buildParameterIds();
    MidiTrigParamBlock trig;    trig.buildParameterIds();
    HexaParamBlock hexa;        hexa.buildParameterIds();
    AcidParamBlock acid;        acid.buildParameterIds();
    M5816ParamBlock m5816;      m5816.buildParameterIds();
    ModRecordStore mod;         mod.buildParameterIds();

    juce::ValueTree scaleTree ("scale");
    MidiFxOctData oct; MidiFxTranspData tp; MidiFxScaleData scale (scaleTree); MidiFxHarmonizerData harm;
    MidiFxVeloData velo; MidiFxNoteChanceData chance; MidiFxNoteEchoData echo; MidiFxMidiCtrlData ctrl; MidiFxCcData cc;

    claim (seqCtrl.getParameterIds(), "seqctrl");
    claim (chainer.getParameterIds(), "chainer");
    claim (trig.getParameterIds(), "miditrig");
    claim (hexa.getParameterIds(), "hexa");
    claim (acid.getParameterIds(), "acid");
    claim (m5816.getParameterIds(), "m5816");
    claim (mod.units.ids, "mod units");
    claim (mod.macros.ids, "macros");
    for (int u = 0; u < kNumModUnits; ++u)
    {
        claim (mod.lfo[(size_t) u].ids, "lfo");
        claim (mod.probLfo[(size_t) u].ids, "plfo");
        claim (mod.stepLfo[(size_t) u].ids, "slfo");
        claim (mod.stepLfo[(size_t) u].panelIds, "slfo panel");
        claim (mod.envelope[(size_t) u].ids, "env");
        claim (mod.sah[(size_t) u].ids, "sah");
    }
    // The effects share the label "fx", but an ID listed by two of them still fails, since claim
    // goes by the ID and not by the label. buildFxIdsAndTree has to run before parameterIds is
    // read.
    for (MidiFxDataModelBase* m : std::initializer_list<MidiFxDataModelBase*> { &oct, &tp, &scale, &harm, &velo, &chance, &echo, &ctrl, &cc })
    {
        m->buildFxIdsAndTree();
        claim (m->parameterIds, "fx");
    }

    auto ownerAt = [&] (int i) { const auto it = owner.find (table().getId (i)); return it == owner.end() ? std::string() : it->second; };
    for (int i = 0; i < HostParameterTable::kFixedCount; ++i)
    {
        // The expected label has three forms: a block name must match exactly, "none" demands that
        // no block claimed the index, and an empty string skips the check. Indices outside the
        // ranges below, such as 0 to 81 and 390 to 391, keep "seqctrl".
        std::string expected = "seqctrl";
        if (i >= 82 && i <= 182)        expected = "hexa";
        else if (i == 183 || i == 184)  expected = "mod units";
        else if (i >= 185 && i <= 327)  expected = "";   // any modulation record, or none
        else if (i >= 328 && i <= 335)  expected = "macros";
        else if (i == 336)              expected = "seqctrl";
        else if (i >= 337 && i <= 356)  expected = "chainer";
        else if (i == 357 || i == 358)  expected = "miditrig";
        else if (i >= 359 && i <= 378)  expected = "fx";
        else if (i >= 379 && i <= 389)  expected = "none";   // randomise buttons and the recorder
        if (expected == "none")
            EXPECT_EQ (ownerAt (i), "") << table().getId (i);
        else if (! expected.empty())
            EXPECT_EQ (ownerAt (i), expected) << table().getId (i) << " at " << i;
    }

    // What no block here claims: the kept-only switches and the per-step families of the
    // blocks that keep their own lists.
    int sequencerFamily = 0;
    // Walks the whole table, including the families after the fixed part, and looks at what is
    // still without an owner.
    for (int i = 0; i < table().size(); ++i)
    {
        const auto& id = table().getId (i);
        if (owner.count (id) != 0)
            continue;
        const bool panelOnly = id.startsWith ("rnd_button") || id == "record_leng";
        if (panelOnly)
            continue;
        // Character 7 is the one right after "seq_acc", so a digit there marks a per-step accent
        // such as seq_acc5, and other IDs with that beginning do not pass as unowned.
        const bool perStep = id.startsWith ("seq_pitch") || id.startsWith ("seq_oct") || id.startsWith ("seq_sld")
                          || id.startsWith ("seq_on") || id.startsWith ("seq_prob")
                          || (id.startsWith ("seq_acc") && juce::CharacterFunctions::isDigit (id[7]))
                          || id.startsWith ("darkseq_pitch") || id.startsWith ("darkseq_button")
                          || id.startsWith ("m5816_") || id.startsWith ("step16_") || id.startsWith ("euclid_");
        EXPECT_TRUE (perStep) << "unowned ID " << id;
        sequencerFamily += perStep ? 1 : 0;
    }
    // Acid and M5816 IDs were claimed above, so their list sizes come off the total. If both lists
    // hold 416, then 1388 - 832 = 556 remain, which is Dark 112 + Step16 272 + Euclid 172. An ID
    // that one of the two leaves out of its list raises both sides by one.
    EXPECT_EQ (sequencerFamily, kSequencerFamilyCount - acid.getParameterIds().size() - m5816.getParameterIds().size());
}

// The expected values are written out here rather than read from the records, so a changed record
// default has to be changed in the table and in this list. For example, 0.63, 0.5 and 1 are the
// Step16 record's velocity, gate and probability constants, and m5816_scount16 at 3 is that
// record's plainStepCount.
TEST (HostParamTable, SequencerFamilyDefaultsMatchTheRecordDefaults)
{
    struct Case { const char* id; float def; };
    for (const auto& c : { Case { "seq_on16", 1 }, Case { "seq_prob1", 1 }, Case { "m5816_velo3", 0.63f },
                           Case { "m5816_scount16", 3 }, Case { "m5816_step9_subonoff4", 1 }, Case { "m5816_on1", 1 },
                           Case { "step16_velo16", 0.63f }, Case { "step16_gate2", 0.5f }, Case { "step16_prob7", 1 },
                           Case { "euclid_trk1_steps", 15 }, Case { "euclid_trk4_pulse", 5 }, Case { "euclid_trk3_rot", 6 },
                           Case { "euclid_trk2_pitch", 64 }, Case { "euclid_trk4_velo", 0.63f }, Case { "euclid_trk1_onoff", 1 },
                           Case { "fx_harm_vel6", 1 }, Case { "fx_necho_delay_sync", 1 }, Case { "fx_chance_tarhi", 1 } })
    {
        const int i = table().indexOf (c.id);
        // An unknown ID gives -1, so the test stops before using it as an index.
        ASSERT_GE (i, 0) << c.id;
        EXPECT_EQ (table().getDefault (i), c.def) << c.id;
    }
}
