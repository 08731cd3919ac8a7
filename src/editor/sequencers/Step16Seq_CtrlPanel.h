/*
 * Declares the Step16 control panel's knobs and switches; they are public, so other code can reach
 * them directly, and binding to the state is a separate call after construction.
 */
#pragma once

#include "KwSeqCtrlPanelBase.h"

// The control panel of the Step16 sequencer.
class Step16Seq_CtrlPanel : public KwSeqCtrlPanelBase
{
public:
    Step16Seq_CtrlPanel();

    void attachStep16CtrlParameters (juce::AudioProcessorValueTreeState& state);
    void resized() override;

    KwModulatableKnob clkMul;
    KwModulatableKnob shuffle;
    KwModulatableKnob velo;
    KwModulatableKnob gate;
    ResetKnob reset;
    KwModulatableKnob pShift;
    GlobalStepButton veloGlobalStep, gateGlobalStep;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_CtrlPanel)
};
