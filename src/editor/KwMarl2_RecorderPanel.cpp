/*
 * Arms the recorder, shows how long it will record and offers the finished take for dragging. Two
 * signals drive the panel: a shared recording state, which arrives through valueChanged and an
 * asynchronous update, and the armed flag, which followTake reads on display frames. The first
 * hides or shows controls while recording runs; the second switches the button off and decides
 * whether the drag icon appears. followingTake links them to a click, so the end of each take is
 * handled once.
 */
#include "KwMarl2_RecorderPanel.h"
#include "editor/KwLayoutPart.h"
#include "lookandfeel/KwComponentColours.h"
#include "lookandfeel/KwColourShades.h"

namespace
{
using kwlayout::partAtLeastZero;

void setUpLabel (juce::Label& label, juce::Component& owner, juce::LookAndFeel& look, const juce::String& text,
                 double fontSize, const char* face, juce::Justification justification, juce::Colour background)
{
    owner.addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.getProperties().set ("fontsize", fontSize);
    label.getProperties().set ("fontface", face);
    label.setJustificationType (justification);
    // The label does not own its look, so the destructor has to take it off again.
    label.setLookAndFeel (&look);
    label.setOpaque (true);
    kwcolours::set (label, { { juce::Label::backgroundColourId, background },
                             { juce::Label::textColourId, juce::Colour (0x80fdede4) } });
}
} // namespace

KwMarl2_RecorderPanel::KwMarl2_RecorderPanel (KwEditorModel& m)
    : dragIcon (m, juce::Colour (0xffdddddd)), model (m)
{
    // The icon and its hint start hidden and appear only when showDragIconIfTakeReady finds a
    // take.
    addChildComponent (dragIcon);
    dragIcon.setVisible (false);
    // referTo makes this value share the model's source, so a change made there calls valueChanged
    // here.
    recordingState.referTo (model.published().recordingStateValue);
    recordingState.addListener (this);

    const auto panelColour5 = palette->getColour (5);
    setUpLabel (title, *this, labelLook.get(), "Midi Recorder", 0.9, "Medium", juce::Justification::centred, panelColour5);
    setUpLabel (lengthLabel, *this, labelLook.get(), "Record Length", 0.7, "Regular", juce::Justification::centred,
                panelColour5);
    setUpLabel (hint, *this, labelLook.get(), "Drag and drop this icon to\nyour host's midi/inst track", 0.26, "Regular",
                juce::Justification::centredLeft, panelColour5);
    hint.setVisible (false);

    addAndMakeVisible (recordButton);
    recordButton.setLookAndFeel (&buttonLook.get());
    // JUCE flips the state before onClick runs, so recordButtonClicked already reads the new one.
    recordButton.setClickingTogglesState (true);
    recordButton.setOpaque (true);
    kwcolours::set (recordButton, { { juce::TextButton::buttonColourId, panelColour5 },
                                    { juce::TextButton::buttonOnColourId, juce::Colour (0xffe95464) },
                                    { juce::TextButton::textColourOffId, juce::Colour (0x4cfdede4) },
                                    { juce::TextButton::textColourOnId, juce::Colour (0xffe95464) } });
    recordButton.setTooltip ("1: Press host sequencer stop button, 2: Sets the recording length, "
                             "3: Turn on this button, 4: Press the host play button");
    recordButton.onClick = [this] { recordButtonClicked(); };

    addAndMakeVisible (knob);
    knob.setName ("RecLeng");
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    knob.setLookAndFeel (&knobLook.get());
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // This range holds only when record_leng is absent; otherwise the attachment puts the
    // parameter's range in its place.
    knob.setRange (0.0, 127.0, 1.0);
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    kwcolours::set (knob, { { juce::Slider::backgroundColourId, panelColour5 },
                            { juce::Slider::textBoxTextColourId, kwshade::lighten (palette->getColour (111), 0.43478262f) },
                            { juce::Slider::textBoxOutlineColourId, kwshade::lighten (palette->getColour (111), 0.9090909f) } });
    knob.setOpaque (true);
    if (auto* lengthParameter = model.getParameter ("record_leng"))
        lengthAttachment = std::make_unique<juce::SliderParameterAttachment> (*lengthParameter, knob,
                                                                              model.getParameters().undoManager);
    // The attachment installs its own text function when it is built, so this one has to be set
    // after it or it would be lost.
    knob.textFromValueFunction = recordLengthText;

    setOpaque (true);

    // A panel rebuilt while the recorder is armed (the editor reopened) shows it armed
    // and follows the take, so its end is not missed.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<KwMarl2_RecorderPanel> (this)]
    {
        // The message can arrive after the panel has been deleted; the SafePointer is null then.
        if (safe == nullptr)
            return;
        if (safe->model.isRecorderArmed())
        {
            safe->recordButton.setToggleState (true, juce::dontSendNotification);
            safe->followingTake = true;
        }
        else
        {
            // A take finished before this panel was built can still be dragged out.
            safe->showDragIconIfTakeReady();
        }
        // This comes last because it branches on the button's state, set just above. Run earlier,
        // it would take a panel reopened during recording for an unarmed one and hide the button.
        safe->followRecordingState();
    });
}

