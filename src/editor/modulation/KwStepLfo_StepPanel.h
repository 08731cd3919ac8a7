#pragma once

#include "KwSliderRowMouse.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include "lookandfeel/KwBareSlider.h"

// A framework slider that knows which step it shows.
class IndexSlider : public KwBareSlider
{
public:
    int index = 0;
};

// The Step LFO's main row: sixteen step columns, each a value slider showing its
// step's waveform at the step's level. The row owns the mouse (press, drag painting),
// takes waveforms dropped from the palette, moves the play LED to the playing step and
// defines the column geometry every other step row copies.
class KwStepLfo_StepPanel : public KwMarlune2_GuiBase,
                            public juce::SettableTooltipClient,
                            public juce::DragAndDropTarget
{
public:
    static constexpr int numSteps = 16;
    static constexpr int numWaves = 13;
    // A missing or unreadable wave reads as the parameter's default, "Bias".
    static constexpr int defaultWave = 12;
    static constexpr float defaultValue = 0.0f;

    KwStepLfo_StepPanel();
    ~KwStepLfo_StepPanel() override;

    // Binds wave slider k - 1 to waveIdPrefix + k and value slider k - 1 to valueIdPrefix + k.
    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& waveIdPrefix,
                           const juce::String& valueIdPrefix);
    // The engine's published playing step (0..15, -1 ignored); the play LED follows it.
    void attachCurrentStepValue (const juce::Value& value);

    void setStepWave (int step, int waveIndex);
    void setStepValue (int step, double value);
    int getStepWave (int step) const;
    double getStepValue (int step) const;

    // Locks take effect at once: a locked step ignores presses, drags and drops.
    void setStepLocked (int step, bool isLocked);
    void setLockStates (const std::array<bool, numSteps>& states);
    bool isStepLocked (int step) const { return locked[(size_t) juce::jlimit (0, numSteps - 1, step)]; }

    // Steps start .. start + size (modulo 16) move by one towards the end (toRight) or the start.
    void rotateWindow (bool toRight, int start, int size);
    void dimOutsideWindow (int start, int size);

    void buildDefaultState();
    void writeState();
    // Writes the widgets into the row's tree and returns that tree itself.
    juce::ValueTree getState();
    // Adopts the tree (shared) and sets the widgets from it, values kept within their ranges.
    void readState (juce::ValueTree tree);

    // The sixteen step columns in the row's coordinates; empty while the row is too narrow.
    const juce::Array<juce::Rectangle<int>>& getStepColumns() const noexcept { return stepColumns; }
    // The step whose column holds p, or -1 (the gaps between columns belong to none).
    int stepAt (juce::Point<int> p) const;

    IndexSlider& getValueSlider (int step) { return valueSliders[(size_t) juce::jlimit (0, numSteps - 1, step)]; }
    juce::Slider& getWaveSlider (int step) { return waveSliders[(size_t) juce::jlimit (0, numSteps - 1, step)]; }
    juce::Label& getPlayLed() noexcept { return playLed; }
    int getShownStep() const noexcept { return shownStep; }
    const juce::StringArray& getDragDescriptions() const noexcept { return dragDescriptions; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;
    void applyMainColour (const juce::Colour&) override;
    void attachToEditorHook() override;
    void handleAsyncUpdate() override;
    void valueChanged (juce::Value&) override;

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override {}
    void itemDropped (const SourceDetails&) override;

    KwShared<KwMod2_CLAF_WaveSlider> waveSliderLook;
    KwShared<KwMod2_CLAF_StepLedLabel> ledLook;

    // Set by the palette: the waveform its selected button shows.
    int selectedPaletteWave = 0;

private:
    void dropWave (const SourceDetails& details, bool needsShift);
    static juce::String waveText (double wave);

    std::array<IndexSlider, numSteps> valueSliders;
    std::array<KwBareSlider, numSteps> waveSliders;   // never shown
    juce::Label playLed;
    juce::ComponentAnimator ledAnimator;
    juce::Array<juce::Rectangle<int>> stepColumns;
    KwSliderRowMouse rowMouse;
    std::array<bool, numSteps> locked {};
    juce::Value currentStepValue;
    int shownStep = 0;
    juce::StringArray dragDescriptions;
    juce::ValueTree state;
    std::array<std::unique_ptr<juce::SliderParameterAttachment>, numSteps> waveAttachments, valueAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwStepLfo_StepPanel)
};
