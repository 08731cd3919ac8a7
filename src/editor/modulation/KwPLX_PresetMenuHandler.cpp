/*
 * Builds the preset menu, carries out its commands and reads and writes the preset files. Menu ids
 * and presetFiles belong together: an id less firstPresetId is an index into the list, which holds
 * only until the menu is built again. loadedPresetPath is the other shared state: Save and
 * stepping start from it, and loading or Save as sets it. Menus, questions and choosers answer
 * later, so their callbacks hold a SafePointer to the page and do nothing once it is gone.
 */
#include "KwPLX_PresetMenuHandler.h"

#include "KwMod2_PlxPanel.h"
#include "plugin/PluginSettingState.h"
#include "plugin/StoredDocumentReaders.h"
#include "editor/KwDesktopServices.h"
#include "plugin/KwEditorModel.h"
#include "editor/PluginEditor.h"
#include "editor/midifx/KwPresetFolderMenu.h"

namespace
{
// The text between the last separator and the last '.', the whole name without a '.'.
juce::String presetNameOf (const juce::File& f) { return f.getFileNameWithoutExtension(); }
} // namespace

// Only binds the page reference: the page's component base is not built yet, so nothing may be
// called on it here.
KwPLX_PresetMenuHandler::KwPLX_PresetMenuHandler (KwMod2_PlxPanel& p, PlxEnvTableShare& record)
    : envPanel (record), page (p)
{
}

KwPLX_PresetMenuHandler::~KwPLX_PresetMenuHandler() = default;

juce::String KwPLX_PresetMenuHandler::getPlxPresetFolderSetting() const
{
    // Looked up on each call, so a folder stored a moment ago counts at once. Without a parent
    // editor the result is empty, which callers take as no folder.
    if (auto* editor = findParentPluginEditor (&page))
        return editor->getModel().getSettings().envelopePresetFolder;
    return {};
}

void KwPLX_PresetMenuHandler::scanPlxPresetFolder (juce::PopupMenu& menu, const juce::File& folder)
{
    presetFiles.clear();
    kwpresets::addScanToMenu (menu, kwpresets::scanFolder (folder, presetFileExtension),
                              [this] (juce::PopupMenu& into, const juce::File& f)
                              {
                                  // The id is taken before the file is added, so it carries the
                                  // file's own index: the first file gets 1006, the third 1008.
                                  // Turning the two lines round would make each item stand for the
                                  // next file.
                                  into.addItem (firstPresetId + presetFiles.size(), presetNameOf (f));
                                  presetFiles.add (f);
                              });
}

void KwPLX_PresetMenuHandler::buildPlxPresetMenu (juce::PopupMenu& menu, bool enabled)
{
    menu.addItem (1000, "Save", enabled);
    menu.addItem (1001, "Save as...", enabled);
    menu.addItem (1002, "Copy to Clipboard", enabled);
    menu.addItem (1003, "Paste From Clipboard", enabled);
    menu.addSeparator();
    // Cleared here as well, because without a usable folder the scan does not run and old files
    // would stay selectable by id.
    presetFiles.clear();
    const auto location = getPlxPresetFolderSetting();
    if (location.isNotEmpty() && juce::File::isAbsolutePath (location))
        scanPlxPresetFolder (menu, juce::File (location));
    menu.addSeparator();
    menu.addItem (1004, "Open Preset Folder");
    menu.addItem (1005, "Set Preset Folder");
}

void KwPLX_PresetMenuHandler::showPlxPresetMenu (juce::Component& target)
{
    juce::PopupMenu menu;
    buildPlxPresetMenu (menu, true);
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&target)
                             .withMinimumWidth ((int) (0.075 * page.getWidth()))
                             .withStandardItemHeight ((int) (0.093 * page.getHeight()))
                             .withMaximumNumColumns (16);
    juce::Component::SafePointer<KwMod2_PlxPanel> safe (&page);
    menu.showMenuAsync (options, [safe] (int result)
    {
        if (safe != nullptr && result > 0)
            safe->handlePlxPresetCommand (result, safe.getComponent());
    });
}

juce::File KwPLX_PresetMenuHandler::getPlxPresetFile (int index) const
{
    if (! juce::isPositiveAndBelow (index, presetFiles.size()))
        return {};
    const auto f = presetFiles.getReference (index);
    // Checked at use, since a file may have been removed after the scan; an empty File tells the
    // caller there is none.
    return f.getFullPathName().isNotEmpty() && f.existsAsFile() ? f : juce::File();
}

