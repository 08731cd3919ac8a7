/*
 * Shows and edits the note echo unit: number boxes and a Sync toggle on a plate, with the step
 * rows above. The constructor gives the controls looks, ranges and callbacks, so the panel already
 * works unbound; attachNoteEchoParameters then ties them to the parameters. Two states are derived
 * and never stored: which delay box is visible follows the Sync button, and the number of live
 * steps follows the repeat box. Their handlers are called by hand where a control may keep its
 * value and so send no change. Layout stores the plate's area in boxArea, which paint reads later.
 */
#include "KwMidiFX_NoteEcho.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMidiFxNumbBoxes.h"
#include "editor/KwParameterAttachment.h"
#include "midifx/MidiFxNoteEchoData.h"

namespace
{
// Gives every number box the same look and drag behaviour. The slider's own text box is switched
// off, so it is left to the look worn here to show the value.
void setUpNoteEchoBox (KwMidiFX_NoteEcho& unit, juce::Slider& box, const char* name)
{
    const auto e111 = unit.palette->getColour (111);
    unit.addAndMakeVisible (box);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (box, &unit.boxLook.get());
    box.setName (name);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The arc runs from 234 to 486 degrees clockwise from the top, which is 126 degrees to either
    // side of it: a sweep of 252 degrees.
    box.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    box.setPopupMenuEnabled (true);
    // JUCE does not paint the parent behind an opaque component, so whatever draws the box has to
    // cover its whole area.
    box.setOpaque (true);
    kwcolours::set (box, { { juce::Slider::backgroundColourId, unit.palette->getColour (116) },
                           { juce::Slider::textBoxTextColourId, kwshade::darken (e111, 0.625f) },
                           { juce::Slider::textBoxOutlineColourId, kwshade::lighten (e111, 0.33333334f) } });
}

// Pairs a box, as a pointer to member, with its parameter id. The table is thus independent of any
// one panel and is applied with this->*.
struct BoxBinding
{
    juce::Slider KwMidiFX_NoteEcho::*box;
    const char* id;
};

// Serves both binding and restoring from a tree, where the same ids are property names; a new row
// gets both. Each delay box has a parameter of its own, so switching Sync loses neither value.
const BoxBinding boxBindings[] = {
    { &KwMidiFX_NoteEcho::delayBox, "fx_necho_delay_stime" },
    { &KwMidiFX_NoteEcho::delayFreeBox, "fx_necho_delay_ftime" },
    { &KwMidiFX_NoteEcho::offsetBox, "fx_necho_offset" },
    { &KwMidiFX_NoteEcho::repeatBox, "fx_necho_repeat" },
    { &KwMidiFX_NoteEcho::pitchBox, "fx_necho_pitch" },
};
const char* const syncId = "fx_necho_delay_sync";
} // namespace

