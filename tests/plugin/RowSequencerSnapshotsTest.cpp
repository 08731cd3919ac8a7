/*
 * Stores different values in snapshots 2 and 5 for four sequencer modes and checks that they come
 * back through the host parameters. fill() writes them and expectRecalled() selects each mode and
 * snapshot again and compares, with snapshot 0 expected to hold the defaults. The tests put one
 * operation between the two: nothing, a trip through the state document, or a reset. The copy is
 * checked on single values instead. A mode is chosen before its snapshot in both helpers, as the
 * recall is checked for the mode that is selected.
 */
#include "support/ProcessorTestRig.h"

// The Step16, Dark, Acid and M5816 snapshots inside the processor: recall, copy, reset and the state
// document, seen through the host parameters as a host sees them.
namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;

float rowValueOf (Processor& p, const char* id)
{
    // An unknown id fails the test here and yields -999, which no setting expects, instead of
    // being used as an index.
    const int i = p.getParameterIndex (id);
    EXPECT_GE (i, 0) << id;
    return i < 0 ? -999.0f : p.getParameterValueByIndex (i);
}

// The snapshot numbers count from 0, as the host parameter does; the state document names the same
// two snap3 and snap6.
struct Setting { const char* id; float inSnapshot2, inSnapshot5; };

// Step16 (mode 3) and Dark (mode 1) values that differ from their defaults, per snapshot.
const Setting step16Settings[] = {
    { "step16_pitch3", 7, 2 }, { "step16_oct16", -2, 1 }, { "step16_velo1", 0.25f, 0.75f },
    { "step16_stepact4", 2, 6 }, { "step16_stepactdivmul4", 1, 0 }, { "step16_prob9", 0.5f, 0.125f },
    { "step16_pitch5_modsrc2", 3, 9 }, { "step16_pitch5_moddep2", -0.5f, 0.25f },
};
const Setting darkSettings[] = {
    { "darkseq_pitch2", 0.5f, 0.75f }, { "darkseq_buttona7", 2, 1 }, { "darkseq_buttonb6", 1, 2 },
    { "darkseq_pitch2_modsrc1", 4, 11 }, { "darkseq_pitch2_moddep1", 0.5f, -1 },
};

// Acid (mode 0) and M5816 (mode 2), the M5816 sub-step switches and links among them.
const Setting acidSettings[] = {
    { "seq_pitch3", 7, 2 }, { "seq_acc4", 1, 1 }, { "seq_sld2", 1, 1 }, { "seq_oct5", -1, 2 },
    { "seq_on9", 0, 0 }, { "seq_prob7", 0.5f, 0.25f }, { "seq_pitch5_modsrc2", 3, 9 }, { "seq_pitch5_moddep2", -0.5f, 0.25f },
};
// Where both columns hold the same value, as for m5816_skip8, the row shows that the value was
// kept but cannot tell snapshot 2 from 5. The rows with two different values do that.
const Setting m5816Settings[] = {
    { "m5816_pitch3", 7, 2 }, { "m5816_scount4", 0, 6 }, { "m5816_step2_subonoff3", 0, 0 },
    { "m5816_step2_subconnect1", 1, 1 }, { "m5816_velo6", 0.25f, 0.75f }, { "m5816_skip8", 1, 1 },
    { "m5816_gate7_modsrc1", 2, 5 }, { "m5816_gate7_moddep1", -0.5f, 0.5f },
};

// The tables differ in length, so each is held as a pointer with its count.
struct Family { int mode; const Setting* settings; size_t count; };
const Family families[] = { { 3, step16Settings, std::size (step16Settings) },
                            { 1, darkSettings, std::size (darkSettings) },
                            { 0, acidSettings, std::size (acidSettings) },
                            { 2, m5816Settings, std::size (m5816Settings) } };

void fill (ProcessorRig& rig)
{
    for (const auto& f : families)
    {
        rig.set ("seq_mode", (float) f.mode);
        for (int snap : { 2, 5 })
        {
            rig.set ("snapshot_snap", (float) snap);
            for (size_t i = 0; i < f.count; ++i)
                rig.set (f.settings[i].id, snap == 2 ? f.settings[i].inSnapshot2 : f.settings[i].inSnapshot5);
        }
        // Leaves snapshot 5 before the next mode is chosen. Snapshot 0 is never written to and
        // keeps the defaults that expectRecalled() looks for.
        rig.set ("snapshot_snap", 0);
    }
}

