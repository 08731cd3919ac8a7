#pragma once

#include "editor/modulation/KwModulatableNumbBox.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// One Harmonizer voice: its number, a pitch shift box ("P") and a velocity ratio box ("V"),
// each with two modulation slots.
class HarmCtrlUnit2 : public KwMarlune2_GuiBase
{
public:
    HarmCtrlUnit2();
    ~HarmCtrlUnit2() override;

    // "1:".."6:" and the voice's ten parameter IDs (voice index + 1 in decimal).
    void setVoiceIndex (int index);
    void attachVoiceParameters (juce::AudioProcessorValueTreeState& state);
    void resetVoice();
    // Each control whose ID the tree holds: value, the depths, then the sources.
    void refreshVoiceFromTree (const juce::ValueTree& unitTree);

    void paint (juce::Graphics&) override;
    void resized() override { layoutVoiceRow(); }
    void layoutVoiceRow();

    KwShared<KwCLAF_NumbLabel> numbLabelLook;
    KwShared<KwCLAF_MinMaxNumbBoxSlider> numbBoxLook;
    int voiceIndex = 0;
    juce::Label voiceLabel, pitchLabel, veloLabel;
    KwModulatableNumbBox pitchBox { "PitchShift", 2 }, veloBox { "VeloRatio", 2 };
    // pshift, its depth 1/2 and source 1/2, then the same for vel.
    juce::StringArray parameterIds;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarmCtrlUnit2)
};
