/*
 * Builds the plug-in's host parameter list: five parallel lists hold ID, name, range, default and
 * kind, and a map leads from an ID back to its position. The constructor runs buildParameterTable,
 * whose helpers append through add(), directly or by way of addCompanions and addWithMods, so the
 * order of the calls alone fixes each index. Callers reach one shared const instance through
 * shared() and look positions up with indexOf(). Inserting, removing or moving an entry shifts the
 * index of everything behind it.
 */
#include "KwHostParamTable.h"

namespace
{
// add() takes a step of 0 or less as the sign of a Float parameter, so this value decides the kind
// as well as the range.
constexpr float kCont = 0.0f;   // continuous
constexpr float kStep = 1.0f;   // whole steps

juce::String num (int n) { return juce::String (n); }

// A plain entry of the fixed part of the table.
struct Row
{
    // Complete strings in addSeqControls, but only suffixes in addModUnit, which puts the unit's
    // prefix in front of both.
    const char* id;
    const char* name;
    float lo, hi, step, def;
};

// A sequencer-control parameter with its two modulation slots following it.
struct ModRow
{
    const char* id;
    const char* name;
    float lo, hi, step, def;
    // Needed where the slots are spelled differently from their parameter: "DarkSEQ Dir1" is
    // followed by "DarkSeq Dir1 ModS1".
    const char* stem;   // nullptr: the display name
};
} // namespace

HostParameterTable::HostParameterTable()
{
    buildParameterTable();
}

const HostParameterTable& HostParameterTable::shared()
{
    // Built on the first call; C++ makes concurrent first callers wait until the table is
    // complete. After that it is only read.
    static const HostParameterTable table;
    return table;
}

// Returns -1 for an unknown ID, so check the result before using it as an index into the lists.
int HostParameterTable::indexOf (const juce::String& id) const noexcept
{
    const auto it = byId.find (id);
    return it == byId.end() ? -1 : it->second;
}

// The one place that appends, which keeps the five lists the same length and the map in step with
// them.
void HostParameterTable::add (const juce::String& id, const juce::String& name, float lo, float hi, float step, float def)
{
    // IDs must be unique: for a repeated one emplace would keep the first index while the lists
    // still grew.
    jassert (byId.find (id) == byId.end());
    jassert (def >= lo && def <= hi);

    // Has to come before the push_back below, because the size at this moment is the index the new
    // entry will get.
    byId.emplace (id, (int) ids.size());
    ids.push_back (id);
    names.push_back (name);
    ranges.emplace_back (lo, hi, step, 1.0f, false);
    defaults.push_back (def);
    // A whole-step range of exactly 0..1 counts as a switch. So seq_velo (step 0) is Float,
    // seq_clkstrthostsync (0..1, step 1) is Bool and seq_mode (0..5, step 1) is Int.
    kinds.push_back (step <= 0.0f ? KwParamKind::Float
                                  : (lo == 0.0f && hi == 1.0f ? KwParamKind::Bool : KwParamKind::Int));
}

// Adds the modulation slots of a parameter that is already in the table: first every source, then
// every depth. With two slots seq_dir gets seq_dir_modsrc1, seq_dir_modsrc2, seq_dir_moddep1 and
// seq_dir_moddep2.
void HostParameterTable::addCompanions (const juce::String& id, const juce::String& stem, int slots)
{
    for (int k = 1; k <= slots; ++k)
        add (id + "_modsrc" + num (k), stem + " ModS" + num (k), 0.0f, 12.0f, kStep, 0.0f);
    // Depths are bipolar and start at 0, in the middle of their range.
    for (int k = 1; k <= slots; ++k)
        add (id + "_moddep" + num (k), stem + " ModD" + num (k), -1.0f, 1.0f, kCont, 0.0f);
}

// Adds 1 + 2 * slots entries in a row, so a parameter with two slots takes five indices.
void HostParameterTable::addWithMods (const juce::String& id, const juce::String& name, float lo, float hi,
                                      float step, float def, int slots, const juce::String& stem)
{
    add (id, name, lo, hi, step, def);
    addCompanions (id, stem.isEmpty() ? name : stem, slots);
}

