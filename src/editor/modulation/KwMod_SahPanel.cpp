/*
 * Builds, binds and lays out the sample-and-hold page of one modulation unit. The constructor
 * styles the controls with the help of free setup functions, which borrow the page's shared looks
 * and unit colour. bindSahPanel then ties the controls to the unit's parameters and brings the
 * state that depends on them into line. Two small updaters keep that state current afterwards: one
 * follows the wave menu, the other a Sync button. computeLayout writes rectangles into public
 * fields and resized hands them to the children, pairing label, cell and control by a shared index
 * from 0 to 6.
 */
#include "KwMod_SahPanel.h"
#include "lookandfeel/KwComponentColours.h"
#include "editor/KwParameterAttachment.h"

#include "plugin/KwEditorModel.h"
#include "lookandfeel/KwColourShades.h"

namespace
{
// Zero-based position of "Noise" in the wave menu, whose item id is therefore 5. It has to move
// with the list in the constructor.
constexpr int noiseIndex = 4;
} // namespace

// Members are initialised in the order of their declaration: record comes before unitIndex, so it
// clamps the argument itself, while display comes after and may use unitIndex.
KwMod_SahPanel::KwMod_SahPanel (KwEditorModel& model, int unit)
    : record (model.getModulationRecords().sah[(size_t) juce::jlimit (0, kNumModUnits - 1, unit)]),
      unitIndex (juce::jlimit (0, kNumModUnits - 1, unit)),
      display (model.published().sahDisplayValue[(size_t) unitIndex][0], model.published().sahDisplayValue[(size_t) unitIndex][1])
{
    const auto accent = palette->getColour (94);
    addAndMakeVisible (display);
    display.setMainColour (kwshade::lighten (accent, 0.9090909f));

    setupSahWaveBox (*this, sourceWaveBox);
    // Ids start at 1 because a ComboBox uses 0 for "nothing selected". The items must exist before
    // binding, since the attachment spreads the parameter's range over the number of items.
    int id = 1;
    for (const char* wave : { "Sin", "Tri", "Up", "Down", "Noise" })
        sourceWaveBox.addItem (wave, id++);
    sourceWaveBox.onChange = [this] { updateSahSourceControls(); };

    const struct { const char* name; const char* tooltip; } knobTexts[] = {
        { "Percent", "Phase: Sets the waveform start position" },
        { "Rate", "Rate: Sets the source waveform rate" },
        { "SAH Rate", "Rate: Sets the sampling speedn" },
        { "Percent", "Smooth: Smooths the sample and hold output signal" },
    };
    // The texts follow the order of the Knob enum, as do the parameter ids in bindSahPanel.
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        setupSahKnob (*this, knobs[k]);
        knobs[k].setName (knobTexts[k].name);
        knobs[k].setTooltip (knobTexts[k].tooltip);
    }

    for (int i = 0; i < 2; ++i)
    {
        setupSahSyncButton (*this, syncButtons[(size_t) i]);
        syncButtons[(size_t) i].setButtonText ("Sync");
        // The index is captured by value: 0 is the source's Sync, 1 the sampling Sync.
        syncButtons[(size_t) i].onClick = [this, i] { updateSahSyncText (i); };
    }
    // This order is also that of the cells in computeLayout and the controls in resized. A change
    // to one must be made in all three.
    const char* labelTexts[] = { "Waveform", "Phase", "Rate", "Sync", "Sampling Rate", "Sync", "Smooth" };
    for (size_t i = 0; i < labels.size(); ++i)
    {
        auto& l = labels[i];
        addAndMakeVisible (l);
        l.setText (labelTexts[i], juce::dontSendNotification);
        kwWearLook (l, &*paramLabelLook);
        l.setEditable (false, false, false);
        l.setInterceptsMouseClicks (false, false);
        l.setJustificationType (juce::Justification::centredLeft);
        l.setOpaque (true);
        kwcolours::set (l, { { juce::Label::backgroundColourId, palette->getColour (colourSlot + 5) },
                             { juce::Label::textColourId, palette->getColour (94 + colourSlot) } });
    }
    setupSahSectionLabel (*this, sectionLabels[0], "Source Signal");
    setupSahSectionLabel (*this, sectionLabels[1], "Sample & Hold");
    // Replaces the look and the left alignment that setupSahSectionLabel has just given, so this
    // loop must run after it.
    for (auto& l : sectionLabels)
    {
        l.setInterceptsMouseClicks (false, false);
        l.setJustificationType (juce::Justification::centred);
        kwWearLook (l, &*sectionLabelLook);
    }

    setOpaque (true);
    // Gives the page a consistent state before it is bound: Sync is off, so both rates start as
    // "nosync", and an empty menu counts as not "Noise", so the source controls show.
    updateSahSyncText (0);
    updateSahSyncText (1);
    updateSahSourceControls();
}

