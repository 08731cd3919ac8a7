#pragma once

#include "KwMidiFxPanelBase.h"
#include "myMidiKeyComp.h"
#include "editor/modulation/KwModulatableNumbBox.h"

class MidiFxNoteChanceData;

// The Note Chance unit: the chance of target notes to pass, the target pitch range
// ("Hi", "Lo") and the target keys C..B.
class KwMidiFX_TrigChance : public KwMidiFxPanelBase
{
public:
    explicit KwMidiFX_TrigChance (KwEditorModel& model);
    ~KwMidiFX_TrigChance() override;

    // Power, the three boxes with their slots and the twelve keys, then the power state.
    void attachChanceParameters();

    void resetToDefaults() override;
    void refreshFromTree (const juce::ValueTree& unitTree) override;
    void setPowered (bool on) override;
    // Each key whose "fx_chance_tarkey<n>" the tree holds: on above 0.5.
    void refreshTargetKeysFromTree (const juce::ValueTree& unitTree);

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChancePanel();

    KwModulatableNumbBox chanceBox { "----", 2 };
    myMidiKeyComp keyStrip;
    juce::Label chanceLabel, targetKeysLabel, rangeLabel, hiLabel, loLabel;
    KwModulatableNumbBox hiBox { "----", 2 }, loBox { "----", 2 };
    juce::Path backgroundPlate;

private:
    MidiFxNoteChanceData& chanceData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_TrigChance)
};
