#pragma once

#include "NoteEchoStepCells.h"
#include "lookandfeel/KwCLAF_BarSliders.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <array>
#include <memory>
#include <vector>

// The Note Echo velocity row: eight bars that take no clicks themselves; the row hands the
// pointer to the bar under it, so one drag draws the velocities of every step it passes.
class NoteEcho_MsliderPanel : public KwMarlune2_GuiBase
{
public:
    NoteEcho_MsliderPanel();
    ~NoteEcho_MsliderPanel() override;

    void attachStepParameters (juce::AudioProcessorValueTreeState& state);
    void setStepCells (const juce::RectangleList<int>& cells) { stepCells = cells; }
    void setStepCount (int n) { kwnecho::enableFirstSteps (stepSliders, n); }
    void resetSteps();
    void refreshStepsFromTree (const juce::ValueTree& unitTree);
    juce::Slider* findStepControlAt (juce::Point<int> position);

    void paint (juce::Graphics&) override;
    void resized() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    KwShared<KwCLAF_MSlider> barLook;
    juce::RectangleList<int> stepCells;
    std::array<juce::Slider, kwnecho::numSteps> stepSliders;
    juce::Slider* activeSlider = nullptr;
    int dragMinX = 0, dragMaxX = 0;
    // Guards activeSlider when it is cleared from outside the row's own handlers.
    juce::CriticalSection rowLock;
    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> stepAttachments;

private:
    void releaseActiveSlider (const juce::MouseEvent&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteEcho_MsliderPanel)
};
