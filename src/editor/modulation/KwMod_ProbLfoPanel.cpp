/*
 * Lets the user edit one unit's `mod<n>_plfo_*` parameters and shows the level the model publishes
 * for it. The constructor builds and styles the controls without parameters, and bindProbLfoPanel
 * then ties them to a unit and may be run again for a new binding. Clicks on a range switch go
 * through buttonClicked to refreshRangeSection, which dims or wakes the section and ends in
 * updateRangeValueLabels; moves of a range slider go straight to those labels. The sync switch has
 * its own path, applyProbLfoSyncMode, which also refreshes the rate section. The layout leaves
 * behind the separator line that paint draws.
 */
#include "KwMod_ProbLfoPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "plugin/KwEditorModel.h"
#include "editor/KwParameterAttachment.h"
#include "lookandfeel/KwColourShades.h"

namespace
{

// Range labels: the Hz the engine draws from (linear 0.01..20) and the phase in percent.
juce::String rateRangeText (double v)
{
    // The value is cut to hundredths, not rounded: v = 0.5 gives 10.005 Hz, then 1000.5, and shows
    // 10. The cast to float comes before the floor and absorbs tiny double errors, so v = 1
    // reaches the full 2000 and shows 20.
    const float f = (float) ((v * 19.99 + 0.01) * 100.0);
    return juce::String ((float) (std::floor (f) * 0.01)) + "Hz";
}

juce::String phaseRangeText (double v)
{
    // The percentage is cut to a whole number and filled up to three digits, so 0.257 reads "025%"
    // and 1.0 reads "100%".
    return juce::String ((int) ((float) v * 100.0f)).paddedLeft ('0', 3) + "%";
}
} // namespace

KwMod_ProbLfoPanel::KwMod_ProbLfoPanel (KwEditorModel& model, int unit)
    : record (model.getModulationRecords().probLfo[(size_t) juce::jlimit (0, kNumModUnits - 1, unit)]),
      unitIndex (juce::jlimit (0, kNumModUnits - 1, unit)),
      weightRow (std::make_unique<KwProbLFO_WaveProbSliderPanel> (0))
{
    // Set before the first setUp call, because those helpers take their colours from mainColour.
    mainColour = palette->getColour (94);
    const auto M = mainColour;
    const auto B = palette->getColour (5);

    addAndMakeVisible (*weightRow);

    const char* rangeNames[] = { "rate", "phase" };
    const char* rangeIds[] = { "range_rate", "range_phase" };
    const char* rangeTips[] = {
        "Prob > Rate  :  turn on this, the rate value of the lfo will be randomized whithin selected range, when new cycle period is triggered",
        "Prob > Phase  :  turn on this, the phase value of the lfo will be randomized whithin selected range, when new cycle period is triggered",
    };
    const char* titles[] = { "Prob Rate Range", "Prob Phase Range" };
    for (int r = 0; r < 2; ++r)
    {
        auto& sw = rangeSwitches[(size_t) r];
        addAndMakeVisible (sw);
        sw.setButtonText ("P");
        // buttonClicked tells the two switches apart by this name. Binding gives them new
        // component ids but leaves the names alone.
        sw.setName (rangeNames[r]);
        sw.setTooltip (rangeTips[r]);
        sw.setClickingTogglesState (true);
        sw.setLookAndFeel (&*powerButtonLook);
        kwcolours::set (sw, { { juce::TextButton::buttonOnColourId, kwshade::lighten (M, 0.8333f) },
                              { juce::TextButton::buttonColourId, B },
                              { juce::TextButton::textColourOnId, kwshade::lighten (M, 0.7407f) },
                              { juce::TextButton::textColourOffId, kwshade::darken (M, 0.5882f) } });
        sw.addListener (this);

        auto& s = rangeSliders[(size_t) r];
        addAndMakeVisible (s);
        s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        s.setSliderStyle (juce::Slider::TwoValueHorizontal);
        // Both ranges work in 0..1, and the label texts do the conversion. One step of 0.001 is
        // about 0.02 Hz on the rate slider and 0.1 percent on the phase slider.
        s.setRange (0.0, 1.0, 0.001);
        // sliderValueChanged goes by this id, so binding must not replace it with a parameter name
        // as it does for the number boxes.
        s.setComponentID (rangeIds[r]);
        kwcolours::set (s, { { juce::Slider::trackColourId, kwshade::lighten (M, 0.6667f).withAlpha ((juce::uint8) 0x63) },
                             { juce::Slider::backgroundColourId, kwshade::darken (M, 0.5263f) },
                             { juce::Slider::thumbColourId, kwshade::lighten (M, 0.9091f).withAlpha ((juce::uint8) 0xff) },
                             { juce::Slider::rotarySliderOutlineColourId, M.withAlpha ((juce::uint8) 0xb2) },
                             { juce::Slider::textBoxOutlineColourId, M.withAlpha ((juce::uint8) 0x59) },
                             { juce::Slider::textBoxTextColourId, B } });
        s.addListener (this);

        setUpLabel (rangeTitles[(size_t) r], titles[r], juce::Justification::centredLeft);
        // Labels are stored in pairs, minimum then maximum: 0 and 1 for the rate, 2 and 3 for the
        // phase. updateRangeValueLabels uses the same formula.
        for (int i = 0; i < 2; ++i)
            setUpLabel (rangeValueLabels[(size_t) (2 * r + i)], "---", juce::Justification::centred);
    }

    const char* captionTexts[] = { "Rate", "Sync", "Phase", "Invert", "Square", "Saturate" };
    for (int i = 0; i < 6; ++i)
        setUpLabel (captions[(size_t) i], captionTexts[i], juce::Justification::centredLeft);

    setUpNumberBox (rateBox, "LFO Rate");
    rateBox.setTextValueSuffix ("nosync");
    setUpNumberBox (phaseBox, "Percent");

    setUpSwitch (switches[syncSwitch], "Sync", {});
    setUpSwitch (switches[phiSwitch], "Phi", "Phase Invert  :  inverts the waveform phase");
    setUpSwitch (switches[expSwitch], "Exp", "Square Mode  :  switches square mode on/off");
    setUpSwitch (switches[satSwitch], "Sat", "Saturetion  :  switches saturation on/off");
    // JUCE also runs onClick when an attachment flips the switch, so a sync change from the host
    // or a preset reaches the rate box as a click does.
    switches[syncSwitch].onClick = [this] { applyProbLfoSyncMode(); };

    addAndMakeVisible (outputDisplay);
    outputDisplay.setBackgroundColour (kwshade::lighten (M, 0.9091f));
    levelValue.referTo (model.published().probLfoLevelValue[(size_t) unitIndex]);
    outputDisplay.followValue (levelValue);

    // Unbound switches are off, so both sections start dimmed with "---" until a binding turns
    // them on.
    refreshRangeSection (rateRange, rangeSwitches[0].getToggleState());
    refreshRangeSection (phaseRange, rangeSwitches[1].getToggleState());
    setOpaque (true);
}

