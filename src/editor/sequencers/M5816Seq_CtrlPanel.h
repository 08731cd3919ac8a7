/*
 * Declares a panel whose widgets are public members, set up on construction but tied to parameters
 * only by attachM5816CtrlParameters.
 */
#pragma once

#include "KwSeqCtrlPanelBase.h"
#include "SeqDirButton.h"

// The control panel of the M5816 sequencer.
class M5816Seq_CtrlPanel : public KwSeqCtrlPanelBase
{
public:
    M5816Seq_CtrlPanel();

    void attachM5816CtrlParameters (juce::AudioProcessorValueTreeState& state);
    void resized() override;

    SeqDirButton dirButton;
    KwModulatableKnob clkMul;
    KwModulatableKnob shuffle;
    KwModulatableKnob start;
    KwModulatableKnob size;
    KwModulatableKnob velo;
    KwModulatableKnob gate;
    ResetKnob reset;
    KwModulatableKnob pShift;
    // Laid out in the strip under the Velo and Gate knobs, in the same columns.
    GlobalStepButton veloGlobalStep, gateGlobalStep;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_CtrlPanel)
};
