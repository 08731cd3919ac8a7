/*
 * Builds, colours and lays out one step of the Dark sequencer. The six state buttons are not bound
 * to parameters themselves: two sliders that are never made visible carry the bindings, handlers
 * installed in the constructor join them to the buttons, and showStates copies slider values to
 * the buttons. setStepIndex has to run before attachStepParameters, because the index forms the
 * parameter names. Palette changes enter at the step unit, which passes its slot on to the state
 * buttons before it refreshes them.
 */
#include "DarkSeq_StepUnit.h"
#include "render/KwWidgetBuffer.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwSeqPageServices.h"
#include "editor/KwMarlune2_MainPanel.h"
#include "lookandfeel/KwColourShades.h"

StepLed::StepLed()
{
    // paint fills the whole area with one colour, so nothing behind the LED has to be drawn.
    setOpaque (true);
    kwpaint::bufferToImage (*this);
}

void StepLed::setOn (bool on)
{
    // An unchanged state returns early, so a caller may send the same state again and again
    // without causing repaints.
    if (on == lit)
        return;
    lit = on;
    repaint();
}

void StepLed::paint (juce::Graphics& g)
{
    g.fillAll (lit ? litColour : unlitColour);
}

//==============================================================================
DarkSeq_StepButton::DarkSeq_StepButton()
{
    struct Face { const char* text; const char* tooltip; int group; int edges; };
    // The order matters: entries 0 to 2 are the values of slider A and entries 3 to 5 those of
    // slider B. The edge flags are JUCE's connected edges (1 left, 2 right, 4 top, 8 bottom) and
    // match the two columns made in resized, so On joins its neighbours to the right and below.
    static const Face faces[6] = {
        { "On", "This step will be triggered", 1000, 2 | 8 },
        { "Off", "This step will not be triggered", 1000, 2 | 4 | 8 },
        { "Skip", "This step will be skipped", 1000, 2 | 4 },
        { "Cont", "Normal step", 1001, 1 | 8 },
        { "Jump", "Jump step", 1001, 1 | 4 | 8 },
        { "Stop", "Sequencer will stop here", 1001, 1 | 4 },
    };
    std::array<juce::Button*, 6> handles {};
    for (int i = 0; i < 6; ++i)
    {
        auto& b = buttons[(size_t) i];
        b.setButtonText (faces[i].text);
        b.setTooltip (faces[i].tooltip);
        // Two group numbers under one parent let one button of each column be lit at the same
        // time.
        b.setRadioGroupId (faces[i].group, juce::dontSendNotification);
        b.setConnectedEdges (faces[i].edges);
        b.setClickingTogglesState (true);
        b.setOpaque (true);
        kwWearLook (b, &*look);
        addAndMakeVisible (b);
        handles[(size_t) i] = &b;
    }
    for (auto* s : { &buttonASlider, &buttonBSlider })
    {
        // Three whole values, one for each button of a group; the start value 0 stands for On or
        // Cont.
        s->setRange (0.0, 2.0, 1.0);
        s->setValue (0.0, juce::dontSendNotification);
    }
    installStepStateHandlers (handles, buttonASlider, buttonBSlider);
    setOpaque (true);
}

DarkSeq_StepButton::~DarkSeq_StepButton()
{
    // The buttons let go of the look before the members, the look among them, are destroyed.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

// Slider B's values are offset by 3 into the shared array: A = 2 and B = 1 light buttons 2 (Skip)
// and 4 (Jump). The radio groups switch off the others. A value outside 0 to 2 leaves its group as
// it was.
void DarkSeq_StepButton::showStates()
{
    const int a = (int) buttonASlider.getValue(), b = (int) buttonBSlider.getValue();
    if (juce::isPositiveAndBelow (a, 3))
        buttons[(size_t) a].setToggleState (true, juce::dontSendNotification);
    if (juce::isPositiveAndBelow (b, 3))
        buttons[(size_t) b + 3].setToggleState (true, juce::dontSendNotification);
}

void DarkSeq_StepButton::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
}

void DarkSeq_StepButton::resized()
{
    const int w = getWidth(), h = getHeight();
    // Sizes are cut to whole pixels and the rest is split around the block. At 102 by 62 a button
    // is 49 by 19, and the block starts at x = 2, y = 2.
    const int bw = (int) (0.49 * w), bh = (int) (0.33 * (h - 2));
    const int x = (w - 2 * bw) / 2, y = 1 + (h - 2 - 3 * bh) / 2;
    for (int i = 0; i < 6; ++i)
        buttons[(size_t) i].setBounds (x + (i / 3) * bw, y + (i % 3) * bh, juce::jmax (0, bw), juce::jmax (0, bh));
}

