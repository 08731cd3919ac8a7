#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"

// The step numbers over the Step16 columns and the LED of the step being played.
class Step16Seq_StepLedPanel : public KwMarlune2_GuiBase
{
public:
    explicit Step16Seq_StepLedPanel (const juce::Value& playPosition);
    ~Step16Seq_StepLedPanel() override;

    // Columns relative to the strip's own left edge.
    void setStepColumns (const juce::Array<juce::Rectangle<int>>& columns);
    void renderBackground();
    void renderPlayedStep (int step);
    int getPlayedStep() const noexcept { return playedStep; }
    juce::Rectangle<int> getLed (int step) const { return leds[(size_t) juce::jlimit (0, 15, step)]; }
    juce::Colour getBeatColour() const noexcept { return beatColour; }

    void valueChanged (juce::Value&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    juce::Value playPosition;
    juce::Array<juce::Rectangle<int>> columns;
    std::array<juce::Rectangle<int>, 16> leds;
    juce::Image baseImage, displayImage;
    juce::Colour beatColour { 0xff202020 };
    juce::CriticalSection stripLock;
    int playedStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_StepLedPanel)
};