void HostParameterTable::buildParameterTable()
{
    // Starting from empty lists makes the first entry index 0 whatever the object held before.
    ids.clear();
    names.clear();
    ranges.clear();
    defaults.clear();
    kinds.clear();
    byId.clear();
    nonAutomatable.clearQuick();

    // Room for the whole table, which comes to 2445 entries, so that the lists do not reallocate
    // while they fill.
    ids.reserve (2600);
    names.reserve (2600);
    ranges.reserve (2600);
    defaults.reserve (2600);
    kinds.reserve (2600);
    byId.reserve (2600);

    addSeqControls();        // 0..81
    addHexa();               // 82..182
    addModUnit (1);          // 183..327
    addMacrosToRecorder();   // 328..391
    // 82 + 101 + 145 + 64 = 392 entries. A row added to or dropped from one of the four calls
    // above trips this in a debug build.
    jassert (size() == kFixedCount);

    // Units 2 to 4 come after the fixed part, not next to unit 1: they take 392..536, 537..681 and
    // 682..826.
    for (int unit = 2; unit <= 4; ++unit)
        addModUnit (unit);
    // 230 entries, 827..1056.
    addMidiFxUnits();
    // 1388 entries, 1057..2444.
    addSequencerBlocks();
}

// 5 plain entries, 14 with two slots (70), 2 switches and the pitch shift with its slots (5) make
// 82.
void HostParameterTable::addSeqControls()
{
    static const Row head[] = {
        { "seq_mode",            "SEQ Mode",                0, 5, kStep, 0 },
        { "seq_clock",           "SEQ Clock",               0, 9, kStep, 7 },
        { "seq_clktype",         "SEQ Clock Type",          0, 2, kStep, 0 },
        { "seq_clkstrthostsync", "SEQ Start Pos Host Sync", 0, 1, kStep, 0 },
        { "seq_midich",          "Midi CH",                 0, 15, kStep, 0 },
    };
    for (const auto& r : head)
        add (r.id, r.name, r.lo, r.hi, r.step, r.def);

    static const ModRow mods[] = {
        { "seq_dir",         "SEQ Dir",          0, 5,    kStep, 0,   nullptr },
        { "seq_clkmul",      "SEQ Clock Mul",    0, 1,    kCont, 0.5, nullptr },
        { "seq_shuffle",     "SEQ Shuffle",      0, 1,    kCont, 0.5, nullptr },
        { "seq_strt",        "SEQ Start",        0, 15,   kStep, 0,   nullptr },
        { "seq_size",        "SEQ Size",         0, 15,   kStep, 15,  nullptr },
        { "seq_velo",        "SEQ Velo",         0, 1,    kCont, 0.5, nullptr },
        { "seq_gate",        "SEQ Gate",         0, 1,    kCont, 0.5, nullptr },
        { "seq_acc",         "SEQ Acc",          0, 1,    kCont, 0.5, nullptr },
        { "seq_reset",       "SEQ Reset",        0, 1024, kStep, 0,   nullptr },
        { "darkseq_dir1",    "DarkSEQ Dir1",     0, 2,    kStep, 0,   "DarkSeq Dir1" },
        { "darkseq_dir2",    "DarkSEQ Dir2",     0, 2,    kStep, 0,   "DarkSeq Dir2" },
        { "darkseq_oct1",    "DarkSEQ Oct1",     0, 2,    kStep, 1,   "DarkSeq Oct1" },
        { "darkseq_oct2",    "DarkSEQ Oct2",     0, 2,    kStep, 1,   "DarkSeq Oct2" },
        { "darkseq_knobrng", "DarkSEQ Knob RNG", 0, 4,    kStep, 0,   nullptr },
    };
    // An empty stem tells addWithMods to use the display name for the slots too.
    for (const auto& r : mods)
        addWithMods (r.id, r.name, r.lo, r.hi, r.step, r.def, 2, r.stem != nullptr ? r.stem : "");

    add ("seqctrl_velo_globalstep", "Velo Global/Step", 0, 1, kStep, 0);
    add ("seqctrl_gate_globalstep", "Gate Global/Step", 0, 1, kStep, 0);
    addWithMods ("seq_pshift", "Pitch Shift", -24, 24, kStep, 0, 2);
}

