#pragma once

#include "NoteEchoStepCells.h"
#include "editor/KwTogglePaintRow.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <array>
#include <memory>
#include <vector>

// The Note Echo on/off row: eight switches that take no clicks themselves. A press
// toggles the switch under the pointer and a drag paints that new state onto every
// switch whose column it enters.
class NoteEcho_Buttonx16 : public KwMarlune2_GuiBase,
                           public KwTogglePaintRow
{
public:
    NoteEcho_Buttonx16();
    ~NoteEcho_Buttonx16() override;

    void attachStepParameters (juce::AudioProcessorValueTreeState& state);
    void setStepCells (const juce::RectangleList<int>& cells) { stepCells = cells; }
    void setStepCount (int n) { kwnecho::enableFirstSteps (stepButtons, n); }
    void resetSteps();
    void refreshStepsFromTree (const juce::ValueTree& unitTree);
    juce::TextButton* findStepControlAt (juce::Point<int> position);

    void paint (juce::Graphics&) override;
    void resized() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    KwShared<KwCLAF_NoteEchoOnOffButton> buttonLook;
    juce::RectangleList<int> stepCells;
    std::array<juce::TextButton, kwnecho::numSteps> stepButtons;
    std::vector<std::unique_ptr<juce::ButtonParameterAttachment>> stepAttachments;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteEcho_Buttonx16)
};
