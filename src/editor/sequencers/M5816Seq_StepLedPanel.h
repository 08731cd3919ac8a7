#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "render/KwPicture.h"

// The play-position LEDs over the sixteen step columns: numbers 1..16, a frame on the
// first step of each group of four, kept as a picture; the playing
// step lit over them, so a step change repaints two LEDs.
class M5816Seq_StepLedPanel : public KwMarlune2_GuiBase
{
public:
    explicit M5816Seq_StepLedPanel (juce::Value& playPosition);
    ~M5816Seq_StepLedPanel() override;

    void setStepColumns (const juce::Array<juce::Rectangle<int>>& columns);
    // Lights the step the play position holds now (-1..15; below -1 none, above 15 the last).
    void showCurrentStep();
    int getShownStep() const noexcept { return shownStep; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;
    void valueChanged (juce::Value&) override;
    void visibilityChanged() override;

    juce::Array<juce::Rectangle<int>> columns;
    std::array<juce::Rectangle<int>, 16> ledRects {};
    juce::Colour ledFrameColour { 0xff202020 };

private:
    void drawBase (juce::Graphics& g) const;
    void renderShownImage (int step);

    juce::Value position;
    kwpaint::Picture base { juce::Image::RGB };
    int shownStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_StepLedPanel)
};