KwMod_ProbLfoPanel::~KwMod_ProbLfoPanel()
{
    // A queued update must not arrive while the members are being torn down.
    cancelPendingUpdate();
    // Attachments refer to their controls and unregister from them when destroyed, so they go
    // while the controls still exist.
    buttonAttachments.clear();
    rangeAttachments.clear();
    sliderAttachments.clear();
    weightRow.reset();
    // Each control that was given a look lets go of it here, since JUCE expects no component to be
    // using a look when that look is destroyed. The range sliders were given none. A new control
    // with a look of its own needs a line here too.
    for (auto& s : rangeSwitches) s.setLookAndFeel (nullptr);
    for (auto& s : switches) s.setLookAndFeel (nullptr);
    for (auto& l : captions) l.setLookAndFeel (nullptr);
    for (auto& l : rangeTitles) l.setLookAndFeel (nullptr);
    for (auto& l : rangeValueLabels) l.setLookAndFeel (nullptr);
    rateBox.setLookAndFeel (nullptr);
    phaseBox.setLookAndFeel (nullptr);
}

void KwMod_ProbLfoPanel::setUpNumberBox (juce::Slider& box, const juce::String& name)
{
    addAndMakeVisible (box);
    box.setName (name);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // Angles run clockwise from the top, so the sweep goes from 234 degrees at the lower left over
    // the top to 126 degrees at the lower right, 252 degrees in all. The middle value points
    // straight up, and the last argument stops a drag at the ends instead of wrapping round.
    box.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    // Holds until binding, when the JUCE attachment gives the slider the parameter's own range.
    box.setRange (0.0, 1.0, 0.01);
    box.setOpaque (true);
    box.setLookAndFeel (&*numbBoxLook);
    const auto M = mainColour;
    kwcolours::set (box, { { juce::Slider::trackColourId, M },
                           { juce::Slider::backgroundColourId, kwshade::darken (M, 0.9091f) },
                           { juce::Slider::rotarySliderOutlineColourId, M.withAlpha ((juce::uint8) 0xb2) },
                           { juce::Slider::textBoxOutlineColourId, M },
                           { juce::Slider::textBoxTextColourId, palette->getColour (5) } });
}

