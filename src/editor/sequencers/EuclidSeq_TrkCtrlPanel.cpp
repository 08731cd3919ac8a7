/*
 * Builds one track's strip of controls, keeps it in step with the host parameters and reports the
 * track to the enclosing KwMarl2_EuclidPanel. The constructor only dresses the controls;
 * attachTrackParameters then ties them to the parameter tree and stores boundState, without which
 * randomiseTrack and initialiseTrack do nothing. A change of Steps, Pulse or Rotate runs
 * computeDisplayPattern, which passes the new pattern to the page. The page is looked up at each
 * use, so the strip also works without one. refreshPaletteColours sets panelColour, which paint
 * and drawBackground then use.
 */
#include "EuclidSeq_TrkCtrlPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMarl2_EuclidPanel.h"
#include "KwRowRandomiser.h"
#include "KwSeqCtrlPanelBase.h"
#include "plugin/HostInfo.h"
#include "lookandfeel/KwColourShades.h"

#include <cmath>

namespace
{
// The suffix completes the parameter id, and the name is also a key: randomiseTrack decides by it
// which knobs to leave alone.
struct KnobFace { const char* name; const char* suffix; const char* tooltip; };

// Indexed by the Knob enum, so the rows must keep the enum's order: row 3 is Pitch because pitch
// is 3.
const KnobFace knobFaces[EuclidSeq_TrkCtrlPanel::numKnobs] = {
    { "Steps", "_steps", "Set the step size" },
    { "Pulse", "_pulse", "Set the the number of trigger pulses" },
    { "Rotate", "_rot", "Rotate the sequence pattern" },
    { "Pitch", "_pitch", "Set the output note of this track" },
    { "Velo", "_velo", "Set the velocity level of this track" },
    { "Gate", "_gate", "Set the gate time factor of this track" },
    { "Acc", "_acc", "" },
    { "P-Shift", "_pshift", "Set the shift value, actual pitch value will be track1 pitch + this value" },
};

// Tracks count from 0 here and from 1 in the ids: index 0 with the suffix "_steps" gives
// "euclid_trk1_steps".
juce::String trackId (int trackIndex) { return "euclid_trk" + juce::String (trackIndex + 1); }
} // namespace

