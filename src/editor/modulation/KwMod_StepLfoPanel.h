#pragma once

#include "KwStepLfo_PresetMenuHandler.h"
#include "KwStepLfo_WaveSelectPanel2.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "modulation/ModParamBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

class KwEditorModel;

// The Step LFO page of one unit's editor: the waveform palette, the step row, the lock,
// on/off and rate rows and the control strip, bound to the unit's `mod<n>_slfo_*`. The page
// dims the steps outside the loop window, shifts the window's steps, randomises or clears a
// row within it (locked steps are left alone), and carries the preset menu.
class KwMod_StepLfoPanel : public KwStepLfo_PresetMenuHandler,
                           public KwMarlune2_GuiBase
{
public:
    KwMod_StepLfoPanel (KwEditorModel& model, int unitIndex);
    ~KwMod_StepLfoPanel() override;

    void bindStepLfoPanel (juce::AudioProcessorValueTreeState& state, int unitIndex);
    int getUnitIndex() const noexcept { return unitIndex; }

    void shiftSteps (bool toRight);
    // Row 0 value, 1 wave, 2 on/off, 3 rate; amount 0..1 (1 fully random, 0 changes nothing).
    void randomizeOrClearRow (int row, bool randomize, float amount);
    void refreshStepLocks();
    kwslfo::LoopWindow getLoopWindow() const { return controlPanel.getLoopWindow(); }

    // The step row's columns, which every row lines up with.
    juce::Array<juce::Rectangle<int>> getStepColumns() const;

    KwStepLfo_WaveSelectPanel2& getPalette() noexcept { return wavePalette; }
    KwStepLfo_StepPanel& getStepRow() noexcept { return stepRow; }
    KwStepLfo_LockButtonPanel& getLockRow() noexcept { return lockRow; }
    KwStepLfo_StepRatePanel& getRateRow() noexcept { return rateRow; }
    KwStepLfo_StepOnOffPanel& getOnOffRow() noexcept { return onOffRow; }
    KwStepLfo_ControlPanel& getControlPanel() noexcept { return controlPanel; }
    juce::Value& getCommandValue() noexcept { return commandValue; }
    juce::Value& getAmountValue() noexcept { return amountValue; }

    // The framework's boxes over parent: the question answers true for "OK".
    void askOverwrite (juce::Component& parent, std::function<void (bool)> answer);
    void showPresetFolderWarning (juce::Component& parent);
    void presetFolderNotFound() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void attachToEditorHook() override;
    void applyMainColour (const juce::Colour&) override;
    void computeLayout() override;
    void handleAsyncUpdate() override;
    void timerCallback (int timerId) override;
    void valueChanged (juce::Value&) override;

    StepLfoParamBlock& record;
    std::array<bool, 16> lockCopy {};
    juce::Rectangle<int> paletteArea, stepRowArea, lockRowArea, onOffRowArea, rateRowArea, controlArea;

private:
    void refreshWindowDimming();

    KwStepLfo_WaveSelectPanel2 wavePalette;
    int unitIndex;
    juce::Value commandValue, amountValue;
    juce::Random onOffRandom, valueRandom;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMod_StepLfoPanel)
};
