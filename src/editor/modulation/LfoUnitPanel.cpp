#include "LfoUnitPanel.h"
#include "editor/KwParameterAttachment.h"

#include "KwModRateTexts.h"
#include "editor/KwEditorModel.h"
#include "lookandfeel/KwColourShades.h"

#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
} // namespace

//==============================================================================
LfoWavePhasePosOverlay::LfoWavePhasePosOverlay()
{
    setInterceptsMouseClicks (false, false);
    markerPath.setUsingNonZeroWinding (true);
}

void LfoWavePhasePosOverlay::computeLayout()
{
    layoutBounds = getLocalBounds();
    layoutArea = layoutBounds.toDouble();
}

void LfoWavePhasePosOverlay::renderPhaseMarker()
{
    const float x = (float) layoutArea.getWidth() * phase;
    const float y0 = (float) layoutArea.getY(), y1 = (float) (layoutArea.getY() + layoutArea.getHeight());
    juce::Path line;
    line.addLineSegment ({ x, y0, x, y1 }, 1.0f);
    const juce::ScopedLock sl (lock);
    markerPath = line;
}

juce::Path LfoWavePhasePosOverlay::getMarkerPath() const
{
    const juce::ScopedLock sl (lock);
    return markerPath;
}

void LfoWavePhasePosOverlay::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (lock);
    g.setColour (lineColour);
    if (! markerPath.isEmpty())
        g.fillPath (markerPath);
}

//==============================================================================
LfoWaveDispPanel::LfoWaveDispPanel (juce::Colour displayColour)
{
    overlay.setLineColour (kwshade::lighten (displayColour, 0.58823526f));
    addAndMakeVisible (overlay);
    setOpaque (true);
}

void LfoWaveDispPanel::refreshLfoWaveDisplay()
{
    ++refreshes;
    repaint();
}

void LfoWaveDispPanel::applyMainColour (const juce::Colour& colour)
{
    overlay.setMainColour (colour);
    repaint();
}

void LfoWaveDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (mainColour);
    g.setColour (kwshade::darken (mainColour, 0.7692308f));
    g.drawRect (getLocalBounds(), 1);
}

void LfoWaveDispPanel::computeLayout()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const float dx = juce::jmax (1.0f, 0.02f * W), dy = juce::jmax (1.0f, 0.08f * H);
    drawingArea = { dx, dy, W - 2.0f * dx, H - 2.0f * dy };
    overlayArea = { juce::roundToInt (dx), 0, juce::roundToInt (W - 2.0f * dx), getHeight() };
}

void LfoWaveDispPanel::resized()
{
    computeLayout();
    overlay.setBounds (overlayArea);
}

//==============================================================================
LfoUnitPanel::LfoUnitPanel (KwEditorModel& model, int unit)
    : record (model.getModulationRecords().lfo[(size_t) juce::jlimit (0, kNumModUnits - 1, unit)]),
      unitIndex (juce::jlimit (0, kNumModUnits - 1, unit)),
      display (palette->getColour (94))
{
    mainColour = palette->getColour (94 + colourSlot);
    addAndMakeVisible (display);
    display.setMainColour (mainColour);

    // The engine's phase as the editor model hands it over, never a Value the audio thread writes.
    phaseValue.referTo (model.published().lfoPhaseValue[(size_t) unitIndex]);

    const auto unitColour = palette->getColour (94 + colourSlot), dark = palette->getColour (89);
    kwSetupRotaryKnob (*this, rateKnob, &*flatKnobLook, "Rate", "Rate: Sets the lfo speed");
    rateKnob.setOpaque (true);
    for (int id : { juce::Slider::rotarySliderOutlineColourId, juce::Slider::trackColourId, juce::Slider::textBoxTextColourId })
        rateKnob.setColour (id, unitColour);
    rateKnob.setColour (juce::Slider::backgroundColourId, dark);

    addAndMakeVisible (syncButton);
    kwWearLook (syncButton, &*lfoButtonLook);
    syncButton.setClickingTogglesState (true);
    syncButton.setOpaque (true);
    syncButton.setTooltip ("Rate Sync: LFO speed will sync to the host bpm speed");
    syncButton.setColour (juce::TextButton::buttonOnColourId, unitColour);
    syncButton.setColour (juce::TextButton::buttonColourId, dark);
    syncButton.setColour (juce::TextButton::textColourOffId, unitColour);
    syncButton.setColour (juce::TextButton::textColourOnId, dark);
    syncButton.onClick = [this] { syncFlag = syncButton.getToggleState(); };
    setOpaque (true);
}

