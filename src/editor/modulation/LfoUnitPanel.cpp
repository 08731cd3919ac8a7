/*
 * Builds the LFO page of one modulation unit and draws its waveform with a moving phase line.
 * Controls that shape the curve do not draw it themselves: they call scheduleDisplayRefresh, and
 * timerCallback later has the display rebuild its path from the page's current sliders and
 * switches. The phase takes a separate route, in which pollPhase reads phaseValue and moves the
 * overlay's line without rebuilding the curve. After construction, bindLfoUnitPanel attaches the
 * parameters and installs the rate text.
 */
#include "LfoUnitPanel.h"
#include "lookandfeel/KwComponentColours.h"
#include "editor/KwParameterAttachment.h"

#include "KwModRateTexts.h"
#include "plugin/KwEditorModel.h"
#include "lookandfeel/KwColourShades.h"
#include "modulation/ModEngineSupport.h"

#include <cmath>

//==============================================================================
LfoWavePhasePosOverlay::LfoWavePhasePosOverlay()
{
    // The overlay lies on top of the display, so mouse events have to pass through it.
    setInterceptsMouseClicks (false, false);
    markerPath.setUsingNonZeroWinding (true);
}

// renderPhaseMarker measures against layoutArea, so this has to run after a size change and before
// the next marker is built.
void LfoWavePhasePosOverlay::computeLayout()
{
    layoutBounds = getLocalBounds();
    layoutArea = layoutBounds.toDouble();
}

void LfoWavePhasePosOverlay::renderPhaseMarker()
{
    // A phase of 0.25 on an overlay 200 pixels wide puts the line at x = 50.
    const float x = (float) layoutArea.getWidth() * phase;
    const float y0 = (float) layoutArea.getY(), y1 = (float) (layoutArea.getY() + layoutArea.getHeight());
    juce::Path line;
    line.addLineSegment ({ x, y0, x, y1 }, 1.0f);
    // The line is built before the lock is taken, so paint and getMarkerPath wait only for the
    // assignment.
    const juce::ScopedLock sl (lock);
    markerPath = line;
}