KwMod_SahPanel::~KwMod_SahPanel()
{
    // The attachments go first, so no parameter change can reach a control while its look is being
    // taken away.
    waveAttachment.reset();
    for (auto& a : knobAttachments) a.reset();
    for (auto& a : syncAttachments) a.reset();
    sourceWaveBox.setLookAndFeel (nullptr);
    for (auto& k : knobs) k.setLookAndFeel (nullptr);
    for (auto& b : syncButtons) b.setLookAndFeel (nullptr);
    for (auto& l : sectionLabels) l.setLookAndFeel (nullptr);
    for (auto& l : labels) l.setLookAndFeel (nullptr);
}

// Unit indices count from 0 but parameter names from 1, so unit 0 uses "mod1_sah_srcwave". record
// and display stay with the unit given to the constructor, so both calls should name the same one.
void KwMod_SahPanel::bindSahPanel (juce::AudioProcessorValueTreeState& state, int unit)
{
    unitIndex = juce::jlimit (0, kNumModUnits - 1, unit);
    const auto id = "mod" + juce::String (unitIndex + 1);
    // The old attachment must be gone before the new one is built. Otherwise both would listen to
    // the control, and the new one's initial update would be written into the old unit's
    // parameter.
    waveAttachment.reset();
    waveAttachment = kwAttachParameter<juce::ComboBoxParameterAttachment> (state, id + "_sah_srcwave", sourceWaveBox);

    const char* knobIds[] = { "_sah_srcph", "_sah_srcrate", "_sah_dstrate", "_sah_smth" };
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        knobAttachments[k].reset();
        knobAttachments[k] = kwAttachParameter<juce::SliderParameterAttachment> (state, id + knobIds[k], knobs[k]);
    }
    const char* syncIds[] = { "_sah_srcsync", "_sah_dstsync" };
    for (size_t i = 0; i < syncButtons.size(); ++i)
    {
        syncAttachments[i].reset();
        syncAttachments[i] = kwAttachParameter<juce::ButtonParameterAttachment> (state, id + syncIds[i], syncButtons[i]);
        // A button that already has the parameter's state sends no click, so the suffix is set
        // here in either case.
        updateSahSyncText ((int) i);
    }
    updateSahSourceControls();
}

void KwMod_SahPanel::updateSahSourceControls()
{
    // With nothing selected the index is -1, which counts as shown.
    const bool shown = sourceWaveBox.getSelectedItemIndex() != noiseIndex;
    knobs[sourcePhase].setVisible (shown);
    knobs[sourceRate].setVisible (shown);
    syncButtons[0].setVisible (shown);
}

void KwMod_SahPanel::updateSahSyncText (int rateIndex)
{
    const int i = juce::jlimit (0, 1, rateIndex);
    auto& knob = knobs[i == 0 ? sourceRate : samplingRate];
    // The suffix carries the mode as a word. These sliders have no text box, so a new suffix does
    // not redraw them by itself and repaint() is needed.
    knob.setTextValueSuffix (syncButtons[(size_t) i].getToggleState() ? "sync" : "nosync");
    knob.repaint();
}

void KwMod_SahPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}

void KwMod_SahPanel::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    const int a = juce::jmax (1, (int) (0.015 * W));
    // The display gets what remains beside a 55% share for the controls. At W = 610, a is 9 and
    // the share 335, so w0 = 601 - 335 - 2 = 264; trimming 13 from the left leaves 251.
    const int w0 = juce::jmax (0, juce::jmax (0, W - a) - (int) (0.55 * W) - 2);
    const int v = juce::jmax (1, (int) (0.15 * H));
    displayArea = juce::Rectangle<int> (a + 1, v, w0, juce::jmax (0, H - 2 * v)).withTrimmedLeft ((int) (0.05 * w0));

    // The control block starts from the display's actual right edge, so the rounding above cannot
    // make the two overlap.
    const int cx = displayArea.getRight() + juce::jmax (1, (int) (0.024 * W)), cy = (int) (0.09 * H);
    const juce::Rectangle<int> C (cx, cy, (int) (0.988 * W) - cx, (int) (0.92 * H) - cy);
    const int cw = (int) (0.38 * C.getWidth()), gap = (int) (0.11 * C.getWidth());
    const int rh = (int) (0.205 * C.getHeight()), rg = (int) (0.065 * C.getHeight());
    const int left = C.getX() + (C.getWidth() - 2 * cw - gap) / 2, right = left + cw + gap;
    const int y0 = C.getY() + (C.getHeight() - 4 * rh - 3 * rg) / 2;
    const int titleH = (int) (0.56 * rh), s = juce::jmax (1, (int) (0.2 * rh));

    sectionAreas[0] = { left, y0, right + cw - left, titleH };
    const int y1 = sectionAreas[0].getBottom() + s;
    const int y2 = y1 + rh + juce::jmax (1, rg);
    sectionAreas[1] = { left, y2 + rh + juce::jmax (1, (int) (0.3 * rh)), right + cw - left, titleH };
    const int y3 = sectionAreas[1].getBottom() + s;
    const int srw = (int) (0.9 * cw), g = juce::jmax (1, (int) (0.2 * srw));
    // The last row holds three cells instead of two. With cw = 119, srw is 107, g 21 and syncW 32;
    // smoothing takes the rest up to the right column's edge.
    const int syncX = left + srw + g, syncW = (int) (0.3 * srw);
    const int smoothX = syncX + syncW + g;

    const juce::Rectangle<int> cells[7] = {
        { left, y1, cw, rh }, { right, y1, cw, rh }, { left, y2, cw, rh }, { right, y2, cw, rh },
        { left, y3, srw, rh }, { syncX, y3, syncW, rh }, { smoothX, y3, right + cw - smoothX, rh },
    };
    for (size_t i = 0; i < 7; ++i)
    {
        const auto& cell = cells[i];
        const int h = cell.getHeight();
        // Each cell is split into a label above and a control below. At h = 52 the control starts
        // 21 down and is 31 high; a gap of 4 leaves the label 17.
        controlAreas[i] = cell.withTop (cell.getY() + (int) (0.41 * h));
        labelAreas[i] = cell.withBottom (controlAreas[i].getY() - juce::jmax (1, (int) (0.09 * h)));
    }
    labelAreas[1] = labelAreas[1].withTrimmedRight ((int) (0.4 * labelAreas[1].getWidth()));
}

