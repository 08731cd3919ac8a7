#pragma once

#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The per-step rates of the Step LFO, one set shown at a time: a note-value menu per step
// in rate mode 1 (the host's tempo), a multiplier box per step in rate mode 2 (relative to
// the loop speed). Both sets stay bound to their parameters while hidden.
class KwStepLfo_StepRatePanel : public KwMarlune2_GuiBase,
                                public juce::SettableTooltipClient
{
public:
    static constexpr int numSteps = 16;
    static constexpr int numRateItems = 26;

    KwStepLfo_StepRatePanel();
    ~KwStepLfo_StepRatePanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& mode1IdPrefix,
                           const juce::String& mode2IdPrefix);

    // 0 shows the menus, 1 the boxes.
    void setRateMode (int mode);
    int getRateMode() const noexcept { return rateMode; }

    // Randomised: the box to x and the menu to the matching note value; else the defaults.
    void setStepRate (int step, float x, bool randomise);

    void rotateWindow (bool toRight, int start, int size);
    void dimOutsideWindow (int start, int size);

    void writeState();
    juce::ValueTree getState();
    void readState (juce::ValueTree tree);
    void buildDefaultState();

    KwComboBox& getRateMenu (int step) { return *menus[(size_t) juce::jlimit (0, numSteps - 1, step)]; }
    juce::Slider& getRateBox (int step) { return *boxes[(size_t) juce::jlimit (0, numSteps - 1, step)]; }

    static juce::StringArray rateItemTexts();

    void paint (juce::Graphics&) override;
    void resized() override;
    void applyMainColour (const juce::Colour&) override;
    void computeLayout() override {}

    KwShared<KwMod2_CLAF_StepLfoFlatMenu> menuLook;
    KwShared<KwMod2_CLAF_NumbBoxSlider2> boxLook;

    juce::Array<juce::Rectangle<int>> stepRects;
    const juce::String mode1Prefix { "rate_mode1_step" }, mode2Prefix { "rate_mode2_step" };
    static constexpr float defaultMode1Rate = 1.0f, defaultMode2Rate = 0.5f;

private:
    void applyColours (juce::Colour main, juce::Colour boxText);

    std::array<std::unique_ptr<KwComboBox>, numSteps> menus;
    std::array<std::unique_ptr<juce::Slider>, numSteps> boxes;
    int rateMode = 0;
    juce::ValueTree state;
    std::array<std::unique_ptr<juce::ComboBoxParameterAttachment>, numSteps> menuAttachments;
    std::array<std::unique_ptr<juce::SliderParameterAttachment>, numSteps> boxAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwStepLfo_StepRatePanel)
};
