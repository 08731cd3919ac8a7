/*
 * Saves the processor's state, loads it elsewhere and checks what arrives, what is kept and what
 * is refused. Most tests build a source rig, take its state as a binary block or as XML, often
 * edit that, and restore it into another rig. A load behaves in two ways, depending on
 * initialRestorePending: while the flag is up a restore is complete, and once it is down the
 * channel, the record length and a locked rack stay as they are. Tests lower the flag or call the
 * timer callbacks by hand to choose the moment. The last tests compare the written text with what
 * JUCE itself would write.
 */
#include "support/ProcessorTestRig.h"
#include "support/WaitUntil.h"

#include "plugin/KwMainPresets.h"
#include "plugin/PluginStateDocument.h"
#include "plugin/KwEditorModel.h"
#include "midifx/MidiFxVeloData.h"
#include "sequencers/KwSequencerSlots.h"

#include <array>
#include <functional>
#include <set>
#include <string>

namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;

int indexOf (Processor& p, const char* id)
{
    const int i = p.getParameterIndex (id);
    EXPECT_GE (i, 0) << id;
    return i;
}

float docValueOf (Processor& p, const char* id) { return p.getParameterValueByIndex (indexOf (p, id)); }

juce::MemoryBlock docStateOf (Processor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void restore (Processor& p, const juce::MemoryBlock& block)
{
    // The same entry point a host uses. The second call finishes what the load left for the
    // message thread, so callers can read the result at once.
    p.setStateInformation (block.getData(), (int) block.getSize());
    p.runPendingMessageThreadWork();
}

// A fresh instance's state with only its MIDI channel changed.
juce::MemoryBlock stateWithChannel (float channel)
{
    ProcessorRig source;
    source.set ("seq_midich", channel);
    return docStateOf (source.proc());
}

std::unique_ptr<juce::XmlElement> documentOf (const juce::MemoryBlock& block)
{
    // Gives null when the header or the XML cannot be read, so tests assert on the result before
    // using it.
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

juce::MemoryBlock wrap (const juce::XmlElement& xml)
{
    // Turns an edited document back into the binary form, so that it can go through the same load
    // as a host's state.
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

// Every parameter's current value, to show that a load changed nothing.
std::vector<float> allValues (Processor& p)
{
    std::vector<float> v;
    for (int i = 0; i < p.getNumHostParameters(); ++i)
        v.push_back (p.getParameterValueByIndex (i));
    return v;
}

int countNoteOffs (const std::vector<OutEvent>& events)
{
    int n = 0;
    for (const auto& e : events)
        n += e.message.isNoteOff() ? 1 : 0;
    return n;
}
} // namespace

TEST (StateDocument, FreshStateHasTheDocumentLayout)
{
    ProcessorRig rig;
    auto& p = rig.proc();
    const auto block = docStateOf (p);

    // The 9 bytes around the text are a mark of four, a length of four in little-endian order and
    // a closing zero. A block of 1009 bytes therefore has to give 1000 as its length.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String (static_cast<const char*> (block.getData()), 4), "VC2!");
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4),
               block.getSize() - 9);

    const auto xml = documentOf (block);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "KWMARLUNE2FREE");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Preset");
    // This is 1.4 as a float, widened to a double and written out. The text "1.4" would not match.
    EXPECT_EQ (xml->getStringAttribute ("pluginVersion"), "1.399999976158142");

    // The version, the name, one per parameter, four tables; nothing else.
    EXPECT_EQ (xml->getNumAttributes(), p.getNumHostParameters() + 6);
    for (int i = 0; i < p.getNumHostParameters(); ++i)
    {
        const auto id = p.getParameterIdByIndex (i);
        ASSERT_TRUE (xml->hasAttribute (id)) << id;
        EXPECT_FLOAT_EQ ((float) xml->getDoubleAttribute (id), p.getParameterValueByIndex (i)) << id;
    }
    // JUCE's base64 text begins with the number of bytes and a dot. 4096 bytes are the 1024 floats
    // of one envelope table.
    for (int u = 1; u <= 4; ++u)
        EXPECT_TRUE (xml->getStringAttribute ("plxtblstr" + juce::String (u)).startsWith ("4096.")) << u;

    juce::StringArray tags;
    for (auto* child : xml->getChildIterator())
        tags.add (child->getTagName());
    const juce::StringArray expected { "SeqCtrl_Snapshot", "Hexa_Snapshot", "Acid_Snapshot", "Dark_Snapshot",
                                       "M5816_Snapshot", "Step16_Snapshot", "Euclid_Snapshot",
                                       "uistate", "midifx", "scale", "plx1", "plx2", "plx3", "plx4" };
    // Each tag has to stand after the one before it, though other elements may lie between them. A
    // missing tag gives index -1, which is never greater than last, so it fails too.
    int last = -1;
    for (const auto& tag : expected)
    {
        const int at = tags.indexOf (tag);
        EXPECT_GT (at, last) << tag << " in " << tags.joinIntoString (" ");
        last = at;
    }
    // Every sequencer type with a block of its own keeps its twelve snapshots here.
    juce::StringArray snapshotTags { "SeqCtrl_Snapshot" };
    const KwSequencerSlots types;
    for (const auto& slot : types)
        if (slot.block != nullptr)
            snapshotTags.add (slot.block->snapshotTree.getType().toString());
    // SeqCtrl_Snapshot plus the six types that have a block. A type without a block adds no tree.
    EXPECT_EQ (snapshotTags.size(), 7);
    for (const auto& tag : snapshotTags)
    {
        auto* snaps = xml->getChildByName (tag);
        ASSERT_NE (snaps, nullptr) << tag;
        ASSERT_EQ (snaps->getNumChildElements(), 12) << tag;
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ (snaps->getChildElement (k)->getTagName(), "snap" + juce::String (k + 1)) << tag;
    }
}

