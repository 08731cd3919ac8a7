#pragma once

#include "KwProbLFO_WaveDispPanel.h"
#include "KwProbLFO_WaveProbSliderPanel.h"
#include "TwoValueSliderAttachment.h"
#include "lookandfeel/KwCLAF_LfoButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_Buttons.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"
#include "modulation/ModParamBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include "lookandfeel/KwBareSlider.h"

class KwEditorModel;

// The page a unit shows while it runs the Prob LFO: the eight waveform weights, the
// random rate and phase ranges, rate, phase, Sync and the three shaping switches, and
// a trace of the unit's output. Every control is bound to `mod<n>_plfo_*`.
class KwMod_ProbLfoPanel : public KwMarlune2_GuiBase
{
public:
    KwMod_ProbLfoPanel (KwEditorModel& model, int unitIndex);
    ~KwMod_ProbLfoPanel() override;

    void bindProbLfoPanel (juce::AudioProcessorValueTreeState& state, int unitIndex);
    int getUnitIndex() const noexcept { return unitIndex; }

    enum Range { rateRange = 0, phaseRange = 1 };
    // Enables or dims a range section and writes its labels.
    void refreshRangeSection (int range, bool on);
    // The range's two labels: Hz or percent while on, "---" while off.
    void updateRangeValueLabels (int range, bool on);
    // The rate box shows a division ("sync") or Hz ("nosync") as Sync says.
    void applyProbLfoSyncMode();

    enum Switch { syncSwitch, phiSwitch, expSwitch, satSwitch };
    juce::TextButton& getSwitch (Switch s) noexcept { return switches[(size_t) s]; }
    juce::TextButton& getRangeSwitch (int range) noexcept { return rangeSwitches[(size_t) juce::jlimit (0, 1, range)]; }
    juce::Slider& getRangeSlider (int range) noexcept { return rangeSliders[(size_t) juce::jlimit (0, 1, range)]; }
    juce::Label& getRangeTitle (int range) noexcept { return rangeTitles[(size_t) juce::jlimit (0, 1, range)]; }
    juce::Label& getRangeValueLabel (int range, bool maximum) noexcept
    {
        return rangeValueLabels[(size_t) (2 * juce::jlimit (0, 1, range) + (maximum ? 1 : 0))];
    }
    juce::Label& getCaption (int i) noexcept { return captions[(size_t) juce::jlimit (0, 5, i)]; }
    juce::Slider& getRateBox() noexcept { return rateBox; }
    juce::Slider& getPhaseBox() noexcept { return phaseBox; }
    KwProbLFO_WaveProbSliderPanel& getWeightRow() noexcept { return *weightRow; }
    KwProbLFO_WaveDispPanel& getOutputDisplay() noexcept { return outputDisplay; }
    juce::Colour getUnitColour() const { return palette->getColour (94 + unitColourIndex); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void attachToEditorHook() override { outputDisplay.attachToEditorHook(); }
    void applyMainColour (const juce::Colour&) override {}
    void computeLayout() override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void handleAsyncUpdate() override { applyMainColour (mainColour); }

    KwShared<KwMod2_CLAF_ParamLabel> labelLook;
    KwShared<KwCLAF_LfoButton> lfoButtonLook;
    KwShared<KwMod2_CLAF_NumbBoxSlider> numbBoxLook;
    KwShared<KwMod2_CLAF_PowerButton> powerButtonLook;

    ProbLfoParamBlock& record;

private:
    void setUpNumberBox (juce::Slider& box, const juce::String& name);
    void setUpSwitch (juce::TextButton& button, const juce::String& text, const juce::String& tooltip);
    void setUpLabel (juce::Label& label, const juce::String& text, juce::Justification justification);

    int unitIndex;
    std::array<KwBareSlider, 2> rangeSliders;
    std::array<juce::TextButton, 2> rangeSwitches;
    std::array<juce::Label, 6> captions;
    std::array<juce::Label, 2> rangeTitles;
    std::array<juce::Label, 4> rangeValueLabels;
    juce::Slider rateBox, phaseBox;
    std::array<juce::TextButton, 4> switches;
    KwProbLFO_WaveDispPanel outputDisplay;
    std::unique_ptr<KwProbLFO_WaveProbSliderPanel> weightRow;
    juce::OwnedArray<juce::SliderParameterAttachment> sliderAttachments;
    juce::OwnedArray<TwoValueSliderAttachment> rangeAttachments;
    juce::OwnedArray<juce::ButtonParameterAttachment> buttonAttachments;
    juce::Line<float> separator;
    juce::Value levelValue;   // the editor model's hand-over

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMod_ProbLfoPanel)
};
