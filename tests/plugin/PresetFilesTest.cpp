/*
 * Drives the preset functions of KwMainPresets against real files in a temporary folder. Saving
 * turns a typed name into a zip archive that holds one XML entry and makes that archive current;
 * loading reads the XML back into a processor. Values are usually set on one rig and read on a
 * fresh one, so a match has to come from the file. The remaining tests cover input that must be
 * refused, stepping through a folder, and saves that fail.
 */
#include "support/ProcessorTestRig.h"

#include "plugin/KwMainPresets.h"
#include "plugin/PluginStateDocument.h"

namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;

float presetValueOf (Processor& p, const char* id) { return p.getParameterValueByIndex (p.getParameterIndex (id)); }

// Each instance gets its own folder through the Uuid, so tests and repeated runs do not see each
// other's files. The destructor removes it even when a failed ASSERT returns early from the test.
struct ScratchFolder
{
    ScratchFolder() { folder.createDirectory(); }
    ~ScratchFolder() { folder.deleteRecursively(); }
    // A path with slashes such as "sub/c" points into a sub-folder, but nothing is created here.
    juce::File operator/ (const char* path) const { return folder.getChildFile (path); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("kw_presets_" + juce::Uuid().toString());
};

// A file that cannot be read as an archive gives an empty list, so a comparison with the expected
// names fails.
juce::StringArray entryNames (const juce::File& archive)
{
    juce::ZipFile zip (archive);
    juce::StringArray names;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        names.add (zip.getEntry (i)->filename);
    return names;
}

// Lists folders as well as files, so a temporary item left behind by a save shows up in the
// comparison. Sorting is needed because the order of a directory scan is not defined.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}

// An archive with one entry of our choosing.
void writeZip (const juce::File& file, const juce::String& entryName, const juce::String& text)
{
    juce::ZipFile::Builder builder;
    // The builder owns the stream and reads it only in writeToStream; the stream keeps its own
    // copy of the text.
    builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 1, entryName,
                      juce::Time::getCurrentTime());
    // The stream appends to an existing file, so each call needs a file name not used before.
    juce::FileOutputStream out (file);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (builder.writeToStream (out, nullptr));
}
} // namespace

struct TypedNameCase
{
    const char* typed;
    const char* archive;
    const char* entry;
};

TEST (PresetFiles, SaveAsWritesOneArchiveWithOneEntry)
{
    // A typed ".zip" is dropped in either case before the names are built, while a typed preset
    // extension survives in the entry as written. The last case has ".zip" inside a folder name,
    // which must stay untouched, and that folder does not exist before the save.
    const TypedNameCase cases[] = {
        { "Bass", "Bass.zip", "Bass.kwpreset" },
        { "Bass.zip", "Bass.zip", "Bass.kwpreset" },
        { "Bass.ZIP", "Bass.zip", "Bass.kwpreset" },
        { "Bass.KWPRESET", "Bass.zip", "Bass.KWPRESET" },
        { "my.zip.d/Bass", "my.zip.d/Bass.zip", "Bass.kwpreset" },
    };
    for (const auto& c : cases)
    {
        ProcessorRig rig;
        const ScratchFolder dir;
        const auto result = KwMainPresets::savePresetAs (rig.proc(), dir / c.typed);
        ASSERT_TRUE (result.wasOk()) << c.typed << ": " << result.getErrorMessage();

        const auto archive = dir / c.archive;
        EXPECT_EQ (namesIn (archive.getParentDirectory()), juce::StringArray (archive.getFileName())) << c.typed;
        EXPECT_EQ (entryNames (archive), juce::StringArray (c.entry)) << c.typed;
        EXPECT_EQ (rig.proc().currentPresetFile, archive.getFullPathName()) << c.typed;
        EXPECT_EQ (rig.proc().presetNameValue.toString(), "Bass") << c.typed;
        EXPECT_EQ (rig.proc().lastSaveFolder, archive.getParentDirectory().getFullPathName()) << c.typed;
    }
}

