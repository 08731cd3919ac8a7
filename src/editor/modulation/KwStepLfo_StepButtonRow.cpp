/*
 * Implements a row of on/off buttons, one per step, that the mouse can paint across. The buttons
 * hold the current values; the state tree is brought up to date from them when it is asked for,
 * and readState goes the other way. Changes are sent with synchronous notification, so an attached
 * parameter and the stepChanged hook follow whether the change came from mouse, preset or
 * rotation. Steps count from 0 in the code but from 1 in property names and parameter IDs.
 */
#include "KwStepLfo_StepButtonRow.h"

#include "KwStepLfoWindow.h"
#include "editor/KwParameterAttachment.h"

#include <vector>

KwStepLfo_StepButtonRow::KwStepLfo_StepButtonRow (const juce::String& treeType, const juce::String& propertyPrefix,
                                                  bool defaultOn, bool writesBooleans)
    : type (treeType), prefix (propertyPrefix), defaultState (defaultOn), booleans (writesBooleans)
{
    for (int k = 0; k < numSteps; ++k)
    {
        auto b = std::make_unique<juce::TextButton>();
        addAndMakeVisible (*b);
        b->setClickingTogglesState (true);
        // Clicks pass through to the row, which lets one press carry on over several buttons; a
        // button with its own mouse handling would keep the whole drag.
        b->setInterceptsMouseClicks (false, false);
        b->onClick = [this] { stepChanged(); };
        // Sent without notification, because stepChanged is virtual and the derived class does not
        // exist yet.
        b->setToggleState (defaultOn, juce::dontSendNotification);
        buttons[(size_t) k] = std::move (b);
    }
    buildDefaultState();
    setOpaque (true);
}

KwStepLfo_StepButtonRow::~KwStepLfo_StepButtonRow()
{
    // The attachments listen to the buttons, so they go while the buttons are still there.
    for (auto& a : attachments)
        a.reset();
}

void KwStepLfo_StepButtonRow::wearButtonLook (juce::LookAndFeel* look)
{
    for (auto& b : buttons)
        b->setLookAndFeel (look);
}

void KwStepLfo_StepButtonRow::attachParameters (juce::AudioProcessorValueTreeState& parameterState,
                                                const juce::String& idPrefix)
{
    for (int k = 0; k < numSteps; ++k)
    {
        // The old attachment is removed before its successor is made, so a button never drives two
        // parameters at once.
        attachments[(size_t) k].reset();
        attachments[(size_t) k] = kwAttachParameter<juce::ButtonParameterAttachment> (
            parameterState, idPrefix + juce::String (k + 1), *buttons[(size_t) k]);
    }
}

void KwStepLfo_StepButtonRow::setStep (int step, bool on)
{
    // A value the button already has triggers no notification. A step outside the row is ignored,
    // and getStep answers false for it.
    if (juce::isPositiveAndBelow (step, numSteps))
        buttons[(size_t) step]->setToggleState (on, juce::sendNotificationSync);
}

bool KwStepLfo_StepButtonRow::getStep (int step) const
{
    return juce::isPositiveAndBelow (step, numSteps) && buttons[(size_t) step]->getToggleState();
}

void KwStepLfo_StepButtonRow::rotateWindow (bool toRight, int start, int size)
{
    // All states are read before the first is written. Moving them one by one would overwrite a
    // neighbour that has yet to be read. Steps outside the window are not touched.
    const auto steps = kwslfo::windowSteps (start, size);
    std::vector<bool> states;
    for (auto s : steps)
        states.push_back (getStep (s));
    kwslfo::rotateByOne (states, toRight);
    for (size_t i = 0; i < steps.size(); ++i)
        setStep (steps[i], states[i]);
}

void KwStepLfo_StepButtonRow::dimOutsideWindow (int start, int size)
{
    kwslfo::dimOutside (buttons, start, size);
}

void KwStepLfo_StepButtonRow::buildDefaultState()
{
    juce::ValueTree tree (type);
    for (int k = 1; k <= numSteps; ++k)
        tree.setProperty (prefix + juce::String (k), switchValue (defaultState), nullptr);
    state = tree;
}

void KwStepLfo_StepButtonRow::writeState()
{
    // An invalid tree can't take properties, so it is rebuilt first.
    if (! state.isValid())
        buildDefaultState();
    for (int k = 1; k <= numSteps; ++k)
        state.setProperty (prefix + juce::String (k), switchValue (getStep (k - 1)), nullptr);
}

juce::ValueTree KwStepLfo_StepButtonRow::getState()
{
    // The tree lags behind the buttons until this call. The result is the row's own tree, not a
    // copy.
    writeState();
    return state;
}

void KwStepLfo_StepButtonRow::readState (juce::ValueTree tree)
{
    // The values it knows are copied; the row keeps its own tree, so nothing foreign is saved again.
    if (! tree.isValid())
        return;
    // A property missing from the tree is read with defaultState as its fallback, so a partial
    // tree resets the steps it does not mention.
    for (int k = 1; k <= numSteps; ++k)
        setStep (k - 1, kwslfo::readSwitch (tree.getProperty (prefix + juce::String (k)), defaultState));
}

void KwStepLfo_StepButtonRow::paint (juce::Graphics& g)
{
    // The constructor declares the row opaque, so the whole area has to be filled here.
    g.fillAll (palette->getColour (colourSlot + 5));
}

void KwStepLfo_StepButtonRow::resized()
{
    const auto columns = kwslfo::columnsForRow (*this);
    // Without exactly one column per step, the earlier rectangles and button bounds stay in force
    // together.
    if (columns.size() != numSteps)
        return;
    stepRects = columns;
    for (int k = 0; k < numSteps; ++k)
        buttons[(size_t) k]->setBounds (stepRects[k]);
}

juce::TextButton* KwStepLfo_StepButtonRow::buttonAt (juce::Point<int> p) const
{
    for (auto& b : buttons)
        if (b->getBounds().contains (p))
            return b.get();
    return nullptr;
}

void KwStepLfo_StepButtonRow::paintOnto (juce::TextButton* b)
{
    // Staying on one button does not set it again, and null, for a point between or outside the
    // buttons, does nothing.
    if (b != nullptr && b != currentButton)
        b->setToggleState (paintState, juce::sendNotificationSync);
}

void KwStepLfo_StepButtonRow::mouseDown (const juce::MouseEvent& e)
{
    // A right-click is for the step's learn menu, not a toggle.
    currentButton = e.mods.isPopupMenu() ? nullptr : buttonAt (e.getPosition());
    if (currentButton == nullptr)
        return;
    // The first step decides the whole stroke. Pressing a step that is on makes paintState false,
    // so a drag over the next two turns both off, whatever they were before.
    paintState = ! currentButton->getToggleState();
    currentButton->setToggleState (paintState, juce::sendNotificationSync);
}

void KwStepLfo_StepButtonRow::mouseUp (const juce::MouseEvent&)
{
    currentButton = nullptr;
}