// Adds 101 entries: 35 for the pitches, 51 for the three weight groups and 15 for the
// probabilities.
void HostParameterTable::addHexa()
{
    // Pitches carry IDs 1..7 but show 0..6; their companions come after all seven.
    for (int n = 1; n <= 7; ++n)
        add ("hexa_pitch" + num (n), "Hexa Pitch" + num (n - 1), 0, 12, kStep, 0);
    // The shifted number applies to the slots as well: hexa_pitch1_modsrc1 is shown as "Hexa
    // Pitch0 ModS1".
    for (int n = 1; n <= 7; ++n)
        addCompanions ("hexa_pitch" + num (n), "Hexa Pitch" + num (n - 1), 2);

    // One-slot weight groups: members first, then their (source, depth) pairs.
    struct Group { const char* id; const char* name; int count; int defaultOne; };
    // defaultOne is the 1-based member that starts at weight 1 while the others in its group start
    // at 0, so hexa_centerstepact2 is the one set in the second group.
    static const Group groups[] = {
        { "hexa_stepact",       "Hexa Step Act",        5, 1 },
        { "hexa_centerstepact", "Hexa Center Step Act", 7, 2 },
        { "hexa_stepoct",       "Hexa Step Oct",        5, 3 },
    };
    for (const auto& g : groups)
    {
        for (int n = 1; n <= g.count; ++n)
            add (g.id + num (n), g.name + num (n), 0, 1, kCont, n == g.defaultOne ? 1.0f : 0.0f);
        // One slot each, so the source and depth of a member are neighbours:
        // hexa_stepact1_modsrc1, hexa_stepact1_moddep1, then member 2.
        for (int n = 1; n <= g.count; ++n)
            addCompanions (g.id + num (n), g.name + num (n), 1);
    }

    addWithMods ("hexa_trigprob", "Hexa Trig Prob", 0, 1, kCont, 1, 2);
    addWithMods ("hexa_slurprob", "Hexa Slur Prob", 0, 1, kCont, 0, 2);
    addWithMods ("hexa_accprob",  "Hexa Acc Prob",  0, 1, kCont, 0, 2);
}