KwMarl2_RecorderPanel::~KwMarl2_RecorderPanel()
{
    cancelPendingUpdate();
    lengthAttachment.reset();
    recordingState.removeListener (this);
    for (auto* c : { (juce::Component*) &title, (juce::Component*) &lengthLabel, (juce::Component*) &hint,
                     (juce::Component*) &recordButton, (juce::Component*) &knob })
        c->setLookAndFeel (nullptr);
}

void KwMarl2_RecorderPanel::paint (juce::Graphics& g) { g.fillAll (palette->getColour (5)); }

void KwMarl2_RecorderPanel::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    const int dx = partAtLeastZero (0.03f, W), dy = partAtLeastZero (0.033f, H);
    juce::Rectangle<int> area (dx, dy, juce::jmax (0, W - 2 * dx), juce::jmax (0, H - 2 * dy));

    title.setBounds (area.removeFromTop (partAtLeastZero (0.13f, area.getHeight())));
    area.removeFromTop (partAtLeastZero (0.17f, area.getHeight()));
    // The title and the gap are shares of what is left, but the row is a share of the full height,
    // capped at the space available. For H = 1000 that is about 121, 138 and 310.
    auto row = area.removeFromTop (juce::jmin (area.getHeight(), partAtLeastZero (0.31f, H)));

    // row loses its right half here and keeps the left, with its height unchanged.
    auto right = row.removeFromRight (partAtLeastZero (0.5f, row.getWidth()));
    const auto left = row;
    const int L = left.getWidth();
    const auto button = left.reduced (partAtLeastZero (0.2f, L), 0);
    recordButton.setBounds (button);

    const int h = partAtLeastZero (0.45f, row.getHeight());
    lengthLabel.setBounds (right.getX(), right.getY(), right.getWidth(), h - partAtLeastZero (0.25f, h));
    const int R = row.getHeight() - h;
    auto knobArea = juce::Rectangle<int> (right.getX(), right.getY() + h, right.getWidth(), R)
                        .reduced (partAtLeastZero (0.15f, right.getWidth()), 0);
    knobArea.removeFromBottom (partAtLeastZero (0.2f, R));
    knob.setBounds (knobArea);

    const int S = area.getHeight();
    const auto strip = area.removeFromBottom (partAtLeastZero (0.8f, S));
    const int iconW = juce::jmax (0, L - 2 * partAtLeastZero (0.27f, L));
    // The icon hangs from the button's left edge, moved out by about a ninth of its own width.
    const int iconX = button.getX() - partAtLeastZero (0.11f, iconW);
    const int inset = partAtLeastZero (0.1f, strip.getHeight());
    dragIcon.setBounds (iconX, strip.getY() + inset, iconW, juce::jmax (0, strip.getHeight() - 2 * inset));

    // Capping hintX at the right edge keeps the hint's width from going negative.
    const int hintX = juce::jmin (iconX + iconW + partAtLeastZero (0.15f, iconW), area.getRight());
    hint.setBounds (hintX, strip.getY(), area.getRight() - hintX, strip.getHeight());
}

void KwMarl2_RecorderPanel::recordButtonClicked()
{
    model.setRecorderArmed (recordButton.getToggleState());
    // This is set when switching off too, so the next followTake finds the recorder disarmed and
    // offers the take if one is ready.
    followingTake = true;
}

void KwMarl2_RecorderPanel::followTake()
{
    if (! followingTake || model.isRecorderArmed())
        return;
    // Cleared first, so later frames return early until the next click.
    followingTake = false;
    // With no notification, onClick stays silent and the recorder is not set a second time.
    if (recordButton.getToggleState())
        recordButton.setToggleState (false, juce::dontSendNotification);
    showDragIconIfTakeReady();
}

void KwMarl2_RecorderPanel::showDragIconIfTakeReady()
{
    const bool ready = model.isTakeReady();
    dragIcon.setVisible (ready);
    hint.setVisible (ready);
}

void KwMarl2_RecorderPanel::valueChanged (juce::Value&)
{
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void KwMarl2_RecorderPanel::handleAsyncUpdate() { followRecordingState(); }

void KwMarl2_RecorderPanel::followRecordingState()
{
    // State 1 with the button on hides the previous take's icon and hint. State 1 with it off
    // hides the button, so nothing can be armed until the state changes.
    if ((int) recordingState.getValue() == 1)
    {
        if (recordButton.getToggleState())
        {
            dragIcon.setVisible (false);
            hint.setVisible (false);
        }
        else
        {
            recordButton.setVisible (false);
        }
    }
    else
    {
        recordButton.setVisible (true);
    }
}
