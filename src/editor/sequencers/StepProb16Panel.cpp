/*
 * Lays out sixteen probability knobs over the step columns and ties each to its own parameter.
 * Values pass between knob and parameter through the attachments, so shifting the row just sets
 * the knobs with notification. Columns must be set before the layout runs, and pop-ups can be
 * enabled once the panel sits inside an editor.
 */
#include "StepProb16Panel.h"
#include "lookandfeel/KwComponentColours.h"

#include "lookandfeel/KwColourShades.h"
#include "editor/KwParameterAttachment.h"
#include "editor/PluginEditor.h"
#include "KwSeqPageServices.h"

StepProb16Panel::StepProb16Panel()
{
    for (auto& knob : knobs)
        setupStepProbSlider (*this, knob, {}, &*probLook);
    setOpaque (true);
    setTooltip (tooltipText);
}

StepProb16Panel::~StepProb16Panel()
{
    attachments.clear();
    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);
}

// Stores the columns without laying out; the knobs move at the next resized().
void StepProb16Panel::setStepColumns (const kwsteprow::Columns& c)
{
    if (&c != &columns)
        columns = c;
}

void StepProb16Panel::attachRowParameters (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    attachments.clear();
    // Parameter numbers start at 1, so knob 0 gets the prefix followed by 1. A missing parameter
    // is skipped, so an attachment's place in the list need not match its step.
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        if (auto a = kwAttachParameter<juce::SliderParameterAttachment> (state, prefix + juce::String (i + 1), knobs[(size_t) i]))
            attachments.add (a.release());
}

void StepProb16Panel::shiftStepValues (bool towardsHigherSteps)
{
    // All values are read before any is written, so no step picks up a neighbour's new value.
    std::array<double, kwsteprow::numSteps> values;
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        values[(size_t) i] = knobs[(size_t) i].getValue();
    kwsteprow::rotateSteps (values, towardsHigherSteps);
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        knobs[(size_t) i].setValue (values[(size_t) i], juce::sendNotificationSync);
}

void StepProb16Panel::enableValuePopups()
{
    if (knobs[0].getCurrentPopupDisplay() != nullptr)
        return;
    auto* editor = findParentPluginEditor (this);
    if (editor == nullptr)
        return;
    // The pop-up shows on drag and on hover, parented to the editor so that this narrow row does
    // not clip it.
    for (auto& knob : knobs)
        knob.setPopupDisplayEnabled (true, true, editor, 2000);
}

void StepProb16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void StepProb16Panel::resized()
{
    cells = kwsteprow::cellsFor (columns, getHeight());
    // One inset, taken from the first cell, serves the whole row: a cell 40 wide gives 2 and a
    // knob 36 wide.
    inset = juce::jmax (1, (int) (0.07 * cells[0].getWidth()));
    for (int i = 0; i < kwsteprow::numSteps; ++i)
    {
        const auto& c = cells[(size_t) i];
        knobs[(size_t) i].setBounds (c.getX() + inset, c.getY(), juce::jmax (0, c.getWidth() - 2 * inset),
                                     juce::jmax (0, c.getHeight()));
    }
}

void StepProb16Panel::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 9);
    const auto body = palette->getColour (colourSlot + 5);
    for (auto& knob : knobs)
    {
        kwcolours::set (knob, { { juce::Slider::rotarySliderOutlineColourId, kwshade::lighten (body, 0.8333333f) },
                                { juce::Slider::backgroundColourId, body },
                                { juce::Slider::trackColourId, accentColour },
                                { juce::Slider::textBoxTextColourId, juce::Colour (0xff202020) } });
    }
    repaint();
}
