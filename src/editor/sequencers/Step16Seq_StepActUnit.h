#pragma once

#include "lookandfeel/KwCLAF_StepButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include "lookandfeel/KwBareSlider.h"

// One step's action: eight mutually exclusive buttons (normal, three dividers, mute, skip,
// reverse, reset) over a divide/repeat switch. The chosen index is the step's action
// parameter, held by a slider that is never shown; the switch is its divide/repeat one.
class Step16Seq_StepActUnit : public KwMarlune2_GuiBase
{
public:
    static constexpr int numActions = 8;
    static constexpr int radioGroup = 1000;

    Step16Seq_StepActUnit();
    ~Step16Seq_StepActUnit() override;

    // Step i (1..16): the action slider to step16_stepact<i>, the switch to
    // step16_stepactdivmul<i>; binding again replaces the earlier attachments.
    void attachStepActParameters (juce::AudioProcessorValueTreeState& state, int step);

    int getAction() const;
    bool isRepeat() const { return divMulSwitch.getToggleState(); }
    // Both write with notification, so bound parameters follow.
    void setAction (int action);
    void setRepeat (bool repeat);

    juce::TextButton& getActionButton (int index) { return actionButtons[(size_t) juce::jlimit (0, numActions - 1, index)]; }
    juce::TextButton& getSwitch() noexcept { return divMulSwitch; }
    juce::Slider& getActionSlider() noexcept { return actionSlider; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;
    void sliderValueChanged (juce::Slider*) override;

private:
    void relabelDividers();
    void showAction (int action);

    KwShared<KwCLAF_Step16StepActButton> buttonLook;
    KwShared<KwCLAF_MulDivButton> switchLook;
    KwBareSlider actionSlider;
    std::array<juce::TextButton, numActions> actionButtons;
    juce::TextButton divMulSwitch;
    std::unique_ptr<juce::SliderParameterAttachment> actionAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> switchAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_StepActUnit)
};