void KwMod_ProbLfoPanel::setUpSwitch (juce::TextButton& button, const juce::String& text, const juce::String& tooltip)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.setClickingTogglesState (true);
    // An opaque component gets nothing drawn beneath it, so the look has to fill the whole button.
    button.setOpaque (true);
    button.setLookAndFeel (&*lfoButtonLook);
    const auto M = mainColour, B = palette->getColour (5);
    kwcolours::set (button, { { juce::TextButton::buttonOnColourId, kwshade::lighten (M, 0.9091f) },
                              { juce::TextButton::buttonColourId, B },
                              { juce::TextButton::textColourOnId, kwshade::darken (B, 0.9091f) },
                              { juce::TextButton::textColourOffId, kwshade::darken (M, 0.6667f) } });
}

void KwMod_ProbLfoPanel::setUpLabel (juce::Label& label, const juce::String& text, juce::Justification justification)
{
    addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setEditable (false, false, false);
    // Clicks pass through to whatever lies under the label, so the texts never take the mouse.
    label.setInterceptsMouseClicks (false, false);
    // The label fills itself with palette colour 5, the same as the page in paint, so new text can
    // be drawn without repainting the page below it.
    label.setOpaque (true);
    label.setJustificationType (justification);
    label.setLookAndFeel (&*labelLook);
    kwcolours::set (label, { { juce::Label::backgroundColourId, palette->getColour (5) },
                             { juce::Label::textColourId, mainColour } });
}

//==============================================================================
void KwMod_ProbLfoPanel::bindProbLfoPanel (juce::AudioProcessorValueTreeState& state, int unit)
{
    // The index counts from 0 but parameter names count from 1: unit 0 gives "mod1" and so
    // "mod1_plfo_rate".
    unitIndex = juce::jlimit (0, kNumModUnits - 1, unit);
    const juce::String p ("mod" + juce::String (unitIndex + 1));
    // The old attachments go before new ones are made. Otherwise loading the new unit's values
    // into the controls would also write them to the old unit's parameters.
    buttonAttachments.clear();
    rangeAttachments.clear();
    sliderAttachments.clear();

    auto attachSlider = [&] (const char* suffix, juce::Slider& s)
    {
        // An empty result adds nothing, and the control then stays without a parameter. Otherwise
        // release passes the attachment on to the array, so that clearing the array drops the
        // binding.
        if (auto a = kwAttachParameter<juce::SliderParameterAttachment> (state, p + suffix, s))
            sliderAttachments.add (a.release());
    };
    auto attachButton = [&] (const char* suffix, juce::Button& b)
    {
        if (auto a = kwAttachParameter<juce::ButtonParameterAttachment> (state, p + suffix, b))
            buttonAttachments.add (a.release());
    };

    attachSlider ("_plfo_rate", rateBox);
    attachSlider ("_plfo_ph", phaseBox);
    attachButton ("_plfo_sync", switches[syncSwitch]);
    attachButton ("_plfo_raterngonoff", rangeSwitches[0]);
    attachButton ("_plfo_phrngonoff", rangeSwitches[1]);
    // Each range slider carries two parameters, a minimum and a maximum, so it can't go through
    // attachSlider, which ties one.
    rangeAttachments.add (new TwoValueSliderAttachment (state, p + "_plfo_raterngmin", p + "_plfo_raterngmax", rangeSliders[0]));
    rangeAttachments.add (new TwoValueSliderAttachment (state, p + "_plfo_phrngmin", p + "_plfo_phrngmax", rangeSliders[1]));
    attachButton ("_plfo_phinv", switches[phiSwitch]);
    attachButton ("_plfo_sat", switches[satSwitch]);
    attachButton ("_plfo_squ", switches[expSwitch]);
    bindWaveProbSliders (*weightRow, state, unitIndex);

    rateBox.setComponentID (p + "_plfo_rate");
    phaseBox.setComponentID (p + "_plfo_ph");
    switches[syncSwitch].setComponentID (p + "_plfo_sync");
    rangeSwitches[0].setComponentID (p + "_plfo_raterngonoff");
    rangeSwitches[1].setComponentID (p + "_plfo_phrngonoff");

    // Controls report only changes. A switch that has the same state in the new binding as before
    // stays silent, so both sections and the sync mode are brought up to date by hand.
    refreshRangeSection (rateRange, rangeSwitches[0].getToggleState());
    refreshRangeSection (phaseRange, rangeSwitches[1].getToggleState());
    applyProbLfoSyncMode();
}