bool KwPLX_PresetMenuHandler::loadPlxPreset (int index)
{
    const auto file = getPlxPresetFile (index);
    if (file == juce::File())
        return false;
    // Current even when refused, so the arrows step on past a damaged file.
    loadedPresetPath = file.getFullPathName();
    currentPresetFolder = file.getParentDirectory().getFullPathName();
    const auto read = StoredDocumentReaders::readDocumentFile (file, StoredDocumentReaders::envelopePresetShape());
    if (! read)
    {
        page.reportPlxPresetFailure (file.getFileName() + " not loaded: " + read.refusal);
        return false;
    }
    // A cut-off load is reported but still counts as loaded, so the name is set and true returned.
    if (const int leftOut = envPanel.getField().loadPointsFromXml (read.xml.get()); leftOut > 0)
        page.reportPlxPresetFailure (file.getFileName() + " loaded without its last " + juce::String (leftOut) + " points");
    plxPresetNameValue = read.xml->getStringAttribute ("presetname");
    return true;
}

int KwPLX_PresetMenuHandler::stepPlxPreset (bool forward)
{
    if (loadedPresetPath.isEmpty())
        return 0;
    juce::PopupMenu rescan;
    // The menu is thrown away; building it refills presetFiles from the disk, so the returned
    // index fits the list as it is now. Nothing is loaded here.
    buildPlxPresetMenu (rescan, true);
    const int n = presetFiles.size();
    if (n == 0)
        return 0;
    // A path no longer in the list leaves -1, so forward gives the first file and back the last.
    // With 5 files, forward from 4 gives 0 and back from 0 gives 4.
    int index = -1;
    for (int i = 0; i < n && index < 0; ++i)
        if (presetFiles.getReference (i).getFullPathName() == loadedPresetPath)
            index = i;
    if (forward)
        return index + 1 > n - 1 ? 0 : index + 1;
    return index - 1 < 0 ? n - 1 : index - 1;
}

std::unique_ptr<juce::XmlElement> KwPLX_PresetMenuHandler::createPlxPresetDocument (const juce::String& name)
{
    // The speed values come from the widgets and go on the XML alone, not into the tree. Copy to
    // Clipboard uses the field directly and so passes this by.
    auto xml = envPanel.getField().createPlxPresetXml (name);
    xml->setAttribute ("loopspd_free", speedKnob.getValue());
    xml->setAttribute ("loopspd_sync", juce::jmax (0, loopSpeedBox.getSelectedId()));
    xml->setAttribute ("syncstate", syncButton.getToggleState() ? "1" : "0");
    return xml;
}

