#pragma once

#include "HarmCtrlUnit2.h"
#include "KwMidiFxPanelBase.h"
#include "midifx/MidiFxHarmonizerData.h"

#include <array>

// The Harmonizer unit: six voice rows, each a pitch shift and a velocity ratio.
class KwMidiFX_Harmonizer : public KwMidiFxPanelBase
{
public:
    explicit KwMidiFX_Harmonizer (KwEditorModel& model);

    // Power to "fx_harm_onoff", each row's boxes to "fx_harm_pshift<n>" and "fx_harm_vel<n>".
    void attachHarmonizerParameters();

    void resetToDefaults() override;
    void refreshFromTree (const juce::ValueTree& unitTree) override;
    void setPowered (bool on) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutHarmonizerPanel();

    std::array<HarmCtrlUnit2, MidiFxHarmonizerData::numVoices> voices;
    juce::Path platePath;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_Harmonizer)
};