void KwMod_ProbLfoPanel::refreshRangeSection (int range, bool on)
{
    range = juce::jlimit (0, 1, range);
    auto& s = rangeSliders[(size_t) range];
    // Disabling stops the mouse from moving the thumbs, while the lower alpha makes that visible.
    // The parameters keep their values, so switching the range on again brings back the same
    // limits.
    s.setEnabled (on);
    s.setAlpha (on ? 1.0f : 0.38f);
    const auto U = getUnitColour();
    rangeTitles[(size_t) range].setColour (juce::Label::textColourId, on ? kwshade::lighten (U, 0.8333f) : kwshade::darken (U, 0.6667f));
    updateRangeValueLabels (range, on);
}

void KwMod_ProbLfoPanel::updateRangeValueLabels (int range, bool on)
{
    range = juce::jlimit (0, 1, range);
    auto& s = rangeSliders[(size_t) range];
    auto& lo = rangeValueLabels[(size_t) (2 * range)];
    auto& hi = rangeValueLabels[(size_t) (2 * range + 1)];
    if (range == rateRange)
    {
        if (! switches[syncSwitch].getToggleState())
        {
            lo.setText (on ? rateRangeText (s.getMinValue()) : "---", juce::dontSendNotification);
            hi.setText (on ? rateRangeText (s.getMaxValue()) : "---", juce::dontSendNotification);
        }
    }
    else
    {
        lo.setText (on ? phaseRangeText (s.getMinValue()) : "---", juce::dontSendNotification);
        hi.setText (on ? phaseRangeText (s.getMaxValue()) : "---", juce::dontSendNotification);
    }
    const auto U = getUnitColour();
    for (auto* l : { &lo, &hi })
        kwcolours::set (*l, juce::Label::textColourId, on ? kwshade::lighten (U, 0.8333f) : kwshade::darken (U, 0.6667f));
}

void KwMod_ProbLfoPanel::applyProbLfoSyncMode()
{
    rateBox.setTextValueSuffix (switches[syncSwitch].getToggleState() ? "sync" : "nosync");
    // The box has no text box of its own, so the repaint is asked for here to have it drawn with
    // the new suffix.
    rateBox.repaint();
    // The rate labels depend on the sync switch as well as on their range switch, so this section
    // is refreshed again; the phase section doesn't depend on sync.
    refreshRangeSection (rateRange, rangeSwitches[0].getToggleState());
}

void KwMod_ProbLfoPanel::buttonClicked (juce::Button* b)
{
    if (b == nullptr)
        return;
    if (b->getName() == "rate")
        refreshRangeSection (rateRange, b->getToggleState());
    else if (b->getName() == "phase")
        refreshRangeSection (phaseRange, b->getToggleState());
}

void KwMod_ProbLfoPanel::sliderValueChanged (juce::Slider* s)
{
    if (s == nullptr)
        return;
    // Moving a thumb changes neither the enabled state nor the title, so just the value labels are
    // rewritten, without a full refresh.
    if (s->getComponentID() == "range_rate")
        updateRangeValueLabels (rateRange, true);
    else if (s->getComponentID() == "range_phase")
        updateRangeValueLabels (phaseRange, true);
}

