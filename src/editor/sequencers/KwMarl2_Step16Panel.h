#pragma once

#include "Buttonx16Panel.h"
#include "KwStepLockPage.h"
#include "NumbBox16Panel.h"
#include "Step16Seq_Pitchx16Panel.h"
#include "Step16Seq_RndPanel.h"
#include "Step16Seq_StepAct16Panel.h"
#include "Step16Seq_StepLedPanel.h"
#include "StepProb16Panel.h"

// The Step16 sequencer page: seven rows of sixteen steps, the play LEDs above them and the
// randomise/shift column at the left. Lock flags are page state, not parameters.
class KwMarl2_Step16Panel : public KwMarlune2_GuiBase,
                            public KwStepLockPage
{
public:
    static constexpr int numSteps = 16;

    explicit KwMarl2_Step16Panel (const juce::Value& playPosition);

    void attachStep16PageParameters (juce::AudioProcessorValueTreeState& state);

    // 1 shifts every row one step to the right, 0 to the left.
    void shiftSteps (int direction);
    // Row as the "R" buttons number them (Step16Seq_RndPanel::Row); mode 0 randomises the
    // unlocked steps, 1 initialises the row.
    void randomiseOrInitialiseRow (int row, int mode);
    void refreshNoteNames() { pitchRow.refreshNoteNames(); }

    Step16Seq_Pitchx16Panel pitchRow;
    NumbBox16Panel octaveRow { "Oct", "Set the step octave value in +/- 2 octave range" };
    NumbBox16Panel velocityRow { "Velo", "Set the step velocity value" };
    NumbBox16Panel gateRow { "Gate", "Set the step gate factor 0~100%" };
    Step16Seq_StepAct16Panel stepActionRow;
    Buttonx16Panel lockRow { 3, "Lock", "If lock is active, this step will ignore randomize action" };
    Step16Seq_StepLedPanel ledStrip;
    Step16Seq_RndPanel rndPanel;
    StepProb16Panel probabilityRow;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;
    void visibilityChanged() override;

private:
    juce::Random random;
    juce::AudioProcessorValueTreeState* boundState = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_Step16Panel)
};
