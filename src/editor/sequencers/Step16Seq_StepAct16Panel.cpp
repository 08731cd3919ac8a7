/*
 * Lays out one step-action unit per column, binds them to their parameters and rotates their
 * settings by one step. The units hold the values; the panel keeps only the columns and its
 * colour, and hands its colour slot down to them.
 */
#include "Step16Seq_StepAct16Panel.h"

#include "KwSeqPageShared.h"

Step16Seq_StepAct16Panel::Step16Seq_StepAct16Panel()
{
    for (auto& u : units)
        addAndMakeVisible (u);
    setOpaque (true);
}

void Step16Seq_StepAct16Panel::attachRowParameters (juce::AudioProcessorValueTreeState& state)
{
    // Units count from 0, their parameters from 1.
    for (int i = 0; i < numSteps; ++i)
        units[(size_t) i].attachStepActParameters (state, i + 1);
}

void Step16Seq_StepAct16Panel::setStepColumns (const juce::Array<juce::Rectangle<int>>& c)
{
    columns = c;
    resized();
}

void Step16Seq_StepAct16Panel::shiftStepValues (bool towardsHigherSteps)
{
    // The lock is held from the first read to the last write, so no other holder of rowLock sees a
    // half-rotated row.
    const juce::ScopedLock sl (rowLock);
    std::array<std::pair<int, bool>, numSteps> records;
    for (int i = 0; i < numSteps; ++i)
        records[(size_t) i] = { units[(size_t) i].getAction(), units[(size_t) i].isRepeat() };
    kwseq::rotateSteps (records, towardsHigherSteps);
    for (int i = 0; i < numSteps; ++i)
    {
        // Flag and action come from the same record, so a step's repeat moves with its action.
        units[(size_t) i].setRepeat (records[(size_t) i].second);
        units[(size_t) i].setAction (records[(size_t) i].first);
    }
}

void Step16Seq_StepAct16Panel::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
}

void Step16Seq_StepAct16Panel::resized()
{
    // A column gives the unit its x and width; the row gives the height.
    for (int i = 0; i < numSteps; ++i)
    {
        // A step without a column gets an empty rectangle, and so a unit of width 0.
        const auto c = i < columns.size() ? columns[i] : juce::Rectangle<int>();
        // One pixel stays free on each side: a column at x = 40, 20 wide, gives a unit at 41, 18
        // wide.
        units[(size_t) i].setBounds (c.getX() + 1, 0, juce::jmax (0, c.getWidth() - 2), getHeight());
    }
}

void Step16Seq_StepAct16Panel::refreshPaletteColours()
{
    panelColour = palette->getColour (colourSlot + 9);
    for (auto& u : units)
    {
        // The slot is set before the refresh, which would otherwise run with the unit's old one.
        u.colourSlot = colourSlot;
        u.refreshPaletteColours();
    }
    repaint();
}
