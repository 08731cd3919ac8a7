/*
 * Shows the steps as vertical sliders and ties each one's level and waveform to parameters. Each
 * step has a visible value slider and a wave slider that is never shown; a wave change copies its
 * number into the value slider's text suffix, from which writeState saves it. Mouse events go to
 * rowMouse, which is given the value sliders, while dropped waveforms go through dropWave to the
 * wave slider. Drops and the play LED depend on the columns made by computeLayout. The playing
 * step arrives in valueChanged and moves the LED later, in handleAsyncUpdate.
 */
#include "KwStepLfo_StepPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "editor/KwShown.h"
#include "KwMod_StepLfoPanel.h"
#include "editor/KwParameterAttachment.h"
#include "editor/PluginEditor.h"
#include "lookandfeel/KwColourShades.h"

namespace
{
const juce::String valueKey ("wf_step"), waveKey ("wf_wave");
}

KwStepLfo_StepPanel::KwStepLfo_StepPanel()
{
    mainColour = palette->getColour (94);
    // The position in this list is the wave number: "steplfo3" sits at index 3, and dropWave turns
    // a description back into a wave by that index.
    for (int i = 0; i < numWaves; ++i)
        dragDescriptions.add ("steplfo" + juce::String (i));
    buildDefaultState();

    for (int k = 0; k < numSteps; ++k)
    {
        auto& s = valueSliders[(size_t) k];
        addAndMakeVisible (s);
        s.index = k;
        s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        s.setSliderStyle (juce::Slider::LinearVertical);
        s.setRange (0.0, 1.0);
        s.setLookAndFeel (&*waveSliderLook);
        // The sliders let the mouse through, so the panel itself receives the events and can carry
        // one drag across several steps.
        s.setInterceptsMouseClicks (false, false);
        s.setTextValueSuffix (waveText (defaultWave));
        kwcolours::set (s, { { juce::Slider::backgroundColourId, palette->getColour (89) },
                             { juce::Slider::thumbColourId, kwshade::lighten (mainColour, 0.8333333f) },
                             { juce::Slider::trackColourId, kwshade::darken (mainColour, 0.8333333f).withAlpha ((juce::uint8) 0x4c) },
                             { juce::Slider::rotarySliderOutlineColourId, mainColour.withAlpha ((juce::uint8) 0) } });

        auto& w = waveSliders[(size_t) k];
        w.setRange (0.0, (double) (numWaves - 1), 1.0);
        w.setValue ((double) defaultWave, juce::dontSendNotification);
        // Runs when the wave slider's value changes, be it from a drop, setStepWave or the
        // parameter, so the suffix follows without each caller setting it.
        w.onValueChange = [this, k]
        {
            auto& v = valueSliders[(size_t) k];
            v.setTextValueSuffix (waveText (waveSliders[(size_t) k].getValue()));
            v.repaint();
        };
    }

    // rowMouse keeps plain pointers. They stay valid because the sliders live in a fixed array
    // that never moves its elements.
    for (auto& s : valueSliders)
        rowMouse.sliders.push_back (&s);
    // A locked step takes no press at all, from a click or from a drag passing over it.
    rowMouse.mayPress = [this] (int k) { return ! locked[(size_t) k]; };

    addAndMakeVisible (playLed);
    playLed.setInterceptsMouseClicks (false, false);
    playLed.setLookAndFeel (&*ledLook);
    kwcolours::set (playLed, juce::Label::backgroundColourId, kwshade::lighten (mainColour, 0.625f).withAlpha ((juce::uint8) 0x59));

    setOpaque (true);
    setTooltip ("Step Wave/Amp: Sets the waveform that is triggered on that step and amplitude level of that waveform");

    // The panel has no parent yet while it is being built, so the search for the editor waits for
    // the message loop. The panel may be deleted before then, which the SafePointer detects.
    juce::Component::SafePointer<KwStepLfo_StepPanel> self (this);
    juce::MessageManager::callAsync ([self]
    {
        if (self != nullptr)
            self->attachToEditorHook();
    });
}

KwStepLfo_StepPanel::~KwStepLfo_StepPanel()
{
    // The pending update, the step listener, the animations and the attachments stop first, so
    // neither the LED nor a parameter change works on widgets that are being taken down.
    cancelPendingUpdate();
    currentStepValue.removeListener (this);
    ledAnimator.cancelAllAnimations (false);
    for (auto& a : waveAttachments) a.reset();
    for (auto& a : valueAttachments) a.reset();
    for (auto& s : valueSliders)
        s.setLookAndFeel (nullptr);
    playLed.setLookAndFeel (nullptr);
}