void KwMod_SahPanel::resized()
{
    computeLayout();
    display.setBounds (displayArea);
    for (size_t i = 0; i < 2; ++i)
        sectionLabels[i].setBounds (sectionAreas[i]);
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i].setBounds (labelAreas[i]);
    // Hidden source controls get their bounds too, so they are in place when the menu leaves
    // "Noise".
    juce::Component* controls[7] = { &sourceWaveBox, &knobs[sourcePhase], &knobs[sourceRate], &syncButtons[0],
                                     &knobs[samplingRate], &syncButtons[1], &knobs[smoothing] };
    for (size_t i = 0; i < 7; ++i)
        controls[i]->setBounds (controlAreas[i]);
}

//==============================================================================
void setupSahWaveBox (KwMod_SahPanel& page, juce::ComboBox& box)
{
    const auto unit = page.getUnitColour();
    page.addAndMakeVisible (box);
    box.setName ("Loop Speed");
    kwWearLook (box, &*page.flatMenuLook);
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centredLeft);
    box.setScrollWheelEnabled (true);
    box.setTooltip ("Speed: Sets the source waveform");
    kwcolours::set (box, { { juce::ComboBox::backgroundColourId, kwshade::darken (unit, 0.9090909f) },
                           { juce::ComboBox::textColourId, page.palette->getColour (89) },
                           { juce::ComboBox::outlineColourId, unit.withAlpha ((juce::uint8) 0) } });
}

void setupSahKnob (KwMod_SahPanel& page, juce::Slider& slider)
{
    const auto unit = page.getUnitColour();
    page.addAndMakeVisible (slider);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (slider, &*page.numbBoxLook);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // JUCE measures these angles clockwise from the top, so the sweep runs from 234 to 486
    // degrees, 252 in total. The final true stops a drag at the ends instead of wrapping round.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.setOpaque (true);
    // Holds until binding, when the slider attachment installs the parameter's own range.
    slider.setRange (0.0, 1.0, 0.01);
    kwcolours::set (slider, { { juce::Slider::trackColourId, unit },
                              { juce::Slider::textBoxOutlineColourId, unit },
                              { juce::Slider::backgroundColourId, kwshade::darken (unit, 0.9090909f) },
                              { juce::Slider::textBoxTextColourId, page.palette->getColour (89) },
                              { juce::Slider::rotarySliderOutlineColourId, unit.withAlpha ((juce::uint8) 0xb2) } });
}

void setupSahSyncButton (KwMod_SahPanel& page, juce::TextButton& button)
{
    const auto unit = page.getUnitColour();
    const auto panel = page.palette->getColour (page.colourSlot + 5);
    page.addAndMakeVisible (button);
    kwWearLook (button, &*page.flatButtonLook);
    button.setOpaque (true);
    // The button flips its state before onClick runs, so updateSahSyncText already reads the new
    // state.
    button.setClickingTogglesState (true);
    button.setTooltip ("Sync: Bpm synced state");
    kwcolours::set (button, { { juce::TextButton::buttonOnColourId, kwshade::lighten (unit, 0.9090909f) },
                              { juce::TextButton::buttonColourId, panel },
                              { juce::TextButton::textColourOnId, kwshade::darken (panel, 0.9090909f) },
                              { juce::TextButton::textColourOffId, kwshade::darken (unit, 0.6666667f) } });
}

void setupSahSectionLabel (KwMod_SahPanel& page, juce::Label& label, const juce::String& text)
{
    page.addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    kwWearLook (label, &*page.paramLabelLook);
    label.setEditable (false, false, false);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setOpaque (true);
    kwcolours::set (label, { { juce::Label::backgroundColourId, page.palette->getColour (page.colourSlot + 5) },
                             { juce::Label::textColourId, page.getUnitColour() } });
}
