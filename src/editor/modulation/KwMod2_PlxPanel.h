#pragma once

#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_Buttons.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "modulation/ModParamBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

class KwEditorModel;

// The page a unit shows while it runs the multi-point envelope. Until the point editor
// is built it keeps the envelope as its unit's point tree ("plx" + n), the preset state
// (name, file, folder, the folder's preset list), the speed controls and the sync button
// that a preset records, bound to `mod<n>_plexen_*` of its own unit.
class KwMod2_PlxPanel : public KwMarlune2_GuiBase
{
public:
    KwMod2_PlxPanel (KwEditorModel& model, int unitIndex);
    ~KwMod2_PlxPanel() override;

    void bindPlxPanel (juce::AudioProcessorValueTreeState& state, int unitIndex);

    // The points again from the unit's stored envelope tree.
    void reloadEnvelopeFromState();
    // One break point at x 0, y 1 and the name "init*".
    void resetPlxEnvelopeToInit();
    // The point editor writes its points into the tree here; without one the tree is the points.
    void writePointsToTree() {}

    int getUnitIndex() const noexcept { return unitIndex; }
    int getReloadCount() const noexcept { return reloads; }
    // A handle on the unit's envelope tree; use it under the record's envelope lock.
    juce::ValueTree getEnvelopeTree() const { return envelopeTree; }

    juce::Slider& getFreeSpeedSlider() noexcept { return freeSpeedSlider; }
    KwComboBox& getSyncSpeedBox() noexcept { return syncSpeedBox; }
    juce::TextButton& getSyncButton() noexcept { return syncButton; }
    juce::Label& getSpeedLabel() noexcept { return speedLabel; }

    void paint (juce::Graphics&) override;

    KwShared<KwMod2_CLAF_ParamLabel> paramLabelLook;
    KwShared<KwMod2_CLAF_FlatButton> flatButtonLook;
    KwShared<KwMod2_CLAF_DescriptLabel> descriptLabelLook;

    PlxEnvTableShare& record;
    juce::Value presetNameValue;
    juce::String currentPresetFile, currentPresetFolder;
    const juce::String presetFileExtension { ".kwplx" };
    juce::Array<juce::File> presetFileList;

private:
    int unitIndex;
    juce::ValueTree envelopeTree;
    juce::Slider freeSpeedSlider;
    KwComboBox syncSpeedBox;
    juce::TextButton syncButton;
    juce::Label speedLabel;
    std::unique_ptr<juce::SliderParameterAttachment> freeSpeedAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> syncAttachment;
    int reloads = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMod2_PlxPanel)
};

// The preset document of the page's envelope: the point tree as XML with "presetname".
std::unique_ptr<juce::XmlElement> createPlxPresetXml (KwMod2_PlxPanel& page, const juce::String& presetName);

// "Save", "Save as...", "Copy to Clipboard", "Paste From Clipboard" (ids 1000..1003, enabled
// by the flag), the presets of the envelope preset folder (ids from 1006, refilling the
// page's preset list), "Open Preset Folder" (1004) and "Set Preset Folder" (1005).
juce::PopupMenu buildPlxPresetMenu (KwMod2_PlxPanel& page, bool enabled);
// The ".kwplx" files of each sub-folder (sorted, one sub-menu each), then the folder's own.
void addPlxPresetFilesToMenu (KwMod2_PlxPanel& page, juce::PopupMenu& menu, const juce::File& folder);

// The save-as chooser's answer. ".kwplx" is added unless the name already ends so (in any
// case); the preset name is the file name without its extension. The file is written whole
// before it replaces an old one; only then do the page's file, folder and name change.
// An empty choice does nothing.
juce::Result onPlxPresetSaveAsChosen (KwMod2_PlxPanel& page, const juce::File& chosen);

// The folder chooser's answer: stored as the envelope preset location and saved with the
// settings; an empty choice, or a page outside the editor, changes nothing.
bool onPlxPresetFolderChosen (KwMod2_PlxPanel& page, const juce::File& chosen);

// The nearest envelope page among c and its parents, or none.
KwMod2_PlxPanel* findOwningPlxPanel (juce::Component* c);

void setupPlxSpeedLabel (KwMod2_PlxPanel& page, juce::Label& label, const juce::String& text);
void setupPlxSyncButton (KwMod2_PlxPanel& page, juce::TextButton& button);
// A help label of the envelope editor (given as its panel and its description look).
void setupEnvHelpLabel (KwMarlune2_GuiBase& editor, juce::LookAndFeel& descriptLook, juce::Label& label,
                        const juce::String& text);
