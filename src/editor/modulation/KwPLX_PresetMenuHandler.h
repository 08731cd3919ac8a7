#pragma once

#include "KwPLX_EnvPanel.h"
#include "KwPLX_PresetPanel.h"
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwMod2_CLAF_Buttons.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"

class KwMod2_PlxPanel;

// The envelope presets of one unit (".kwplx" files in the shared envelope preset folder),
// and the envelope page's main widgets, which the page sets up and lays out. First base of
// the page, so it is built before the page's component base and goes after it.
class KwPLX_PresetMenuHandler
{
public:
    KwPLX_PresetMenuHandler (KwMod2_PlxPanel& page, PlxEnvTableShare& record);
    ~KwPLX_PresetMenuHandler();

    static constexpr int firstPresetId = 1006;

    // The menu at the preset bar's name button; a chosen item goes to handlePlxPresetCommand.
    void showPlxPresetMenu (juce::Component& target);
    void buildPlxPresetMenu (juce::PopupMenu& menu, bool enabled = true);
    // The presets of every sub-folder (one sub-menu each, at the top level), then the
    // folder's own; refills presetFiles in menu order.
    void scanPlxPresetFolder (juce::PopupMenu& menu, const juce::File& folder);
    void handlePlxPresetCommand (int id, juce::Component* messageParent);
    void handlePlxPresetMenuCommand (int id, juce::Component* messageParent) { handlePlxPresetCommand (id, messageParent); }
    int stepPlxPreset (bool forward);
    bool loadPlxPreset (int index);
    juce::File getPlxPresetFile (int index) const;
    // Save over the preset last loaded or saved, after "Overwrite existing file?".
    void savePlxPreset (int id, juce::Component* messageParent);
    // The chooser's answer, with the extension added; asks first when that replaces a file.
    // A failed write is reported too.
    juce::Result finishPlxPresetSaveAs (const juce::File& chosen);
    juce::Result writePlxPresetAs (const juce::File& file);
    bool storePlxPresetFolder (const juce::File& chosen);

    // The preset document as a save writes it: points, name and the three speed settings.
    std::unique_ptr<juce::XmlElement> createPlxPresetDocument (const juce::String& name);
    // Written whole beside the target first, so a failed write leaves an old preset as it was.
    juce::Result writePlxPresetFile (const juce::File& file, const juce::String& name);
    // The envelope preset folder of the settings, reached through the editor; empty outside one.
    juce::String getPlxPresetFolderSetting() const;

    KwShared<KwMod2_CLAF_FlatMenu> flatMenuLook;
    KwShared<KwMod2_CLAF_NumbBoxSlider2> numbBoxLook;
    KwShared<KwMod2_CLAF_FlatButton> flatButtonLook;

    KwPLX_EnvPanel envPanel;
    KwPLX_PresetPanel presetBar;
    KwComboBox loopSpeedBox;
    juce::Slider speedKnob;
    juce::TextButton syncButton;

    juce::Value plxPresetNameValue { juce::var (juce::String()) };
    juce::String loadedPresetPath, currentPresetFolder;
    juce::Array<juce::File> presetFiles;
    const juce::String presetFileExtension { ".kwplx" }, presetFilePattern { "*.kwplx" };
    std::unique_ptr<juce::FileChooser> chooser;

private:
    KwMod2_PlxPanel& page;
};
