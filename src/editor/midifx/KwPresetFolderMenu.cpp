#include "KwPresetFolderMenu.h"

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
} // namespace

juce::File existingFolder (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return {};
    const juce::File folder (path);
    return folder.isDirectory() ? folder : juce::File();
}

void fillPresetMenu (juce::PopupMenu& menu, const juce::String& folderPath, const juce::String& extension,
                     int firstId, const juce::String& currentPath, juce::StringArray& files)
{
    files.clear();
    const auto folder = existingFolder (folderPath);
    if (folder == juce::File())
        return;

    const auto wildcard = "*" + extension;
    auto addItems = [&] (juce::PopupMenu& into, juce::Array<juce::File> found)
    {
        sortByPathIgnoringCase (found);
        for (const auto& f : found)
        {
            const auto path = f.getFullPathName();
            into.addItem (firstId + files.size(), f.getFileNameWithoutExtension(), true,
                          path.equalsIgnoreCase (currentPath));
            files.add (path);
        }
    };

    auto subFolders = folder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, true);
    sortByPathIgnoringCase (subFolders);
    for (const auto& sub : subFolders)
    {
        juce::PopupMenu subMenu;
        addItems (subMenu, sub.findChildFiles (juce::File::findFiles, false, wildcard));
        menu.addSubMenu (sub.getFileName(), subMenu);
    }
    addItems (menu, folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, wildcard));
}

juce::Result writeReplacing (const juce::XmlElement& xml, const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory())
        return juce::Result::fail ("could not create the folder " + file.getParentDirectory().getFullPathName());
    juce::TemporaryFile temp (file);
    if (! xml.writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("could not write " + file.getFullPathName());
    return juce::Result::ok();
}
} // namespace kwpresets