juce::Path LfoWavePhasePosOverlay::getMarkerPath() const
{
    // Returns a copy made under the lock, which the caller can keep while the marker moves on.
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
LfoDisplayWaveTables::LfoDisplayWaveTables()
{
    // The page's wave order over the engine's shapes.
    const int shapes[] = { 0, 2, 6, -1, 12, 15, 19, 20 };
    // Entry i serves button i of the selector: "UpC1" is button 4 and so uses shape 12. The
    // negative entry, at "Up", picks the S ramp, which is built directly over 0 to 1 instead of
    // coming from a numbered shape.
    for (size_t i = 0; i < tables.size(); ++i)
    {
        if (shapes[i] < 0)
            tables[i].initialise (makeSRampUpWaveShape(), 0.0f, 1.0f, (size_t) kWaveTablePoints);
        else
            buildWaveTable (tables[i], shapes[i]);
    }
}

// The owner passes itself while it is still being constructed, so its pointer is only stored here
// and none of its controls may be read yet.
LfoWaveDispPanel::LfoWaveDispPanel (LfoUnitPanel* owner, juce::Colour displayColour)
    : saturation ([] (float v) { return juce::dsp::FastMathApproximations::tanh (v); }), page (owner)
{
    overlay.setLineColour (kwshade::lighten (displayColour, 0.58823526f));
    addAndMakeVisible (overlay);
    setOpaque (true);
}

// Samples the selected table at 128 points, applies the page's switches, width and offset, and
// stores the result as a path in pixels. Without a page, or before the first layout gives the area
// a width, the previous path stays.
void LfoWaveDispPanel::renderLfoWaveDisplay()
{
    const juce::ScopedLock sl (pathLock);
    if (page == nullptr || ! (drawingArea.getWidth() > 0.0f))
        return;
    const bool sat = page->getSwitch (LfoUnitPanel::saturate).getToggleState();
    const bool squ = page->getSwitch (LfoUnitPanel::square).getToggleState();
    const bool inv = page->getSwitch (LfoUnitPanel::invert).getToggleState();
    const float w = (float) page->getSlider (LfoUnitPanel::width).getValue();
    const float phi = (float) page->getSlider (LfoUnitPanel::phase).getValue();
    const float o = (float) page->getSlider (LfoUnitPanel::offset).getValue();
    const int k = juce::jlimit (0, 7, page->getSelector().getCurrentIndex());
    const auto& table = waveTables->tables[(size_t) k];

    // Offset 0.5 is neutral and gives m = 0, while 0 and 1 give -1 and 1. The term c centres a
    // narrowed wave: width 0.5 gives c = 0.25, so samples from 0 to 1 land between 0.25 and 0.75.
    const float m = (o - 0.5f) * 2.0f, c = (1.0f - w) * 0.5f;
    juce::Path path;
    for (int i = 0; i < 128; ++i)
    {
        // The step is about 1/127, so the last point, i = 127, reaches the right edge; the limit
        // guards against rounding past it.
        const float u = juce::jmin (1.0f, (float) i * 0.007874f);
        // Wraps the start phase around the cycle: phase 0.75 at u = 0.5 reads the table at 0.25.
        float v = readWaveTable (table, std::fmod (phi + u, 1.0f));
        v = modsupport::shapeSample (v, inv, squ, sat);   // the engine's own stages
        // Width and offset together can leave the display. With width 0.5 and offset 0.75 a sample
        // of 1 comes to 1.25 and is drawn flat at 1.
        const float g = juce::jlimit (0.0f, 1.0f, w * v + m + c);
        // Pixel rows count downwards, so the level is flipped to put 1 at the top.
        const juce::Point<float> p (drawingArea.getX() + u * drawingArea.getWidth(),
                                    drawingArea.getY() + drawingArea.getHeight() * (1.0f - g));
        if (i == 0) path.startNewSubPath (p);
        else        path.lineTo (p);
    }
    wavePath = path;
}

juce::Path LfoWaveDispPanel::getWavePath() const
{
    const juce::ScopedLock sl (pathLock);
    return wavePath;
}

void LfoWaveDispPanel::refreshLfoWaveDisplay()
{
    ++refreshes;
    // paint only strokes the stored path, so the path has to be rebuilt before the repaint is
    // requested.
    renderLfoWaveDisplay();
    repaint();
}

void LfoWaveDispPanel::applyMainColour (const juce::Colour& colour)
{
    overlay.setMainColour (colour);
    repaint();
}

void LfoWaveDispPanel::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (pathLock);
    g.fillAll (mainColour);
    if (! wavePath.isEmpty())
    {
        g.setColour (palette->getColour (89));
        g.strokePath (wavePath, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    g.setColour (kwshade::darken (mainColour, 0.7692308f));
    g.drawRect (getLocalBounds(), 1);
}

void LfoWaveDispPanel::computeLayout()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // The margins are a share of the size but at least one pixel: 300 by 100 gives 6 at the sides
    // and 8 above and below.
    const float dx = juce::jmax (1.0f, 0.02f * W), dy = juce::jmax (1.0f, 0.08f * H);
    drawingArea = { dx, dy, W - 2.0f * dx, H - 2.0f * dy };
    // Same left edge and width as the drawing area, to the nearest pixel, so the phase line meets
    // the curve at the same position in the cycle. It uses the full height.
    overlayArea = { juce::roundToInt (dx), 0, juce::roundToInt (W - 2.0f * dx), getHeight() };
    // The path is stored in pixels and goes stale with each new layout.
    renderLfoWaveDisplay();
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
      display (this, palette->getColour (94))
{
    mainColour = palette->getColour (94 + colourSlot);
    addAndMakeVisible (selector);
    addAndMakeVisible (display);
    selector.setMainColour (mainColour);
    display.setMainColour (mainColour);

    // The engine's phase as the editor model hands it over, never a Value the audio thread writes.
    phaseValue.referTo (model.published().lfoPhaseValue[(size_t) unitIndex]);

    const auto unitColour = palette->getColour (94 + colourSlot), dark = palette->getColour (89);
    const char* knobNames[] = { "Rate", "Phase", "Offset", "Jitter" };
    const char* knobTips[] = { "Rate: Sets the lfo speed", "Phase: Controls the waveform start phase position",
                               "Offset: Adds the offset to the LFO signal", "Jitte: Adds some randomness to the LFO signal" };
    // The name and tip lists follow the slider indices, as does the id list in bindLfoUnitPanel;
    // an entry moved in one must move in the others.
    for (size_t k = 0; k < 4; ++k)
    {
        auto& s = sliders[k];
        kwSetupRotaryKnob (*this, s, &*flatKnobLook, knobNames[k], knobTips[k]);
        s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        // Angles run clockwise from the top, so the knob sweeps 288 degrees from lower left to
        // lower right and stops at its ends.
        s.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
        s.setOpaque (true);
        for (int id : { juce::Slider::rotarySliderOutlineColourId, juce::Slider::trackColourId, juce::Slider::textBoxTextColourId })
            kwcolours::set (s, id, unitColour);
        kwcolours::set (s, juce::Slider::backgroundColourId, dark);
    }
    sliders[rate].setPopupDisplayEnabled (true, true, this, 2000);
    // Rate and jitter have no such callback because the drawn curve does not use them.
    for (auto k : { phase, offset })
        sliders[(size_t) k].onValueChange = [this] { scheduleDisplayRefresh(); };

    const char* switchTexts[] = { "Sync", "Phi", "Exp", "Sat" };
    const char* switchTips[] = { "Rate Sync: LFO speed will sync to the host bpm speed", "Invert: inverts the LFO signal",
                                 "Square Root: Squares the LFO signal", "Saturat: Saturates the LFO signal" };
    for (size_t i = 0; i < switches.size(); ++i)
    {
        auto& b = switches[i];
        addAndMakeVisible (b);
        b.setButtonText (switchTexts[i]);
        kwWearLook (b, &*lfoButtonLook);
        b.setClickingTogglesState (true);
        b.setOpaque (true);
        b.setTooltip (switchTips[i]);
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, unitColour },
                             { juce::TextButton::buttonColourId, dark },
                             { juce::TextButton::textColourOffId, unitColour },
                             { juce::TextButton::textColourOnId, dark } });
        // Index 0 is the sync switch, which changes the rate text but not the shape of the curve.
        if (i > 0)
            b.onClick = [this] { scheduleDisplayRefresh(); };
    }
    // The rate text reads the switch itself; the flag follows clicks and the host alike.
    switches[sync].onStateChange = [this] { syncFlag = switches[sync].getToggleState(); };

    auto& widthSlider = sliders[width];
    addAndMakeVisible (widthSlider);
    widthSlider.setName ("Width");
    widthSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    kwWearLook (widthSlider, &*horiSliderLook);
    widthSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    widthSlider.setRange (0.0, 1.0);
    widthSlider.setValue (1.0, juce::dontSendNotification);
    widthSlider.setOpaque (true);
    kwcolours::set (widthSlider, { { juce::Slider::backgroundColourId, dark },
                                   { juce::Slider::trackColourId, mainColour },
                                   { juce::Slider::thumbColourId, mainColour },
                                   { juce::Slider::rotarySliderOutlineColourId, mainColour.withAlpha ((juce::uint8) 0x4c) } });
    widthSlider.onValueChange = [this] { scheduleDisplayRefresh(); };
    // Together with the width of 1 set above, this makes both m and c zero in
    // renderLfoWaveDisplay, so the curve has its full height until parameters are bound. It is
    // silent because the offset's refresh callback is already in place.
    sliders[offset].setValue (0.5, juce::dontSendNotification);

    addAndMakeVisible (widthLabel);
    widthLabel.setText ("Width", juce::dontSendNotification);
    widthLabel.setEditable (false, false, false);
    kwWearLook (widthLabel, &*sliderLabelLook);
    widthLabel.setJustificationType (juce::Justification::centred);
    widthLabel.setOpaque (true);
    kwcolours::set (widthLabel, { { juce::Label::textColourId, unitColour },
                                  { juce::Label::backgroundColourId, dark } });

    setupLfoSmoothSlider (*this, sliders[smooth], "smooth");
    // Must follow setupLfoSmoothSlider, which puts the flat knob look on the slider.
    sliders[smooth].setLookAndFeel (&*smoothSliderLook);
    setOpaque (true);
}