juce::String KwStepLfo_StepPanel::waveText (double wave)
{
    return juce::String ((int) std::floor (wave));
}

void KwStepLfo_StepPanel::attachParameters (juce::AudioProcessorValueTreeState& parameters, const juce::String& waveIdPrefix,
                                            const juce::String& valueIdPrefix)
{
    for (int k = 0; k < numSteps; ++k)
    {
        const juce::String n (k + 1);
        auto& w = waveSliders[(size_t) k];
        auto& v = valueSliders[(size_t) k];
        waveAttachments[(size_t) k] = kwAttachParameter<juce::SliderParameterAttachment> (parameters, waveIdPrefix + n, w);
        valueAttachments[(size_t) k] = kwAttachParameter<juce::SliderParameterAttachment> (parameters, valueIdPrefix + n, v);
        // Set directly as well, because onValueChange does not fire when the parameter's wave
        // equals the one the slider already holds.
        v.setTextValueSuffix (waveText (w.getValue()));
        v.setComponentID (valueIdPrefix + n);
    }
}

void KwStepLfo_StepPanel::attachCurrentStepValue (const juce::Value& value)
{
    // referTo shares the source behind the given value, so later changes of the step reach
    // valueChanged. Adding the listener again also restores it after valueChanged has dropped it
    // on a disabled panel.
    currentStepValue.removeListener (this);
    currentStepValue.referTo (value);
    currentStepValue.addListener (this);
}

void KwStepLfo_StepPanel::attachToEditorHook()
{
    if (findParentPluginEditor (this) != nullptr && findParentComponentOfClass<KwMod_StepLfoPanel>() != nullptr)
        currentStepValue.addListener (this);
}

//==============================================================================
void KwStepLfo_StepPanel::setStepWave (int step, int waveIndex)
{
    // A step outside 0..15 is ignored, while a wave outside the range is clamped: wave 20 is
    // stored as 12. Locks are not consulted here.
    if (step < 0 || step >= numSteps)
        return;
    waveSliders[(size_t) step].setValue ((double) juce::jlimit (0, numWaves - 1, waveIndex), juce::sendNotificationSync);
    valueSliders[(size_t) step].repaint();
}

void KwStepLfo_StepPanel::setStepValue (int step, double value)
{
    if (step >= 0 && step < numSteps)
        valueSliders[(size_t) step].setValue (value, juce::sendNotificationSync);
}

int KwStepLfo_StepPanel::getStepWave (int step) const
{
    // Unlike the setters, the getters clamp the step, so step -1 reads step 0 and step 16 reads
    // step 15.
    return (int) waveSliders[(size_t) juce::jlimit (0, numSteps - 1, step)].getValue();
}

double KwStepLfo_StepPanel::getStepValue (int step) const
{
    return valueSliders[(size_t) juce::jlimit (0, numSteps - 1, step)].getValue();
}

void KwStepLfo_StepPanel::setStepLocked (int step, bool isLocked)
{
    if (step < 0 || step >= numSteps)
        return;
    locked[(size_t) step] = isLocked;
}

void KwStepLfo_StepPanel::setLockStates (const std::array<bool, numSteps>& states)
{
    for (int k = 0; k < numSteps; ++k)
        setStepLocked (k, states[(size_t) k]);
}

//==============================================================================
void KwStepLfo_StepPanel::rotateWindow (bool toRight, int start, int size)
{
    // The double modulo also wraps a negative start: -1 becomes 15.
    start = ((start % numSteps) + numSteps) % numSteps;
    // size is the offset of the last step, so the window holds size + 1 steps and 0 means a single
    // step.
    size = juce::jlimit (0, numSteps - 1, size);
    const int n = size + 1;
    // Moving left by one equals moving right by n - 1, which is size. With one or two steps both
    // directions give the same result, so 1 serves.
    const int r = (toRight || size < 2) ? 1 : size;

    // The window is copied before anything is written, since writing in place would overwrite
    // steps still to be read. Locks stay where they are; only levels and waves move.
    std::array<double, numSteps> values {}, waves {};
    for (int p = 0; p < n; ++p)
    {
        const auto k = (size_t) ((start + p) % numSteps);
        values[(size_t) p] = valueSliders[k].getValue();
        waves[(size_t) p] = waveSliders[k].getValue();
    }
    for (int p = 0; p < n; ++p)
    {
        const auto k = (size_t) ((start + p) % numSteps);
        // With start 14 and size 3 the window is steps 14, 15, 0, 1. To the right, position 0
        // takes (0 - 1 + 4) % 4 = 3, the level and wave of step 1; to the left it takes (0 - 3 +
        // 4) % 4 = 1, those of step 15.
        const auto from = (size_t) ((p - r + n) % n);
        waveSliders[k].setValue (waves[from], juce::sendNotificationSync);
        valueSliders[k].setTextValueSuffix (waveText (waves[from]));
        valueSliders[k].setValue (values[from], juce::sendNotificationSync);
        valueSliders[k].repaint();
    }
}