EuclidSeq_TrkCtrlPanel::EuclidSeq_TrkCtrlPanel (int t)
    : trackIndex (t)
{
    powerButton.setButtonText ("Power");
    powerButton.setTooltip ("Toggles the this track on/off");
    powerButton.setClickingTogglesState (true);
    powerButton.setLookAndFeel (&*powerLook);
    // The panel has no parent yet while it is being constructed, so the page has to be found when
    // the click comes.
    powerButton.onClick = [this]
    {
        if (auto* page = findParentComponentOfClass<KwMarl2_EuclidPanel>())
            page->setTrackEnabled (trackIndex, powerButton.getToggleState());
    };
    addAndMakeVisible (powerButton);

    for (int k = 0; k < numKnobs; ++k)
    {
        auto& knob = knobs[(size_t) k];
        knob.setModKnobSideLayout (true);
        auto& main = knob.getMainKnob();
        main.setName (knobFaces[k].name);
        main.setTooltip (knobFaces[k].tooltip);
        main.setLookAndFeel (&*knobLook);
        main.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        // The first track's P-Shift knob is named and styled like the others but never becomes a
        // child, so it is not shown.
        if (k == pitchShift && ! hasRelativeControls())
            continue;
        addAndMakeVisible (knob);
    }
    // Steps gets a callback of its own below, because it has the Pulse text to renew as well.
    for (auto k : { pulse, rotate })
        knobs[(size_t) k].getMainKnob().onValueChange = [this] { computeDisplayPattern(); };
    // The pulses a ring holds depend on its steps, so the Pulse text follows Steps.
    knobs[steps].getMainKnob().onValueChange = [this]
    {
        knobs[pulse].getMainKnob().updateText();
        knobs[pulse].getMainKnob().repaint();
        computeDisplayPattern();
    };

    // Steps and Pulse read as the ring that plays: counted from 1, no more pulses than steps.
    knobs[steps].getMainKnob().textFromValueFunction = [] (double v) { return juce::String (euclidRingSize (v, 0.0).steps); };
    knobs[pulse].getMainKnob().textFromValueFunction = [this] (double v)
    {
        return juce::String (euclidRingSize (knobs[steps].getMainKnob().getValue(), v).pulses);
    };

    // The Pitch knob reads as a note, octaves numbered as the host numbers them.
    for (int i = 0; i < 128; ++i)
        noteNames.add (noteNameForHost (i));
    // The value is rounded and noteName clamps it to 0..127, the size of the table just filled:
    // 60.6 shows the name of note 61.
    knobs[pitch].getMainKnob().textFromValueFunction = [this] (double v) { return noteName (juce::roundToInt (v)); };
    // The rest read as the control panels' knobs of the same names do.
    for (auto [k, name] : { std::pair<Knob, const char*> { velo, "Velo" }, { gate, "Gate" }, { acc, "Acc" }, { pitchShift, "P-Shift" } })
        knobs[(size_t) k].getMainKnob().textFromValueFunction = [name = juce::String (name)] (double v) { return seqCtrlValueText (name, v); };

    relativeButton.setButtonText ("Relative Mode");
    relativeButton.setTooltip ("If active, output pitch of this track will be relative to the track1 pitch");
    relativeButton.setClickingTogglesState (true);
    relativeButton.setLookAndFeel (&*relativeLook);
    relativeButton.setOpaque (true);
    // Host writes reach the button as clicks too, so the shown knob follows them.
    relativeButton.onClick = [this] { showActivePitchKnob(); };
    // The first track has nothing to be relative to, so its button is set up but not added.
    if (hasRelativeControls())
        addAndMakeVisible (relativeButton);

    modRangeLabel.setText ("Mod Range", juce::dontSendNotification);
    modRangeLabel.setJustificationType (juce::Justification::centredLeft);
    modRangeLabel.setLookAndFeel (&*labelLook);
    modRangeLabel.setOpaque (true);
    addAndMakeVisible (modRangeLabel);

    // Item ids start at 1 because a ComboBox keeps 0 for "nothing selected". The items must exist
    // before attachTrackParameters runs, as the attachment spreads the parameter's range over the
    // number of items.
    for (int i = 1; i <= 5; ++i)
        modRangeMenu.addItem (juce::String (i) + "oct", i);
    modRangeMenu.setLookAndFeel (&*menuLook);
    modRangeMenu.setOpaque (true);
    addAndMakeVisible (modRangeMenu);

    randomButton.setButtonText ("R");
    randomButton.setTooltip (KwRndRstButton::defaultTooltip);
    randomButton.setLookAndFeel (&*randomLook);
    randomButton.setOpaque (true);
    // Mode 1 initialises and every other mode randomises. Outside a Euclid page the button does
    // nothing.
    randomButton.onRandomiseOrInitialise = [this] (int mode)
    {
        if (findParentComponentOfClass<KwMarl2_EuclidPanel>() == nullptr)
            return;
        if (mode == 1)
            initialiseTrack();
        else
            randomiseTrack();
    };
    addAndMakeVisible (randomButton);

    // On tracks with relative controls both pitch knobs were just made visible in the same cell;
    // this hides one of them before any parameter is attached.
    showActivePitchKnob();
    // An opaque component must cover all its pixels itself, which drawBackground does by filling
    // the whole area first.
    setOpaque (true);
}

// The attachments go first, so no host write can reach a control while it is being taken apart.
// Controls do not own their look, so each pointer is cleared before the looks are released.
EuclidSeq_TrkCtrlPanel::~EuclidSeq_TrkCtrlPanel()
{
    powerAttachment.reset();
    modRangeAttachment.reset();
    relativeAttachment.reset();
    for (auto& knob : knobs)
        knob.getMainKnob().setLookAndFeel (nullptr);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &powerButton, &relativeButton, &modRangeLabel,
                                                                        &modRangeMenu, &randomButton })
        c->setLookAndFeel (nullptr);
}