LfoUnitPanel::~LfoUnitPanel()
{
    // The timer stops first so that no refresh reaches the controls during teardown. The
    // attachments go next, while the sliders and switches they refer to still exist, and then the
    // shared looks are taken off.
    stopTimer (displayTimer);
    for (auto& a : sliderAttachments) a.reset();
    for (auto& a : switchAttachments) a.reset();
    for (auto& s : sliders) s.setLookAndFeel (nullptr);
    for (auto& b : switches) b.setLookAndFeel (nullptr);
    widthLabel.setLookAndFeel (nullptr);
}

void LfoUnitPanel::bindLfoUnitPanel (juce::AudioProcessorValueTreeState& state, int unit)
{
    unitIndex = juce::jlimit (0, kNumModUnits - 1, unit);
    // Units count from 0 but parameter ids from 1: unit 0 binds "mod1_lfo_rate" and its siblings.
    const auto id = "mod" + juce::String (unitIndex + 1);
    selector.bindLfoWaveformSelector (state, id + "_lfo_wave");
    const char* sliderIds[] = { "_lfo_rate", "_lfo_ph", "_lfo_offst", "_lfo_jit", "_lfo_wid", "_lfo_smth" };
    for (size_t k = 0; k < sliders.size(); ++k)
    {
        // Empties the slot before building the new attachment, so a second bind never leaves two
        // of them on one slider.
        sliderAttachments[k].reset();
        sliderAttachments[k] = kwAttachParameter<juce::SliderParameterAttachment> (state, id + sliderIds[k], sliders[k]);
    }
    const char* switchIds[] = { "_lfo_sync", "_lfo_inv", "_lfo_squ", "_lfo_sat" };
    for (size_t i = 0; i < switches.size(); ++i)
    {
        switchAttachments[i].reset();
        switchAttachments[i] = kwAttachParameter<juce::ButtonParameterAttachment> (state, id + switchIds[i], switches[i]);
    }
    // Read directly, because no state callback comes when the bound value equals the switch's
    // present state.
    syncFlag = switches[sync].getToggleState();
    // After the attachment, which brings a text function of its own.
    auto& rateKnob = sliders[rate];
    rateKnob.textFromValueFunction = [this] (double x) { return formatLfoRateText (*this, x); };
    kwcolours::set (rateKnob, 0x1001c00, palette->getColour (5 + colourSlot));
    // Rebuilds text that was made with the attachment's own function.
    rateKnob.updateText();
    scheduleDisplayRefresh();
}

