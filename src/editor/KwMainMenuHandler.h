#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The top bar's two pop-up menus: the main "Menu" with the editor's commands, and the
// preset menu, a tree of the preset folder's sub-folders. It keeps the preset files in
// menu order, so a preset's menu id is its position in that list plus 1. Both menus
// report to handleMainMenuCommand. Message thread only.
class KwMainMenuHandler
{
public:
    enum CommandIds
    {
        cmdSave = 100000001,
        cmdSaveAs = 100000002,
        cmdInitialise = 100000003,
        cmdSetPresetFolder = 100000006,
        cmdOpenPresetFolder = 100000007,
        cmdVisitWebSite = 100000008,
        cmdManualPage = 100000009,
        cmdBugReport = 100000010,
        cmdAbout = 100000013,
        cmdResetWindowSize = 100000014,
        cmdResizeFirst = 100000019,   // "50%", then one per 10 % up to "200%"
        cmdResizeLast = 100000034,
        firstCommandId = cmdSave,
        lastCommandId = cmdResizeLast
    };

    KwMainMenuHandler();
    virtual ~KwMainMenuHandler();

    virtual void handleMainMenuCommand (int commandId) { juce::ignoreUnused (commandId); }

    static juce::PopupMenu buildMainMenu();
    // Each menu opens at `button`, sized from the editor's area.
    void showMainMenu (juce::Rectangle<int> editorArea, juce::Component& button);
    // Nothing is shown for an empty folder path.
    void showPresetPopup (juce::Rectangle<int> editorArea, const juce::String& folderPath,
                          const juce::String& currentPresetFile, juce::Component& button);

    // Fills menu from the folder's tree and rebuilds the preset list; the current preset's
    // item is ticked (the first match only).
    void buildPresetMenu (juce::PopupMenu& menu, const juce::String& folderPath, const juce::String& currentPresetFile);
    // The preset of an id of the last build; juce::File() (and outPath untouched) when the id
    // is outside the list or its file is gone.
    juce::File presetFileForMenuId (int id, juce::String& outPath) const;
    // Rebuilds the list, then the id of the preset after (or before) the current one,
    // wrapping at both ends: with no current preset the first (forward) or the last; with a
    // current preset not in the list the first; 0 for an empty list.
    int neighbourPresetId (bool forward, const juce::String& currentPresetFile, const juce::String& folderPath);

    const juce::StringArray& getPresetList() const noexcept { return presetList; }

    // The web pages of the three link items.
    static const juce::URL& webSiteAddress();
    static const juce::URL& manualPageAddress();
    static const juce::URL& contactPageAddress();

private:
    void showAsync (juce::PopupMenu menu, juce::Rectangle<int> editorArea, juce::Component& button, int maxColumns);

    juce::StringArray presetList;

    JUCE_DECLARE_NON_COPYABLE (KwMainMenuHandler)
};