TEST (StateDocument, ParametersAndSnapshotsReachAFreshInstance)
{
    ProcessorRig a;
    a.set ("seq_velo", 0.8f);
    a.set ("hexa_pitch3", 7.0f);
    a.set ("seq_midich", 5.0f);
    a.set ("snapshot_snap", 3.0f);
    // Written while snapshot 3 is selected, so the velocity now has two values: 0.3 there and 0.8
    // in snapshot 0. The document's parameter list carries the current 0.8, and the 0.3 has to
    // travel in a snapshot tree.
    a.set ("seq_velo", 0.3f);
    a.set ("snapshot_snap", 0.0f);
    ASSERT_FLOAT_EQ (docValueOf (a.proc(), "seq_velo"), 0.8f);

    ProcessorRig b;
    restore (b.proc(), docStateOf (a.proc()));
    EXPECT_FLOAT_EQ (docValueOf (b.proc(), "seq_velo"), 0.8f);
    EXPECT_FLOAT_EQ (docValueOf (b.proc(), "hexa_pitch3"), 7.0f);
    EXPECT_FLOAT_EQ (docValueOf (b.proc(), "seq_midich"), 5.0f);

    // The 0.3 was not among the parameters that were just restored; selecting the snapshot must
    // fetch it from the loaded records.
    b.set ("snapshot_snap", 3.0f);
    EXPECT_FLOAT_EQ (docValueOf (b.proc(), "seq_velo"), 0.3f);
    // The load itself must not mark the preset as changed.
    EXPECT_EQ (b.proc().presetNameValue.toString(), "Preset");
}

// A snapshot that is not the current one keeps its steps, the sub-step switches and links
// included, across a save and a load; recalling it hands them back to the host.
TEST (StateDocument, SequencerStepsOfEverySnapshotReachAFreshInstance)
{
    struct Case { const char* id; float value; };
    // Holds ids of two sequencer types. They are written together while mode 2 is selected, so the
    // seq_ values also show that a type which is not selected stores its edits.
    const Case cases[] = { { "m5816_step2_subonoff3", 0.0f }, { "m5816_step2_subconnect1", 1.0f },
                           { "m5816_scount2", 6.0f }, { "m5816_pitch2", 7.0f }, { "seq_acc3", 1.0f },
                           { "seq_sld2", 1.0f }, { "seq_prob5", 0.25f } };
    ProcessorRig a;
    a.set ("seq_mode", 2.0f);
    a.set ("snapshot_snap", 3.0f);
    for (const auto& c : cases)
        a.set (c.id, c.value);
    a.set ("snapshot_snap", 0.0f);
    a.set ("seq_mode", 0.0f);
    // If snapshot 0 already held these values, finding them after the load would say nothing about
    // snapshot 3.
    for (const auto& c : cases)
        EXPECT_NE (docValueOf (a.proc(), c.id), c.value) << c.id << ": snapshot 0 holds its own";

    const auto saved = docStateOf (a.proc());
    const auto xml = documentOf (saved);
    ASSERT_NE (xml, nullptr);
    auto* snap4 = xml->getChildByName ("M5816_Snapshot")->getChildByName ("snap4");
    ASSERT_NE (snap4, nullptr);
    // The fallback of -1 tells a missing attribute from a stored 0. Snapshot 3 is snap4 here,
    // since the names count from 1.
    EXPECT_EQ (snap4->getDoubleAttribute ("m5816_step2_subonoff3", -1.0), 0.0);
    EXPECT_EQ (snap4->getDoubleAttribute ("m5816_step2_subconnect1", -1.0), 1.0);

    ProcessorRig b;
    restore (b.proc(), saved);
    // Each mode is selected in turn and only the ids that belong to it are compared, since the
    // recall is checked for the selected type.
    for (int mode : { 2, 0 })
    {
        b.set ("seq_mode", (float) mode);
        b.set ("snapshot_snap", 3.0f);
        for (const auto& c : cases)
            if (juce::String (c.id).startsWith (mode == 2 ? "m5816" : "seq_"))
                EXPECT_FLOAT_EQ (docValueOf (b.proc(), c.id), c.value) << c.id;
        b.set ("snapshot_snap", 0.0f);
    }
}

