/*
 * Holds the seven knobs as public members, named and described on construction and tied to their
 * parameters later by a single call to attachHexaCtrlParameters.
 */
#pragma once

#include "KwSeqCtrlPanelBase.h"

// The control panel of the Hexa sequencer.
class HexaSeq_CtrlPanel : public KwSeqCtrlPanelBase
{
public:
    HexaSeq_CtrlPanel();

    void attachHexaCtrlParameters (juce::AudioProcessorValueTreeState& state);
    void resized() override;

    KwModulatableKnob clkMul;
    KwModulatableKnob shuffle;
    KwModulatableKnob velo;
    KwModulatableKnob gate;
    KwModulatableKnob acc;
    ResetKnob reset;
    KwModulatableKnob pShift;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexaSeq_CtrlPanel)
};
