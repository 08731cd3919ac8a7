#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include "editor/KwEditorModel.h"

#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwSharedInstance.h"

// The plug-in's editor window. It wears the shared plain look as the process's
// default, so every widget without a look of its own and every font go through it.
class Kwmarlune2_freeAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    Kwmarlune2_freeAudioProcessorEditor (juce::AudioProcessor& p, KwEditorModel& model);
    ~Kwmarlune2_freeAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // At most one component shown over the whole editor (the About box); null when none.
    void setOverlayMessage (std::unique_ptr<juce::Component> overlay);
    juce::Component* getOverlayMessage() const noexcept { return overlayMessage.get(); }

    // The main panel and the sequencer area's main panel, once the editor shell builds them;
    // windows inside the editor find them here.
    void attachMainPanels (juce::Component* main, juce::Component* seqModeMain);
    juce::Component* getMainPanel() const noexcept { return mainPanel; }
    juce::Component* getSeqModeMainPanel() const noexcept { return seqModeMainPanel; }

    KwEditorModel& getModel() noexcept { return model; }

    static constexpr int kDefaultWidth = 1140, kDefaultHeight = 650;

private:
    KwEditorModel& model;
    // While the editor is open every modulation unit renders, for its meter and displays.
    ModMeterValues::Watch meterWatch { model.getModulationRecords().meters };
    KwShared<KwCLAF_Base> defaultLook;
    KwShared<GuiColourPalette> palette;
    std::unique_ptr<juce::Component> overlayMessage;
    juce::Component::SafePointer<juce::Component> mainPanel, seqModeMainPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kwmarlune2_freeAudioProcessorEditor)
};

// The plug-in editor among c and its parents; null when c is not inside one.
Kwmarlune2_freeAudioProcessorEditor* findParentPluginEditor (juce::Component* c);
