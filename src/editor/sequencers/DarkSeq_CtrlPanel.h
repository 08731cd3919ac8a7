#pragma once

#include "DarkSeqDirTpButton.h"
#include "KnobRangeButton.h"
#include "KwSeqCtrlPanelBase.h"
#include "lookandfeel/KwCLAF_MenuLabels.h"

// The control panel of the Dark sequencer: per half of the steps a direction and an octave
// selector on a light frame, then the knobs.
class DarkSeq_CtrlPanel : public KwSeqCtrlPanelBase
{
public:
    DarkSeq_CtrlPanel();
    ~DarkSeq_CtrlPanel() override;

    void attachDarkCtrlParameters (juce::AudioProcessorValueTreeState& state);
    void paint (juce::Graphics&) override;
    void resized() override;

    KwShared<KwCLAF_ParamLabel> labelLook;
    DarkSeqDirTpButton dir1, dir2;
    juce::Label stepLabel1, stepLabel2;
    DarkSeqDirTpButton oct1, oct2;
    juce::Label octLabel1, octLabel2;
    KwModulatableKnob clkMul, shuffle, velo, gate, knobRange;
    juce::Label knobRangeLabel;
    KnobRangeButton knobRangeButton;
    ResetKnob reset;
    KwModulatableKnob pShift;
    juce::Path background;

private:
    void setUpLabel (juce::Label& label, const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_CtrlPanel)
};
