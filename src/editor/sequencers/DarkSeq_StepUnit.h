#pragma once

#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_KnobLooks.h"
#include "lookandfeel/KwCLAF_StepButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A step's play LED: one flat colour, lit or not.
class StepLed : public juce::Component
{
public:
    StepLed();
    void setOn (bool on);
    bool isOn() const noexcept { return lit; }
    void paint (juce::Graphics&) override;

    juce::Colour unlitColour { 0xff292929 }, litColour { 0xffdddddd };

private:
    bool lit = false;
};

// The six state buttons of a Dark step: its trigger state (On, Off, Skip) and its flow
// (Cont, Jump, Stop), each held by a hidden slider that the parameters bind to.
class DarkSeq_StepButton : public KwMarlune2_GuiBase
{
public:
    DarkSeq_StepButton();
    ~DarkSeq_StepButton() override;

    juce::TextButton& getButton (int index) { return buttons[(size_t) juce::jlimit (0, 5, index)]; }
    // Lights the buttons of the sliders' current values, sending nothing.
    void showStates();
    juce::Slider buttonASlider, buttonBSlider;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    KwShared<KwCLAF_StepButton2> look;
    std::array<juce::TextButton, 6> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_StepButton)
};

// One Dark step: number, LED, lock, note name, pitch knob and state buttons.
class DarkSeq_StepUnit : public KwMarlune2_GuiBase
{
public:
    DarkSeq_StepUnit();
    ~DarkSeq_StepUnit() override;

    void attachStepParameters (juce::AudioProcessorValueTreeState& state);
    void setStepIndex (int index);
    int getStepIndex() const noexcept { return stepIndex; }
    // The knob's note under a knob range of rangeIndex + 1 octaves, as the engine plays it.
    void showNoteName (int rangeIndex);

    bool isLocked() const { return lockButton.getToggleState(); }

    StepLed led;
    KwModulatableKnob pitchKnob;
    juce::Label noteLabel, numberLabel;
    juce::TextButton lockButton;
    DarkSeq_StepButton stateButtons;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    KwShared<KwCLAF_NoLabelKnob> knobLook;
    KwShared<KwCLAF_StepLabel> labelLook;
    KwShared<KwCLAF_LockButton2> lockLook;
    int stepIndex = 0;
    int knobRange = 0;
    std::unique_ptr<juce::SliderParameterAttachment> buttonAAttachment, buttonBAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_StepUnit)
};