TEST (PresetFiles, LoadingRestoresTheSavedState)
{
    const ScratchFolder dir;
    ProcessorRig source;
    source.set ("seq_velo", 0.8f);
    source.set ("hexa_pitch3", 7.0f);
    ASSERT_TRUE (KwMainPresets::savePresetAs (source.proc(), dir / "Bass").wasOk());

    // Saved again in place after a change: the archive now holds the new values.
    source.set ("seq_velo", 0.6f);
    // No path is passed: the target is the archive that savePresetAs made current.
    ASSERT_TRUE (KwMainPresets::saveCurrentPreset (source.proc()).wasOk());
    EXPECT_EQ (namesIn (dir.folder), juce::StringArray ("Bass.zip"));

    ProcessorRig rig;
    ASSERT_TRUE (KwMainPresets::loadPresetFile (rig.proc(), dir / "Bass.zip"));
    EXPECT_FLOAT_EQ (presetValueOf (rig.proc(), "seq_velo"), 0.6f);
    EXPECT_FLOAT_EQ (presetValueOf (rig.proc(), "hexa_pitch3"), 7.0f);
    EXPECT_EQ (rig.proc().presetNameValue.toString(), "Bass");
    EXPECT_TRUE (rig.proc().currentPresetFile.isEmpty());   // a dropped file does not become current
}

TEST (PresetFiles, ArchiveWhoseEntryHasAnotherNameStillLoads)
{
    const ScratchFolder dir;
    ProcessorRig source;
    source.set ("seq_velo", 0.7f);
    // The entry differs from the archive in folder, name and extension, so loading must not depend
    // on any of them.
    writeZip (dir / "Renamed.zip", "folder/whatever.xml", PluginStateDocument::stateAsXml (source.proc())->toString());

    ProcessorRig rig;
    EXPECT_TRUE (KwMainPresets::loadPresetFile (rig.proc(), dir / "Renamed.zip"));
    EXPECT_FLOAT_EQ (presetValueOf (rig.proc(), "seq_velo"), 0.7f);
}

TEST (PresetFiles, FilesThatAreNotOurPresetsChangeNothing)
{
    const ScratchFolder dir;
    (dir / "text.zip").replaceWithText ("not an archive");
    // This root tag is never closed, so parsing fails; the next file is well-formed but has a
    // foreign root. Both carry 0.1, which would show against the 0.9 set below if anything were
    // applied.
    writeZip (dir / "broken.zip", "broken.kwpreset", "<KWMARLUNE2FREE seq_velo=\"0.1\"");
    writeZip (dir / "foreign.zip", "foreign.kwpreset", "<OTHER seq_velo=\"0.1\"/>");
    {
        // The inner scope closes the stream, so the archive without entries is on disk before it
        // is loaded.
        juce::ZipFile::Builder empty;
        juce::FileOutputStream out (dir / "empty.zip");
        empty.writeToStream (out, nullptr);
    }

    ProcessorRig rig;
    rig.set ("seq_velo", 0.9f);
    rig.proc().presetNameValue = "Mine";
    for (const char* name : { "text.zip", "broken.zip", "foreign.zip", "empty.zip", "missing.zip" })
    {
        EXPECT_FALSE (KwMainPresets::loadPresetFile (rig.proc(), dir / name)) << name;
        EXPECT_FLOAT_EQ (presetValueOf (rig.proc(), "seq_velo"), 0.9f) << name;
        EXPECT_EQ (rig.proc().presetNameValue.toString(), "Mine") << name;
    }
}