// Reads this object's own colourSlot, so the owner has to set that first. Lit buttons swap the
// scheme: accent as the fill, a darkened panel colour as the text.
void DarkSeq_StepButton::refreshPaletteColours()
{
    panelColour = palette->getColour (colourSlot + 9);
    for (auto& b : buttons)
    {
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, accentColour },
                             { juce::TextButton::buttonColourId, panelColour },
                             { juce::TextButton::textColourOffId, accentColour },
                             { juce::TextButton::textColourOnId, kwshade::darken (panelColour, 0.625f) } });
    }
    repaint();
}

//==============================================================================
DarkSeq_StepUnit::DarkSeq_StepUnit()
{
    addAndMakeVisible (led);

    pitchKnob.setModKnobCompactLayout (true);
    auto& main = pitchKnob.getMainKnob();
    main.setName ("Pitch");
    main.setTooltip ("Sets the step pitch value");
    main.setLookAndFeel (&*knobLook);
    // Turning the knob recomputes the name with the range last given to showNoteName, which is
    // kept in knobRange.
    main.onValueChange = [this] { showNoteName (knobRange); };
    addAndMakeVisible (pitchKnob);

    for (auto* l : { &noteLabel, &numberLabel })
    {
        l->setJustificationType (juce::Justification::centred);
        l->setOpaque (true);
        l->setLookAndFeel (&*labelLook);
    }
    noteLabel.setText ("C", juce::dontSendNotification);
    numberLabel.setText ("1", juce::dontSendNotification);
    addAndMakeVisible (noteLabel);
    addAndMakeVisible (numberLabel);

    lockButton.setButtonText ("Lock");
    lockButton.setTooltip ("If lock, this step will ignore randomize action");
    lockButton.setClickingTogglesState (true);
    lockButton.setOpaque (true);
    lockButton.setLookAndFeel (&*lockLook);
    addAndMakeVisible (lockButton);

    addAndMakeVisible (stateButtons);
    setOpaque (true);
    // Gives the children their colours before the first paint. A virtual call in a constructor
    // runs this class's own version.
    refreshPaletteColours();
}

DarkSeq_StepUnit::~DarkSeq_StepUnit()
{
    // The attachments refer to sliders inside stateButtons, so they go while those still exist.
    buttonAAttachment.reset();
    buttonBAttachment.reset();
    pitchKnob.getMainKnob().setLookAndFeel (nullptr);
    noteLabel.setLookAndFeel (nullptr);
    numberLabel.setLookAndFeel (nullptr);
    lockButton.setLookAndFeel (nullptr);
}

// Takes a zero-based index and shows it from one, so 8 reads "9". Existing bindings stay with the
// old step until attachStepParameters runs again.
void DarkSeq_StepUnit::setStepIndex (int index)
{
    stepIndex = index;
    numberLabel.setText (juce::String (index + 1), juce::dontSendNotification);
}

void DarkSeq_StepUnit::attachStepParameters (juce::AudioProcessorValueTreeState& state)
{
    const juce::String n (stepIndex + 1);
    pitchKnob.bindModulatableKnob (state, "darkseq_pitch" + n);
    // Old attachments end before new ones start, so a slider never follows two parameters. If a
    // parameter is not found, its slider stays unbound and keeps its value.
    buttonAAttachment.reset();
    buttonBAttachment.reset();
    if (auto* p = state.getParameter ("darkseq_buttona" + n))
        buttonAAttachment = std::make_unique<juce::SliderParameterAttachment> (*p, stateButtons.buttonASlider);
    if (auto* p = state.getParameter ("darkseq_buttonb" + n))
        buttonBAttachment = std::make_unique<juce::SliderParameterAttachment> (*p, stateButtons.buttonBSlider);
    // A bound value equal to the slider's start sends no change; the buttons show it anyway.
    stateButtons.showStates();
}

void DarkSeq_StepUnit::showNoteName (int rangeIndex)
{
    knobRange = juce::jlimit (0, 4, rangeIndex);
    const double pitch = juce::jlimit (0.0, 1.0, pitchKnob.getMainKnob().getValue());
    // Adding 0.9999 before the cut rounds up to the next semitone but leaves exact values alone.
    // With knobRange 1 and pitch 0.52, 12.48 becomes 13.4799 and gives note 13, shown as note 1 of
    // the octave; with knobRange 0 and pitch 0.5, 6.9999 gives 6. The octave itself is not shown.
    const int knobNote = juce::jlimit (0, 60, (int) ((knobRange + 1) * pitch * 12.0 + 0.9999));
    noteLabel.setText (KwMarlune2_MainPanel::pitchStepNoteName (knobNote % 12, this), juce::dontSendNotification);
}

