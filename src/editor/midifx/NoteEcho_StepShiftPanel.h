#pragma once

#include "NoteEchoStepCells.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <array>
#include <memory>
#include <vector>

// The Note Echo shift row: eight number boxes in percent, each dragged on its own.
class NoteEcho_StepShiftPanel : public KwMarlune2_GuiBase
{
public:
    NoteEcho_StepShiftPanel();
    ~NoteEcho_StepShiftPanel() override;

    void attachStepParameters (juce::AudioProcessorValueTreeState& state);
    void setStepCells (const juce::RectangleList<int>& cells) { stepCells = cells; }
    void setStepCount (int n) { kwnecho::enableFirstSteps (shiftBoxes, n); }
    void resetSteps();
    void refreshStepsFromTree (const juce::ValueTree& unitTree);

    void paint (juce::Graphics&) override;
    void resized() override;

    // Whole percent truncated toward zero, "+" for any value above 0: 0.004 gives "+0%".
    static juce::String formatStepShift (double value);

    KwShared<KwCLAF_NoteEchoNumbBox> boxLook;
    juce::RectangleList<int> stepCells;
    std::array<juce::Slider, kwnecho::numSteps> shiftBoxes;
    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> stepAttachments;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteEcho_StepShiftPanel)
};