juce::Result KwPLX_PresetMenuHandler::writePlxPresetFile (const juce::File& file, const juce::String& name)
{
    auto xml = createPlxPresetDocument (name);
    if (! file.getParentDirectory().createDirectory())
        return juce::Result::fail ("Could not create the folder " + file.getParentDirectory().getFullPathName());
    juce::TemporaryFile temp (file);
    // The test stops at a failed write, so the target is replaced only after the temporary file is
    // complete; TemporaryFile deletes what is left of it on return.
    if (! xml->writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Could not write " + file.getFullPathName());
    return juce::Result::ok();
}

juce::Result KwPLX_PresetMenuHandler::finishPlxPresetSaveAs (const juce::File& chosen)
{
    juce::Component::SafePointer<KwMod2_PlxPanel> safe (&page);
    return kwpresets::saveAsAskingToReplace (chosen, presetFileExtension, &page, [safe] (const juce::File& file)
    {
        // With the page gone there is nothing to write from and nowhere to report, so this ends as
        // ok.
        if (safe == nullptr)
            return juce::Result::ok();
        const auto result = safe->writePlxPresetAs (file);
        if (result.failed())
            safe->reportPlxPresetFailure (result.getErrorMessage());
        return result;
    });
}

juce::Result KwPLX_PresetMenuHandler::writePlxPresetAs (const juce::File& file)
{
    const auto name = presetNameOf (file);
    const auto result = writePlxPresetFile (file, name);
    if (result.failed())
        return result;
    // Only a written preset becomes the current one.
    loadedPresetPath = file.getFullPathName();
    currentPresetFolder = file.getParentDirectory().getFullPathName();
    plxPresetNameValue = name;
    return result;
}

bool KwPLX_PresetMenuHandler::storePlxPresetFolder (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return false;
    auto* editor = findParentPluginEditor (&page);
    if (editor == nullptr)
        return false;
    // Nothing is rescanned here; the next menu build reads the new folder from the settings.
    auto& settings = editor->getModel().getSettings();
    settings.envelopePresetFolder = chosen.getFullPathName();
    settings.saveSettings();
    return true;
}

void KwPLX_PresetMenuHandler::savePlxPreset (int, juce::Component* messageParent)
{
    juce::Component::SafePointer<KwMod2_PlxPanel> safe (&page);
    // The path is fixed when the question is asked, so the answer applies to that file even if
    // another preset is loaded meanwhile. The points are read only when OK is given, so later
    // edits are saved too.
    const auto path = loadedPresetPath;
    KwDesktopServices::get().askOkCancel ("Overwrite existing file?", messageParent, [safe, path] (bool ok)
    {
        if (safe == nullptr || ! ok || ! juce::File::isAbsolutePath (path))
            return;
        const juce::File file (path);
        const auto result = safe->writePlxPresetFile (file, presetNameOf (file));
        if (result.failed())
            safe->reportPlxPresetFailure (result.getErrorMessage());
    });
}

void KwPLX_PresetMenuHandler::handlePlxPresetCommand (int id, juce::Component* messageParent)
{
    auto& desktop = KwDesktopServices::get();
    auto& field = envPanel.getField();
    juce::Component::SafePointer<KwMod2_PlxPanel> safe (&page);
    const auto location = getPlxPresetFolderSetting();
    const bool haveFolder = location.isNotEmpty() && juce::File::isAbsolutePath (location);

    switch (id)
    {
        case 1000:
            // With nothing loaded or saved yet there is no file to overwrite, so Save goes on as
            // Save as.
            if (loadedPresetPath.isNotEmpty())
            {
                savePlxPreset (id, messageParent);
                return;
            }
            [[fallthrough]];
        case 1001:
        {
            if (! haveFolder)
            {
                desktop.showWarning ("Preset folder not found", messageParent);
                return;
            }
            KwDesktopServices::ChooserRequest request;
            request.kind = KwDesktopServices::ChooserRequest::Kind::saveFile;
            request.title = "save preset as...";
            request.start = juce::File (location);
            request.patterns = presetFilePattern;
            request.parent = findParentPluginEditor (&page);
            // The member keeps the chooser alive while its window is open; a cancelled one answers
            // with an empty File.
            chooser = desktop.launchChooser (request, [safe] (const juce::File& f)
            {
                if (safe != nullptr && f != juce::File())
                    safe->finishPlxPresetSaveAs (f);
            });
            return;
        }
        case 1002:
            desktop.copyTextToClipboard (field.createPlxPresetText (plxPresetNameValue.toString()));
            return;
        case 1003:
            // A paste leaves loadedPresetPath alone, so a following Save still goes to the preset
            // last loaded or saved.
            if (const auto pasted = field.loadPointsFromText (desktop.getTextFromClipboard()); pasted.failed())
                page.reportPlxPresetFailure (pasted.getErrorMessage());
            return;
        case 1004:
            if (haveFolder && juce::File (location).isDirectory())
                desktop.openFolder (juce::File (location));
            else
                desktop.showWarning ("Preset folder not found", messageParent);
            return;
        case 1005:
        {
            KwDesktopServices::ChooserRequest request;
            request.kind = KwDesktopServices::ChooserRequest::Kind::folder;
            request.title = "Select Preset Folder";
            // Starts in the parent, where the present folder is itself one of the entries.
            request.start = haveFolder ? juce::File (location).getParentDirectory() : juce::File();
            request.parent = findParentPluginEditor (&page);
            chooser = desktop.launchChooser (request, [safe] (const juce::File& f)
            {
                if (safe != nullptr && f != juce::File())
                    safe->storePlxPresetFolder (f);
            });
            return;
        }
        default:
            // 1006 is index 0 and 1008 index 2; an id past the list is ignored.
            if (id >= firstPresetId && id - firstPresetId < presetFiles.size())
                loadPlxPreset (id - firstPresetId);
            return;
    }
}
