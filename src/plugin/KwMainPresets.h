#pragma once
#include <juce_core/juce_core.h>
#include <vector>

class Kwmarlune2_freeAudioProcessor;

// Main preset files: the state document as the single entry "<name>.kwpreset" of the
// archive "<name>.zip". The editor owns the file choosers and the preset menu and calls
// these; everything here runs on the message thread.
//
// A save builds the whole archive in a file of its own next to the target and only then
// moves it over the old preset, so a failed save never loses the preset it was replacing.
struct KwMainPresets
{
    // Opens the archive, takes its first entry whatever its name and applies it. A file
    // that is missing, not an archive, empty, oversized, damaged or not our document changes
    // nothing and gives false. The current preset file stays as it is.
    static bool loadPresetFile (Kwmarlune2_freeAudioProcessor& processor, const juce::File& file);
    // The same, and the file becomes the current preset (a pick from the menu or the arrows).
    static bool loadPresetAsCurrent (Kwmarlune2_freeAudioProcessor& processor, const juce::File& file);

    // Save As with the chooser's result: "Bass", "Bass.zip" (any letter case) and
    // "Bass.kwpreset" all write Bass.zip; the preset becomes the current one, its name the
    // preset name, its folder the last save folder. On failure nothing of that changes.
    static juce::Result savePresetAs (Kwmarlune2_freeAudioProcessor& processor, const juce::File& chosen);
    // Save over the current preset; fails when there is none (the editor then asks for a name).
    static juce::Result saveCurrentPreset (Kwmarlune2_freeAudioProcessor& processor);

    // One folder of the preset tree: its sub-folders, then its own presets, each sorted by
    // name; files ending ".zip" in any letter case; hidden files and folders left out.
    struct Folder
    {
        juce::File folder;
        std::vector<Folder> subfolders;
        juce::Array<juce::File> presets;
    };
    static Folder findPresetTree (const juce::File& folder);
    // The tree's presets in menu order: each sub-folder's presets before its parent's.
    static juce::Array<juce::File> findPresetFiles (const juce::File& folder);
    // Index into the list of the preset after (or before) the current one, wrapping at
    // both ends; with no current preset the first (next) or the last (previous); with a
    // current preset outside the list the first. -1 for an empty list.
    static int neighbourPresetIndex (const juce::Array<juce::File>& list, const juce::String& currentPath, bool next);
    // The preset arrows: loads the neighbour in the preset folder and makes it current.
    static bool stepPreset (Kwmarlune2_freeAudioProcessor& processor, bool next);

    // Where a save into this archive builds the new one before it replaces the old.
    static juce::File pendingArchiveFor (const juce::File& archive);
};
