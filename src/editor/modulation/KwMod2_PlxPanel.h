#pragma once

#include "KwPLX_PresetMenuHandler.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "modulation/ModParamBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

class KwEditorModel;

// The page a unit shows while it runs the multi-point envelope: the point editor, the
// speed knob or (synced) the loop speed menu, the sync button, R C < > and the preset
// bar. Bound to `mod<n>_plexen_*` of its own unit; keeps its points, preset name and
// preset path in the unit's envelope tree ("plx" + n).
class KwMod2_PlxPanel : public KwPLX_PresetMenuHandler,
                        public KwMarlune2_GuiBase
{
public:
    KwMod2_PlxPanel (KwEditorModel& model, int unitIndex);
    ~KwMod2_PlxPanel() override;

    void bindPlxPanel (juce::AudioProcessorValueTreeState& state, int unitIndex);
    // Points, preset name and loaded preset path into the unit's envelope tree.
    void storePlxPanelState();

    void reloadPlxEnvelopeFromState();
    void reloadEnvelopeFromState() { reloadPlxEnvelopeFromState(); }
    void resetPlxEnvelopeToInit() { getField().resetPlxEnvelopeToInit(); }
    void writePointsToTree() { getField().writePointsToTree(); }
    // A failed preset write, told on the info bar.
    void reportPlxPresetFailure (const juce::String& text);

    int getUnitIndex() const noexcept { return unitIndex; }
    int getReloadCount() const noexcept { return reloads; }
    // A handle on the unit's envelope tree; use it under the record's envelope lock.
    juce::ValueTree getEnvelopeTree() const { return const_cast<KwPLX_EnvPanel&> (envPanel).getField().getEnvelopeTree(); }

    KwPLX_EnvPanel& getEnvPanel() noexcept { return envPanel; }
    KwPLX_EnvPointsControlField& getField() noexcept { return envPanel.getField(); }
    KwPLX_PresetPanel& getPresetBar() noexcept { return presetBar; }
    juce::Slider& getFreeSpeedSlider() noexcept { return speedKnob; }
    KwComboBox& getSyncSpeedBox() noexcept { return loopSpeedBox; }
    juce::TextButton& getSyncButton() noexcept { return syncButton; }
    juce::Label& getSpeedLabel() noexcept { return speedLabel; }
    juce::TextButton& getActionButton (int i) noexcept { return actionButtons[(size_t) juce::jlimit (0, 3, i)]; }
    juce::Value& getCommandValue() noexcept { return commandValue; }

    void buttonClicked (juce::Button*) override;
    void valueChanged (juce::Value&) override;
    void visibilityChanged() override;
    void attachToEditorHook() override { envPanel.attachToEditorHook(); }
    void applyMainColour (const juce::Colour&) override { triggerAsyncUpdate(); }
    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

    KwShared<KwMod2_CLAF_PresetButton> presetButtonLook;
    KwShared<KwMod2_CLAF_ParamLabel> paramLabelLook;
    KwShared<KwMod2_CLAF_DescriptLabel> descriptLabelLook;

    PlxEnvTableShare& record;

private:
    void updateSyncSwap();

    KwEditorModel& model;
    int unitIndex;
    std::array<juce::TextButton, 4> actionButtons;
    juce::Label speedLabel;
    std::unique_ptr<juce::SliderParameterAttachment> speedAttachment;
    std::unique_ptr<juce::ComboBoxParameterAttachment> loopSpeedAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> syncAttachment;
    juce::Value commandValue;
    juce::ValueTree envelopeTree;
    int reloads = 0;

    juce::Rectangle<int> editorArea, labelArea, speedArea, syncArea, presetArea;
    std::array<juce::Rectangle<int>, 4> actionAreas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMod2_PlxPanel)
};

// The loop speed menu's texts, fastest first (ids 1..28).
const juce::StringArray& plxLoopSpeedTexts();

// The preset document of the page's envelope: the point tree as XML with "presetname".
std::unique_ptr<juce::XmlElement> createPlxPresetXml (KwMod2_PlxPanel& page, const juce::String& presetName);

// "Save", "Save as...", "Copy to Clipboard", "Paste From Clipboard" (ids 1000..1003, enabled
// by the flag), the presets of the envelope preset folder (ids from 1006, refilling the
// page's preset list), "Open Preset Folder" (1004) and "Set Preset Folder" (1005).
juce::PopupMenu buildPlxPresetMenu (KwMod2_PlxPanel& page, bool enabled);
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
