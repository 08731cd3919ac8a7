#pragma once

#include "KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_LfoButtons.h"
#include "lookandfeel/KwCLAF_ThumbSliders.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"
#include "modulation/ModParamBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

class KwEditorModel;

// The line at the LFO's current phase over the wave display: transparent, covering it.
class LfoWavePhasePosOverlay : public KwMarlune2_GuiBase
{
public:
    LfoWavePhasePosOverlay();

    void setPhase (float p) noexcept { phase = p; }
    float getPhase() const noexcept { return phase; }
    void setLineColour (juce::Colour c) { lineColour = c; }
    juce::Colour getLineColour() const noexcept { return lineColour; }

    // A 1-pixel vertical bar at x = width * phase across the whole height.
    void renderPhaseMarker();
    juce::Path getMarkerPath() const;

    void paint (juce::Graphics&) override;
    void resized() override { computeLayout(); }
    void computeLayout() override;

private:
    float phase = 0.0f;
    juce::Path markerPath;
    juce::Colour lineColour;
    juce::CriticalSection lock;
};

// The LFO page's wave display with its phase overlay. The wave itself is drawn by the
// full LFO page; this one keeps the frame, the overlay and the refresh count.
class LfoWaveDispPanel : public KwMarlune2_GuiBase
{
public:
    explicit LfoWaveDispPanel (juce::Colour displayColour);

    void refreshLfoWaveDisplay();
    int getRefreshCount() const noexcept { return refreshes; }
    LfoWavePhasePosOverlay& getOverlay() noexcept { return overlay; }

    void applyMainColour (const juce::Colour&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

    juce::Rectangle<float> drawingArea;
    juce::Rectangle<int> overlayArea;

private:
    LfoWavePhasePosOverlay overlay;
    int refreshes = 0;
};

// The page a unit shows while it runs the LFO. Holds what the rest of the modulation
// editor relies on: the rate knob with its text, the sync button, the wave display with
// the phase line that follows the unit's published phase (60 ms poll while showing) and
// the 10 ms one-shot display refresh. Bound to `mod<n>_lfo_*` of its own unit.
class LfoUnitPanel : public KwMarlune2_GuiBase
{
public:
    LfoUnitPanel (KwEditorModel& model, int unitIndex);
    ~LfoUnitPanel() override;

    void bindLfoUnitPanel (juce::AudioProcessorValueTreeState& state, int unitIndex);

    static constexpr int displayTimer = 0, phaseTimer = 1;
    static constexpr int displayDelayMs = 10, phasePollMs = 60;
    // A burst of changes gives one display refresh 10 ms after the last one.
    void scheduleDisplayRefresh() { startTimer (displayTimer, displayDelayMs); }

    int getUnitIndex() const noexcept { return unitIndex; }
    FxKnob& getRateKnob() noexcept { return rateKnob; }
    juce::TextButton& getSyncButton() noexcept { return syncButton; }
    const juce::TextButton& getSyncButton() const noexcept { return syncButton; }
    LfoWaveDispPanel& getDisplay() noexcept { return display; }
    bool isSynced() const noexcept { return syncFlag; }

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;
    void timerCallback (int timerId) override;

    KwShared<KwCLAF_FlatKnob> flatKnobLook;
    KwShared<KwCLAF_HoriSlider> horiSliderLook;
    KwShared<KwCLAF_MixLevSlider> mixLevSliderLook;
    KwShared<KwCLAF_SliderLabel> sliderLabelLook;
    KwShared<KwCLAF_SmthSlider> smoothSliderLook;
    KwShared<KwCLAF_WaveformButton> waveformButtonLook;
    KwShared<KwCLAF_LfoButton> lfoButtonLook;

    LfoParamBlock& record;
    juce::Rectangle<int> displayArea;

private:
    void pollPhase();

    int unitIndex;
    FxKnob rateKnob;
    juce::TextButton syncButton { "Sync" };
    LfoWaveDispPanel display;
    bool syncFlag = false;
    juce::Value phaseValue;
    double lastPhase = 0.0;
    std::unique_ptr<juce::SliderParameterAttachment> rateAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> syncAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoUnitPanel)
};

// The rate knob's text: the tempo division while the page's Sync is on, else the free
// rate in Hz.
juce::String formatLfoRateText (const LfoUnitPanel& page, double x);

// The smoothing slider's set-up on the LFO page (the flat-knob look; the page then gives
// it its own slider look).
void setupLfoSmoothSlider (LfoUnitPanel& page, juce::Slider& slider, const juce::String& name);
