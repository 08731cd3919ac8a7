/*
 * Declares the Euclid control panel, whose public knobs and switches are prepared by the
 * constructor, bound by attachEuclidCtrlParameters and placed by resized.
 */
#pragma once

#include "KwSeqCtrlPanelBase.h"

// The control panel of the Euclid sequencer.
class EuclidSeq_CtrlPanel : public KwSeqCtrlPanelBase
{
public:
    EuclidSeq_CtrlPanel();

    void attachEuclidCtrlParameters (juce::AudioProcessorValueTreeState& state);
    void resized() override;

    KwModulatableKnob clkMul;
    KwModulatableKnob shuffle;
    KwModulatableKnob velo;
    KwModulatableKnob gate;
    ResetKnob reset;
    KwModulatableKnob pShift;
    GlobalStepButton veloGlobalStep, gateGlobalStep;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidSeq_CtrlPanel)
};
