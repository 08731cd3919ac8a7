/*
 * Runs the Step LFO's preset menu and moves presets between the rows, files and the clipboard. A
 * menu choice goes through handlePresetMenuResult to saving, pasting, folder handling or loading.
 * Saving gathers the state trees into one XML document, and loading and pasting both end in
 * applyPresetXml, which hands the children back by position. Menus, choosers and questions answer
 * later, so their callbacks hold a SafePointer to the editor and do nothing once it is gone. The
 * path list filled with the menu must still be the same when its result is handled.
 */
#include "KwStepLfo_PresetMenuHandler.h"

#include "KwMod_StepLfoPanel.h"
#include "plugin/PluginSettingState.h"
#include "plugin/StoredDocumentReaders.h"
#include "editor/KwDesktopServices.h"
#include "plugin/KwEditorModel.h"
#include "editor/PluginEditor.h"
#include "editor/midifx/KwPresetFolderMenu.h"

KwStepLfo_PresetMenuHandler::KwStepLfo_PresetMenuHandler (KwMod_StepLfoPanel& owner) : editor (owner) {}

KwStepLfo_PresetMenuHandler::~KwStepLfo_PresetMenuHandler()
{
    // Dropped before the other members, so a dialog that is still open can't call back while the
    // rows are being destroyed.
    fileChooser.reset();
}

// Gives an empty string when the panel sits in no plugin editor. The setting itself may be empty
// or relative, so callers test it before making a File from it.
juce::String KwStepLfo_PresetMenuHandler::getStepLfoPresetFolder() const
{
    if (auto* pluginEditor = findParentPluginEditor (&editor))
        return pluginEditor->getModel().getSettings().stepLfoPresetFolder;
    return {};
}

void KwStepLfo_PresetMenuHandler::reportFailure (const juce::Result& result)
{
    // Success is silent, so callers can pass on whatever result they get.
    if (result.wasOk())
        return;
    if (auto* pluginEditor = findParentPluginEditor (&editor))
        pluginEditor->getModel().showInfoMessage (result.getErrorMessage());
}

//==============================================================================
void KwStepLfo_PresetMenuHandler::showPresetMenu()
{
    auto* pluginEditor = findParentPluginEditor (&editor);
    if (pluginEditor == nullptr)
        return;
    juce::PopupMenu menu;
    menu.setLookAndFeel (&*menuLook);
    fillPresetMenu (menu);
    // Sizes follow the editor: at 1000 by 400 pixels the menu is at least 120 wide and its items
    // are 36 high.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&editor)
                             .withMinimumWidth ((int) (0.12 * editor.getWidth()))
                             .withStandardItemHeight ((int) (0.09 * editor.getHeight()))
                             .withMaximumNumColumns (16);
    juce::Component::SafePointer<KwMod_StepLfoPanel> safe (&editor);
    menu.showMenuAsync (options, [safe] (int result)
    {
        // A result of 0 means that the menu was closed without a choice.
        if (safe != nullptr && result > 0)
            safe->handlePresetMenuResult (result, *safe);
    });
}

void KwStepLfo_PresetMenuHandler::fillPresetMenu (juce::PopupMenu& menu)
{
    menu.addItem (cmdSave, "Save");
    menu.addItem (cmdSaveAs, "Save as...");
    menu.addItem (cmdCopy, "Copy to Clipboard");
    menu.addItem (cmdPaste, "Paste From Clipboard");
    menu.addSeparator();
    // Cleared here as well as in the scan, because an unusable folder skips the scan and would
    // leave the paths of an earlier menu behind.
    presetPathList.clear();
    const auto folder = getStepLfoPresetFolder();
    if (folder.isNotEmpty() && juce::File::isAbsolutePath (folder))
        scanPresetFolder (menu, folder);
    menu.addSeparator();
    menu.addItem (cmdOpenFolder, "Open Preset Folder");
    menu.addItem (cmdSetFolder, "Set Preset Folder");
}