// Adds the same 145 entries for each unit: 2 + 11 + 8 + 18 + 96 + 10. Entries with equal offsets
// in two units therefore have equal meaning, and a new row moves the start of the units behind it.
void HostParameterTable::addModUnit (int unit)
{
    const auto u = num (unit);
    // Two prefixes are in use: the switch and type are mod_unit1_onoff and mod_unit1_type, the
    // rest start with mod1.
    const juce::String idU = "mod_unit" + u, nameU = "Mod Unit" + u;
    const juce::String id = "mod" + u, name = "Mod" + u;

    add (idU + "_onoff", nameU + " OnOff", 0, 1, kStep, 1);
    add (idU + "_type",  nameU + " Type",  0, 4, kStep, 0);

    // Suffix rows shared by the LFO, Prob LFO, envelope and S&H parameters.
    static const Row lfo[] = {
        { "_lfo_wave",  " LFO Wave",     0, 7, kStep, 0 },
        { "_lfo_rate",  " LFO Rate",     0, 1, kCont, 0.5 },
        { "_lfo_ph",    " LFO Phase",    0, 1, kCont, 0 },
        { "_lfo_offst", " LFO Offset",   0, 1, kCont, 0.5 },
        { "_lfo_jit",   " LFO Jitter",   0, 1, kCont, 0 },
        { "_lfo_sync",  " LFO Sync",     0, 1, kStep, 0 },
        { "_lfo_inv",   " LFO Inv",      0, 1, kStep, 0 },
        { "_lfo_squ",   " LFO Square",   0, 1, kStep, 0 },
        { "_lfo_sat",   " LFO Saturate", 0, 1, kStep, 0 },
        { "_lfo_wid",   " LFO Width",    0, 1, kCont, 1 },
        { "_lfo_smth",  " LFO Smth",     0, 1, kCont, 0 },
    };
    for (const auto& r : lfo)
        add (id + r.id, name + r.name, r.lo, r.hi, r.step, r.def);

    // The eight entries sit between the two suffix tables because their IDs need a number at the
    // end.
    for (int k = 1; k <= 8; ++k)
        add (id + "_plfo_wp" + num (k), name + " PLFO Prob" + num (k), 0, 1, kCont, 0.5);

    static const Row plfo[] = {
        { "_plfo_raterngonoff", " PLFO RRng",       0, 1, kStep, 0 },
        { "_plfo_raterngmin",   " PLFO RRngMin",    0, 1, kCont, 0 },
        { "_plfo_raterngmax",   " PLFO RRngMax",    0, 1, kCont, 1 },
        { "_plfo_phrngonoff",   " PLFO PRng",       0, 1, kStep, 0 },
        { "_plfo_phrngmin",     " PLFO PRngMin",    0, 1, kCont, 0 },
        { "_plfo_phrngmax",     " PLFO PRngMax",    0, 1, kCont, 1 },
        { "_plfo_rate",         " PLFO Rate",       0, 1, kCont, 0.5 },
        { "_plfo_sync",         " PLFO Sync",       0, 1, kStep, 0 },
        { "_plfo_ph",           " PLFO Phase",      0, 1, kCont, 0 },
        { "_plfo_phinv",        " PLFO PhaseInv",   0, 1, kStep, 0 },
        { "_plfo_sat",          " PLFO Saturetion", 0, 1, kStep, 0 },
        { "_plfo_squ",          " PLFO Square",     0, 1, kStep, 0 },
        { "_slfo_wave",         " SLFO Wave",       0, 13, kStep, 13 },
        { "_slfo_spd",          " SLFO Spd",        0, 24, kStep, 9 },
        { "_slfo_start",        " SLFO Start",      0, 15, kStep, 0 },
        { "_slfo_size",         " SLFO Size",       0, 15, kStep, 15 },
        { "_slfo_swg",          " SLFO Swg",        0, 1, kCont, 0.5 },
        { "_slfo_stepratemode", " SLFO StepRate Mode", 0, 1, kStep, 0 },
    };
    for (const auto& r : plfo)
        add (id + r.id, name + r.name, r.lo, r.hi, r.step, r.def);

    static const Row perStep[] = {
        { "_slfo_w",    " SLFO Wave",        0, 12, kStep, 12 },
        { "_slfo_vl",   " SLFO Val",         0, 1,  kCont, 0 },
        { "_slfo_lk",   " SLFO Lock",        0, 1,  kStep, 0 },
        { "_slfo_on",   " SLFO OnOff",       0, 1,  kStep, 1 },
        { "_slfo_m1_r", " SLFO Mode1 Rate",  0, 25, kStep, 0 },
        { "_slfo_m2_r", " SLFO Mode2 Rate",  0, 1,  kCont, 0.5 },
    };
    // All 16 steps of one row come before the next row. The block starts 39 entries into the unit,
    // so step k of row r (from 0) is at 39 + 16 * r + k - 1; in unit 1, mod1_slfo_vl1 is 183 + 39
    // + 16 = 238.
    for (const auto& r : perStep)
        for (int k = 1; k <= 16; ++k)
            add (id + r.id + num (k), name + r.name + num (k), r.lo, r.hi, r.step, r.def);

    static const Row tail[] = {
        { "_plexen_frate", " Plexen Rate",     0, 1,  kCont, 0.5 },
        { "_plexen_srate", " Plexen SyncRate", 0, 27, kStep, 12 },
        { "_plexen_sync",  " Plexen Sync",     0, 1,  kStep, 0 },
        { "_sah_srcwave",  " S&H Wave",        0, 4,  kStep, 4 },
        { "_sah_srcrate",  " S&H Src Rate",    0, 1,  kCont, 0.5 },
        { "_sah_srcsync",  " S&H Src Sync",    0, 1,  kStep, 0 },
        { "_sah_srcph",    " S&H Src Ph",      0, 1,  kCont, 0 },
        { "_sah_dstrate",  " S&H SmplRate",    0, 1,  kCont, 0.5 },
        { "_sah_dstsync",  " S&H Smpl Sync",   0, 1,  kStep, 0 },
        { "_sah_smth",     " S&H Smth",        0, 1,  kCont, 0 },
    };
    for (const auto& r : tail)
        add (id + r.id, name + r.name, r.lo, r.hi, r.step, r.def);
}