LfoUnitPanel::~LfoUnitPanel()
{
    stopTimer (displayTimer);
    stopTimer (phaseTimer);
    rateAttachment.reset();
    syncAttachment.reset();
    rateKnob.setLookAndFeel (nullptr);
    syncButton.setLookAndFeel (nullptr);
}

void LfoUnitPanel::bindLfoUnitPanel (juce::AudioProcessorValueTreeState& state, int unit)
{
    unitIndex = juce::jlimit (0, kNumModUnits - 1, unit);
    const auto id = "mod" + juce::String (unitIndex + 1);
    rateAttachment.reset();
    syncAttachment.reset();
    rateAttachment = kwAttachParameter<juce::SliderParameterAttachment> (state, id + "_lfo_rate", rateKnob);
    syncAttachment = kwAttachParameter<juce::ButtonParameterAttachment> (state, id + "_lfo_sync", syncButton);
    syncFlag = syncButton.getToggleState();
    // After the attachment, which brings a text function of its own.
    rateKnob.textFromValueFunction = [this] (double x) { return formatLfoRateText (*this, x); };
    rateKnob.setColour (0x1001c00, palette->getColour (5 + colourSlot));
    rateKnob.updateText();
}

void LfoUnitPanel::visibilityChanged()
{
    if (isVisible())
        startTimer (phaseTimer, phasePollMs);
    else
        stopTimer (phaseTimer);
}

void LfoUnitPanel::timerCallback (int timerId)
{
    if (timerId == displayTimer)
    {
        stopTimer (displayTimer);
        display.refreshLfoWaveDisplay();
    }
    else if (timerId == phaseTimer)
    {
        pollPhase();
    }
}

void LfoUnitPanel::pollPhase()
{
    if (! isShowing())
        return;
    double p = static_cast<double> (phaseValue.getValue());
    if (! std::isfinite (p))
        p = 0.0;
    if (p == lastPhase)
        return;
    lastPhase = p;
    auto& overlay = display.getOverlay();
    overlay.setPhase ((float) p);
    overlay.renderPhaseMarker();
    overlay.repaint();
}

void LfoUnitPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (89));
}

// The wave display where the full page puts it: the top 65 % of the left block.
void LfoUnitPanel::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    const int ax = (int) (0.035 * W), aw = (int) (0.365 * W);
    const int ay = (int) (0.1 * H), ah = (int) (0.9 * H) - ay;
    displayArea = { ax, ay, aw, (int) (0.65 * ah) };
}

void LfoUnitPanel::resized()
{
    computeLayout();
    display.setBounds (displayArea);
}

//==============================================================================
juce::String formatLfoRateText (const LfoUnitPanel& page, double x)
{
    return page.getSyncButton().getToggleState() ? syncRateText (x) : freeLfoRateText (x);
}

void setupLfoSmoothSlider (LfoUnitPanel& page, juce::Slider& slider, const juce::String& name)
{
    page.addAndMakeVisible (slider);
    slider.setName (name);
    kwWearLook (slider, &*page.flatKnobLook);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    slider.setRotaryParameters (pi * 1.2f, pi * 2.8f, true);
    slider.setOpaque (true);
    const auto unitColour = page.palette->getColour (94 + page.unitColourIndex);
    for (int id : { juce::Slider::rotarySliderOutlineColourId, juce::Slider::trackColourId, juce::Slider::textBoxTextColourId })
        slider.setColour (id, unitColour);
    slider.setColour (juce::Slider::backgroundColourId, page.palette->getColour (89));
}