// The Euclid records travel in their own tree: a snapshot the host never saw as
// parameters comes back into its record and is recalled from there.
TEST (StateDocument, EuclidSnapshotsReachAFreshInstance)
{
    ProcessorRig a;
    a.set ("seq_mode", 5);
    a.set ("snapshot_snap", 3.0f);
    a.set ("euclid_trk2_steps", 12.0f);
    a.set ("euclid_trk4_rot_modsrc2", 6.0f);
    a.set ("euclid_trk4_rot_moddep2", -0.5f);
    a.set ("snapshot_snap", 0.0f);
    // Back in snapshot 0 the track has its own 7 steps again, so the 12 now exists in the record
    // of snapshot 3 and not in a parameter.
    ASSERT_FLOAT_EQ (docValueOf (a.proc(), "euclid_trk2_steps"), 7.0f);

    const auto xml = documentOf (docStateOf (a.proc()));
    ASSERT_NE (xml, nullptr);
    auto* tree = xml->getChildByName ("Euclid_Snapshot");
    ASSERT_NE (tree, nullptr);
    ASSERT_EQ (tree->getNumChildElements(), 12);
    EXPECT_EQ (tree->getChildByName ("snap4")->getDoubleAttribute ("euclid_trk2_steps"), 12.0);

    ProcessorRig b;
    restore (b.proc(), docStateOf (a.proc()));
    // Read before snapshot 3 is selected, to show that the load itself filled the record.
    // Snapshots and tracks count from 0 here: record 3 is snap4, track (1) is trk2 and track (3)
    // is trk4.
    const auto& r = b.proc().getEditorModel().getEuclidBlock()->getRecord (3);
    EXPECT_EQ (r.track (1)[EuclidTrackRecord::steps].get(), 12.0f);
    EXPECT_TRUE (r.track (3)[EuclidTrackRecord::rotation].isModActive());
    b.set ("snapshot_snap", 3.0f);
    EXPECT_FLOAT_EQ (docValueOf (b.proc(), "euclid_trk2_steps"), 12.0f);
    EXPECT_FLOAT_EQ (docValueOf (b.proc(), "euclid_trk4_rot_moddep2"), -0.5f);
}

// The complete restore takes everything and plays on; a later load keeps the channel and
// the record length and silences what sounded.
TEST (StateDocument, LaterLoadKeepsChannelAndRecordLengthAndEndsNotes)
{
    ProcessorRig source;
    source.set ("seq_midich", 9.0f);
    source.set ("record_leng", 16.0f);
    const auto block = docStateOf (source.proc());

    // Both passes load the same document with 9 and 16 into a rig that holds 5 and 32. The flag is
    // the one difference, and it decides which pair is left.
    for (const bool later : { false, true })
    {
        ProcessorRig rig;
        rig.set ("seq_midich", 5.0f);
        rig.set ("record_leng", 32.0f);
        if (later)
            rig.proc().initialRestorePending.store (false);   // as the restore timer does
        rig.proc().prepareToPlay (48000.0, 512);
        rig.head.play (0.0);
        rig.runBlocks (4, 512);

        restore (rig.proc(), block);
        EXPECT_FLOAT_EQ (docValueOf (rig.proc(), "seq_midich"), later ? 5.0f : 9.0f) << later;
        EXPECT_FLOAT_EQ (docValueOf (rig.proc(), "record_leng"), later ? 32.0f : 16.0f) << later;
        // The later load shows up in the next block as 128 note-offs, as many as MIDI has note
        // numbers, and not just one for each sounding note. The complete restore adds none.
        EXPECT_EQ (countNoteOffs (rig.run (512)), later ? 128 : 0) << later;
    }
}

// Hosts often restore twice; both count as the first until the restore timer has run,
// and a preset is never part of that period.
TEST (StateDocument, EveryRestoreBeforeTheTimerIsComplete)
{
    ProcessorRig nine, three;
    nine.set ("seq_midich", 9.0f);
    three.set ("seq_midich", 3.0f);

    ProcessorRig rig;
    restore (rig.proc(), docStateOf (nine.proc()));
    // The flag is still up, so this second restore also replaces the channel: 9 becomes 3. After
    // the flag is lowered, the next attempt to set 9 leaves the 3 alone.
    restore (rig.proc(), docStateOf (three.proc()));
    EXPECT_FLOAT_EQ (docValueOf (rig.proc(), "seq_midich"), 3.0f);

    rig.proc().initialRestorePending.store (false);
    restore (rig.proc(), docStateOf (nine.proc()));
    EXPECT_FLOAT_EQ (docValueOf (rig.proc(), "seq_midich"), 3.0f);

    ProcessorRig fresh;
    auto xml = PluginStateDocument::stateAsXml (nine.proc());
    // Read as a preset into a new instance, the document still brings its channel, but the flag
    // must be down as soon as the call returns, without waiting for the timer.
    ASSERT_TRUE (PluginStateDocument::readStateXml (fresh.proc(), *xml, PluginStateDocument::Origin::preset));
    EXPECT_FLOAT_EQ (docValueOf (fresh.proc(), "seq_midich"), 9.0f);
    EXPECT_FALSE (fresh.proc().initialRestorePending.load());
}