// Can be called again with another state. A parameter the state lacks leaves its button or menu
// unattached, without an error.
void EuclidSeq_TrkCtrlPanel::attachTrackParameters (juce::AudioProcessorValueTreeState& state)
{
    boundState = &state;
    const auto id = trackId (trackIndex);
    // Assigning a new attachment would build it before destroying the old one, leaving both on the
    // same control for a moment; resetting first avoids that.
    powerAttachment.reset();
    modRangeAttachment.reset();
    relativeAttachment.reset();
    if (auto* p = state.getParameter (id + "_onoff"))
        powerAttachment = std::make_unique<juce::ButtonParameterAttachment> (*p, powerButton);
    if (auto* p = state.getParameter (id + "_pmodrng"))
        modRangeAttachment = std::make_unique<juce::ComboBoxParameterAttachment> (*p, modRangeMenu);
    if (hasRelativeControls())
        if (auto* p = state.getParameter (id + "_prelmode"))
            relativeAttachment = std::make_unique<juce::ButtonParameterAttachment> (*p, relativeButton);

    // Only tracks after the first bind P-Shift, matching the knobs the constructor made visible.
    for (int k = 0; k < numKnobs; ++k)
        if (k != pitchShift || hasRelativeControls())
            knobs[(size_t) k].bindModulatableKnob (state, id + knobFaces[k].suffix);

    // Attaching has already set the buttons from their parameters, but a button that was in the
    // right state sends no click. So the pitch knob, the pattern and the power state are passed on
    // here explicitly. For example, a track that is off while its button is already off would
    // otherwise never be reported to the page.
    showActivePitchKnob();
    computeDisplayPattern();
    if (auto* page = findParentComponentOfClass<KwMarl2_EuclidPanel>())
        page->setTrackEnabled (trackIndex, powerButton.getToggleState());
}

EuclidPattern EuclidSeq_TrkCtrlPanel::computeDisplayPattern()
{
    EuclidPattern pattern;
    {
        // The lock covers reading the three knobs and working out the pattern. It is released
        // before the page is called, so the page's code never runs under panelLock.
        const juce::ScopedLock sl (panelLock);
        pattern = euclidDisplayPattern (knobs[steps].getMainKnob().getValue(), knobs[pulse].getMainKnob().getValue(),
                                        knobs[rotate].getMainKnob().getValue());
    }
    if (auto* page = findParentComponentOfClass<KwMarl2_EuclidPanel>())
        page->setTrackPattern (trackIndex, pattern);
    return pattern;
}

// Calls f with each bound knob and its parameter, in enum order. It does nothing before
// attachTrackParameters, and skips P-Shift on the first track and any knob whose parameter is not
// in the state.
void EuclidSeq_TrkCtrlPanel::forEachTrackKnob (const std::function<void (KwModulatableKnob&, juce::RangedAudioParameter&)>& f)
{
    if (boundState == nullptr)
        return;
    const auto id = trackId (trackIndex);
    for (int k = 0; k < numKnobs; ++k)
        if (k != pitchShift || hasRelativeControls())
            if (auto* p = boundState->getParameter (id + knobFaces[k].suffix))
                f (knobs[(size_t) k], *p);
}

// The rhythm and the dynamics change; the notes stay, so a random track stays in key.
void EuclidSeq_TrkCtrlPanel::randomiseTrack()
{
    forEachTrackKnob ([this] (KwModulatableKnob& knob, juce::RangedAudioParameter& p)
    {
        const auto name = knob.getMainKnob().getName();
        // These are the names the constructor took from knobFaces; changing one there without
        // changing it here would make that knob random too.
        if (name == "Pitch" || name == "P-Shift" || name == "Acc")
            return;
        const auto range = p.getNormalisableRange();
        // Each knob is handed over as a row of a single parameter, bounded by the parameter's own
        // range. An interval of 1 or more marks the row as whole numbers; a finer or continuous
        // range, such as an interval of 0.01 or 0, does not.
        kwrnd::StepRow row;
        row.ids.add (p.paramID);
        row.low = range.start;
        row.high = range.end;
        row.whole = range.interval >= 1.0f;
        kwrnd::randomiseRow (*boundState, random, row, {}, 1.0f);
    });
}

// Unlike randomiseTrack this filters nothing by name, so the pitch knobs and the accent are
// initialised too.
void EuclidSeq_TrkCtrlPanel::initialiseTrack()
{
    forEachTrackKnob ([this] (KwModulatableKnob&, juce::RangedAudioParameter& p)
    {
        kwrnd::StepRow row;
        row.ids.add (p.paramID);
        // Two is also the number of slots per knob that refreshPaletteColours colours.
        row.slotCount = 2;
        kwrnd::initialiseRow (*boundState, row, {});
    });
}

