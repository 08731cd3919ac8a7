#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "modulation/ModParamBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

class KwEditorModel;

// The page a unit shows while it runs the Step LFO. Until its editor is built it is an
// empty page that follows its unit's published step.
class KwMod_StepLfoPanel : public KwMarlune2_GuiBase
{
public:
    KwMod_StepLfoPanel (KwEditorModel& model, int unitIndex);

    void bindStepLfoPanel (juce::AudioProcessorValueTreeState& state, int unitIndex);
    int getUnitIndex() const noexcept { return unitIndex; }

    void paint (juce::Graphics&) override;

    StepLfoParamBlock& record;

private:
    int unitIndex;
    juce::Value stepValue;   // the editor model's hand-over

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMod_StepLfoPanel)
};
