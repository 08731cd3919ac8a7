/*
 * Holds the chainer's controls together with the looks they wear and the attachments that tie them
 * to parameters. The owner constructs the panel with the value of the playing step, then calls
 * attachChainerPanel to connect the parameters. The order of the members matters, since it decides
 * what is destroyed first.
 */
#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "KwMarl2_ChainerPlayPosBar.h"
#include "KwMarl2_ChainerStepPanel.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"

// The snapshot chainer: Power, step size, step interval, the sixteen step boxes and the
// bar lighting the chainer step being played.
class KwMarl2_SnapChainerMainPanel : public KwMarlune2_GuiBase
{
public:
    explicit KwMarl2_SnapChainerMainPanel (const juce::Value& chainerStep);
    ~KwMarl2_SnapChainerMainPanel() override;

    // May be called again: the earlier attachments for Power and the boxes are dropped before new
    // ones are made.
    void attachChainerPanel (juce::AudioProcessorValueTreeState& state);

    void resized() override;
    // Filling the whole area keeps the promise made by setOpaque in the constructor.
    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }

    juce::TextButton& getPowerButton() noexcept { return powerButton; }
    juce::Slider& getSizeBox() noexcept { return sizeBox; }
    juce::Slider& getIncrementBox() noexcept { return incrementBox; }
    KwMarl2_ChainerStepPanel& getStepPanel() noexcept { return stepPanel; }
    KwMarl2_ChainerPlayPosBar& getPlayBar() noexcept { return playBar; }
    const juce::Array<juce::Rectangle<int>>& getStepRectangles() const noexcept { return stepRects; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getSizeLabel() noexcept { return sizeLabel; }
    juce::Label& getIncrementLabel() noexcept { return incrementLabel; }

private:
    // Declared ahead of the controls, so the looks outlive everything that wears them.
    KwShared<KwCLAF_SnapButtonLabel> labelLook;
    KwShared<KwCLAF_EuclidPowerButton> powerLook;
    KwShared<KwCLAF_NumbBoxSliderNoLabel> boxLook;
    // Either sixteen rectangles or none, when the panel is too small; x and y are local to the
    // step panel and play bar.
    juce::Array<juce::Rectangle<int>> stepRects;
    juce::Label titleLabel;
    juce::TextButton powerButton;
    juce::Label sizeLabel, incrementLabel;
    juce::Slider sizeBox, incrementBox;
    KwMarl2_ChainerStepPanel stepPanel;
    KwMarl2_ChainerPlayPosBar playBar;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> boxAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_SnapChainerMainPanel)
};
