#pragma once

#include "KwStepLfo_StepButtonRow.h"
#include "lookandfeel/KwMod2_CLAF_StepLfoButtons.h"

#include <array>

// The Step LFO's step locks: a locked step keeps its wave on drops and paints and is left
// alone by randomise and clear. Every change reaches the editor's step row at once.
class KwStepLfo_LockButtonPanel : public KwStepLfo_StepButtonRow
{
public:
    KwStepLfo_LockButtonPanel();
    ~KwStepLfo_LockButtonPanel() override;

    void getLockStates (std::array<bool, numSteps>& out) const;

    void applyMainColour (const juce::Colour&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    KwShared<KwMod2_CLAF_StepLockButton> buttonLook;

protected:
    void stepChanged() override;

private:
    void applyColours (juce::Colour main);
};