void KwStepLfo_StepPanel::dimOutsideWindow (int start, int size)
{
    // All steps are dimmed first and the window is then restored, so steps left over from an
    // earlier window need no tracking. A size of 15 restores the whole row.
    for (auto& s : valueSliders)
    {
        s.setAlpha (0.2f);
        s.setEnabled (false);
    }
    start = ((start % numSteps) + numSteps) % numSteps;
    size = juce::jlimit (0, numSteps - 1, size);
    for (int p = 0; p <= size; ++p)
    {
        auto& s = valueSliders[(size_t) ((start + p) % numSteps)];
        s.setAlpha (1.0f);
        s.setEnabled (true);
    }
}

//==============================================================================
void KwStepLfo_StepPanel::buildDefaultState()
{
    // Only the tree is filled here; the sliders keep their values. Property names count steps from
    // 1, so step 0 is stored under "wf_step1" and "wf_wave1".
    juce::ValueTree tree ("stepwave");
    for (int k = 1; k <= numSteps; ++k)
    {
        tree.setProperty (valueKey + juce::String (k), (double) defaultValue, nullptr);
        tree.setProperty (waveKey + juce::String (k), waveText (defaultWave), nullptr);
    }
    state = tree;
}

void KwStepLfo_StepPanel::writeState()
{
    // readState adopts even an invalid tree, so there may be nothing to write into yet.
    if (! state.isValid())
        buildDefaultState();
    for (int k = 1; k <= numSteps; ++k)
    {
        const auto& s = valueSliders[(size_t) k - 1];
        // The level passes through float, so it is saved at float precision.
        state.setProperty (valueKey + juce::String (k), (double) (float) s.getValue(), nullptr);
        state.setProperty (waveKey + juce::String (k), s.getTextValueSuffix(), nullptr);
    }
}

juce::ValueTree KwStepLfo_StepPanel::getState()
{
    writeState();
    return state;
}

void KwStepLfo_StepPanel::readState (juce::ValueTree tree)
{
    state = tree;
    if (! state.isValid())
        return;

    for (int k = 1; k <= numSteps; ++k)
    {
        auto& v = valueSliders[(size_t) k - 1];
        auto& w = waveSliders[(size_t) k - 1];

        // Only a whole number 0..12 is a wave; anything else falls back to the default,
        // so the icon and the parameter never disagree.
        int wave = defaultWave;
        const auto waveVar = state.getProperty (waveKey + juce::String (k));
        const auto text = waveVar.toString().trim();
        // "3" gives wave 3, while "3.0", "-1" and "13" all give the default 12.
        if (text.isNotEmpty() && text.containsOnly ("0123456789"))
            if (const int i = text.getIntValue(); i >= 0 && i < numWaves)
                wave = i;

        double value = defaultValue;
        const auto valueVar = state.getProperty (valueKey + juce::String (k));
        if (! valueVar.isVoid())
        {
            const double d = (double) valueVar;
            // An infinity or NaN leaves the default level in place; a finite number such as 1.7 is
            // clamped to 1.
            if (std::isfinite (d))
                value = juce::jlimit (0.0, 1.0, d);
        }

        // The suffix is set here too, because the wave slider sends no change when the loaded wave
        // is the one it already holds.
        v.setTextValueSuffix (waveText (wave));
        v.setValue (value, juce::sendNotificationSync);
        w.setValue ((double) wave, juce::sendNotificationSync);
        v.repaint();
    }
}

//==============================================================================
void KwStepLfo_StepPanel::computeLayout()
{
    stepColumns.clearQuick();
    const int W = getWidth(), H = getHeight();
    // For a width of 600, s is 37 and the sixteen columns take 592, so o is 4. Column 0 then
    // starts at x 5 and is 35 wide, and column 1 starts at 42, leaving a gap of two pixels.
    const int s = (int) ((float) W * 0.062f);
    if (numSteps * s >= W)
        return;
    const int o = (int) ((float) (W - numSteps * s) * 0.5f);
    for (int k = 0; k < numSteps; ++k)
    {
        const juce::Rectangle<int> r (o + k * s + 1, 0, s - 2, H);
        // The columns share one size, so either all sixteen are added or none, and a column's
        // index is its step. Below a width of 49, s is at most 2 and the list stays empty.
        if (r.getWidth() > 0 && r.getHeight() > 0)
            stepColumns.add (r);
    }
}

