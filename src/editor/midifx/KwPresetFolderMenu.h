#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// What the preset menus of every kind share (unit, rack, envelope, Step LFO): the bounded
// folder scan and its menu, the safe write and Save As.
namespace kwpresets
{
// The folder when the path names an existing one, else juce::File().
juce::File existingFolder (const juce::String& path);

// How far a menu's scan may go on the message thread. A preset folder set to a large
// system folder must not hold the host.
struct ScanLimits
{
    int depth = 6;             // sub-folder levels below the preset folder
    int entries = 20000;       // files and folders looked at
    double milliseconds = 150.0;
};

// The presets of a folder: the folder's own (hidden ones left out) and those of every
// sub-folder at any depth within the limits (hidden folders left out, their hidden files
// kept). A sub-folder without a preset is not listed. Each sorted by path ignoring case;
// the extension matches in any case.
struct FolderScan
{
    struct SubFolder
    {
        juce::File folder;
        juce::Array<juce::File> presets;
    };
    std::vector<SubFolder> subFolders;
    juce::Array<juce::File> presets;
    bool cut = false;   // a limit was reached: not every preset is listed
};
FolderScan scanFolder (const juce::File& folder, const juce::String& extension, const ScanLimits& limits = {});

// The scan into menu: one sub-menu per sub-folder side by side, then the folder's own
// presets, then a note when the scan was cut. addItem adds one preset to the menu given.
void addScanToMenu (juce::PopupMenu& menu, const FolderScan& scan,
                    const std::function<void (juce::PopupMenu&, const juce::File&)>& addItem);
extern const char* const scanCutNote;

// Fills menu with the preset files of folderPath as addScanToMenu lays them out. Item i
// has id firstId + i and is ticked when it is currentPath; files gets every listed path
// in that order.
void fillPresetMenu (juce::PopupMenu& menu, const juce::String& folderPath, const juce::String& extension,
                     int firstId, const juce::String& currentPath, juce::StringArray& files);

// Writes xml whole beside file first and then replaces it, so a failed write leaves an old
// preset as it was.
juce::Result writeReplacing (const juce::XmlElement& xml, const juce::File& file);

// The file Save As writes for the chooser's answer: the extension is added unless the name
// ends in it (any case).
juce::File withExtension (const juce::File& chosen, const juce::String& extension);

// Save As after the chooser: write gets the final file. The chooser asked before replacing
// the name as typed; when the extension was added and a file of the final name exists,
// "Overwrite existing file?" is asked over `over` first, and write runs only on OK. The
// result is write's when it ran at once, else ok.
juce::Result saveAsAskingToReplace (const juce::File& chosen, const juce::String& extension, juce::Component* over,
                                    std::function<juce::Result (const juce::File&)> write);
} // namespace kwpresets