// The restore timer's callback can already be due when another restore restarts the timer
// (hosts restore from their own thread): the period still runs from that restore, and ends.
TEST (StateDocument, ADueRestoreTimerLeavesTheLatestRestoresPeriodRunning)
{
    ProcessorRig rig;
    restore (rig.proc(), stateWithChannel (9.0f));
    // Called by hand, in place of a callback that was already due when the restore came. It goes
    // through the MultiTimer base, where the function is public. Coming this soon after the
    // restore, it must leave the flag up.
    static_cast<juce::MultiTimer&> (rig.proc()).timerCallback (Processor::restoreEndTimer);
    EXPECT_TRUE (rig.proc().initialRestorePending.load());
    restore (rig.proc(), stateWithChannel (3.0f));
    EXPECT_FLOAT_EQ (docValueOf (rig.proc(), "seq_midich"), 3.0f);

    // Here the real timer has to lower the flag; the early call above must not have stopped it for
    // good. The restore that follows then counts as a later one and keeps channel 3.
    EXPECT_TRUE (kwtest::waitUntil ([&] { return ! rig.proc().initialRestorePending.load(); }));
    restore (rig.proc(), stateWithChannel (9.0f));
    EXPECT_FLOAT_EQ (docValueOf (rig.proc(), "seq_midich"), 3.0f);
}

// An edit marks the preset name a little later; a load in between (from a host's thread,
// with the mark already due) leaves the loaded sound unmarked. An edit after it marks.
TEST (StateDocument, AMarkDueWhenALoadCameLeavesTheLoadedSoundUnmarked)
{
    ProcessorRig source;
    const auto doc = docStateOf (source.proc());
    ProcessorRig rig;
    auto& timers = static_cast<juce::MultiTimer&> (rig.proc());

    rig.set ("seq_velo", 0.9f);
    restore (rig.proc(), doc);
    // Plays the mark that the edit before the load made due. The load has replaced the edited
    // sound, so the name must stay without a star.
    timers.timerCallback (Processor::presetMarkTimer);
    EXPECT_EQ (rig.proc().presetNameValue.toString(), "Preset");

    // The load must cancel just the mark from before it. This edit belongs to the loaded sound,
    // and its mark has to work.
    rig.set ("seq_velo", 0.2f);
    timers.timerCallback (Processor::presetMarkTimer);
    EXPECT_EQ (rig.proc().presetNameValue.toString(), "Preset*");
}

TEST (StateDocument, UnreadableOrForeignDocumentsChangeNothing)
{
    ProcessorRig rig;
    rig.set ("seq_velo", 0.9f);
    rig.set ("hexa_pitch2", 4.0f);
    rig.proc().presetNameValue = "Bass";
    // Taken after the edits, so a load that wrongly reset values to their defaults would be
    // noticed as well as one that brought in new ones.
    const auto before = allValues (rig.proc());

    juce::MemoryBlock noise (4096);
    juce::Random (99).fillBitsRandomly (noise.getData(), noise.getSize());

    juce::MemoryBlock brokenXml;
    {
        // The header and the length are correct, counting the closing zero, so the block is
        // refused for its XML and not for its frame.
        const juce::String text ("<KWMARLUNE2FREE presetName=\"x\" seq_velo=\"0.1\"><SeqCtrl_Sna");
        juce::MemoryOutputStream out (brokenXml, false);
        out.write ("VC2!", 4);
        out.writeInt (text.getNumBytesAsUTF8() + 1);
        out << text;
        out.writeByte (0);
    }

    // Cut inside the root's parameter list: most parameters would read as missing.
    juce::MemoryBlock cut;
    {
        const auto text = PluginStateDocument::stateAsXml (rig.proc())->toString (juce::XmlElement::TextFormat().singleLine());
        // The 10 is the length of the searched text, seq_velo=" with its quote, so value is where
        // the number begins. The cut falls right after the closing quote: whole attributes, but no
        // end to the root element.
        const int value = text.indexOf ("seq_velo=\"") + 10;
        const auto part = text.substring (0, text.indexOf (value, "\"") + 1);
        juce::MemoryOutputStream out (cut, false);
        out.write ("VC2!", 4);
        out.writeInt ((int) part.getNumBytesAsUTF8() + 1);
        out << part;
        out.writeByte (0);
    }

    // Well-formed, and with attribute names this plug-in knows, so the root's tag is the one thing
    // that marks it as foreign.
    juce::XmlElement foreign ("OTHERPLUGIN");
    foreign.setAttribute ("presetName", "x");
    foreign.setAttribute ("seq_velo", 0.1);

    // The first case has the four-byte mark but just one byte of the length that should follow it.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "five bytes", juce::MemoryBlock ("VC2!x", 5) },
        { "random bytes", noise },
        { "header around broken XML", brokenXml },
        { "cut inside the parameters", cut },
        { "another plug-in's document", wrap (foreign) },
    };
    for (const auto& [what, block] : cases)
    {
        restore (rig.proc(), block);
        // All cases run on the same rig and are compared with the same saved values, so a change
        // made by one would also show in those after it. The loading flag must be down again after
        // a refusal, just as after a load.
        EXPECT_EQ (allValues (rig.proc()), before) << what;
        EXPECT_EQ (rig.proc().presetNameValue.toString(), "Bass") << what;
        EXPECT_FALSE (rig.proc().stateLoading.load()) << what;
    }
}

