#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwBareSlider.h"

// The sixteen chainer step boxes, each the snapshot its step selects.
class KwMarl2_ChainerStepPanel : public KwMarlune2_GuiBase
{
public:
    KwMarl2_ChainerStepPanel();
    ~KwMarl2_ChainerStepPanel() override;

    void attachChainerStepSliders (juce::AudioProcessorValueTreeState& state);
    // Boxes 0..n enabled, the rest disabled.
    void enableChainerSteps (int n);
    void setSlotRectangles (const juce::Array<juce::Rectangle<int>>& rects) { slots = rects; resized(); }

    juce::Slider& getStepBox (int i) noexcept { return boxes[(size_t) juce::jlimit (0, 15, i)]; }

    void resized() override;
    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }

private:
    KwShared<KwCLAF_ChainerStepNumbBoxSliderl> look;
    juce::Array<juce::Rectangle<int>> slots;
    std::array<KwBareSlider, 16> boxes;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_ChainerStepPanel)
};

// The chainer's number-box style: rotary, dragged both ways, no text box, the light text.
void kwSetUpChainerBox (juce::Component& owner, juce::Slider& box, juce::LookAndFeel* look, const juce::String& name,
                        const juce::String& tooltip, const GuiColourPalette& palette);