void KwStepLfo_PresetMenuHandler::scanPresetFolder (juce::PopupMenu& menu, const juce::String& folderText)
{
    presetPathList.clear();
    if (! juce::File::isAbsolutePath (folderText))
        return;
    // The item's ID comes from the list size before its path is added, so ID and index stay in
    // step: the first file gets 1006 and index 0, the second 1007 and index 1. Adding the path
    // first would shift each choice by one. The shown name loses the eight characters of the
    // extension.
    kwpresets::addScanToMenu (menu, kwpresets::scanFolder (juce::File (folderText), extension),
                              [this] (juce::PopupMenu& into, const juce::File& f)
                              {
                                  into.addItem (firstPresetId + presetPathList.size(),
                                                f.getFileName().dropLastCharacters (extension.length()));
                                  presetPathList.add (f.getFullPathName());
                              });
}

//==============================================================================
void KwStepLfo_PresetMenuHandler::handlePresetMenuResult (int result, juce::Component& parent)
{
    // The commands return from inside the switch. Anything else drops through to the preset list,
    // where 1008 means index 2 and numbers outside the list are ignored.
    switch (result)
    {
        case cmdSave:
        case cmdSaveAs:
            savePreset (result, parent);
            return;
        case cmdCopy:
            KwDesktopServices::get().copyTextToClipboard (presetToText());
            return;
        case cmdPaste:
            reportFailure (pasteFromText (KwDesktopServices::get().getTextFromClipboard()));
            return;
        case cmdOpenFolder:
        {
            const auto folder = getStepLfoPresetFolder();
            // A folder that was set but has since been removed or renamed gets the warning too,
            // not just an empty setting.
            if (folder.isNotEmpty() && juce::File::isAbsolutePath (folder) && juce::File (folder).isDirectory())
                KwDesktopServices::get().openFolder (juce::File (folder));
            else
                editor.showPresetFolderWarning (parent);
            return;
        }
        case cmdSetFolder:
        {
            const auto folder = getStepLfoPresetFolder();
            KwDesktopServices::ChooserRequest request;
            request.kind = KwDesktopServices::ChooserRequest::Kind::folder;
            request.title = "Select Preset Folder";
            // The chooser starts one level up, where the current folder can be picked again:
            // "/music/lfo" starts in "/music". With no separator, or only a leading one, the
            // folder text is used as it is, and text that is not an absolute path gives an empty
            // File.
            const int sep = folder.lastIndexOfChar (juce::File::getSeparatorChar());
            const auto start = sep > 0 ? folder.substring (0, sep) : folder;
            request.start = juce::File::isAbsolutePath (start) ? juce::File (start) : juce::File();
            request.parent = findParentPluginEditor (&editor);
            juce::Component::SafePointer<KwMod_StepLfoPanel> safe (&editor);
            fileChooser = KwDesktopServices::get().launchChooser (request, [safe] (const juce::File& chosen)
            {
                if (safe != nullptr)
                    safe->storeChosenPresetFolder (chosen);
            });
            return;
        }
        default:
            break;
    }
    const int index = result - firstPresetId;
    if (index >= 0 && index < presetPathList.size())
        reportFailure (loadPresetAt (index));
}