TEST (StateDocument, MissingPartsGetDefaultsOrStayAsTheyWere)
{
    ProcessorRig source;
    source.set ("seq_velo", 0.9f);
    auto xml = PluginStateDocument::stateAsXml (source.proc());
    xml->removeAttribute ("seq_velo");
    xml->removeAttribute ("presetName");
    xml->removeAttribute ("plxtblstr2");
    // Valid base64, but of 100 bytes and not 4096. The table must be refused for its size, while
    // the fourth cannot be decoded as a table at all.
    xml->setAttribute ("plxtblstr3", juce::MemoryBlock (100, true).toBase64Encoding());   // too short
    xml->setAttribute ("plxtblstr4", "not a table");

    ProcessorRig rig;
    rig.set ("seq_velo", 0.2f);
    std::array<float, 4> marks {};
    for (int u = 0; u < 4; ++u)
    {
        // Each envelope gets a level of its own, 0.25, 0.5, 0.75 and 1.0, so a table that stayed,
        // one that was replaced and one that landed in the wrong envelope can be told apart.
        std::vector<float> table (1024, 0.25f * (float) (u + 1));
        rig.proc().getEditorModel().getModulationRecords().envelope[(size_t) u].installTable (table.data(), (int) table.size());
        marks[(size_t) u] = table[0];
    }

    restore (rig.proc(), wrap (*xml));
    const int velo = indexOf (rig.proc(), "seq_velo");
    // The source had 0.9 and this rig 0.2. A missing parameter takes neither but the default,
    // unlike a missing table, which leaves the old one in place.
    EXPECT_FLOAT_EQ (rig.proc().getParameterValueByIndex (velo), rig.proc().getParameterTable().getDefault (velo));
    EXPECT_EQ (rig.proc().presetNameValue.toString(), "--------");

    // Table 1 came with the document; the others keep what they held.
    EXPECT_FLOAT_EQ (rig.proc().getEditorModel().getModulationRecords().envelope[0].stateTable[0], source.proc().getEditorModel().getModulationRecords().envelope[0].stateTable[0]);
    for (int u = 1; u < 4; ++u)
        EXPECT_FLOAT_EQ (rig.proc().getEditorModel().getModulationRecords().envelope[(size_t) u].stateTable[0], marks[(size_t) u]) << u;
}

TEST (StateDocument, VelocityCurveTravelsWithStateAndPresets)
{
    ProcessorRig source;
    auto& curve = source.proc().veloCurveTree;
    juce::ValueTree mid ("point3");
    mid.setProperty ("xfactor", 0.5, nullptr);
    mid.setProperty ("yfactor", 0.9, nullptr);
    mid.setProperty ("breakflag", true, nullptr);
    // Inserted at index 1, behind the curve's first point, so that the order of the children
    // follows the x values.
    curve.addChild (mid, 1, nullptr);
    // The effect holds a curve of its own, which this call takes from the tree. The copy made next
    // is what the other instances must arrive at.
    source.proc().getEditorModel().getEffectModel<MidiFxVeloData>().loadCurveFromTree (curve);
    const auto bent = source.proc().getEditorModel().getEffectModel<MidiFxVeloData>().getCurveCopy();

    ProcessorRig straight;
    const auto identity = straight.proc().getEditorModel().getEffectModel<MidiFxVeloData>().getCurveCopy();
    // If the bent curve equalled the straight one, the comparisons below would pass without
    // anything having been carried over.
    ASSERT_NE (bent, identity);
    // A ValueTree is a reference to shared data, so a real copy is needed to keep the default.
    const auto defaultTree = straight.proc().veloCurveTree.createCopy();

    // Through the host state.
    ProcessorRig viaHost;
    restore (viaHost.proc(), docStateOf (source.proc()));
    EXPECT_TRUE (viaHost.proc().veloCurveTree.isEquivalentTo (curve));
    EXPECT_EQ (viaHost.proc().getEditorModel().getEffectModel<MidiFxVeloData>().getCurveCopy(), bent);

    // Through a preset.
    const auto folder = juce::File::createTempFile ("kwcurve");
    ASSERT_TRUE (KwMainPresets::savePresetAs (source.proc(), folder.getChildFile ("Bent")).wasOk());
    ProcessorRig viaPreset;
    ASSERT_TRUE (KwMainPresets::loadPresetFile (viaPreset.proc(), folder.getChildFile ("Bent.zip")));
    EXPECT_EQ (viaPreset.proc().getEditorModel().getEffectModel<MidiFxVeloData>().getCurveCopy(), bent);
    folder.deleteRecursively();

    // A document without the curve gives the straight one back.
    auto xml = PluginStateDocument::stateAsXml (source.proc());
    // viaHost still has the bent curve from the first restore, so an absent element must actively
    // reset it and not just be passed over.
    xml->deleteAllChildElementsWithTagName ("velocurve");
    restore (viaHost.proc(), wrap (*xml));
    EXPECT_TRUE (viaHost.proc().veloCurveTree.isEquivalentTo (defaultTree));
    const auto reset = viaHost.proc().getEditorModel().getEffectModel<MidiFxVeloData>().getCurveCopy();
    // The reset curve is compared point by point with a small tolerance, while the curves that
    // travelled above had to be equal.
    for (size_t i = 0; i < reset.size(); ++i)
        ASSERT_NEAR (reset[i], identity[i], 1.0e-5f) << i;
}