void KwStepLfo_StepPanel::resized()
{
    computeLayout();
    for (int k = 0; k < numSteps; ++k)
        valueSliders[(size_t) k].setBounds (k < stepColumns.size() ? stepColumns[k] : juce::Rectangle<int>());
    playLed.setBounds (stepColumns.isEmpty() ? juce::Rectangle<int>() : stepColumns[0]);
}

void KwStepLfo_StepPanel::applyMainColour (const juce::Colour& main)
{
    for (auto& s : valueSliders)
    {
        kwcolours::set (s, { { juce::Slider::thumbColourId, kwshade::lighten (main, 0.5263158f) },
                             { juce::Slider::trackColourId, kwshade::lighten (main, 0.7692308f).withAlpha ((juce::uint8) 0xe6) },
                             { juce::Slider::rotarySliderOutlineColourId, main.withAlpha ((juce::uint8) 0) } });
    }
    kwcolours::set (playLed, { { juce::Label::backgroundColourId, kwshade::lighten (main, 0.625f).withAlpha ((juce::uint8) 0x33) },
                               { juce::Label::textColourId, kwshade::darken (main, 0.9090909f) } });
    repaint();
}

void KwStepLfo_StepPanel::paint (juce::Graphics& g)
{
    // The panel is declared opaque, so its whole area has to be filled here.
    g.fillAll (palette->getColour (colourSlot + 5));
}

//==============================================================================
void KwStepLfo_StepPanel::valueChanged (juce::Value&)
{
    // Restarting the update folds quick step changes into one LED move. A disabled panel stops
    // listening and hears steps again only once attachCurrentStepValue or attachToEditorHook adds
    // the listener back.
    cancelPendingUpdate();
    if (isEnabled())
        triggerAsyncUpdate();
    else
        currentStepValue.removeListener (this);
}

void KwStepLfo_StepPanel::handleAsyncUpdate()
{
    // The value is read through its text and cut to a whole number, so "7.0" gives step 7. Since
    // shownStep starts at 0, a first step of 0 moves nothing.
    const int s = (int) (float) currentStepValue.toString().getDoubleValue();
    if (s == -1 || s == shownStep)
        return;
    shownStep = juce::jlimit (0, numSteps - 1, s);
    ledAnimator.cancelAllAnimations (true);
    if (kwIsShown (playLed))
    {
        ledAnimator.fadeOut (&playLed, 10);
        playLed.setVisible (false);
    }
    const auto target = shownStep < stepColumns.size() ? stepColumns[shownStep] : juce::Rectangle<int>();
    // A duration of 0 makes the LED jump to its column instead of sliding there. Without columns
    // the target is empty.
    ledAnimator.animateComponent (&playLed, target, 1.0f, 0, false, 0.0, 0.0);
}

//==============================================================================
void KwStepLfo_StepPanel::mouseDown (const juce::MouseEvent& e) { rowMouse.mouseDown (e); }
void KwStepLfo_StepPanel::mouseDrag (const juce::MouseEvent& e) { rowMouse.mouseDrag (e); }
void KwStepLfo_StepPanel::mouseUp (const juce::MouseEvent& e) { rowMouse.mouseUp (e); }
void KwStepLfo_StepPanel::mouseExit (const juce::MouseEvent& e) { rowMouse.mouseExit (e); }

//==============================================================================
int KwStepLfo_StepPanel::stepAt (juce::Point<int> p) const
{
    for (int k = 0; k < stepColumns.size(); ++k)
        if (stepColumns.getReference (k).contains (p))
            return k;
    return -1;
}

bool KwStepLfo_StepPanel::isInterestedInDragSource (const SourceDetails& details)
{
    return isEnabled() && dragDescriptions.contains (details.description.toString());
}

void KwStepLfo_StepPanel::dropWave (const SourceDetails& details, bool needsShift)
{
    // The same path serves both gestures: moving over a step sets its wave only while shift is
    // held, and dropping sets it regardless.
    const int w = dragDescriptions.indexOf (details.description.toString());
    if (w < 0)
        return;
    const int k = stepAt (details.localPosition);
    if (k < 0 || locked[(size_t) k])
        return;
    // The drag details carry no modifier keys, so shift is read from the keyboard at this moment.
    if (needsShift && ! juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown())
        return;
    waveSliders[(size_t) k].setValue ((double) w, juce::sendNotificationSync);
}

void KwStepLfo_StepPanel::itemDragMove (const SourceDetails& details)
{
    dropWave (details, true);
}

void KwStepLfo_StepPanel::itemDropped (const SourceDetails& details)
{
    dropWave (details, false);
}
