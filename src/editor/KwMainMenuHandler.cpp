/*
 * Builds the main menu and the preset menu, shows them without blocking and passes the chosen id
 * to handleMainMenuCommand. Preset ids count up from 1 through presetList, while command ids start
 * at 100000001, so one handler can tell them apart by number. Each build of the preset menu
 * refills presetList, and presetFileForMenuId turns an id back into a file by that latest list.
 * neighbourPresetId does the same build without showing anything, so stepping follows the menu's
 * order.
 */
#include "KwMainMenuHandler.h"
#include "plugin/KwMainPresets.h"

namespace
{
// Calls itself for each sub-folder with the same list and currentFound, so ids run on through the
// whole tree and one item at most is ticked. With A and B in a sub-folder and C beside it, the ids
// are A 1, B 2 and C 3.
void addFolderItems (const KwMainPresets::Folder& node, juce::PopupMenu& menu, juce::StringArray& list,
                     const juce::String& currentPresetFile, bool& currentFound)
{
    // Sub-folders first, so every preset below one gets a lower id than the folder's own.
    for (const auto& sub : node.subfolders)
    {
        juce::PopupMenu subMenu;
        addFolderItems (sub, subMenu, list, currentPresetFile, currentFound);
        // Enabled even when empty (the framework would grey it), so every folder reads the same.
        juce::PopupMenu::Item item (sub.folder.getFileName());
        item.subMenu = std::make_unique<juce::PopupMenu> (std::move (subMenu));
        item.isEnabled = true;
        menu.addItem (std::move (item));
    }

    for (const auto& file : node.presets)
    {
        const auto path = file.getFullPathName();
        // Compared as exact path text, so another spelling of the same path is not ticked.
        const bool ticked = ! currentFound && path == currentPresetFile;
        currentFound = currentFound || ticked;
        // The id is taken before the path is added, so the first preset gets 1; 0 is the result of
        // a dismissed menu.
        menu.addItem (list.size() + 1, file.getFileNameWithoutExtension(), true, ticked);
        list.add (path);
    }
}
} // namespace

KwMainMenuHandler::KwMainMenuHandler() = default;
KwMainMenuHandler::~KwMainMenuHandler() = default;

const juce::URL& KwMainMenuHandler::webSiteAddress()
{
    static const juce::URL address ("https://www.kw-plugins.example/");
    return address;
}

const juce::URL& KwMainMenuHandler::manualPageAddress()
{
    static const juce::URL address ("https://www.kw-plugins.example/kw-marlune2-free/manual");
    return address;
}

const juce::URL& KwMainMenuHandler::contactPageAddress()
{
    static const juce::URL address ("https://www.kw-plugins.example/contact");
    return address;
}

juce::PopupMenu KwMainMenuHandler::buildMainMenu()
{
    juce::PopupMenu menu;
    menu.addItem (cmdInitialise, "Initialize All Param Values");
    menu.addSeparator();
    menu.addItem (cmdSetPresetFolder, "Set Preset Folder Location");
    menu.addItem (cmdOpenPresetFolder, "Open Preset Folder");
    menu.addSeparator();

    juce::PopupMenu resize;
    // The label follows from the id: 100000019 gives 50%, 100000024 gives 100% and 100000034 gives
    // 200%. A reader of these ids must use the same steps.
    for (int id = cmdResizeFirst; id <= cmdResizeLast; ++id)
        resize.addItem (id, juce::String (50 + 10 * (id - cmdResizeFirst)) + "%");
    menu.addSubMenu ("Resize", resize);
    menu.addSeparator();

    menu.addItem (cmdResetWindowSize, "Reset Window Size");
    menu.addSeparator();
    menu.addItem (cmdVisitWebSite, "Visit KW-Plugins");
    menu.addItem (cmdManualPage, "Go to Manual Page");
    menu.addItem (cmdBugReport, "Bug Report");
    menu.addSeparator();
    menu.addItem (cmdAbout, "About");
    return menu;
}

void KwMainMenuHandler::showAsync (juce::PopupMenu menu, juce::Rectangle<int> editorArea, juce::Component& button,
                                   int maxColumns)
{
    // Sizes scale with the editor and are cut to whole pixels: a width of 1000 gives a minimum
    // width of 200 and items 24 high.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) (0.2f * (float) editorArea.getWidth()))
                             .withStandardItemHeight ((int) (0.024f * (float) editorArea.getWidth()))
                             .withMaximumNumColumns (maxColumns)
                             .withTargetComponent (&button);
    // A menu still open when its button (and editor) goes is dismissed with 0; nothing is called then.
    juce::Component::SafePointer<juce::Component> target (&button);
    // The callback keeps a plain this, so the handler must live at least as long as the button,
    // which is what target checks.
    menu.showMenuAsync (options, [this, target] (int result)
    {
        if (target != nullptr && result > 0)
            handleMainMenuCommand (result);
    });
}

void KwMainMenuHandler::showMainMenu (juce::Rectangle<int> editorArea, juce::Component& button)
{
    showAsync (buildMainMenu(), editorArea, button, 16);
}

void KwMainMenuHandler::showPresetPopup (juce::Rectangle<int> editorArea, const juce::String& folderPath,
                                         const juce::String& currentPresetFile, juce::Component& button)
{
    if (folderPath.isEmpty())
        return;
    juce::PopupMenu menu;
    // The ids on show refer to the list made here; another build before the user chooses would
    // change what they mean.
    buildPresetMenu (menu, folderPath, currentPresetFile);
    showAsync (menu, editorArea, button, 8);
}

void KwMainMenuHandler::buildPresetMenu (juce::PopupMenu& menu, const juce::String& folderPath,
                                         const juce::String& currentPresetFile)
{
    // From here on, ids of an earlier build no longer hold.
    presetList.clearQuick();
    bool currentFound = false;
    // juce::File expects an absolute path, so a relative one is replaced by an empty file.
    const juce::File folder (juce::File::isAbsolutePath (folderPath) ? juce::File (folderPath) : juce::File());
    addFolderItems (KwMainPresets::findPresetTree (folder), menu, presetList, currentPresetFile, currentFound);
}

juce::File KwMainMenuHandler::presetFileForMenuId (int id, juce::String& outPath) const
{
    // With three presets, ids 1 to 3 pass; 0 and the command ids give an empty file.
    if (id < 1 || id > presetList.size())
        return {};
    const juce::File file (presetList[id - 1]);
    if (! file.existsAsFile())
        return {};
    outPath = file.getFullPathName();
    return file;
}

int KwMainMenuHandler::neighbourPresetId (bool forward, const juce::String& currentPresetFile,
                                          const juce::String& folderPath)
{
    // Built only for its side effect of refilling presetList; the menu itself is dropped.
    juce::PopupMenu unused;
    buildPresetMenu (unused, folderPath, currentPresetFile);

    // Same order as presetList, so an index plus 1 is a menu id: index 2 is id 3.
    juce::Array<juce::File> files;
    for (const auto& path : presetList)
        files.add (juce::File (path));
    // The caller refuses an id outside 1..size, so "none" and an empty list both give 0.
    return KwMainPresets::neighbourPresetIndex (files, currentPresetFile, forward) + 1;
}
