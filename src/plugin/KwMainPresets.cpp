/*
 * Writes the plugin's state into zip archives, reads it back, and finds the next or previous
 * preset in a folder tree. A save runs from savePresetAs or saveCurrentPreset through saveAs into
 * writeArchive, and the processor's preset name and current file change only after the new archive
 * is in place. A load goes through loadPresetFile; loadPresetAsCurrent also moves the current
 * path. stepPreset ties both halves together: it lists the folder afresh, picks a neighbour of the
 * current path and loads it.
 */
#include "KwMainPresets.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PluginStateDocument.h"
#include "plugin/StoredDocumentReaders.h"

namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;

juce::Result writeArchive (Processor& p, const juce::File& archive, const juce::String& entryName,
                           const juce::String& presetName)
{
    auto xml = PluginStateDocument::stateAsXml (p);
    xml->setAttribute ("presetName", presetName);

    // The entry is packed straight from memory: no loose document ever lies next to the presets.
    juce::MemoryOutputStream text;
    xml->writeTo (text);

    if (! archive.getParentDirectory().createDirectory())
        return juce::Result::fail ("Cannot create the folder " + archive.getParentDirectory().getFullPathName());

    // Deletes the pending file when it goes out of scope, so the early returns below leave no
    // partial archive behind.
    juce::TemporaryFile pending (archive, KwMainPresets::pendingArchiveFor (archive));
    {
        // The inner scope closes this stream before the move; Windows would refuse to move a file
        // that is still open.
        juce::FileOutputStream out (pending.getFile(), 16384);
        if (! out.openedOk())
            return juce::Result::fail ("Cannot write " + pending.getFile().getFullPathName());
        // A FileOutputStream opens an existing file at its end. Rewinding and truncating keeps
        // leftovers of an interrupted save out of the new archive.
        out.setPosition (0);
        out.truncate();

        juce::ZipFile::Builder builder;
        // The builder takes ownership of the stream, and the entry is compressed at level 1, the
        // fastest.
        builder.addEntry (new juce::MemoryInputStream (text.getMemoryBlock(), true), 1, entryName,
                          juce::Time::getCurrentTime());
        if (! builder.writeToStream (out, nullptr))
            return juce::Result::fail ("Cannot write " + pending.getFile().getFullPathName());
        out.flush();
        // Buffered bytes may reach the disk only in the flush, so a full disk can show up here
        // after writeToStream has succeeded.
        if (out.getStatus().failed())
            return out.getStatus();
    }

    if (! pending.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Cannot replace " + archive.getFullPathName());
    return juce::Result::ok();
}

juce::Result saveAs (Processor& p, const juce::File& archive, const juce::String& entryName)
{
    // Cuts at the last dot only: "My.Bass.kwpreset" gives "My.Bass".
    const auto name = entryName.upToLastOccurrenceOf (".", false, false);
    const auto result = writeArchive (p, archive, entryName, name);
    if (result.wasOk())
    {
        p.publishPresetName (name);
        p.setCurrentPresetFile (archive.getFullPathName());
    }
    return result;
}

void collectPresets (KwMainPresets::Folder& node, int depth)
{
    // Links may loop; no one keeps presets this deep.
    if (depth > 16)
        return;

    juce::Array<juce::File> folders;
    for (const auto& entry : juce::RangedDirectoryIterator (node.folder, false, "*",
                                                            juce::File::findFilesAndDirectories
                                                                | juce::File::ignoreHiddenFiles))
    {
        const auto& f = entry.getFile();
        if (entry.isDirectory())
            folders.add (f);
        else if (f.hasFileExtension (".zip"))
            node.presets.add (f);
    }

    struct ByName
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            // Siblings share their parent path, so comparing full paths orders them by name.
            return a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        }
    } byName;
    folders.sort (byName);
    node.presets.sort (byName);

    for (const auto& sub : folders)
    {
        // The child is filled in place. The reference from back() stays valid because the
        // recursion only grows the child's own vectors, not this one.
        node.subfolders.push_back ({ sub, {}, {} });
        collectPresets (node.subfolders.back(), depth + 1);
    }
}

