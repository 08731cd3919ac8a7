#pragma once

#include "KwStepLfo_ControlPanel.h"
#include "KwStepLfo_LockButtonPanel.h"
#include "KwStepLfo_StepOnOffPanel.h"
#include "KwStepLfo_StepPanel.h"
#include "KwStepLfo_StepRatePanel.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class KwMod_StepLfoPanel;

// Step LFO presets: the five state trees of the editor's rows and control strip as one XML
// document, in a ".kwgrdl3" file (root "gradil3") or on the clipboard (root "steplfo").
// It owns the rows, because a preset is nothing but their trees. Message thread only.
class KwStepLfo_PresetMenuHandler
{
public:
    explicit KwStepLfo_PresetMenuHandler (KwMod_StepLfoPanel& editor);
    virtual ~KwStepLfo_PresetMenuHandler();

    // Save as found no folder to start in.
    virtual void presetFolderNotFound() {}

    enum Command
    {
        cmdSave = 1000,
        cmdSaveAs = 1001,
        cmdCopy = 1002,
        cmdPaste = 1003,
        cmdOpenFolder = 1004,
        cmdSetFolder = 1005,
        firstPresetId = 1006
    };

    void showPresetMenu();
    void fillPresetMenu (juce::PopupMenu& menu);
    void scanPresetFolder (juce::PopupMenu& menu, const juce::String& folder);
    void handlePresetMenuResult (int result, juce::Component& parent);
    void savePreset (int command, juce::Component& parent);
    // The save-as chooser's answer, with the extension added; asks first when that replaces a
    // file, and tells of a failed write. The file is written whole before it replaces an old
    // one, and only then do the current path, folder and name change.
    juce::Result writeChosenPresetFile (const juce::File& file);
    juce::Result writePresetAs (const juce::File& file);
    void storeChosenPresetFolder (const juce::File& folder);
    juce::String presetToText();
    juce::File presetFileAt (int index);
    juce::Result loadPresetAt (int index);
    // A parsed preset document to the rows; refused unless it is a Step LFO preset.
    juce::Result applyPresetXml (const juce::XmlElement& xml);
    juce::Result pasteFromText (const juce::String& text);

    // The preset tree with its five children, as XML; presetname only when given.
    std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& rootType, const juce::String& presetName);
    // Written through a temporary file beside the target, which it replaces only when complete.
    static juce::Result writePresetFile (const juce::XmlElement& xml, const juce::File& target);
    static bool isStepLfoPreset (const juce::XmlElement& xml);

    juce::String getStepLfoPresetFolder() const;

    KwShared<KwMod2_CLAF_FlatMenu> menuLook;
    juce::String currentPresetPath, lastPresetFolder;
    juce::StringArray presetPathList;
    juce::Value presetNameValue { juce::var (juce::String()) };
    const juce::String extension { ".kwgrdl3" };

    KwStepLfo_StepPanel stepRow;
    KwStepLfo_LockButtonPanel lockRow;
    KwStepLfo_StepRatePanel rateRow;
    KwStepLfo_StepOnOffPanel onOffRow;
    KwStepLfo_ControlPanel controlPanel;

protected:
    // A failure the user should hear of: told on the editor's info bar.
    void reportFailure (const juce::Result& result);

private:
    juce::Result writePresetTo (const juce::File& file, const juce::String& presetName);

    KwMod_StepLfoPanel& editor;
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE (KwStepLfo_PresetMenuHandler)
};
