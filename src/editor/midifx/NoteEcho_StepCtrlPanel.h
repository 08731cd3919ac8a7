#pragma once

#include "NoteEcho_Buttonx16.h"
#include "NoteEcho_MsliderPanel.h"
#include "NoteEcho_StepShiftPanel.h"

// The three Note Echo step rows stacked on one plate: velocity, on/off and shift. Every
// call goes to the rows in that order.
class NoteEcho_StepCtrlPanel : public KwMarlune2_GuiBase
{
public:
    NoteEcho_StepCtrlPanel();

    void attachStepParameters (juce::AudioProcessorValueTreeState& state);
    // The same grid for every row; the rows are laid out again.
    void setStepCells (const juce::RectangleList<int>& cells);
    void setStepCount (int n);
    void resetSteps();
    void refreshStepsFromTree (const juce::ValueTree& unitTree);

    void paint (juce::Graphics&) override;
    void resized() override { layoutStepRows(); }
    void layoutStepRows();

    juce::Rectangle<double> backgroundArea;
    NoteEcho_MsliderPanel velocityRow;
    NoteEcho_Buttonx16 onOffRow;
    NoteEcho_StepShiftPanel shiftRow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteEcho_StepCtrlPanel)
};