// Adds 64 entries: 8 macros, 21 for snapshots and chainer, 2 for the MIDI trigger, 20 for the
// octave, transpose and scale effects, 10 randomize buttons and 3 for recorder and clock.
void HostParameterTable::addMacrosToRecorder()
{
    // The differing step makes knobs Float and buttons Bool in add().
    for (int k = 1; k <= 8; ++k)   // 1..4 knobs, 5..8 buttons
        add ("mod_macro" + num (k), "Macro" + num (k), 0, 1, k <= 4 ? kCont : kStep, 0);

    add ("snapshot_snap",            "Snapshot",                 0, 11, kStep, 0);
    add ("snapshot_snapmidi",        "Snapshot MidiCtrl",        0, 1,  kStep, 0);
    add ("snapshot_chainer_onoff",   "Snapshot Chainer On/Off",  0, 1,  kStep, 0);
    // The defaults 3, 2 and 0 for size, increment and steps equal the starting values in
    // ChainerParamBlock; change them together, or the block and the host disagree until a value
    // arrives.
    add ("snapshot_chainer_size",    "Snapshot Chainer Size",    0, 15, kStep, 3);
    add ("snapshot_chainer_stepinc", "Snapshot Chainer StepInc", 0, 4,  kStep, 2);
    for (int n = 1; n <= 16; ++n)
        add ("snapshot_chainer_step" + num (n), "Snapshot Chainer Step" + num (n), 0, 15, kStep, 0);

    add ("miditrig_onoff", "Midi Trigger On/Off", 0, 1, kStep, 0);
    add ("miditrig_mode",  "Midi Trigger Mode",   0, 2, kStep, 0);

    // These three effects belong to the fixed part; the other effect units are added by
    // addMidiFxUnits, behind modulation unit 4.
    add ("fx_oct_onoff", "FX Oct OnOff", 0, 1, kStep, 1);
    addWithMods ("fx_oct", "FX Oct", -2, 2, kStep, 0, 2);
    add ("fx_tp_onoff", "FX TP OnOff", 0, 1, kStep, 1);
    add ("fx_tp_midictrl", "FX TP Midi Ctrl", 0, 1, kStep, 0);
    addWithMods ("fx_tp", "FX TP", -12, 12, kStep, 0, 2);
    add ("fx_scale_onoff", "FX Scale OnOff", 0, 1, kStep, 1);
    addWithMods ("fx_scale_root", "FX Scale Root", 0, 11, kStep, 0, 2);
    add ("fx_scale_rootshft", "FX Scale Root Shift", 0, 1, kStep, 0);

    for (int n = 1; n <= 10; ++n)
        add ("rnd_button" + num (n), "Randomize Button" + num (n), 0, 1, kStep, 0);

    add ("record_leng", "Record Leng",       0, 128, kStep, 0);
    add ("seq_restart", "SEQ Clock ReStart", 0, 1,   kStep, 0);
    add ("seq_resync",  "SEQ Clock ReSync",  0, 1,   kStep, 0);
}