void LfoUnitPanel::timerCallback (int timerId)
{
    if (timerId == displayTimer)
    {
        // Stopped at the first tick, so one start of the timer gives one redraw.
        stopTimer (displayTimer);
        display.refreshLfoWaveDisplay();
    }
}

// Moves the phase line to the latest value and skips the work while the phase stands still. A
// value that is not finite counts as 0, and since lastPhase stores the corrected number, a
// repeated NaN does not cause repeated repaints.
void LfoUnitPanel::pollPhase()
{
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

void LfoUnitPanel::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    const float d = juce::jlimit (1.0f, 3.0f, 0.005f * (float) W);
    const float e = juce::jlimit (1.0f, 3.5f, 1.5f * d);
    frame0 = getLocalBounds().toFloat().reduced (d, e);
    frame1 = frame0.reduced (juce::jlimit (1.3f, 3.5f, 0.002f * frame0.getWidth()));

    // The left block holds the display and the selector, and the knob area takes the rest. For 610
    // by 205 pixels the block is 222 by 164 at (21, 20) and the knob area 326 by 182 at (265, 14).
    const int ay = (int) (0.1 * H);
    blockArea = { (int) (0.035 * W), ay, (int) (0.365 * W), (int) (0.9 * H) - ay };
    const int kx = blockArea.getRight() + (int) (0.1 * blockArea.getWidth()), ky = (int) (0.07 * H);
    knobArea = { kx, ky, (int) (0.97 * W) - kx, (int) (0.96 * H) - ky };

    const int bw = (int) (0.2 * knobArea.getWidth()), bh = (int) (0.2 * knobArea.getHeight()), gap = (int) (0.3 * bw);
    // Four buttons and three gaps are centred in the knob area. At that size they are 65 and 19
    // pixels wide, 317 in total, and start at x = 269.
    const int bx = knobArea.getX() + (knobArea.getWidth() - 4 * bw - 3 * gap) / 2;
    const int kw = (int) (0.18 * knobArea.getWidth()), kh = (int) (0.44 * knobArea.getHeight());
    for (int j = 0; j < 4; ++j)
    {
        buttonAreas[(size_t) j] = { bx + j * (bw + gap), knobArea.getY(), bw, bh };
        const auto& b = buttonAreas[(size_t) j];
        // Each knob is centred under its button, half a button height below it.
        knobAreas[(size_t) j] = { b.getX() + b.getWidth() / 2 - kw / 2, b.getBottom() + (int) (0.5 * bh), kw, kh };
    }

    const int ry = knobAreas[0].getBottom() + (int) (0.35 * bh);
    widthRow = { blockArea.getRight() + (int) (0.1 * bw), ry, (int) (0.78 * knobArea.getWidth()), (int) (0.963 * H) - ry };
    const int sx = widthRow.getRight() + (int) (0.08 * widthRow.getWidth());
    // The y of 0 is provisional, since the label that the smooth knob is lined up with has no
    // place yet.
    smoothArea = { sx, 0, (int) (0.968 * W) - sx, widthRow.getHeight() };
    widthRow = widthRow.withTrimmedTop (1).withTrimmedBottom (1);
    // Uses the row's height after trimming; the label and width slider are cut from this shifted
    // row, so its adjustments have to come first.
    widthRow = widthRow.translated (0, -(int) (0.07 * widthRow.getHeight()));
    widthRow.setHeight (widthRow.getHeight() - 1);

    const int labelW = (int) (0.25 * widthRow.getWidth());
    labelArea = widthRow.withWidth (labelW);
    labelArea = labelArea.reduced (0, (int) (0.26 * labelArea.getHeight()));
    labelArea = labelArea.withTrimmedLeft ((int) (0.3 * labelArea.getWidth()));
    auto rest = widthRow.withTrimmedLeft (labelW);
    widthArea = rest.withTrimmedLeft ((int) (0.07 * rest.getWidth()));
    // Centres the smooth knob vertically on the label, now that the label's area is final.
    smoothArea.setY (labelArea.getY() + labelArea.getHeight() / 2 - smoothArea.getHeight() / 2);

    displayArea = blockArea.withHeight ((int) (0.65 * blockArea.getHeight()));
    selectorArea = blockArea.withTrimmedTop (displayArea.getHeight());
    selectorArea = selectorArea.withTrimmedTop ((int) (0.07 * displayArea.getHeight()));
    // Only the bottom edge moves, so the selector's height follows from the frame and not from the
    // block. In the example above it runs from y = 133 to 195.
    selectorArea.setBottom ((int) (frame1.getBottom() - (float) (int) (0.1 * selectorArea.getHeight())));
}