KwMidiFX_NoteEcho::KwMidiFX_NoteEcho (KwEditorModel& model)
    : KwMidiFxPanelBase (model, &model.getEffectModel<MidiFxNoteEchoData>()),
      dataModel (&model.getEffectModel<MidiFxNoteEchoData>())
{
    // The rows differ in type, and the casts give the braced list the single element type it
    // needs.
    for (juce::Component* row : { (juce::Component*) &stepRows.velocityRow, (juce::Component*) &stepRows.onOffRow,
                                  (juce::Component*) &stepRows.shiftRow, (juce::Component*) &stepRows })
        row->setOpaque (true);
    presetExtension = ".midifxnecho";
    titleLabel.setText ("Note Echo", juce::dontSendNotification);
    // Share of the rack's width while not minimised: in an area 1000 pixels wide the unit gets
    // 430.
    widthRatio = 0.43;
    addAndMakeVisible (stepRows);

    const auto e111 = palette->getColour (111), e112 = palette->getColour (112);
    const auto setUpLabel = [&] (juce::Label& label, const char* text)
    {
        addAndMakeVisible (label);
        kwfxboxes::setUpUnitLabel (label, &unitLabelLook.get(), text, juce::Justification::centred, e112,
                                   kwshade::lighten (e111, 0.43478262f));
    };

    setUpLabel (repeatLabel, "Repeat");
    setUpNoteEchoBox (*this, repeatBox, "Repeat");
    setUpNoteEchoBox (*this, delayBox, "Delay");
    setUpNoteEchoBox (*this, delayFreeBox, "Delay_ftime");
    repeatBox.onValueChange = [this] { onRepeatChanged(); };
    setUpLabel (delayLabel, "Delay");
    setUpLabel (offsetLabel, "Offset");
    setUpNoteEchoBox (*this, offsetBox, "Offset");
    setUpLabel (pitchLabel, "Pitch");
    setUpNoteEchoBox (*this, pitchBox, "Pitch");

    // Unbound, the boxes carry the parameters' ranges so the unit behaves the same.
    repeatBox.setRange (0.0, 7.0);
    delayBox.setRange (0.0, 15.0);
    delayFreeBox.setRange (0.0, 1.0);
    offsetBox.setRange (0.0, 1.0);
    pitchBox.setRange (-127.0, 127.0);
    // Fractions of 0..1 read in two places; the stepped boxes keep their parameters' texts.
    for (auto* box : { &delayFreeBox, &offsetBox })
        box->textFromValueFunction = [] (double v) { return juce::String (v, 2); };
    // The synced delay is index + 1 sixteenth notes, as the engine plays it.
    delayBox.textFromValueFunction = [] (double v) { return juce::String (juce::jlimit (0, 15, juce::roundToInt (v)) + 1) + "/16"; };

    const auto e5 = palette->getColour (5);
    addAndMakeVisible (syncButton);
    syncButton.setButtonText ("Sync");
    kwWearLook (syncButton, &syncLook.get());
    // Without this a click would leave the toggle state alone, and Sync could not be switched by
    // hand.
    syncButton.setClickingTogglesState (true);
    syncButton.setTooltip ("Delay Time Sync: Sync to host bpm");
    kwcolours::set (syncButton, { { juce::TextButton::buttonOnColourId, e5 },
                                  { juce::TextButton::buttonColourId, e112 },
                                  { juce::TextButton::textColourOffId, kwshade::darken (e5, 0.4f) },
                                  { juce::TextButton::textColourOnId, kwshade::lighten (e5, 0.22222222f) } });
    syncButton.setOpaque (true);
    // JUCE calls this for hovering and pressing too, not just for a new toggle state, so the
    // handler must stay cheap and harmless to repeat.
    syncButton.onStateChange = [this] { onSyncStateChanged(); };
    setOpaque (true);
    // Nothing has changed yet, so both handlers run by hand. With Sync still off and Repeat at 0,
    // the free delay box shows and one step is live.
    onSyncStateChanged();
    onRepeatChanged();
}

KwMidiFX_NoteEcho::~KwMidiFX_NoteEcho()
{
    // The attachments refer to the controls and go first; after that each control lets go of its
    // look.
    syncAttachment.reset();
    boxAttachments.clear();
    for (juce::Component* c : { (juce::Component*) &delayLabel, (juce::Component*) &offsetLabel,
                                (juce::Component*) &repeatLabel, (juce::Component*) &pitchLabel,
                                (juce::Component*) &delayBox, (juce::Component*) &delayFreeBox,
                                (juce::Component*) &offsetBox, (juce::Component*) &repeatBox,
                                (juce::Component*) &pitchBox, (juce::Component*) &syncButton })
        c->setLookAndFeel (nullptr);
}

void KwMidiFX_NoteEcho::attachNoteEchoParameters()
{
    auto& state = editorModel.getParameters();
    attachPowerButton ("fx_necho_onoff");
    // The old attachments go before new ones are made, so a second call never leaves a control
    // bound twice.
    boxAttachments.clear();
    // A plain JUCE slider attachment replaces a slider's text functions, such as those set in the
    // constructor, hence the helper.
    for (const auto& b : boxBindings)
        boxAttachments.push_back (kwAttachSliderKeepingTexts (state, b.id, this->*(b.box)));
    syncAttachment.reset();
    syncAttachment = kwAttachParameter<juce::ButtonParameterAttachment> (state, syncId, syncButton);
    stepRows.attachStepParameters (state);
    // A bound value equal to the box's own sends no change, yet the steps and the shown
    // delay box must follow it.
    onSyncStateChanged();
    onRepeatChanged();
    setPowered (isPowered());
}