// Adds 230 entries: harmonizer 61, velocity 16, note echo 39, chance 28, controllers 65 and MIDI
// control 21.
void HostParameterTable::addMidiFxUnits()
{
    // Each unit in its data model's ID-list order.

    // Harmonizer: per voice source and depth of slot 1 come before slot 2.
    add ("fx_harm_onoff", "FX Harm OnOff", 0, 1, kStep, 1);
    for (int v = 1; v <= 6; ++v)
    {
        struct Part { const char* id; const char* name; float lo, hi, step, def; };
        const Part parts[] = { { "fx_harm_pshift", "FX Harm PShift", -36, 36, kStep, 0 },
                               { "fx_harm_vel",    "FX Harm Vel",    0,   2,  kCont, 1 } };
        // Pitch shift with its slots, then velocity with its slots, before the next voice: ten
        // entries per voice.
        for (const auto& p : parts)
        {
            const auto pid = p.id + num (v), pname = p.name + num (v);
            add (pid, pname, p.lo, p.hi, p.step, p.def);
            for (int k = 1; k <= 2; ++k)
            {
                // Written out because addCompanions would put both sources first. Here the order
                // is modsrc1, moddep1, modsrc2, moddep2.
                add (pid + "_modsrc" + num (k), pname + " ModS" + num (k), 0, 12, kStep, 0);
                add (pid + "_moddep" + num (k), pname + " ModD" + num (k), -1, 1, kCont, 0);
            }
        }
    }

    add ("fx_vel_onoff", "FX Vel OnOff", 0, 1, kStep, 1);
    addWithMods ("fx_vel_rnd",   "FX Vel Rnd",   0, 1, kCont, 0, 2);
    addWithMods ("fx_vel_rnghi", "FX Vel RngHi", 0, 1, kCont, 1, 2);
    addWithMods ("fx_vel_rnglo", "FX Vel RngLo", 0, 1, kCont, 0, 2);

    // Note Echo: the delay's source ID says "delayt", its depth "delay". A unit as inserted
    // is the unit its Initialize gives: three repeats (four echoes).
    add ("fx_necho_onoff", "FX NEcho OnOff", 0, 1, kStep, 1);
    add ("fx_necho_delay_stime", "FX NEcho Delay Sync Time", 0, 15, kStep, 0);
    // Added by hand, since addWithMods derives the source and depth IDs from a single stem.
    add ("fx_necho_delayt_modsrc1", "FX NEcho Delay ModS1", 0, 12, kStep, 0);
    add ("fx_necho_delay_moddep1", "FX NEcho Delay ModD1", -1, 1, kCont, 0);
    addWithMods ("fx_necho_offset", "FX NEcho Offset", 0, 1, kCont, 0, 1);
    addWithMods ("fx_necho_repeat", "FX NEcho Repeat", 0, 7, kStep, 3, 1);
    addWithMods ("fx_necho_pitch", "FX NEcho Pitch", -127, 127, kStep, 0, 1);
    // Each of the three rows runs through its eight steps before the next one starts, 24 entries
    // in all.
    for (int k = 1; k <= 8; ++k)
        add ("fx_necho_stepvel" + num (k), "FX NEcho Step Vel" + num (k), 0, 1, kCont, 1);
    for (int k = 1; k <= 8; ++k)
        add ("fx_necho_steponoff" + num (k), "FX NEcho Step On" + num (k), 0, 1, kStep, 1);
    for (int k = 1; k <= 8; ++k)
        add ("fx_necho_stepshift" + num (k), "FX NEcho Step Shift" + num (k), -1, 1, kCont, 0);
    add ("fx_necho_delay_ftime", "FX NEcho Delay Free Time", 0, 1, kCont, 0);
    add ("fx_necho_delay_sync", "FX NEcho Delay Sync", 0, 1, kStep, 1);

    add ("fx_chance_onoff", "FX Chance OnOff", 0, 1, kStep, 1);
    addWithMods ("fx_chance_ch",    "FX Chance",           0, 1, kCont, 1, 2);
    // High at 1 and low at 0 leave the whole target range open by default.
    addWithMods ("fx_chance_tarhi", "FX Chance Target Hi", 0, 1, kCont, 1, 2);
    addWithMods ("fx_chance_tarlo", "FX Chance Target Lo", 0, 1, kCont, 0, 2);
    // Every key a target, as Initialize leaves them: with none the unit touches no note.
    for (int k = 1; k <= 12; ++k)
        add ("fx_chance_tarkey" + num (k), "FX Chance Target Key" + num (k), 0, 1, kStep, 1);

    // Midi CC: a target of 1..128 picks controller 0..127, 0 switches it off.
    add ("fx_ccctrl_onoff", "FX CC OnOff", 0, 1, kStep, 1);
    // Eight entries per controller: target, value, its four companions, then max and min.
    for (int i = 1; i <= 8; ++i)
    {
        add ("fx_ccctrl_target" + num (i), "FX CC Target" + num (i), 0, 128, kStep, 0);
        addWithMods ("fx_ccctrl_val" + num (i), "FX CC Val" + num (i), 0, 1, kCont, 0, 2);
        // The suffix follows the number, as in fx_ccctrl_val1max, and max comes before min, unlike
        // the MIDI control entries further down.
        add ("fx_ccctrl_val" + num (i) + "max", "FX CC Val" + num (i) + " Max", 0, 1, kCont, 1);
        add ("fx_ccctrl_val" + num (i) + "min", "FX CC Val" + num (i) + " Min", 0, 1, kCont, 0);
    }

    add ("fx_midictrl_onoff", "FX MidiCtrl OnOff", 0, 1, kStep, 1);
    addWithMods ("fx_midictrl_mw", "FX MidiCtrl MW", 0, 1, kCont, 0, 2);
    add ("fx_midictrl_mwmin", "FX MidiCtrl MW Min", 0, 1, kCont, 0);
    add ("fx_midictrl_mwmax", "FX MidiCtrl MW Max", 0, 1, kCont, 1);
    addWithMods ("fx_midictrl_at", "FX MidiCtrl AT", 0, 1, kCont, 0, 2);
    add ("fx_midictrl_atmin", "FX MidiCtrl AT Min", 0, 1, kCont, 0);
    add ("fx_midictrl_atmax", "FX MidiCtrl AT Max", 0, 1, kCont, 1);
    // The bipolar one of the three, starting at its centre; it has a maximum but no minimum entry.
    addWithMods ("fx_midictrl_pb", "FX MidiCtrl PB", -1, 1, kCont, 0, 2);
    add ("fx_midictrl_pbmax", "FX MidiCtrl PB Max", 0, 1, kCont, 1);
}

