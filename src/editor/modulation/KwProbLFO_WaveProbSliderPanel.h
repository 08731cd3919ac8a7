/*
 * Declares a row of eight weight sliders with labels, and the free function that ties them to
 * parameters. The attachments are public because that function fills them from outside. rowMouse
 * holds plain pointers to the sliders, which is one reason the row must not be copied.
 */
#pragma once

#include "KwSliderRowMouse.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include "lookandfeel/KwBareSlider.h"

// The Prob LFO's eight waveform weights, each a bar over its wave's icon. The row owns
// the mouse: a press sets the bar under it, a drag paints every bar it crosses.
class KwProbLFO_WaveProbSliderPanel : public KwMarlune2_GuiBase
{
public:
    static constexpr int numWeights = 8;

    explicit KwProbLFO_WaveProbSliderPanel (int colourIndex = 0);
    ~KwProbLFO_WaveProbSliderPanel() override;

    // An index out of range is clamped to the nearer end: -1 gives slider 0 and 8 gives slider 7.
    juce::Slider& getSlider (int i) noexcept { return sliders[(size_t) juce::jlimit (0, numWeights - 1, i)]; }
    juce::Label& getIconLabel (int i) noexcept { return labels[(size_t) juce::jlimit (0, numWeights - 1, i)]; }
    const juce::StringArray& getWaveNames() const noexcept { return waveNames; }

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    // Kept empty so a double click adds nothing of its own; its two presses still arrive through
    // mouseDown.
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;
    // The bar colours are fixed in the constructor by colourIndex, so a new main colour changes
    // nothing here.
    void applyMainColour (const juce::Colour&) override {}
    void handleAsyncUpdate() override {}

    KwShared<KwMod2_CLAF_ProbLFO_ProbSlider> sliderLook;
    KwShared<KwMod2_CLAF_WaveformLabel> labelLook;

    std::array<std::unique_ptr<juce::SliderParameterAttachment>, numWeights> attachments;

private:
    std::array<KwBareSlider, numWeights> sliders;
    std::array<juce::Label, numWeights> labels;
    // The order is that of the sliders: entry i becomes the text of label i, so "Up" at index 3
    // stands below weight 4.
    const juce::StringArray waveNames { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
    std::array<juce::Rectangle<int>, numWeights> sliderRects, labelRects;
    KwSliderRowMouse rowMouse;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwProbLFO_WaveProbSliderPanel)
};

// Weight k (1..8) of unit unitIndex + 1 on slider k - 1.
void bindWaveProbSliders (KwProbLFO_WaveProbSliderPanel& row, juce::AudioProcessorValueTreeState& state, int unitIndex);
