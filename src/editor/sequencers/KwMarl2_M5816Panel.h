#pragma once

#include "Buttonx16Panel.h"
#include "KwStepLockPage.h"
#include "M5816Seq_Pitchx16Panel.h"
#include "M5816Seq_RndPanel.h"
#include "M5816Seq_StepAct16Panel.h"
#include "M5816Seq_StepLedPanel.h"
#include "NumbBox16Panel.h"
#include "StepProb16Panel.h"

// The M5816 page: the play-position LEDs and ten step rows over sixteen columns, with the
// randomise column at the left. Every value but the lock flags is a parameter.
class KwMarl2_M5816Panel : public KwMarlune2_GuiBase,
                           public KwStepLockPage
{
public:
    explicit KwMarl2_M5816Panel (juce::Value& playPosition);
    ~KwMarl2_M5816Panel() override;

    // Binds every row to the M5816 block; the Range knob keeps its value in uiState.
    void attachM5816PageParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree uiState);

    // Moves every row's step values one column, wrapping around; the lock flags go with
    // the lock row's buttons.
    void shiftSteps (bool right);

    // The R buttons: row 0 pitch, 1 octave, 2 velocity, 3 gate, 4 step action, 5 slide,
    // 6 skip, 7 on/off, 8 probability. Locked steps are left alone.
    void randomiseRow (int row, juce::AudioProcessorValueTreeState& state);
    void initialiseRow (int row, juce::AudioProcessorValueTreeState& state);
    void setRandomSeed (juce::int64 seed) { random.setSeed (seed); }

    void refreshPitchNoteNames() { pitchRow.refreshPitchNoteNames(); }

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }
    void resized() override;
    void refreshPaletteColours() override;

    M5816Seq_Pitchx16Panel pitchRow;
    NumbBox16Panel octaveRow { "Oct", "Set the step octave value in +/- 2 octave range" };
    Buttonx16Panel skipRow { 2, "Skip", "Set the step skip on/off" };
    NumbBox16Panel velocityRow { "Velo", "Set the step velocity value" };
    NumbBox16Panel gateRow { "Gate", "Set the step gate factor 0~100%" };
    M5816Seq_StepAct16Panel stepActRow;
    Buttonx16Panel slideRow { 2, "Slide", "Set the step slur/tie on/off" };
    Buttonx16Panel onOffRow { 2, "OnOff", "Set the step on/off" };
    Buttonx16Panel lockRow { 2, "Lock", "If lock is active, this step will ignore randomize action" };
    M5816Seq_StepLedPanel ledRow;
    M5816Seq_RndPanel rndPanel;
    StepProb16Panel probRow;

    juce::Array<juce::Rectangle<int>> columns;
    juce::Rectangle<int> pitchBounds, skipBounds, slideBounds, onOffBounds, lockBounds, ledBounds, rndBounds, probBounds;

    static constexpr const char* rangeProperty = "m5816_rndrange";

private:
    juce::Random random;
    juce::ValueTree uiState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_M5816Panel)
};
