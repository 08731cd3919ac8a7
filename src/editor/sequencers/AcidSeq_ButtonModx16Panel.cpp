/*
 * Lines up one modulation unit per step and passes binding, layout and colours on to each.
 * Shifting the pattern reads every unit's slots, rotates them as whole steps and writes them back
 * through the units.
 */
#include "AcidSeq_ButtonModx16Panel.h"

AcidSeq_ButtonModx16Panel::AcidSeq_ButtonModx16Panel()
{
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        addAndMakeVisible (units.add (new AcidSeq_ButtonModUnit()));
    setOpaque (true);
}

void AcidSeq_ButtonModx16Panel::setStepColumns (const kwsteprow::Columns& c)
{
    // The columns are only stored here; the units move at the next resized().
    if (&c != &columns)
        columns = c;
}

void AcidSeq_ButtonModx16Panel::attachButtonModParameters (juce::AudioProcessorValueTreeState& state)
{
    // Units are indexed from 0, but the step numbers in parameter IDs start at 1.
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        units[i]->bindButtonModPairs (state, i + 1);
}

void AcidSeq_ButtonModx16Panel::shiftStepValues (bool towardsHigherSteps)
{
    // All steps are copied before any is written, otherwise a step would be overwritten before its
    // neighbour had taken its values.
    std::array<AcidSeq_ButtonModUnit::SlotValues, kwsteprow::numSteps> values;
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        values[(size_t) i] = units[i]->getSlotValues();
    kwsteprow::rotateSteps (values, towardsHigherSteps);
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        units[i]->setSlotValues (values[(size_t) i]);
}

void AcidSeq_ButtonModx16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void AcidSeq_ButtonModx16Panel::resized()
{
    const auto cells = kwsteprow::cellsFor (columns, getHeight());
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        units[i]->setBounds (cells[(size_t) i]);
}

void AcidSeq_ButtonModx16Panel::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 9);
    for (auto* unit : units)
    {
        // The slot goes first, because the unit's colour lookups start from it.
        unit->colourSlot = colourSlot;
        unit->refreshPaletteColours();
    }
    repaint();
}