// Selects each family and snapshot and checks what the recall hands back.
void expectRecalled (ProcessorRig& rig, const juce::String& what, bool filled = true)
{
    for (const auto& f : families)
    {
        rig.set ("seq_mode", (float) f.mode);
        // Snapshot 0 comes last, so its defaults must replace the values just recalled, and the
        // next mode again starts from snapshot 0.
        for (int snap : { 2, 5, 0 })
        {
            rig.set ("snapshot_snap", (float) snap);
            for (size_t i = 0; i < f.count; ++i)
            {
                const auto& s = f.settings[i];
                const int index = rig.proc().getParameterIndex (s.id);
                // For step16_pitch3 this gives 7 in snapshot 2, 2 in snapshot 5 and the default in
                // snapshot 0. With filled false the default is expected in all three, as after a
                // reset.
                const float expected = ! filled || snap == 0 ? rig.proc().getParameterTable().getDefault (index)
                                                            : snap == 2 ? s.inSnapshot2 : s.inSnapshot5;
                EXPECT_FLOAT_EQ (rowValueOf (rig.proc(), s.id), expected) << what << ": " << s.id << " in snapshot " << snap;
            }
        }
    }
}
} // namespace

TEST (RowSequencerSnapshots, RecallHandsEachSnapshotBack)
{
    ProcessorRig rig;
    fill (rig);
    expectRecalled (rig, "recall");
}

TEST (RowSequencerSnapshots, StateDocumentCarriesEveryTreeIntoAFreshInstance)
{
    ProcessorRig source;
    fill (source);
    juce::MemoryBlock state;
    source.proc().getStateInformation (state);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    for (const char* tag : { "Step16_Snapshot", "Dark_Snapshot", "Acid_Snapshot", "M5816_Snapshot" })
    {
        auto* tree = xml->getChildByName (tag);
        ASSERT_NE (tree, nullptr) << tag;
        EXPECT_EQ (tree->getNumChildElements(), 12) << tag;
    }
    // The element names count from 1: snap3 is snapshot 2, where fill() put a pitch of 7, and
    // snap6 is snapshot 5. There stoppos is expected to be 5 although no setting of that name was
    // written; the document carries it beside the buttons.
    EXPECT_EQ (xml->getChildByName ("Step16_Snapshot")->getChildByName ("snap3")->getDoubleAttribute ("step16_pitch3"), 7.0);
    EXPECT_EQ (xml->getChildByName ("Dark_Snapshot")->getChildByName ("snap6")->getIntAttribute ("stoppos"), 5);
    EXPECT_EQ (xml->getChildByName ("M5816_Snapshot")->getChildByName ("snap3")->getDoubleAttribute ("m5816_step2_subconnect1"), 1.0);

    ProcessorRig fresh;
    fresh.proc().setStateInformation (state.getData(), (int) state.getSize());
    // Finishes the work the load left for the message thread, so the values can be compared at
    // once.
    fresh.proc().runPendingMessageThreadWork();
    expectRecalled (fresh, "restored");
}

// A copy takes the whole snapshot: the records of every type, not only the playing one.
TEST (RowSequencerSnapshots, CopyTakesEveryTypeAndResetClearsEveryType)
{
    ProcessorRig rig;
    fill (rig);
    rig.set ("seq_mode", 3);
    // Step16 is selected during the copy, while the Dark values checked further down belong to a
    // type that is not.
    rig.proc().copySnapshotSlot (2, 7);
    rig.set ("snapshot_snap", 7);
    EXPECT_FLOAT_EQ (rowValueOf (rig.proc(), "step16_pitch3"), 7.0f);
    EXPECT_FLOAT_EQ (rowValueOf (rig.proc(), "step16_stepact4"), 2.0f);
    rig.set ("seq_mode", 1);
    rig.set ("snapshot_snap", 2);
    // Read from snapshot 2, the third when counted from 1, where fill() stored a 1. The copy is
    // compared with its source, not with a constant.
    const float darkInThree = rowValueOf (rig.proc(), "darkseq_buttonb6");
    rig.set ("snapshot_snap", 7);
    EXPECT_FLOAT_EQ (rowValueOf (rig.proc(), "darkseq_buttonb6"), darkInThree) << "Dark was not the playing type";

    rig.proc().resetSnapshotData();
    // Snapshot 7 was still selected from the copy. Going back to 0 gives the check the same
    // starting point as in the other tests.
    rig.set ("snapshot_snap", 0);
    expectRecalled (rig, "after the reset", false);
}