// Both delay boxes share the same bounds, so exactly one may be visible. The hidden one keeps its
// value and its binding.
void KwMidiFX_NoteEcho::onSyncStateChanged()
{
    const bool synced = syncButton.getToggleState();
    delayBox.setVisible (synced);
    delayFreeBox.setVisible (! synced);
}

void KwMidiFX_NoteEcho::onRepeatChanged()
{
    // The cast drops any fraction. Repeat 3 gives 4 live steps, 0 still gives one, and the top
    // value 7 gives 8, the number of columns in the layout.
    stepRows.setStepCount ((int) repeatBox.getValue() + 1);
}

// Sends each change synchronously, so listeners have run by the time this returns. The result is
// Sync on, a delay reading 1/16, and 3 repeats, hence 4 live steps.
void KwMidiFX_NoteEcho::resetToDefaults()
{
    resetHeaderToDefaults();
    stepRows.resetSteps();
    delayBox.setValue (0.0, juce::sendNotificationSync);
    delayFreeBox.setValue (0.0, juce::sendNotificationSync);
    syncButton.setToggleState (true, juce::sendNotificationSync);
    offsetBox.setValue (0.0, juce::sendNotificationSync);
    repeatBox.setValue (3.0, juce::sendNotificationSync);
    // A repeat count already at 3 sends no change; the live steps must follow all the same.
    onRepeatChanged();
    pitchBox.setValue (0.0, juce::sendNotificationSync);
}

// Forgets the velocity row's activeSlider when the unit is folded or unfolded, so none is carried
// over into the new layout. The row's lock is held for the write.
void KwMidiFX_NoteEcho::afterMinimiseToggled()
{
    const juce::ScopedLock lock (stepRows.velocityRow.rowLock);
    stepRows.velocityRow.activeSlider = nullptr;
}

// A property missing from the tree leaves its control as it is. A caller that wants defaults for
// the gaps has to reset the unit first.
void KwMidiFX_NoteEcho::refreshFromTree (const juce::ValueTree& unitTree)
{
    refreshHeaderFromTree (unitTree);
    // Going through text accepts a value stored as a number or as a string; text that is no number
    // reads as 0.
    const auto number = [&] (const char* id) { return unitTree[id].toString().getDoubleValue(); };
    for (const auto& b : boxBindings)
        if (unitTree.hasProperty (b.id))
            (this->*(b.box)).setValue (number (b.id), juce::sendNotificationSync);
    if (unitTree.hasProperty (syncId))
        syncButton.setToggleState (number (syncId) > 0.5, juce::sendNotificationSync);
    stepRows.refreshStepsFromTree (unitTree);
}

// Only enables or disables; no value changes. Sync is not in the list and is left as it was.
void KwMidiFX_NoteEcho::setPowered (bool on)
{
    for (auto* c : { &delayBox, &delayFreeBox, &offsetBox, &repeatBox, &pitchBox })
        c->setEnabled (on);
    stepRows.setEnabled (on);
}

void KwMidiFX_NoteEcho::paint (juce::Graphics& g)
{
    // The panel is opaque, so every pixel has to be filled before the plate is drawn.
    g.fillAll (palette->getColour (111));
    juce::Path plate;
    // boxArea keeps its place while minimised; the narrow strip shows no plate.
    if (! isMinimised() && ! boxArea.isEmpty())
        plate.addRoundedRectangle (boxArea.toFloat(), 2.0f);
    paintUnitWithPlate (g, plate);
}

void KwMidiFX_NoteEcho::resized()
{
    layoutUnitHeader();
    if (! isMinimised())
        layoutNoteEchoControls();
}

