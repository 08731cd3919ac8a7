/*
 * Keeps the controls as public members, so code outside the panel can reach them. They are set up
 * on construction but follow no parameter until attachAcidCtrlParameters has run.
 */
#pragma once

#include "KwSeqCtrlPanelBase.h"
#include "SeqDirButton.h"

// The control panel of the Acid sequencer.
class AcidSeq_CtrlPanel : public KwSeqCtrlPanelBase
{
public:
    AcidSeq_CtrlPanel();

    void attachAcidCtrlParameters (juce::AudioProcessorValueTreeState& state);
    void resized() override;

    SeqDirButton dirButton;
    KwModulatableKnob clkMul;
    KwModulatableKnob shuffle;
    KwModulatableKnob start;
    KwModulatableKnob size;
    KwModulatableKnob velo;
    KwModulatableKnob gate;
    KwModulatableKnob acc;
    // Has its own type, yet is set up and bound through the same calls as the other knobs.
    ResetKnob reset;
    KwModulatableKnob pShift;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_CtrlPanel)
};
