/*
 * Builds a row of number boxes, one per step, binds each to a parameter and its modulation pair,
 * and can rotate the whole row by one step. Columns come in through setStepColumns(), which only
 * stores them; resized() turns them into cells and places the boxes. Colours are read in
 * refreshPaletteColours(), and paint() fills the ground behind the boxes with the one kept there.
 */
#include "NumbBox16Panel.h"
#include "lookandfeel/KwComponentColours.h"

#include "lookandfeel/KwColourShades.h"
#include "editor/KwParameterAttachment.h"

NumbBox16Panel::NumbBox16Panel (const juce::String& n, const juce::String& tooltip) : name (n)
{
    for (int i = 0; i < kwsteprow::numSteps; ++i)
    {
        auto* box = boxes.add (new KwModulatableNumbBox (name, 1));
        addAndMakeVisible (box);
        box->getNumberBox().setTooltip (tooltip);
    }
    setOpaque (true);
}

NumbBox16Panel::~NumbBox16Panel()
{
    // The attachments refer to sliders inside the boxes, so they go while the boxes still exist.
    attachments.clear();
}

void NumbBox16Panel::setStepColumns (const kwsteprow::Columns& c)
{
    // Handing in the panel's own columns skips the copy. The boxes stay where they are until the
    // next resized().
    if (&c != &columns)
        columns = c;
}

void NumbBox16Panel::attachRowParameters (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    // Old attachments go first, so a second call never leaves two on one box.
    attachments.clear();
    for (int i = 0; i < kwsteprow::numSteps; ++i)
    {
        // Steps count from 0, IDs from 1: prefix "x" and i = 0 give "x1", "x1_modsrc1" and
        // "x1_moddep1".
        const auto id = prefix + juce::String (i + 1);
        auto& box = *boxes[i];
        if (auto a = kwAttachParameter<juce::SliderParameterAttachment> (state, id, box.getNumberBox()))
            attachments.add (a.release());
        box.getSlot (0).bindModSlot (state, id + "_modsrc1", id + "_moddep1");
    }
}

void NumbBox16Panel::shiftStepValues (bool towardsHigherSteps)
{
    // A record per step; writing it back sets the depth after the source, because a
    // source of none zeroes the depth.
    std::array<ModKnobValues, kwsteprow::numSteps> records {};
    // Every step is read before any is written, so no value is overwritten before it has moved.
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        boxes[i]->getModNumbBoxAndSlotValues (records[(size_t) i]);
    kwsteprow::rotateSteps (records, towardsHigherSteps);
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        boxes[i]->setModNumbBoxAndSlotValues (records[(size_t) i]);
}

void NumbBox16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void NumbBox16Panel::resized()
{
    cells = kwsteprow::cellsFor (columns, getHeight());
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        boxes[i]->setBounds (cells[(size_t) i]);
}

void NumbBox16Panel::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 9);
    for (auto* box : boxes)
    {
        box->setModNumbBoxAccentColour (backgroundColour);
        box->setModNumbBoxDepthColour (palette->getColour (colourSlot + 25));
        kwcolours::set (box->getNumberBox(), { { juce::Slider::textBoxOutlineColourId, kwshade::darken (backgroundColour, 0.6756757f) },
                                               { juce::Slider::textBoxTextColourId, palette->getColour (colourSlot + 21) } });
    }
    repaint();
}