// Pitch and P-Shift share one cell, so exactly one of them may be visible. The first track returns
// early and keeps Pitch.
void EuclidSeq_TrkCtrlPanel::showActivePitchKnob()
{
    if (! hasRelativeControls())
        return;
    const bool relative = relativeButton.getToggleState();
    knobs[pitch].setVisible (! relative);
    knobs[pitchShift].setVisible (relative);
}

juce::Colour EuclidSeq_TrkCtrlPanel::trackColour() const
{
    // Each colour slot owns four consecutive entries, one per track: slot 1 with track index 2
    // gives 73 + 4 + 2 = 79. An index above 3 would run into the next slot's colours.
    return palette->getColour (73 + 4 * colourSlot + trackIndex);
}

void EuclidSeq_TrkCtrlPanel::paint (juce::Graphics& g)
{
    // These are the two colours drawBackground depends on. A further colour used there must be
    // added here as well, since the picture learns of colours only through this list.
    kwpaint::Picture::Inputs inputs;
    inputs.add (panelColour).add (trackColour());
    background.paint (g, getLocalBounds(), inputs, [this] (juce::Graphics& bg) { drawBackground (bg); });
}

// Power sits at the top left and "R" at the bottom left; the eight columns are centred in the
// width that remains. At 1043 by 110, p is 29, g is 12 and x0 is 43, which leaves A = 1000. The
// jmax calls keep very small panels from giving negative sizes.
void EuclidSeq_TrkCtrlPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int p = (int) (0.27 * H), g = (int) (0.115 * H);
    powerButton.setBounds (g, g, p, p);
    randomButton.setBounds (g, H - (int) (0.4 * p) - p, p, p);

    const int x0 = p + g + (int) (0.1 * p);
    const int A = juce::jmax (0, W - x0);
    const int top = (int) (0.05 * H), bottom = juce::jmax (1, (int) (0.025 * H));
    const int band = juce::jmax (0, H - top - bottom);
    const int end = juce::jmax (1, (int) (0.05 * band));
    const int ky = top + end, kh = juce::jmax (0, band - 2 * end);

    // Eight columns, so the accent knob has a place of its own: the rhythm and pitch
    // knobs, the pitch-mode column, then velocity, gate and accent.
    const int k = (int) (0.1085 * A), q = (int) (0.011375 * A), w5 = (int) (0.9 * k);
    // Seven knobs, the narrower pitch-mode column and the seven gaps between them. With A = 1000,
    // k is 108, q is 11 and w5 is 97, so the total is 756 + 97 + 77 = 930 and 35 pixels stay free
    // on either side.
    const int total = 7 * k + w5 + 7 * q;
    int x = x0 + (A - total) / 2;
    // Moves x on after each knob, so the order of the calls is the order on screen.
    auto place = [&] (Knob which) { knobs[(size_t) which].setBounds (x, ky, k, kh); x += k + q; };
    place (steps);
    place (pulse);
    place (rotate);
    // Set without moving x, so that Pitch lands in the same cell.
    knobs[pitchShift].setBounds (x, ky, k, kh);
    place (pitch);

    // The pitch-mode column stacks the relative button, the label and the menu. With ky = 10 and
    // kh = 93, L is 91 and m is 34: the button takes y 16 to 42, the label 46 to 65 and the menu
    // 70 to 97.
    const int inset5 = (int) (0.03 * w5);
    const int cx = x + inset5, cw = (int) ((w5 - 2 * inset5) * 0.87);
    const int L = juce::jmax (0, kh - 2);
    const int m = juce::jmin (L, (int) (0.38 * L));
    const int y5 = ky + 1;
    const int relInset = (int) (0.135 * m);
    relativeButton.setBounds (cx, y5 + relInset + 1, cw, juce::jmax (0, m - 2 * relInset));
    const int L2 = L - m;
    const int labelH = juce::jmin (L2, (int) (0.35 * L2));
    const int labelY = y5 + m + 1;
    modRangeLabel.setBounds (cx, labelY, cw, labelH);
    const int rest = juce::jmax (0, L2 - labelH - 1);
    const int menuInset = juce::jmax (1, (int) (0.15 * rest));
    modRangeMenu.setBounds (cx + 1, labelY + labelH + menuInset, juce::jmax (0, cw - 2), juce::jmax (0, rest - 2 * menuInset));
    x += w5 + q;

    place (velo);
    place (gate);
    place (acc);
}

