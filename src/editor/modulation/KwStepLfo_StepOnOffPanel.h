#pragma once

#include "KwStepLfo_StepButtonRow.h"
#include "lookandfeel/KwMod2_CLAF_StepLfoButtons.h"

// The Step LFO's on/off switches: an off step sends no modulation. A drag keeps painting
// along the row when the pointer leaves it above or below.
class KwStepLfo_StepOnOffPanel : public KwStepLfo_StepButtonRow
{
public:
    KwStepLfo_StepOnOffPanel();
    ~KwStepLfo_StepOnOffPanel() override;

    void setStepOn (int step, bool on) { setStep (step, on); }

    void applyMainColour (const juce::Colour&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    KwShared<KwMod2_CLAF_StepOnOffButton> buttonLook;
};
