#pragma once

#include "KwSah_WaveDispPanel.h"
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_Buttons.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"
#include "modulation/ModParamBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include "lookandfeel/KwBareSlider.h"

class KwEditorModel;

// The page a unit shows while it runs sample-and-hold: the output trace at the left, and
// the "Source Signal" and "Sample & Hold" controls bound to `mod<n>_sah_*` of its own
// unit. "Noise" hides the source's phase, rate and Sync (their labels stay).
class KwMod_SahPanel : public KwMarlune2_GuiBase
{
public:
    KwMod_SahPanel (KwEditorModel& model, int unitIndex);
    ~KwMod_SahPanel() override;

    void bindSahPanel (juce::AudioProcessorValueTreeState& state, int unitIndex);

    // Phase, rate and Sync of the source are shown unless the menu selects "Noise".
    void updateSahSourceControls();
    // Rate knob 0 (source) or 1 (sampling) shows a division ("sync") or Hz ("nosync").
    void updateSahSyncText (int rateIndex);

    juce::Colour getUnitColour() const { return palette->getColour (94 + unitColourIndex); }
    int getUnitIndex() const noexcept { return unitIndex; }

    enum Knob { sourcePhase, sourceRate, samplingRate, smoothing };
    KwComboBox& getSourceWaveBox() noexcept { return sourceWaveBox; }
    juce::Slider& getKnob (Knob k) noexcept { return knobs[(size_t) k]; }
    juce::TextButton& getSyncButton (int rateIndex) noexcept { return syncButtons[(size_t) juce::jlimit (0, 1, rateIndex)]; }
    juce::Label& getSectionLabel (int i) noexcept { return sectionLabels[(size_t) juce::jlimit (0, 1, i)]; }
    // "Waveform", "Phase", "Rate", "Sync", "Sampling Rate", "Sync", "Smooth".
    juce::Label& getLabel (int i) noexcept { return labels[(size_t) juce::jlimit (0, 6, i)]; }
    KwSah_WaveDispPanel& getDisplay() noexcept { return display; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;
    void attachToEditorHook() override { display.attachToEditorHook(); }
    void applyMainColour (const juce::Colour&) override {}

    juce::Rectangle<int> displayArea;
    std::array<juce::Rectangle<int>, 2> sectionAreas;
    std::array<juce::Rectangle<int>, 7> labelAreas, controlAreas;

    KwShared<KwMod2_CLAF_FlatMenu> flatMenuLook;
    KwShared<KwMod2_CLAF_NumbBoxSlider> numbBoxLook;
    KwShared<KwMod2_CLAF_FlatButton> flatButtonLook;
    KwShared<KwMod2_CLAF_ParamLabel> paramLabelLook;
    KwShared<KwMod2_CLAF_SectionLabel> sectionLabelLook;

    SahParamBlock& record;

private:
    int unitIndex;
    KwSah_WaveDispPanel display;
    KwComboBox sourceWaveBox;
    std::array<KwBareSlider, 4> knobs;
    std::array<juce::TextButton, 2> syncButtons;
    std::array<juce::Label, 7> labels;
    std::array<juce::Label, 2> sectionLabels;
    std::unique_ptr<juce::ComboBoxParameterAttachment> waveAttachment;
    std::array<std::unique_ptr<juce::SliderParameterAttachment>, 4> knobAttachments;
    std::array<std::unique_ptr<juce::ButtonParameterAttachment>, 2> syncAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMod_SahPanel)
};

void setupSahWaveBox (KwMod_SahPanel& page, juce::ComboBox& box);
void setupSahKnob (KwMod_SahPanel& page, juce::Slider& slider);
void setupSahSyncButton (KwMod_SahPanel& page, juce::TextButton& button);
void setupSahSectionLabel (KwMod_SahPanel& page, juce::Label& label, const juce::String& text);