void KwStepLfo_PresetMenuHandler::savePreset (int command, juce::Component& parent)
{
    // Save writes over the current file once the user agrees. Without a current file it behaves
    // like Save As.
    if (command == cmdSave && currentPresetPath.isNotEmpty())
    {
        juce::Component::SafePointer<KwMod_StepLfoPanel> safe (&editor);
        // Copied for the callback, since currentPresetPath can change before the question is
        // answered.
        const auto path = currentPresetPath;
        editor.askOverwrite (parent, [safe, path] (bool confirmed)
        {
            if (safe == nullptr || ! confirmed)
                return;
            // A plain save keeps the preset's name.
            safe->reportFailure (safe->writePresetTo (juce::File (path), safe->presetNameValue.toString()));
        });
        return;
    }

    // The folder of the last successful Save As wins over the one in the settings.
    const auto startFolder = lastPresetFolder.isNotEmpty() ? lastPresetFolder : getStepLfoPresetFolder();
    if (startFolder.isEmpty())
    {
        presetFolderNotFound();
        return;
    }
    KwDesktopServices::ChooserRequest request;
    request.kind = KwDesktopServices::ChooserRequest::Kind::saveFile;
    request.title = "save preset as...";
    request.start = juce::File::isAbsolutePath (startFolder) ? juce::File (startFolder) : juce::File();
    request.patterns = "*" + extension;
    request.parent = findParentPluginEditor (&editor);
    juce::Component::SafePointer<KwMod_StepLfoPanel> safe (&editor);
    // The old chooser is released before the next is launched; with the assignment alone it would
    // live on until the launch had returned.
    fileChooser.reset();
    fileChooser = KwDesktopServices::get().launchChooser (request, [safe] (const juce::File& chosen)
    {
        if (safe != nullptr)
            safe->writeChosenPresetFile (chosen);
    });
}

// The chooser's callback drops the returned result, so a failed write is reported inside the
// lambda. If the editor has gone by then, nothing is written and the result counts as ok.
juce::Result KwStepLfo_PresetMenuHandler::writeChosenPresetFile (const juce::File& file)
{
    juce::Component::SafePointer<KwMod_StepLfoPanel> safe (&editor);
    return kwpresets::saveAsAskingToReplace (file, extension, &editor, [safe] (const juce::File& target)
    {
        if (safe == nullptr)
            return juce::Result::ok();
        const auto result = safe->writePresetAs (target);
        safe->reportFailure (result);
        return result;
    });
}

juce::Result KwStepLfo_PresetMenuHandler::writePresetAs (const juce::File& file)
{
    const auto path = file.getFullPathName();
    const int sep = path.lastIndexOfChar (juce::File::getSeparatorChar());
    const int dot = path.lastIndexOfChar ('.');
    // The name is the text between the last separator and the last dot, so "/p/Soft.kwgrdl3" gives
    // "Soft". A dot ahead of the separator belongs to a folder and is ignored: "/my.sets/Soft"
    // also gives "Soft".
    const auto name = path.substring (sep + 1, dot > sep ? dot : path.length());

    const auto result = writePresetTo (juce::File (path), name);
    if (result.failed())
        return result;
    currentPresetPath = path;
    // The jmax keeps the length from going negative when the path has no separator. An empty
    // folder makes the next Save As start from the settings folder.
    lastPresetFolder = path.substring (0, juce::jmax (0, sep));
    presetNameValue = name;
    return result;
}

juce::Result KwStepLfo_PresetMenuHandler::writePresetTo (const juce::File& file, const juce::String& presetName)
{
    auto xml = createPresetXml ("gradil3", presetName);
    return writePresetFile (*xml, file);
}

juce::Result KwStepLfo_PresetMenuHandler::writePresetFile (const juce::XmlElement& xml, const juce::File& target)
{
    // Missing parent folders are created as well, and a folder that already exists counts as
    // success.
    if (! target.getParentDirectory().createDirectory())
        return juce::Result::fail ("Could not create the folder " + target.getParentDirectory().getFullPathName());
    // The framework writes a temporary file beside the target and moves it over only when complete.
    if (! xml.writeTo (target))
        return juce::Result::fail ("Could not write " + target.getFullPathName());
    return juce::Result::ok();
}

void KwStepLfo_PresetMenuHandler::storeChosenPresetFolder (const juce::File& folder)
{
    // An empty path means that no folder was chosen, and the old setting stays.
    if (folder.getFullPathName().isEmpty())
        return;
    if (auto* pluginEditor = findParentPluginEditor (&editor))
    {
        auto& settings = pluginEditor->getModel().getSettings();
        settings.stepLfoPresetFolder = folder.getFullPathName();
        // Saved at once, so the choice does not depend on a later save of the settings.
        settings.saveSettings();
    }
}

