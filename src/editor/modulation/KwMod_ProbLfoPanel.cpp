#include "KwMod_ProbLfoPanel.h"

#include "editor/KwEditorModel.h"

KwMod_ProbLfoPanel::KwMod_ProbLfoPanel (KwEditorModel& model, int unit)
    : record (model.getModulationRecords().probLfo[(size_t) juce::jlimit (0, kNumModUnits - 1, unit)]),
      unitIndex (juce::jlimit (0, kNumModUnits - 1, unit))
{
    levelValue.referTo (model.published().probLfoLevelValue[(size_t) unitIndex]);
    setOpaque (true);
}

void KwMod_ProbLfoPanel::bindProbLfoPanel (juce::AudioProcessorValueTreeState&, int unit)
{
    unitIndex = juce::jlimit (0, kNumModUnits - 1, unit);
}

void KwMod_ProbLfoPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}
