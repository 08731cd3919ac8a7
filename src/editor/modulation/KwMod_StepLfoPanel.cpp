#include "KwMod_StepLfoPanel.h"

#include "editor/KwEditorModel.h"

KwMod_StepLfoPanel::KwMod_StepLfoPanel (KwEditorModel& model, int unit)
    : record (model.getModulationRecords().stepLfo[(size_t) juce::jlimit (0, kNumModUnits - 1, unit)]),
      unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    stepValue.referTo (model.published().stepLfoStepValue[(size_t) unitIndex]);
    setOpaque (true);
}

void KwMod_StepLfoPanel::bindStepLfoPanel (juce::AudioProcessorValueTreeState&, int unit)
{
    unitIndex = juce::jlimit (0, kNumModUnits - 1, unit);
}

void KwMod_StepLfoPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}