// An envelope plays from its stored points, with no editor ever made: a document whose
// table is missing or all zeros (as an instance that never opened its editor saves it)
// still moves the notes its envelope is routed to, after a host restore and a preset.
TEST (StateDocument, EnvelopePlaysFromItsStoredPointsWithoutAnEditor)
{
    ProcessorRig source;
    {
        auto& env = source.proc().getEditorModel().getModulationRecords().envelope[0];
        // Held until both points are in, so no other thread that takes this lock can meet an
        // envelope with none or one.
        const juce::ScopedLock sl (env.envelopeLock);
        env.envelopeTree.removeAllChildren (nullptr);
        for (auto [x, y] : { std::pair { 0.0, 1.0 }, std::pair { 1.0, 0.0 } })   // a rising ramp
        {
            juce::ValueTree point ("poinst" + juce::String (env.envelopeTree.getNumChildren() + 1));
            point.setProperty ("xfactor", x, nullptr);
            point.setProperty ("yfactor", y, nullptr);
            point.setProperty ("breakflag", true, nullptr);
            env.envelopeTree.appendChild (point, nullptr);
        }
    }
    auto xml = PluginStateDocument::stateAsXml (source.proc());
    // The points changed but the saved table did not: a ramp would hold about 0.68 at entry 700 of
    // 1024. This confirms that the document carries a table that does not fit its points.
    ASSERT_EQ (source.proc().getEditorModel().getModulationRecords().envelope[0].stateTable[700], 0.0f);

    auto withoutTable = std::make_unique<juce::XmlElement> (*xml);
    withoutTable->removeAttribute ("plxtblstr1");
    const auto folder = juce::File::createTempFile ("kwenvelope");
    ASSERT_TRUE (KwMainPresets::savePresetAs (source.proc(), folder.getChildFile ("Ramp")).wasOk());

    // The three ways in which such an envelope can arrive. The loads run inside the loop, so they
    // use xml, withoutTable and the folder by reference; the folder is deleted only after the last
    // case.
    struct Case { const char* what; std::function<void (Processor&)> load; };
    const Case cases[] = {
        { "host state with a table of zeros", [&] (Processor& p) { restore (p, wrap (*xml)); } },
        { "host state without a table", [&] (Processor& p) { restore (p, wrap (*withoutTable)); } },
        { "preset", [&] (Processor& p) { ASSERT_TRUE (KwMainPresets::loadPresetFile (p, folder.getChildFile ("Ramp.zip"))); } },
    };
    for (const auto& c : cases)
    {
        ProcessorRig rig;
        c.load (rig.proc());
        const auto& table = rig.proc().getEditorModel().getModulationRecords().envelope[0].engineTable;
        // Of 1024 entries, number 20 lies about 2% along the ramp and number 1000 about 98%.
        // Values near 0.02 and 0.98 show that the table was made from the points and not taken
        // from the zeros.
        EXPECT_LT (table[20], 0.05f) << c.what;
        EXPECT_GT (table[1000], 0.95f) << c.what;

        rig.proc().prepareToPlay (48000.0, 512);
        rig.set ("seq_mode", 4.0f);
        rig.set ("mod_unit1_onoff", 1.0f);
        rig.set ("mod_unit1_type", 3.0f);
        rig.set ("mod1_plexen_frate", 0.7f);
        // Routes all seven hexa pitches in the same way at full depth, so the envelope can be
        // heard whichever of them is played.
        for (int k = 1; k <= 7; ++k)
        {
            const auto stem = "hexa_pitch" + std::to_string (k);
            rig.set ((stem + "_modsrc1").c_str(), 1.0f);
            rig.set ((stem + "_moddep1").c_str(), 1.0f);
        }
        rig.head.play (0.0);
        const auto notes = ProcessorRig::noteOns (rig.runBlocks (200, 512));
        ASSERT_GE (notes.size(), 15u) << c.what;
        // A set is sorted, so its first element is the lowest pitch and its last the highest. At
        // least three pitches show movement, and the range of 48 to 60 keeps it within one octave.
        // The assertion on the number of notes above makes sure the set is not empty.
        std::set<int> pitches;
        for (const auto& n : notes)
            pitches.insert (n.message.getNoteNumber());
        EXPECT_GE (pitches.size(), 3u) << c.what;
        EXPECT_GE (*pitches.begin(), 48) << c.what;
        EXPECT_LE (*pitches.rbegin(), 60) << c.what;
    }
    folder.deleteRecursively();
}

