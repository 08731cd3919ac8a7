#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_StepLfoButtons.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// A palette button: its drags carry "steplfo" + index to the step row.
class WaveSelButton : public juce::TextButton
{
public:
    void mouseDrag (const juce::MouseEvent&) override;

    int index = 0;
};

// The thirteen step waveforms above the step rows: a click selects one (stored in
// `mod<n>_slfo_wave` and handed to the step row), a drag puts one on a step.
class KwStepLfo_WaveSelectPanel2 : public KwMarlune2_GuiBase,
                                   public juce::DragAndDropContainer
{
public:
    static constexpr int numWaves = 13;

    KwStepLfo_WaveSelectPanel2();
    ~KwStepLfo_WaveSelectPanel2() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    int getSelected() const noexcept { return selected; }
    WaveSelButton& getButton (int i) noexcept { return buttons[(size_t) juce::jlimit (0, numWaves - 1, i)]; }
    const juce::Slider& getSelectionSlider() const noexcept { return selectionSlider; }
    juce::Rectangle<int> getButtonRect (int i) const { return buttonRects[(size_t) juce::jlimit (0, numWaves - 1, i)]; }

    static juce::String dragDescriptionFor (int waveIndex) { return "steplfo" + juce::String (waveIndex); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;
    void applyMainColour (const juce::Colour&) override {}
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override {}

    KwShared<KwMod2_CLAF_SLfoButton2> buttonLook;
    const juce::StringArray names = kwStepWaveNames();

private:
    void select (int index);
    void handSelectionToStepRow (int index);

    std::array<WaveSelButton, numWaves> buttons;
    std::array<juce::Rectangle<int>, numWaves> buttonRects;
    int selected = 0;
    juce::Slider selectionSlider;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwStepLfo_WaveSelectPanel2)
};
