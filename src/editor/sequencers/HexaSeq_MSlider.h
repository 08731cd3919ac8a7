#pragma once

#include "editor/modulation/FxModKnob.h"
#include "lookandfeel/KwCLAF_BarSliders.h"
#include "lookandfeel/KwCLAF_IconLabels.h"
#include "lookandfeel/KwCLAF_TextLabels.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include "lookandfeel/KwBareSlider.h"

// A Hexa weight row: 5 or 7 vertical bar sliders with a label and one modulation slot
// under each. The row takes the mouse over the sliders, so one drag sets every slider it
// crosses to the pointer's height; past either end it keeps to the first or last one.
class HexaSeq_MSlider : public KwMarlune2_GuiBase
{
public:
    // kind 0 ring step actions, 1 centre step actions, 2 step octaves.
    HexaSeq_MSlider (int stepCount, int kind);
    ~HexaSeq_MSlider() override;

    // Step i to the kind's prefix + (i + 1), its slot to that ID's first companions.
    void attachHexaStepSliders (juce::AudioProcessorValueTreeState& state);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    static constexpr int maxSteps = 7;
    int getStepCount() const noexcept { return stepCount; }
    juce::Slider& getStepSlider (int i) noexcept { return sliders[(size_t) juce::jlimit (0, maxSteps - 1, i)]; }
    juce::Label& getStepLabel (int i) noexcept { return labels[(size_t) juce::jlimit (0, maxSteps - 1, i)]; }
    FxModKnob& getSlot (int i) noexcept { return slots[(size_t) juce::jlimit (0, maxSteps - 1, i)]; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Slider* getCurrentSlider() const noexcept { return currentSlider; }

    KwShared<KwCLAF_ProbLFO_ProbSlider> sliderLook;
    KwShared<KwCLAF_HexaMsliderLabel> labelLook;
    KwShared<KwCLAF_SecLabel3> titleLook;
    const int stepCount;
    const int kind;
    juce::Colour backgroundColour;

private:
    juce::Slider* findStepSliderAt (juce::Point<int> p);
    juce::MouseEvent forSlider (const juce::MouseEvent& e, juce::Slider& s) const;

    std::array<juce::Rectangle<int>, maxSteps> cells;
    juce::Label titleLabel;
    std::array<juce::Label, maxSteps> labels;
    std::array<KwBareSlider, maxSteps> sliders;
    std::array<FxModKnob, maxSteps> slots;
    juce::Slider* currentSlider = nullptr;
    int rowY = 0, sliderTop = 0, lowestX = 0, highestX = 0;
    juce::OwnedArray<juce::SliderParameterAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexaSeq_MSlider)
};