namespace
{
// One per-step row of a sequencer block: 16 values, named stem + step number.
struct StepRow
{
    // A stem without its number. The number keeps the Acid rows apart from the sequencer controls:
    // seq_acc1 is a step, seq_acc the global value.
    const char* id;
    const char* name;
    float lo, hi, step, def;
};
} // namespace

// Adds the blocks in the order Acid 416, Dark 112, M5816 416, Step16 272 and Euclid 172 entries,
// which makes 1388.
void HostParameterTable::addSequencerBlocks()
{
    // Rows with slots follow the blocks' list order: all 16 values, then the sources
    // (per step, slot 1 then 2), then the depths.
    auto rowWithSlots = [this] (const StepRow& r, int slots)
    {
        // A row takes 16 + 32 * slots entries: 80 with two slots, 48 with one.
        for (int n = 1; n <= 16; ++n)
            add (r.id + num (n), r.name + num (n), r.lo, r.hi, r.step, r.def);
        // With two slots, the source of step 3, slot 2 is 16 + 2 * 2 + 1 = 21 entries after the
        // row's first value.
        for (int n = 1; n <= 16; ++n)
            for (int k = 1; k <= slots; ++k)
                add (r.id + num (n) + "_modsrc" + num (k), r.name + num (n) + " ModS" + num (k), 0, 12, kStep, 0);
        // Same stepping as the sources, 16 * slots entries further on.
        for (int n = 1; n <= 16; ++n)
            for (int k = 1; k <= slots; ++k)
                add (r.id + num (n) + "_moddep" + num (k), r.name + num (n) + " ModD" + num (k), -1, 1, kCont, 0);
    };
    auto plainRow = [this] (const StepRow& r)
    {
        for (int n = 1; n <= 16; ++n)
            add (r.id + num (n), r.name + num (n), r.lo, r.hi, r.step, r.def);
    };

    // Acid
    for (const StepRow& r : { StepRow { "seq_pitch", "Acid Pitch", 0, 12, kStep, 0 },
                              StepRow { "seq_oct",   "Acid Oct",  -2, 2,  kStep, 0 },
                              StepRow { "seq_acc",   "Acid Acc",   0, 1,  kStep, 0 },
                              StepRow { "seq_sld",   "Acid Slide", 0, 1,  kStep, 0 },
                              StepRow { "seq_on",    "Acid On",    0, 1,  kStep, 1 } })
        rowWithSlots (r, 2);
    // The probability has no slots, so it adds 16 entries to the 400 of the five rows above.
    plainRow ({ "seq_prob", "Acid Prob", 0, 1, kCont, 1 });

    // Dark
    rowWithSlots ({ "darkseq_pitch", "DarkSEQ Pitch", 0, 1, kCont, 0 }, 2);
    plainRow ({ "darkseq_buttona", "DarkSEQ Trig", 0, 2, kStep, 0 });
    plainRow ({ "darkseq_buttonb", "DarkSEQ Flow", 0, 2, kStep, 0 });

    // M5816
    rowWithSlots ({ "m5816_pitch", "M5816 Pitch", 0, 12, kStep, 0 }, 2);
    rowWithSlots ({ "m5816_oct",   "M5816 Oct",  -2, 2,  kStep, 0 }, 1);
    rowWithSlots ({ "m5816_velo",  "M5816 Velo",  0, 1,  kCont, 0.63f }, 1);
    rowWithSlots ({ "m5816_gate",  "M5816 Gate",  0, 1,  kCont, 0.5f }, 1);
    plainRow ({ "m5816_scount", "M5816 Step Count", 0, 6, kStep, 3 });
    // Goes through the four switches of a step before the next step, 64 entries, all on by
    // default.
    for (int n = 1; n <= 16; ++n)
        for (int j = 1; j <= 4; ++j)
            add ("m5816_step" + num (n) + "_subonoff" + num (j), "M5816 Step" + num (n) + " Sub On" + num (j), 0, 1, kStep, 1);
    // Three links a step, one fewer than the sub switches, 48 entries, all off by default.
    for (int n = 1; n <= 16; ++n)
        for (int j = 1; j <= 3; ++j)
            add ("m5816_step" + num (n) + "_subconnect" + num (j), "M5816 Step" + num (n) + " Sub Link" + num (j), 0, 1, kStep, 0);
    plainRow ({ "m5816_sld",  "M5816 Slide", 0, 1, kStep, 0 });
    plainRow ({ "m5816_skip", "M5816 Skip",  0, 1, kStep, 0 });
    plainRow ({ "m5816_on",   "M5816 On",    0, 1, kStep, 1 });
    plainRow ({ "m5816_prob", "M5816 Prob",  0, 1, kCont, 1 });

    // Step16
    rowWithSlots ({ "step16_pitch", "Step16 Pitch", 0, 12, kStep, 0 }, 2);
    // One slot from here to the gate row, against two for the pitch.
    rowWithSlots ({ "step16_oct",   "Step16 Oct",  -2, 2,  kStep, 0 }, 1);
    rowWithSlots ({ "step16_velo",  "Step16 Velo",  0, 1,  kCont, 0.63f }, 1);
    rowWithSlots ({ "step16_gate",  "Step16 Gate",  0, 1,  kCont, 0.5f }, 1);
    plainRow ({ "step16_stepact",       "Step16 Action",  0, 7, kStep, 0 });
    plainRow ({ "step16_stepactdivmul", "Step16 Div/Rep", 0, 1, kStep, 0 });
    plainRow ({ "step16_prob",          "Step16 Prob",    0, 1, kCont, 1 });

    // Euclid: per track the three switches, then eight controls each followed by
    // its four companions.
    static const float steps[] = { 15, 7, 11, 7 }, pulses[] = { 3, 1, 2, 5 },
                       rots[] = { 0, 2, 6, 0 }, pitches[] = { 60, 64, 67, 71 };
    // Each track takes 3 + 8 * 5 = 43 entries, so the same control of the next track is 43 indices
    // further on. The default arrays count from 0, hence t - 1: track 4 starts with steps 7,
    // pulses 5, rotation 0 and pitch 71.
    for (int t = 1; t <= 4; ++t)
    {
        const auto id = "euclid_trk" + num (t), name = "Euclid Trk" + num (t);
        add (id + "_onoff",    name + " OnOff",     0, 1,  kStep, 1);
        add (id + "_pmodrng",  name + " PMod Rng",  0, 10, kStep, 0);
        add (id + "_prelmode", name + " Rel Mode",  0, 1,  kStep, 0);
        addWithMods (id + "_steps",  name + " Steps",  0, 15,   kStep, steps[t - 1], 2);
        addWithMods (id + "_pulse",  name + " Pulses", 0, 15,   kStep, pulses[t - 1], 2);
        addWithMods (id + "_rot",    name + " Rotate", 0, 15,   kStep, rots[t - 1], 2);
        addWithMods (id + "_pitch",  name + " Pitch",  0, 127,  kStep, pitches[t - 1], 2);
        addWithMods (id + "_velo",   name + " Velo",   0, 1,    kCont, 0.63f, 2);
        addWithMods (id + "_gate",   name + " Gate",   0, 1,    kCont, 0.5f, 2);
        addWithMods (id + "_acc",    name + " Acc",    0, 1,    kCont, 0, 2);
        addWithMods (id + "_pshift", name + " PShift", -127, 127, kStep, 0, 2);
    }
}
