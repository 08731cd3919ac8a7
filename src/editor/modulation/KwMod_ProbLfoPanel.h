#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "modulation/ModParamBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

class KwEditorModel;

// The page a unit shows while it runs the Prob LFO. Until its editor is built it is an
// empty page that follows its unit's published output level.
class KwMod_ProbLfoPanel : public KwMarlune2_GuiBase
{
public:
    KwMod_ProbLfoPanel (KwEditorModel& model, int unitIndex);

    void bindProbLfoPanel (juce::AudioProcessorValueTreeState& state, int unitIndex);
    int getUnitIndex() const noexcept { return unitIndex; }

    void paint (juce::Graphics&) override;

    ProbLfoParamBlock& record;

private:
    int unitIndex;
    juce::Value levelValue;   // the editor model's hand-over

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMod_ProbLfoPanel)
};