// After the complete restore a locked rack keeps its settings, the curve among them.
TEST (StateDocument, LockedRackKeepsItsEffectsAndCurve)
{
    ProcessorRig source;
    source.set ("fx_tp", 5.0f);
    source.set ("seq_velo", 0.9f);
    // The source differs in three parts of the rack, which are the transpose value, the effect
    // order and the curve, so each can show whether the lock held.
    source.proc().midiFxTree.setProperty ("midifx_order", "MIDIFX:40", nullptr);
    source.proc().veloCurveTree.removeChild (0, nullptr);
    const auto block = docStateOf (source.proc());

    ProcessorRig rig;
    // With the flag up the restore would be a complete one. The lock is tested for a later load,
    // so the flag is lowered first.
    rig.proc().initialRestorePending.store (false);
    rig.proc().midiFxTree.setProperty ("midifx_lock", 1, nullptr);
    const auto curveBefore = rig.proc().veloCurveTree.createCopy();
    restore (rig.proc(), block);

    // Velocity lies outside the rack and must still come from the document; the lock does not
    // refuse the load as a whole. The checks after it expect the rack's own values.
    EXPECT_FLOAT_EQ (docValueOf (rig.proc(), "seq_velo"), 0.9f);
    EXPECT_FLOAT_EQ (docValueOf (rig.proc(), "fx_tp"), 0.0f);
    EXPECT_EQ (rig.proc().midiFxTree.getProperty ("midifx_order").toString(), "MIDIFX:20 10 40");
    EXPECT_TRUE (rig.proc().veloCurveTree.isEquivalentTo (curveBefore));
}

// The document is written in one go: each value must read as the framework writes a
// double, and any preset name, markup characters and all, must come back as it was.
TEST (StateDocument, AttributesAreWrittenAsTheFrameworkWritesThem)
{
    ProcessorRig a;
    auto& p = a.proc();
    // Picks forms that are easy to write differently: a long fraction, a negative whole number,
    // zero, and a value small enough to need an exponent.
    a.set ("seq_velo", 0.123456789f);
    a.set ("hexa_pitch3", -5.0f);
    a.set ("hexa_pitch4", 0.0f);
    a.set ("seq_shuffle", 1.0e-7f);
    // Has the characters that XML must escape, a tab, a line break, and letters and symbols that
    // take two, three and four bytes in UTF-8.
    const juce::String name = juce::String::fromUTF8 ("A&B <\"quoted\"> 'x'\ttab\nline \xc3\xa9\xe2\x82\xac \xf0\x9f\x8e\xb9");
    p.presetNameValue = name;

    const auto xml = documentOf (docStateOf (p));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("presetName"), name);
    for (int i = 0; i < p.getNumHostParameters(); ++i)
    {
        // JUCE writes the same value into a scratch element, and the two texts are compared as
        // strings. A number that merely reads back the same is not enough.
        juce::XmlElement expected ("e");
        expected.setAttribute ("v", (double) p.getParameterValueByIndex (i));
        const auto id = p.getParameterIdByIndex (i);
        ASSERT_EQ (xml->getStringAttribute (id), expected.getStringAttribute ("v")) << id;
    }

    ProcessorRig b;
    restore (b.proc(), docStateOf (p));
    // Exact equality after the trip through text: the written digits have to be enough to restore
    // each float without loss.
    EXPECT_EQ (allValues (b.proc()), allValues (p));
    EXPECT_EQ (b.proc().presetNameValue.toString(), name);
}