//==============================================================================
void KwMod_ProbLfoPanel::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    // The left 62 percent holds the weight row with the two range sections below it, the rest
    // holds the display and the control grid. Every product is cut to whole pixels: 510 x 310
    // gives leftW 316, mx 9 and rowW 298.
    const int leftW = (int) (0.62 * W);
    const int mx = (int) (0.018 * W);
    const int rowW = leftW - 2 * mx;
    const juce::Rectangle<int> row (mx, 1, juce::jmax (0, rowW), juce::jmax (0, (int) (0.65 * H) - 1));
    weightRow->setBounds (row);

    // At 310 high the row ends at 201, the gap is 12, and the sections run from 213 to 300, so
    // areaH is 87. The minimum gap of 3 keeps the parts distinct on a small panel, and jmax stops
    // a height from going negative.
    const int areaTop = row.getBottom() + juce::jmax (3, (int) (0.04 * H));
    const int areaH = juce::jmax (0, (int) (0.97 * H) - areaTop);
    // The subtraction gives back the pixel that cutting drops from an odd width: for rowW 299 the
    // right section starts at 149 and is 150 wide, ending flush with the row.
    const int halfW = rowW - (int) (0.5 * rowW);
    for (int r = 0; r < 2; ++r)
    {
        const int x = mx + (r == 0 ? 0 : (int) (0.5 * rowW)), y = areaTop, w = halfW, h = areaH;
        const int ix = x + (int) (0.1 * w);
        // L is the section's width without its two 10 percent margins. The switch, title, slider
        // and labels are all placed from ix and L, so they share both edges.
        const int L = w - 2 * (int) (0.1 * w);
        const int side = (int) (0.23 * h);
        const juce::Rectangle<int> sw (ix + (int) (0.055 * L), y, side, side);
        rangeSwitches[(size_t) r].setBounds (sw);
        const int titleX = sw.getRight() + juce::jmax (1, (int) (0.05 * L));
        rangeTitles[(size_t) r].setBounds (titleX, y, juce::jmax (0, ix + L - titleX), side);
        const juce::Rectangle<int> slider (ix, y + side + juce::jmax (1, (int) (0.085 * h)), L, (int) (0.36 * h));
        rangeSliders[(size_t) r].setBounds (slider);
        const int labelsTop = slider.getBottom() + juce::jmax (1, (int) (0.1 * h));
        const int labelsH = juce::jmax (0, (int) (0.953 * H) - labelsTop);
        // The second label starts at 60 percent of L and takes what is left, so it ends at the
        // slider's right edge: for L = 121 it starts at 72 and is 49 wide. The first label has the
        // same width, which leaves a gap between them.
        const int lw = L - (int) (0.6 * L);
        rangeValueLabels[(size_t) (2 * r)].setBounds (ix, labelsTop, lw, labelsH);
        rangeValueLabels[(size_t) (2 * r + 1)].setBounds (ix + (int) (0.6 * L), labelsTop, lw, labelsH);
    }

    const int cx = leftW + juce::jmax (1, (int) (0.02 * leftW));
    const int cw = W - cx;
    const juce::Rectangle<int> display (cx + (int) (0.05 * cw), (int) (0.05 * H), juce::jmax (0, cw - 2 * (int) (0.05 * cw)),
                                        (int) (0.33 * H));
    outputDisplay.setBounds (display);

    const int gridTop = display.getBottom() + juce::jmax (1, (int) (0.048 * H));
    const int gridH = juce::jmax (0, (int) (0.95 * H) - gridTop);
    const int cellW = (int) (0.37 * display.getWidth());
    const int colGap = (int) (0.39 * cellW);
    const int rowH = (int) (0.31 * gridH);
    const int rowGap = (int) (0.19 * rowH);
    // The two columns and their gap are centred under the display: 170 wide gives cells of 62 and
    // a gap of 24, 148 in all, so the grid starts 11 in.
    const int gx = display.getX() + (display.getWidth() - (2 * cellW + colGap)) / 2;
    const int gy = gridTop + (gridH - (3 * rowH + 2 * rowGap)) / 2;
    // This order must match captionTexts in the constructor, because caption and control are
    // placed by the same index. Index 3 lands in the second row on the right, "Invert" above the
    // phi switch.
    juce::Component* controls[] = { &rateBox, &switches[syncSwitch], &phaseBox,
                                    &switches[phiSwitch], &switches[expSwitch], &switches[satSwitch] };
    for (int i = 0; i < 6; ++i)
    {
        const int x = gx + (i % 2) * (cellW + colGap), y = gy + (i / 2) * (rowH + rowGap);
        // Caption, gap and control take 33, 13 and 54 percent of the row. With rowH 50 that is 16,
        // 6 and 27, which stays inside the row.
        const int captionH = (int) (0.33 * rowH);
        captions[(size_t) i].setBounds (x, y, cellW, captionH);
        controls[i]->setBounds (x, y + captionH + (int) (0.13 * rowH), cellW, (int) (0.54 * rowH));
    }
    // On the pixel column leftW, not across two half-lit ones.
    separator = { (float) leftW + 0.5f, 0.0f, (float) leftW + 0.5f, (float) H };
}

void KwMod_ProbLfoPanel::resized()
{
    computeLayout();
}

void KwMod_ProbLfoPanel::paint (juce::Graphics& g)
{
    // The page is declared opaque, so it has to cover its whole area before anything else is
    // drawn.
    g.fillAll (palette->getColour (5));
    const float dash[] = { 0.04f * (float) getHeight(), 0.04f * (float) getHeight() };
    // JUCE needs dash lengths above zero, so a page without height stops here. At 300 high, dashes
    // and gaps are 12 long each.
    if (dash[0] <= 0.0f)
        return;
    g.setColour (kwshade::darken (getUnitColour(), 0.6667f));
    g.drawDashedLine (separator, dash, 2, 1.0f);
}