void DarkSeq_StepUnit::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
}

void DarkSeq_StepUnit::resized()
{
    // One pixel is kept free on each side. The left column takes 41% of the width and the upper
    // part 57.3% of the height: at 100 by 202, a = 98, b = 200, d = 40 and t = 114.
    const int a = juce::jmax (0, getWidth() - 2), b = juce::jmax (0, getHeight() - 2);
    const int d = juce::jmin (a, (int) (0.41 * a));
    const int t = juce::jmin (b, (int) (0.573 * b));

    const int kInset = (int) (0.045 * t);
    pitchKnob.setBounds (d + 1, 1 + kInset, a - d, juce::jmax (0, t - 2 * kInset));

    // The gap is at least one pixel, even when no height is left below the upper part.
    int g = juce::jmin (b - t, juce::jmax (1, (int) (0.02 * (b - t))));
    if (g < 2)
        g = 1;
    // With b = 200, t = 114 and g = 1 the block is 83 high. Tiny or negative heights become 0.
    int blockH = b - t - g - 2;
    if (blockH < 2)
        blockH = 0;
    stateButtons.setBounds (2, t + g + 2, juce::jmax (0, a - 2), blockH);

    const int c = d - 1;
    const int p = juce::jmin (t, (int) (0.6 * t));
    numberLabel.setBounds (1, 1, juce::jmax (0, c / 2), (int) (0.8 * (p / 2)));
    // The LED's half takes the odd pixel: p = 69 splits into 34 and 35.
    const int q = p - p / 2;
    const int ledX = 1 + (int) (0.2 * q), ledY = p / 2 + (int) (0.1 * q) + 1;
    const int ledW = (int) (0.75 * (d - 2 * (int) (0.2 * q))), ledH = (int) (0.19 * (q - 2 * (int) (0.1 * q)));
    led.setBounds (ledX, ledY, juce::jmax (0, ledW), juce::jmax (0, ledH));

    const int e = t - p;
    const int eTop = juce::jmin (e, (int) (0.2 * e));
    const int noteY = p + eTop + 2;
    noteLabel.setBounds (1 + (int) (0.1 * c), noteY, juce::jmax (0, c - 2 * (int) (0.1 * c)), juce::jmax (0, e - eTop - 2));

    const int side = (int) (0.2 * c), ends = (int) (0.175 * c);
    // The lock fills what is left between LED and note name, so it depends on both. With the sizes
    // above, ledY = 38, ledH = 5 and ends = 6 put its top at 49, and noteY = 79 leaves it 24 high.
    const int lockTop = ledY + ledH + ends;
    lockButton.setBounds (side, lockTop, juce::jmax (0, c - 2 * side), juce::jmax (0, noteY - ends - lockTop));
}

void DarkSeq_StepUnit::refreshPaletteColours()
{
    const int s = colourSlot;
    panelColour = palette->getColour (s + 9);
    pitchKnob.setModKnobAccentColour (panelColour);
    kwcolours::set (pitchKnob.getMainKnob(), { { juce::Slider::thumbColourId, palette->getColour (s + 13) },
                                               { juce::Slider::rotarySliderOutlineColourId, palette->getColour (s + 17) } });
    for (int k = 0; k < 2; ++k)
        pitchKnob.getSlot (k).setModSlotOutlineColour (palette->getColour (s + 25));

    kwcolours::set (noteLabel, { { juce::Label::backgroundColourId, palette->getColour (s + 45) },
                                 { juce::Label::textColourId, palette->getColour (s + 49) } });
    kwcolours::set (numberLabel, { { juce::Label::backgroundColourId, panelColour },
                                   { juce::Label::textColourId, palette->getColour (s + 49) } });

    // Alpha 0xCC is 204 of 255, so the unlocked text is drawn at 80% opacity.
    kwcolours::set (lockButton, { { juce::TextButton::buttonOnColourId, accentColour },
                                  { juce::TextButton::buttonColourId, palette->getColour (s + 33) },
                                  { juce::TextButton::textColourOffId, palette->getColour (s + 41).withAlpha ((juce::uint8) 0xCC) },
                                  { juce::TextButton::textColourOnId, kwshade::darken (accentColour, 10.0f / 11.0f) } });

    // The slot goes first, since the state buttons look up their colours with their own copy.
    stateButtons.colourSlot = s;
    stateButtons.refreshPaletteColours();
    repaint();
}