void EuclidSeq_TrkCtrlPanel::drawBackground (juce::Graphics& g) const
{
    const float W = (float) getWidth(), H = (float) getHeight();
    g.fillAll (panelColour);
    // The margin around the box is 2.5% of the height, but at least 2 pixels, which applies below
    // a height of 80.
    const float r = juce::jmax (2.0f, 0.025f * H);
    const auto box = juce::Rectangle<float> (0.0f, 0.0f, W, H).reduced (r);
    g.setColour (kwshade::darken (panelColour, 0.8333333f));
    g.fillRoundedRectangle (box, 1.0f);
    g.setColour (kwshade::darken (panelColour, 0.4f));
    g.drawRoundedRectangle (box, 1.0f, 0.7f);
    // The track's colour appears as a vertical bar near the right edge, over the middle 60% of the
    // height.
    g.setColour (trackColour());
    g.drawLine (0.98f * W, 0.2f * H, 0.98f * W, 0.8f * H, juce::jmax (1.0f, 0.035f * H));
}

void EuclidSeq_TrkCtrlPanel::refreshPaletteColours()
{
    const int s = colourSlot;
    // The shade called dark is the one drawBackground fills its box with, so the controls given it
    // as background merge into the box.
    const auto bg = palette->getColour (s + 9), dark = kwshade::darken (bg, 0.8333333f), T = trackColour();
    panelColour = bg;

    kwcolours::set (powerButton, { { juce::TextButton::buttonOnColourId, T },
                                   { juce::TextButton::buttonColourId, dark },
                                   { juce::TextButton::textColourOffId, kwshade::darken (bg, 0.5263158f) },
                                   { juce::TextButton::textColourOnId, T } });

    // The cast selects the withAlpha overload that takes a byte: 0xE6 is 230 of 255, about 90%
    // opaque.
    kwcolours::set (relativeButton, { { juce::TextButton::buttonOnColourId, T },
                                      { juce::TextButton::buttonColourId, dark },
                                      { juce::TextButton::textColourOffId, kwshade::darken (bg, 0.7692308f).withAlpha ((juce::uint8) 0xE6) },
                                      { juce::TextButton::textColourOnId, kwshade::darken (bg, 0.9090909f) } });

    kwcolours::set (randomButton, { { juce::TextButton::buttonOnColourId, T },
                                    { juce::TextButton::buttonColourId, dark },
                                    { juce::TextButton::textColourOffId, palette->getColour (s + 57) },
                                    { juce::TextButton::textColourOnId, T } });

    // Includes the pitch knob that is hidden at the moment, so switching modes needs no
    // recolouring.
    for (auto& knob : knobs)
    {
        knob.setModKnobAccentColour (dark);
        kwcolours::set (knob.getMainKnob(), { { juce::Slider::thumbColourId, kwshade::lighten (palette->getColour (s + 5), 0.7692308f) },
                                              { juce::Slider::rotarySliderOutlineColourId, kwshade::darken (palette->getColour (s + 1), 0.9090909f) } });
        for (int k = 0; k < 2; ++k)
            knob.getSlot (k).setModSlotOutlineColour (palette->getColour (s + 25));
    }

    kwcolours::set (modRangeLabel, { { juce::Label::backgroundColourId, dark },
                                     { juce::Label::textColourId, palette->getColour (s + 25) } });
    // Entry 111 is a fixed index, the same for every colour slot, unlike the entries counted from
    // s.
    kwcolours::set (modRangeMenu, { { juce::ComboBox::backgroundColourId, dark },
                                    { juce::ComboBox::textColourId, kwshade::lighten (palette->getColour (111), 0.43478262f) },
                                    { juce::ComboBox::outlineColourId, palette->getColour (s + 25) } });

    repaint();
}