void LfoUnitPanel::resized()
{
    computeLayout();
    display.setBounds (displayArea);
    selector.setBounds (selectorArea);
    for (size_t j = 0; j < 4; ++j)
    {
        switches[j].setBounds (buttonAreas[j]);
        // The order on screen is rate, offset, phase, jitter, while the slider indices have phase
        // before offset, so j cannot index the sliders directly.
        sliders[j == 0 ? rate : j == 1 ? offset : j == 2 ? phase : jitter].setBounds (knobAreas[j]);
    }
    sliders[width].setBounds (widthArea);
    sliders[smooth].setBounds (smoothArea);
    widthLabel.setBounds (labelArea);
}

//==============================================================================
juce::String formatLfoRateText (const LfoUnitPanel& page, double x)
{
    // The knob calls this whenever it needs its text, so a change of the sync switch counts from
    // the next text update without a new bind.
    return page.getSyncButton().getToggleState() ? syncRateText (x) : freeLfoRateText (x);
}

// Gives the slider the same look, sweep and colours as the page's four knobs. It sets no range or
// value, and expects the page's flatKnobLook and palette to exist already.
void setupLfoSmoothSlider (LfoUnitPanel& page, juce::Slider& slider, const juce::String& name)
{
    page.addAndMakeVisible (slider);
    slider.setName (name);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (slider, &*page.flatKnobLook);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    slider.setOpaque (true);
    const auto unitColour = page.palette->getColour (94 + page.unitColourIndex);
    for (int id : { juce::Slider::rotarySliderOutlineColourId, juce::Slider::trackColourId, juce::Slider::textBoxTextColourId })
        kwcolours::set (slider, id, unitColour);
    kwcolours::set (slider, juce::Slider::backgroundColourId, page.palette->getColour (89));
}
