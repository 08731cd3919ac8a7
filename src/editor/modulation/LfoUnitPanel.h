#pragma once

#include "editor/KwDisplayFrames.h"

#include "KwModulatableKnob.h"
#include "LFO_WaveformButton.h"
#include "lookandfeel/KwCLAF_LfoButtons.h"
#include "lookandfeel/KwCLAF_ThumbSliders.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"
#include "modulation/ModParamBlocks.h"
#include "modulation/WaveShapes.h"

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

// The eight LFO waves as 128-point tables, built from the engine's shapes in the page's
// wave order; one set shared by every display, gone with the last.
struct LfoDisplayWaveTables
{
    LfoDisplayWaveTables();
    std::array<juce::dsp::LookupTableTransform<float>, 8> tables;
};

class LfoUnitPanel;

// The LFO page's wave display: one cycle of the selected wave as phase, offset, width,
// invert, square and saturate shape it, with the phase overlay on top.
class LfoWaveDispPanel : public KwMarlune2_GuiBase
{
public:
    LfoWaveDispPanel (LfoUnitPanel* owner, juce::Colour displayColour);

    // Renders the wave from the page's controls, then repaints.
    void refreshLfoWaveDisplay();
    void renderLfoWaveDisplay();
    int getRefreshCount() const noexcept { return refreshes; }
    LfoWavePhasePosOverlay& getOverlay() noexcept { return overlay; }
    juce::Path getWavePath() const;

    void applyMainColour (const juce::Colour&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

    juce::Rectangle<float> drawingArea;
    juce::Rectangle<int> overlayArea;

private:
    KwShared<LfoDisplayWaveTables> waveTables;
    juce::Path wavePath;
    LfoWavePhasePosOverlay overlay;
    juce::CriticalSection pathLock;
    std::function<float (float)> saturation;
    LfoUnitPanel* page = nullptr;
    int refreshes = 0;
};

// The page a unit shows while it runs the LFO: the waveform selector, the wave display
// with the phase line (read on the editor's frames while showing), Rate, Offset, Phase and
// Jitter knobs, Sync, Phi, Exp and Sat switches, Width and Smooth. Bound to `mod<n>_lfo_*`
// of its unit.
class LfoUnitPanel : public KwMarlune2_GuiBase
{
public:
    LfoUnitPanel (KwEditorModel& model, int unitIndex);
    ~LfoUnitPanel() override;

    void bindLfoUnitPanel (juce::AudioProcessorValueTreeState& state, int unitIndex);

    static constexpr int displayTimer = 0;
    static constexpr int displayDelayMs = 10;
    // Frames between reads of the phase: 67 ms on a 60 Hz display; the line moves smoothly
    // enough at that pace, and every read that moved it redraws the marker.
    static constexpr int phaseFrames = 4;
    // One frame: the published phase, and the marker redrawn when it moved.
    void pollPhase();
    // A burst of changes gives one display refresh 10 ms after the last one.
    void scheduleDisplayRefresh() { startTimer (displayTimer, displayDelayMs); }

    enum Knob { rate, phase, offset, jitter, width, smooth };
    enum Switch { sync, invert, square, saturate };

    int getUnitIndex() const noexcept { return unitIndex; }
    FxKnob& getRateKnob() noexcept { return sliders[rate]; }
    FxKnob& getSlider (Knob k) noexcept { return sliders[(size_t) k]; }
    const FxKnob& getSlider (Knob k) const noexcept { return sliders[(size_t) k]; }
    juce::TextButton& getSwitch (Switch s) noexcept { return switches[(size_t) s]; }
    const juce::TextButton& getSwitch (Switch s) const noexcept { return switches[(size_t) s]; }
    juce::TextButton& getSyncButton() noexcept { return switches[sync]; }
    const juce::TextButton& getSyncButton() const noexcept { return switches[sync]; }
    juce::Label& getWidthLabel() noexcept { return widthLabel; }
    LFO_WaveformButton& getSelector() noexcept { return selector; }
    const LFO_WaveformButton& getSelector() const noexcept { return selector; }
    LfoWaveDispPanel& getDisplay() noexcept { return display; }
    bool isSynced() const noexcept { return syncFlag; }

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
    juce::Rectangle<float> frame0, frame1;
    juce::Rectangle<int> blockArea, knobArea, displayArea, selectorArea, widthRow, labelArea, smoothArea, widthArea;
    std::array<juce::Rectangle<int>, 4> buttonAreas, knobAreas;

private:
    int unitIndex;
    LFO_WaveformButton selector;
    std::array<FxKnob, 6> sliders;
    std::array<juce::TextButton, 4> switches;
    juce::Label widthLabel;
    LfoWaveDispPanel display;
    bool syncFlag = false;
    juce::Value phaseValue;
    double lastPhase = 0.0;
    std::array<std::unique_ptr<juce::SliderParameterAttachment>, 6> sliderAttachments;
    std::array<std::unique_ptr<juce::ButtonParameterAttachment>, 4> switchAttachments;
    KwDisplayFrames::Subscription frames { *this, phaseFrames, [this] { pollPhase(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoUnitPanel)
};

// The rate knob's text: the tempo division while the page's Sync is on, else the free
// rate in Hz.
juce::String formatLfoRateText (const LfoUnitPanel& page, double x);

// The smoothing slider's set-up on the LFO page (the flat-knob look; the page then gives
// it its own slider look).
void setupLfoSmoothSlider (LfoUnitPanel& page, juce::Slider& slider, const juce::String& name);
