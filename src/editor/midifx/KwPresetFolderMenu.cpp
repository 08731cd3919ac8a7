/*
 * Turns a preset folder on disk into a popup menu, and settles names and writes files when a
 * preset is saved. fillPresetMenu checks the path with existingFolder, lets scanFolder collect the
 * files through a Walk, and hands the result to addScanToMenu, whose callback numbers each item
 * and records its path. On the way back, saveAsAskingToReplace fixes the final name with
 * withExtension and then calls the writer its caller supplied, while writeReplacing is the step
 * that puts the XML on disk. Nothing is remembered between calls.
 */
#include "KwPresetFolderMenu.h"

#include "editor/KwDesktopServices.h"

#include <algorithm>

namespace kwpresets
{
namespace
{
void sortByPathIgnoringCase (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
}

bool isPreset (const juce::File& f, const juce::String& extension)
{
    return f.getFileName().endsWithIgnoreCase (extension);
}

// Walks the folders depth-first, one level at a time, and stops at the first limit.
struct Walk
{
    // The three references point at scanFolder's arguments and its local result, so a Walk must
    // not outlive that call.
    const juce::String& extension;
    const ScanLimits& limits;
    FolderScan& scan;
    const double deadline;
    int entries = 0;

    bool outOfBounds()
    {
        // Counts before comparing: with the default 20000, the 20001st entry sets cut. One counter
        // serves the whole descent, and cut is not cleared again, so every level still open stops
        // as well.
        if (++entries > limits.entries || juce::Time::getMillisecondCounterHiRes() > deadline)
            scan.cut = true;
        return scan.cut;
    }

    // The presets and sub-folders directly inside folder; hidden files only below the top.
    void visit (const juce::File& folder, int depth)
    {
        juce::Array<juce::File> presets, subFolders;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        {
            if (outOfBounds())
                break;
            const auto& f = entry.getFile();
            if (entry.isDirectory())
            {
                // With a depth limit of 6, folders at depth 0 to 5 queue their sub-folders, so the
                // deepest folder read is at depth 6.
                if (! entry.isHidden() && depth < limits.depth)
                    subFolders.add (f);
            }
            else if (isPreset (f, extension) && (depth > 0 || ! entry.isHidden()))
            {
                presets.add (f);
            }
        }
        sortByPathIgnoringCase (presets);
        // Reached after a cut too, so whatever this folder gave before the limit is still listed.
        if (depth == 0)
            scan.presets = presets;
        else if (! presets.isEmpty())
            scan.subFolders.push_back ({ folder, presets });

        // Sorted before descending, so that a cut during the descent leaves out the later paths
        // and not whichever folders the disk happened to list last.
        sortByPathIgnoringCase (subFolders);
        for (const auto& sub : subFolders)
        {
            if (scan.cut)
                return;
            visit (sub, depth + 1);
        }
    }
};
} // namespace

const char* const scanCutNote = "(folder too large: not every preset is listed)";

juce::File existingFolder (const juce::String& path)
{
    // Relative paths are turned away before a juce::File is built, because its constructor expects
    // an absolute one.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return {};
    const juce::File folder (path);
    return folder.isDirectory() ? folder : juce::File();
}

FolderScan scanFolder (const juce::File& folder, const juce::String& extension, const ScanLimits& limits)
{
    FolderScan scan;
    if (! folder.isDirectory())
        return scan;
    Walk walk { extension, limits, scan, juce::Time::getMillisecondCounterHiRes() + limits.milliseconds };
    walk.visit (folder, 0);
    // Side by side in the menu, in path order as before.
    std::sort (scan.subFolders.begin(), scan.subFolders.end(), [] (const auto& a, const auto& b)
    {
        return a.folder.getFullPathName().compareIgnoreCase (b.folder.getFullPathName()) < 0;
    });
    return scan;
}

void addScanToMenu (juce::PopupMenu& menu, const FolderScan& scan,
                    const std::function<void (juce::PopupMenu&, const juce::File&)>& addItem)
{
    for (const auto& sub : scan.subFolders)
    {
        juce::PopupMenu subMenu;
        for (const auto& f : sub.presets)
            addItem (subMenu, f);
        // Added once it is filled, as the menu keeps its own copy.
        menu.addSubMenu (sub.folder.getFileName(), subMenu);
    }
    for (const auto& f : scan.presets)
        addItem (menu, f);
    if (scan.cut)
        menu.addSectionHeader (scanCutNote);
}

void fillPresetMenu (juce::PopupMenu& menu, const juce::String& folderPath, const juce::String& extension,
                     int firstId, const juce::String& currentPath, juce::StringArray& files)
{
    // Cleared before the early return, so a missing folder leaves no paths from an earlier menu
    // behind.
    files.clear();
    const auto folder = existingFolder (folderPath);
    if (folder == juce::File())
        return;
    addScanToMenu (menu, scanFolder (folder, extension), [&] (juce::PopupMenu& into, const juce::File& f)
    {
        const auto path = f.getFullPathName();
        // The id is taken before the path is added: with firstId 2000 the third item gets 2002 and
        // its path lands at files[2], so id minus firstId is the index.
        into.addItem (firstId + files.size(), f.getFileNameWithoutExtension(), true, path.equalsIgnoreCase (currentPath));
        files.add (path);
    });
}

juce::Result writeReplacing (const juce::XmlElement& xml, const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory())
        return juce::Result::fail ("could not create the folder " + file.getParentDirectory().getFullPathName());
    // The temporary file is deleted when temp goes out of scope, so a failed write leaves no
    // remnant in the preset folder.
    juce::TemporaryFile temp (file);
    if (! xml.writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("could not write " + file.getFullPathName());
    return juce::Result::ok();
}

juce::File withExtension (const juce::File& chosen, const juce::String& extension)
{
    // The extension must carry its dot, as getFileExtension returns one: with ".abc", "Warm.v2"
    // becomes "Warm.v2.abc".
    if (chosen.getFullPathName().isEmpty() || chosen.getFileExtension().equalsIgnoreCase (extension))
        return chosen;
    return juce::File (chosen.getFullPathName() + extension);
}

juce::Result saveAsAskingToReplace (const juce::File& chosen, const juce::String& extension, juce::Component* over,
                                    std::function<juce::Result (const juce::File&)> write)
{
    // A cancelled chooser gives an empty file, which counts as success with nothing written.
    if (chosen.getFullPathName().isEmpty())
        return juce::Result::ok();
    const auto target = withExtension (chosen, extension);
    if (target == chosen || ! target.existsAsFile())
        return write (target);
    // target and write are captured by value, so they stay valid if the answer comes after this
    // function has returned.
    KwDesktopServices::get().askOkCancel ("Overwrite existing file?", over, [target, write] (bool ok)
    {
        if (ok)
            write (target);
    });
    return juce::Result::ok();
}
} // namespace kwpresets
