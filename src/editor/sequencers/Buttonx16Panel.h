#pragma once

#include "KwStepRow.h"
#include "editor/KwTogglePaintRow.h"
#include "lookandfeel/KwCLAF_StepButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Sixteen step toggles. The row takes the mouse: a press flips the step under it and a
// drag writes that new state into every step it crosses (only x counts). A "Lock" row is
// no parameter: its toggles write the lock flags of the enclosing page of its type.
class Buttonx16Panel : public KwMarlune2_GuiBase,
                       public juce::SettableTooltipClient,
                       private KwTogglePaintRow
{
public:
    // mode: the sequencer type whose page a "Lock" row writes (0 Acid, 2 M5816, 3 Step16).
    Buttonx16Panel (int mode, const juce::String& buttonText, const juce::String& tooltip);
    ~Buttonx16Panel() override;

    void setStepColumns (const kwsteprow::Columns& columns);
    // Step i to prefix + (i + 1); a "Lock" row stays unattached.
    void attachRowParameters (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    void shiftStepValues (bool towardsHigherSteps);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    juce::TextButton& getButton (int step) noexcept { return buttons[(size_t) juce::jlimit (0, 15, step)]; }
    juce::TextButton* getCurrentButton() const noexcept { return activeButton; }
    bool isLockRow() const noexcept { return lockRow; }
    const kwsteprow::Cells& getCells() const noexcept { return cells; }

    KwShared<KwCLAF_StepButton> stepButtonLook;
    const int mode;
    juce::Colour backgroundColour;

private:
    juce::TextButton* findButtonAt (juce::Point<int> p);

    kwsteprow::Columns columns;
    kwsteprow::Cells cells;
    std::array<juce::TextButton, kwsteprow::numSteps> buttons;
    int rowY = 0;
    const bool lockRow;
    juce::OwnedArray<juce::ButtonParameterAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Buttonx16Panel)
};
