#pragma once

#include "KwStepRow.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "render/KwPicture.h"

// The Acid page's numbered step strip: beat cells on steps 1, 5, 9 and 13 and the
// playing step lit. Numbers and beat cells are kept as a picture; a step change repaints
// the two LEDs that changed.
class AcidSeq_StepLedPanel : public KwMarlune2_GuiBase
{
public:
    explicit AcidSeq_StepLedPanel (const juce::Value& playPosition);
    ~AcidSeq_StepLedPanel() override;

    // The page's columns, relative to the rows; the strip starts at the first one.
    void setStepColumns (const kwsteprow::Columns& columns);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;
    void valueChanged (juce::Value&) override;

    // The step shown lit, -1 none.
    int getShownStep() const noexcept { return shownStep; }
    juce::Rectangle<int> getLed (int i) const noexcept { return leds[(size_t) juce::jlimit (0, 15, i)]; }
    // What the strip shows, at 1x.
    juce::Image getDisplayImage();

    juce::Colour backgroundColour, beatColour { 0xff202020 }, numberColour;

private:
    void layoutLeds();
    void drawBase (juce::Graphics& g) const;
    void renderPlayedStep (int step);
    void paintStrip (juce::Graphics&);
    int readStep() const;

    kwsteprow::Columns columns;
    kwsteprow::Cells leds;
    juce::Value stepValue;
    kwpaint::Picture base;
    int shownStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_StepLedPanel)
};
