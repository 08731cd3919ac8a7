/*
 * Declares a waveform selector in which the slider stands between the toggles and the parameter.
 * Clicks are written to the slider, and slider changes return to the toggles. The owner page reads
 * the result from getCurrentIndex, which stays within 0 to 7.
 */
#pragma once

#include "lookandfeel/KwCLAF_LfoButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The LFO page's waveform selector: eight radio toggles in two rows over a hidden slider
// that carries `mod<n>_lfo_wave`.
class LFO_WaveformButton : public KwMarlune2_GuiBase
{
public:
    LFO_WaveformButton();
    ~LFO_WaveformButton() override;

    static constexpr int numWaves = 8;
    static const juce::StringArray& waveTexts();

    void bindLfoWaveformSelector (juce::AudioProcessorValueTreeState& state, const juce::String& id);

    int getCurrentIndex() const noexcept { return currentIndex; }
    juce::TextButton& getButton (int i) noexcept { return buttons[(size_t) juce::jlimit (0, numWaves - 1, i)]; }
    juce::Slider& getSlider() noexcept { return slider; }

    void buttonClicked (juce::Button*) override;
    // Deferred, so several changes in a row fold into one update of the toggles.
    void sliderValueChanged (juce::Slider*) override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override;
    void applyMainColour (const juce::Colour&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

    KwShared<KwCLAF_WaveformButton> waveformButtonLook;

private:
    void scheduleOwnerRefresh();

    int currentIndex = 0;
    std::array<juce::TextButton, numWaves> buttons;
    juce::Slider slider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    // Declared after the slider and thus destroyed before it, since the attachment refers to it.
    std::unique_ptr<juce::SliderParameterAttachment> attachment;
    std::array<juce::Rectangle<int>, numWaves> buttonAreas;
};