//==============================================================================
std::unique_ptr<juce::XmlElement> KwStepLfo_PresetMenuHandler::createPresetXml (const juce::String& rootType,
                                                                                const juce::String& presetName)
{
    juce::ValueTree tree (rootType);
    // This order is the preset format: steps, locks, rates, on/off, control strip. applyPresetXml
    // reads the children by index, so a new tree can only go at the end. getState may hand out a
    // row's live tree, and a ValueTree has just one parent, so copies are appended to leave the
    // rows' own trees free.
    for (auto child : { stepRow.getState(), lockRow.getState(), rateRow.getState(), onOffRow.getState(),
                        controlPanel.getState() })
        tree.appendChild (child.createCopy(), nullptr);
    auto xml = tree.createXml();
    xml->setAttribute ("presetname", presetName);
    return xml;
}

juce::String KwStepLfo_PresetMenuHandler::presetToText()
{
    return createPresetXml ("steplfo", presetNameValue.toString())->toString();
}

bool KwStepLfo_PresetMenuHandler::isStepLfoPreset (const juce::XmlElement& xml)
{
    return StoredDocumentReaders::stepLfoPresetShape().accepts (xml);
}

juce::Result KwStepLfo_PresetMenuHandler::applyPresetXml (const juce::XmlElement& xml)
{
    // Checked before any row is touched, so a refused document leaves the current pattern as it
    // was.
    if (! isStepLfoPreset (xml))
        return juce::Result::fail ("Not a Step LFO preset");
    const auto tree = juce::ValueTree::fromXml (xml);
    const int n = tree.getNumChildren();
    // The tests on n let a preset with fewer children load as far as it goes. With three children,
    // the steps, locks and rates are read, while the on/off row and the control strip keep their
    // values.
    if (n > 0) stepRow.readState (tree.getChild (0));
    if (n > 1) lockRow.readState (tree.getChild (1));
    if (n > 2) rateRow.readState (tree.getChild (2));
    if (n > 3) onOffRow.readState (tree.getChild (3));
    if (n > 4) controlPanel.readState (tree.getChild (4));
    // A missing attribute gives an empty name. The current path is not changed here, so after a
    // paste it still points to the file saved or loaded before.
    presetNameValue = xml.getStringAttribute ("presetname");
    return juce::Result::ok();
}

juce::Result KwStepLfo_PresetMenuHandler::pasteFromText (const juce::String& text)
{
    const auto read = StoredDocumentReaders::readDocumentText (text, StoredDocumentReaders::stepLfoPresetShape());
    // The order matters: read.xml is only dereferenced after the read has succeeded.
    if (! read || applyPresetXml (*read.xml).failed())
        return juce::Result::fail ("The clipboard holds no Step LFO preset");
    return juce::Result::ok();
}

// An empty File stands for every failure: an index outside the list, a path that is not absolute,
// or a file that has disappeared since the menu was filled.
juce::File KwStepLfo_PresetMenuHandler::presetFileAt (int index)
{
    if (! juce::isPositiveAndBelow (index, presetPathList.size()))
        return {};
    const auto path = presetPathList[index];
    if (! juce::File::isAbsolutePath (path))
        return {};
    const juce::File file (path);
    return file.existsAsFile() ? file : juce::File();
}

juce::Result KwStepLfo_PresetMenuHandler::loadPresetAt (int index)
{
    const auto file = presetFileAt (index);
    if (file == juce::File())
        return juce::Result::fail ("Preset file not found");
    const auto read = StoredDocumentReaders::readDocumentFile (file, StoredDocumentReaders::stepLfoPresetShape());
    if (! read || applyPresetXml (*read.xml).failed())
        return juce::Result::fail (file.getFileName() + " is not a Step LFO preset");
    // Only a preset that loaded becomes the current one.
    currentPresetPath = file.getFullPathName();
    return juce::Result::ok();
}
