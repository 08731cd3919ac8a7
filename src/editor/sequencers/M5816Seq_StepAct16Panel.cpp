/*
 * Lays sixteen step units side by side and passes parameters, colours and shifts on to them; the
 * step values stay in the units, and the columns must be set before resized() can place the units.
 */
#include "M5816Seq_StepAct16Panel.h"

M5816Seq_StepAct16Panel::M5816Seq_StepAct16Panel()
{
    for (int k = 0; k < 16; ++k)
        addAndMakeVisible (units.add (new M5816Seq_StepActUnit (k)));
    setOpaque (true);
}

void M5816Seq_StepAct16Panel::setStepColumns (const juce::Array<juce::Rectangle<int>>& c)
{
    if (&c != &columns)
        columns = c;
}

void M5816Seq_StepAct16Panel::attachRowParameters (juce::AudioProcessorValueTreeState& state)
{
    for (auto* u : units)
        u->attachUnitParameters (state);
}

void M5816Seq_StepAct16Panel::shiftStepValues (bool right)
{
    const juce::ScopedLock sl (rowLock);
    // All sixteen records are read before one is written, otherwise a step would pick up its
    // neighbour's new value.
    for (int k = 0; k < 16; ++k)
        shiftBuffer[(size_t) k] = units[k]->readRecord();
    kwseq::rotateSteps (shiftBuffer, right);
    for (int k = 0; k < 16; ++k)
        units[k]->writeRecord (shiftBuffer[(size_t) k]);
}

void M5816Seq_StepAct16Panel::resized()
{
    const int w1 = columns.isEmpty() ? 0 : columns.getReference (0).getWidth();
    for (int k = 0; k < 16; ++k)
        units[k]->setBounds (k < columns.size() ? columns.getReference (k).getX() + 1 : 0, 0, juce::jmax (0, w1 - 2), getHeight());
}

void M5816Seq_StepAct16Panel::refreshPaletteColours()
{
    panelColour = palette->getColour (colourSlot + 9);
    for (auto* u : units)
    {
        // The slot goes first, as the unit looks up its colours with it.
        u->colourSlot = colourSlot;
        u->refreshPaletteColours();
    }
    repaint();
}