void flatten (const KwMainPresets::Folder& node, juce::Array<juce::File>& list)
{
    for (const auto& sub : node.subfolders)
        flatten (sub, list);
    list.addArray (node.presets);
}
} // namespace

//==============================================================================
bool KwMainPresets::loadPresetFile (Processor& p, const juce::File& file)
{
    const auto xml = StoredDocumentReaders::readPresetFile (file);
    return xml != nullptr && PluginStateDocument::readStateXml (p, *xml, PluginStateDocument::Origin::preset);
}

bool KwMainPresets::loadPresetAsCurrent (Processor& p, const juce::File& file)
{
    if (! file.existsAsFile())
        return false;
    // Set before reading, so an archive that turns out to be unreadable is still the current one
    // and the next arrow press moves on from it.
    p.setCurrentPresetFile (file.getFullPathName());
    return loadPresetFile (p, file);
}

juce::Result KwMainPresets::savePresetAs (Processor& p, const juce::File& chosen)
{
    if (chosen == juce::File())
        return juce::Result::fail ("No file chosen");

    // ".zip" is stripped and ".kwpreset" appended rather than swapped in, so other dots survive:
    // "Bass.v2" becomes "Bass.v2.kwpreset" and the archive "Bass.v2.zip".
    auto document = chosen;
    if (document.hasFileExtension (".zip"))
        document = document.withFileExtension ({});
    if (! document.hasFileExtension (".kwpreset"))
        document = juce::File (document.getFullPathName() + ".kwpreset");

    const auto archive = document.withFileExtension (".zip");
    const auto result = saveAs (p, archive, document.getFileName());
    if (result.wasOk())
        p.lastSaveFolder = archive.getParentDirectory().getFullPathName();
    return result;
}

juce::Result KwMainPresets::saveCurrentPreset (Processor& p)
{
    // juce::File expects an absolute path, so a relative one counts as no current preset.
    if (p.currentPresetFile.isEmpty() || ! juce::File::isAbsolutePath (p.currentPresetFile))
        return juce::Result::fail ("No current preset");
    const juce::File archive (p.currentPresetFile);
    return saveAs (p, archive, archive.withFileExtension (".kwpreset").getFileName());
}

juce::File KwMainPresets::pendingArchiveFor (const juce::File& archive)
{
    // Not ending ".zip", so a save cut short never shows up in the preset menu.
    return archive.getSiblingFile (archive.getFileName() + ".saving");
}

//==============================================================================
KwMainPresets::Folder KwMainPresets::findPresetTree (const juce::File& folder)
{
    Folder tree { folder, {}, {} };
    // A missing folder gives an empty tree, hence an empty list and index -1 in stepPreset.
    if (folder.isDirectory())
        collectPresets (tree, 0);
    return tree;
}

juce::Array<juce::File> KwMainPresets::findPresetFiles (const juce::File& folder)
{
    juce::Array<juce::File> list;
    flatten (findPresetTree (folder), list);
    return list;
}

int KwMainPresets::neighbourPresetIndex (const juce::Array<juce::File>& list, const juce::String& currentPath, bool next)
{
    const int n = list.size();
    if (n == 0)
        return -1;
    if (currentPath.isEmpty())
        return next ? 0 : n - 1;

    int k = -1;
    for (int i = 0; i < n && k < 0; ++i)
        if (list.getReference (i).getFullPathName() == currentPath)
            k = i;
    // A current preset that was moved or deleted leads to the first entry in both directions.
    if (k < 0)
        return 0;
    // Adding n - 1 steps back without a negative remainder: with n = 3 and k = 0 the result is 2.
    return next ? (k + 1) % n : (k + n - 1) % n;
}

bool KwMainPresets::stepPreset (Processor& p, bool next)
{
    const auto list = findPresetFiles (p.getPresetFolder());
    const int index = neighbourPresetIndex (list, p.currentPresetFile, next);
    return index >= 0 && loadPresetAsCurrent (p, list.getReference (index));
}