// Insets the content area by margins taken from the panel's height, gives the top 62 percent to
// the step rows and the rest to the plate with its boxes. The jmax and jmin calls keep sizes from
// going negative when the panel is tiny.
void KwMidiFX_NoteEcho::layoutNoteEchoControls()
{
    const float H = (float) getHeight();
    const double mx = H * 0.045f, my = H * 0.04f;
    auto A = contentArea.toDouble();
    A = { A.getX() + mx, A.getY() + my, juce::jmax (0.0, A.getWidth() - 2.0 * mx), juce::jmax (0.0, A.getHeight() - 2.0 * my) };

    // Step rows on the top part.
    auto L = A;
    const auto S = L.removeFromTop (juce::jmin (A.getHeight(), (double) ((float) A.getHeight() * 0.62f)));
    const auto stepBounds = S.toNearestInt();
    stepRows.setBounds (stepBounds);

    const int W = juce::roundToInt (A.getWidth());
    // Eight cells with seven one-pixel gaps, centred. For W = 412, c is 50 and x0 is (412 - 400 -
    // 7) / 2 = 2 after truncation, so cells start at 2, 53, 104 and so on up to 359. Below 9
    // pixels c is 0 and the cell list stays empty.
    const int c = (int) ((float) W * 0.1215f);
    juce::RectangleList<int> cells;
    if (c > 0 && stepBounds.getHeight() > 0)
    {
        const int x0 = (int) ((W - 8 * c - 7) * 0.5);
        for (int i = 0; i < kwnecho::numSteps; ++i)
            cells.add ({ x0 + i * (c + 1), stepBounds.getY(), c, stepBounds.getHeight() });
    }
    stepRows.setStepCells (cells);

    boxArea = L.withTrimmedTop (juce::jmin (L.getHeight(), (double) ((float) L.getHeight() * 0.08f)));

    // The four columns of labels over boxes.
    const double cx = (float) A.getWidth() * 0.035f, cy = (float) L.getHeight() * 0.11f;
    auto C = juce::Rectangle<double> (L.getX() + cx, L.getY() + cy, juce::jmax (0.0, L.getWidth() - 2.0 * cx),
                                      juce::jmax (0.0, L.getHeight() - 2.0 * cy)).toNearestInt();
    C.removeFromTop ((int) ((float) C.getHeight() * 0.1f));
    const int H1 = C.getHeight(), y1 = C.getY();

    // Keeps a strip s free on the left, towards the Sync button, and centres the columns in the
    // rest. With a width of 400 and H1 = 50: s = 10, R = 390, b = 70, g = 25, and the first column
    // starts 10 + 17 = 27 pixels in.
    const int s = juce::jmin (C.getWidth(), (int) ((float) H1 * 0.2f));
    const int R = C.getWidth() - s;
    const int b = (int) ((float) R * 0.18f);
    const int g = (int) (b * 0.37);
    const int x1 = C.getX() + s + (int) ((R - 4 * b - 3 * g) * 0.5);

    // Splits the height into label, gap and box. For H1 = 50, hb is 31 and t is 7, so the label
    // gets 19, the gap 7 and the box 24, which adds up to 50 again.
    const int hb = juce::jmin (H1, (int) ((float) H1 * 0.63f));
    const int t = juce::jmin (hb, (int) ((float) hb * 0.23f));
    const int labelH = H1 - hb, boxY = y1 + labelH + t, boxH = hb - t;

    // Index k pairs a label with its box, so both arrays must keep the same left-to-right order.
    juce::Label* labels[] = { &delayLabel, &offsetLabel, &repeatLabel, &pitchLabel };
    juce::Slider* boxes[] = { &delayBox, &offsetBox, &repeatBox, &pitchBox };
    for (int k = 0; k < 4; ++k)
    {
        const int x = x1 + k * (b + g);
        labels[k]->setBounds (x, y1, b, labelH);
        boxes[k]->setBounds (x, boxY, b, boxH);
    }
    // Copies the bounds just set in the loop, so it has to come after it.
    delayFreeBox.setBounds (delayBox.getBounds());
    syncButton.setBounds (x1 - (int) ((float) boxH * 1.2f), boxY, boxH, boxH);
}