// The children are the trees as their own createXml gives them, value texts included.
TEST (StateDocument, ChildTreesAreWrittenAsTheFrameworkWritesThem)
{
    ProcessorRig a;
    auto& p = a.proc();
    a.set ("hexa_pitch2", 7.0f);
    auto& ui = p.uiStateTree;
    // Covers short and long fractions, large and very small values on both sides of the change to
    // exponents, whole numbers that must still look like doubles, and negative zero.
    const double doubles[] = { 0.1, 0.123456789, -0.75, 3.5, 42.25, 999.001, 12345.678, 99999.5, 0.00012,
                               1.0e-5, 2.0e-7, 1.0e6, 2.5e7, -0.0, 0.0, 7.0, -3.0, 1.0 / 3.0 };
    for (int i = 0; i < (int) std::size (doubles); ++i)
        ui.setProperty (juce::Identifier ("d" + juce::String (i)), doubles[i], nullptr);
    ui.setProperty ("f", (double) 0.1f, nullptr);
    ui.setProperty ("i", 12, nullptr);
    ui.setProperty ("b", true, nullptr);
    ui.setProperty ("s", juce::String::fromUTF8 ("a&b<c>\"d\"\n\xc3\xa9"), nullptr);
    // The zero in the middle shows that binary data is written by its size and is not cut off like
    // a C string.
    const char bytes[] = { 1, 2, 3, 0, 5 };
    ui.setProperty ("m", juce::var (juce::MemoryBlock (bytes, sizeof (bytes))), nullptr);
    juce::ValueTree child ("nested");
    child.setProperty ("x", 0.3, nullptr);
    ui.appendChild (child, nullptr);

    const auto xml = documentOf (docStateOf (p));
    ASSERT_NE (xml, nullptr);

    // Snapshot values are doubles: each text is the framework's for the value it reads as.
    int snapshotValues = 0;
    for (auto* element : xml->getChildIterator())
    {
        if (! element->getTagName().endsWith ("_Snapshot"))
            continue;
        for (auto* snap : element->getChildIterator())
            for (int i = 0; i < snap->getNumAttributes(); ++i)
            {
                const auto text = snap->getAttributeValue (i);
                // A text with neither a point nor an exponent is not in the form JUCE gives a
                // double, so it is left out. Reading "5" and writing it again would give "5.0" and
                // fail for no reason.
                if (! text.containsAnyOf (".e"))
                    continue;
                juce::XmlElement expected ("e");
                expected.setAttribute ("v", text.getDoubleValue());
                ASSERT_EQ (text, expected.getStringAttribute ("v")) << element->getTagName() << " " << snap->getAttributeName (i);
                ++snapshotValues;
            }
    }
    // Makes sure the skip above did not leave the loop with little or nothing to compare.
    EXPECT_GT (snapshotValues, 1000);

    std::vector<juce::ValueTree> trees { p.uiStateTree, p.midiFxTree, p.scaleTree, p.veloCurveTree };
    for (const auto& tree : trees)
    {
        const auto expected = tree.createXml();
        auto* written = xml->getChildByName (tree.getType());
        ASSERT_NE (written, nullptr) << tree.getType().toString();
        // With false the order of the attributes matters too, so the element has to match
        // createXml() in sequence as well as in content.
        EXPECT_TRUE (written->isEquivalentTo (expected.get(), false))
            << tree.getType().toString() << "\n" << written->toString (juce::XmlElement::TextFormat().singleLine())
            << "\n" << expected->toString (juce::XmlElement::TextFormat().singleLine());
    }
}

// Fresh Chance and Note Echo units start as their Initialize leaves them (every key a target,
// three repeats), yet a session keeps what it saved, one saved with the earlier defaults (no
// key, no repeat) included: every parameter is written, so only a document without the value
// takes the default.
TEST (StateDocument, SavedChanceKeysAndEchoRepeatsWinOverTheFreshDefaults)
{
    const auto keyId = [] (int k) { return "fx_chance_tarkey" + juce::String (k); };
    juce::MemoryBlock before;
    ASSERT_TRUE (juce::File (KW_FUZZ_DATA_DIR).getChildFile ("corpus/state/default-state.bin").loadFileAsData (before));

    ProcessorRig now;
    for (int k = 1; k <= 12; ++k)
        now.set (keyId (k).toRawUTF8(), k == 1 ? 1.0f : 0.0f);
    now.set ("fx_necho_repeat", 5.0f);
    const auto saved = docStateOf (now.proc());

    // The saved document again, but without the thirteen attributes in question. It is the one
    // case in which the defaults may decide.
    auto lacking = documentOf (saved);
    ASSERT_NE (lacking, nullptr);
    for (int k = 1; k <= 12; ++k)
        lacking->removeAttribute (keyId (k));
    lacking->removeAttribute ("fx_necho_repeat");

    // Each case gives a state and what must be in the parameters after it: twelve keys, with key 1
    // at index 0, and the repeat value.
    struct Case { const char* what; juce::MemoryBlock state; std::array<float, 12> keys; float repeat; };
    const Case cases[] = {
        { "saved with the earlier defaults", before, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, 0.0f },
        { "saved with C only and six echoes", saved, { 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, 5.0f },
        { "a document without them", wrap (*lacking), { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }, 3.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ProcessorRig rig;
        for (int k = 1; k <= 12; ++k)
        {
            const auto id = keyId (k);
            ASSERT_EQ (docValueOf (rig.proc(), id.toRawUTF8()), 1.0f) << "fresh, key " << k;
            rig.set (id.toRawUTF8(), k % 2 == 1 ? 1.0f : 0.0f);   // neither what any case loads
        }
        ASSERT_EQ (docValueOf (rig.proc(), "fx_necho_repeat"), 3.0f) << "fresh";
        // 6 is none of the values the cases expect, 0, 5 and 3, so a load that left this parameter
        // untouched would fail.
        rig.set ("fx_necho_repeat", 6.0f);

        restore (rig.proc(), c.state);
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ (docValueOf (rig.proc(), keyId (k).toRawUTF8()), c.keys[(size_t) k - 1]) << "key " << k;
        EXPECT_EQ (docValueOf (rig.proc(), "fx_necho_repeat"), c.repeat);
    }
}