// Sub-folders come first, then the folder's own presets, each sorted by name.
TEST (PresetFiles, ArrowsStepThroughTheFolderAndWrapAround)
{
    const ScratchFolder dir;
    ProcessorRig rig;
    rig.proc().presetLocationValue = dir.folder.getFullPathName();
    for (const char* name : { "b", "A", "sub/c" })
        ASSERT_TRUE (KwMainPresets::savePresetAs (rig.proc(), dir / name).wasOk()) << name;
    (dir / "notes.txt").replaceWithText ("not a preset");
    // Hidden archives and folders are no presets to browse.
    (dir / ".hidden.zip").create();
    (dir / ".trash/old.zip").create();

    // Sorting by path alone would give A, b, sub/c, so the expected order shows that sub-folders
    // lead.
    const auto list = KwMainPresets::findPresetFiles (dir.folder);
    ASSERT_EQ (list.size(), 3);
    EXPECT_EQ (list[0], dir / "sub/c.zip");
    EXPECT_EQ (list[1], dir / "A.zip");
    EXPECT_EQ (list[2], dir / "b.zip");

    struct StepCase { const char* current; bool next; int expected; };
    // The indices are sub/c 0, A 1, b 2. With nothing current, next gives 0 and previous gives 2;
    // from b, next wraps from 2 to 0. A current file outside the list gives 0 even for previous.
    const StepCase steps[] = {
        { "", true, 0 }, { "", false, 2 },
        { "b.zip", true, 0 }, { "sub/c.zip", false, 2 }, { "A.zip", true, 2 }, { "A.zip", false, 0 },
        { "elsewhere.zip", false, 0 },
    };
    for (const auto& s : steps)
    {
        // Joined to the folder, an empty name would become a path and test the unlisted file
        // instead of no current preset.
        const auto current = *s.current ? (dir / s.current).getFullPathName() : juce::String();
        EXPECT_EQ (KwMainPresets::neighbourPresetIndex (list, current, s.next), s.expected) << s.current << s.next;
    }
    EXPECT_EQ (KwMainPresets::neighbourPresetIndex ({}, "x", true), -1);

    // The arrows load the neighbour and make it current.
    rig.proc().setCurrentPresetFile ((dir / "b.zip").getFullPathName());
    ASSERT_TRUE (KwMainPresets::stepPreset (rig.proc(), true));
    EXPECT_EQ (rig.proc().currentPresetFile, (dir / "sub/c.zip").getFullPathName());
    EXPECT_EQ (rig.proc().presetNameValue.toString(), "c");
    ASSERT_TRUE (KwMainPresets::stepPreset (rig.proc(), false));
    EXPECT_EQ (rig.proc().presetNameValue.toString(), "b");
}

// Tests run as root, which writes through any permission bits, so the failures are made
// from what nobody can do: a folder below a regular file, and a file where a folder stands.
TEST (PresetFiles, FailedSaveIsReportedAndKeepsTheOldPreset)
{
    const ScratchFolder dir;
    ProcessorRig rig;
    ASSERT_TRUE (KwMainPresets::savePresetAs (rig.proc(), dir / "Bass").wasOk());
    const auto archive = dir / "Bass.zip";
    juce::MemoryBlock oldBytes;
    ASSERT_TRUE (archive.loadFileAsData (oldBytes));

    // Save As below a regular file.
    (dir / "plain").replaceWithText ("a file, not a folder");
    // Differs from the saved value, so a write that reached the old archive would change its
    // contents.
    rig.set ("seq_velo", 0.9f);
    EXPECT_TRUE (KwMainPresets::savePresetAs (rig.proc(), dir / "plain/Lead").failed());
    EXPECT_EQ (rig.proc().currentPresetFile, archive.getFullPathName());

    // Save in place while the archive cannot be built next to it.
    const auto blocker = KwMainPresets::pendingArchiveFor (archive);
    // Creating the child also creates its parents, so the pending path becomes a folder. The file
    // inside keeps a plain, non-recursive delete from clearing it.
    ASSERT_TRUE (blocker.getChildFile ("keep").create().wasOk());
    rig.proc().presetNameValue = "Bass*";
    EXPECT_TRUE (KwMainPresets::saveCurrentPreset (rig.proc()).failed());

    juce::MemoryBlock nowBytes;
    ASSERT_TRUE (archive.loadFileAsData (nowBytes));
    EXPECT_EQ (nowBytes, oldBytes);
    EXPECT_EQ (rig.proc().presetNameValue.toString(), "Bass*");

    ProcessorRig check;
    ASSERT_TRUE (KwMainPresets::loadPresetFile (check.proc(), archive));
    const int velo = check.proc().getParameterIndex ("seq_velo");
    // The archive was saved before seq_velo was set to 0.9, so it must still yield the default.
    EXPECT_FLOAT_EQ (check.proc().getParameterValueByIndex (velo), check.proc().getParameterTable().getDefault (velo));
}
