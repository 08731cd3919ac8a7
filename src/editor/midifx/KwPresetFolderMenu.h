#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the unit presets and the rack presets share: the folder's menu and the safe write.
namespace kwpresets
{
// The folder when the path names an existing one, else juce::File().
juce::File existingFolder (const juce::String& path);

// Fills menu with the preset files of folderPath: one sub-menu per sub-folder (any depth,
// side by side, hidden folders left out) first, then the folder's own files (hidden ones
// left out), each sorted by path ignoring case. Item i has id firstId + i and is ticked
// when it is currentPath; files gets every listed path in that order.
void fillPresetMenu (juce::PopupMenu& menu, const juce::String& folderPath, const juce::String& extension,
                     int firstId, const juce::String& currentPath, juce::StringArray& files);

// Writes xml whole beside file first and then replaces it, so a failed write leaves an old
// preset as it was.
juce::Result writeReplacing (const juce::XmlElement& xml, const juce::File& file);
} // namespace kwpresets
