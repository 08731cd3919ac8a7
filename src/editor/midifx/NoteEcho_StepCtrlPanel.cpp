/*
 * Divides a plate by height into three rows that share one x and width, so a single cell grid in
 * row coordinates lines up in all of them. layoutStepRows sets only the row bounds; the cells
 * arrive separately through setStepCells.
 */
#include "NoteEcho_StepCtrlPanel.h"

NoteEcho_StepCtrlPanel::NoteEcho_StepCtrlPanel()
{
    addAndMakeVisible (velocityRow);
    addAndMakeVisible (onOffRow);
    addAndMakeVisible (shiftRow);
}

void NoteEcho_StepCtrlPanel::attachStepParameters (juce::AudioProcessorValueTreeState& state)
{
    velocityRow.attachStepParameters (state);
    onOffRow.attachStepParameters (state);
    shiftRow.attachStepParameters (state);
}

void NoteEcho_StepCtrlPanel::setStepCells (const juce::RectangleList<int>& cells)
{
    velocityRow.setStepCells (cells);
    onOffRow.setStepCells (cells);
    shiftRow.setStepCells (cells);
    // Rows whose bounds do not change would keep their old grid otherwise.
    for (juce::Component* row : { (juce::Component*) &velocityRow, (juce::Component*) &onOffRow, (juce::Component*) &shiftRow })
        row->resized();
}

void NoteEcho_StepCtrlPanel::setStepCount (int n)
{
    // A count of 5 enables steps 1 to 5 and disables 6 to 8; 0 disables all, and 8 or more enables
    // all.
    velocityRow.setStepCount (n);
    onOffRow.setStepCount (n);
    shiftRow.setStepCount (n);
}

void NoteEcho_StepCtrlPanel::resetSteps()
{
    velocityRow.resetSteps();
    onOffRow.resetSteps();
    shiftRow.resetSteps();
}

void NoteEcho_StepCtrlPanel::refreshStepsFromTree (const juce::ValueTree& unitTree)
{
    velocityRow.refreshStepsFromTree (unitTree);
    onOffRow.refreshStepsFromTree (unitTree);
    shiftRow.refreshStepsFromTree (unitTree);
}

void NoteEcho_StepCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (111));
    g.setColour (palette->getColour (117));
    g.fillRoundedRectangle (backgroundArea.toFloat(), 1.0f);
}

void NoteEcho_StepCtrlPanel::layoutStepRows()
{
    const int W = getWidth(), H = getHeight();
    // Truncated share of v, capped at v so that the remainders below cannot turn negative.
    const auto part = [] (int v, float k) { return juce::jmin (v, (int) ((float) v * k)); };
    backgroundArea = { 0.0, 0.0, (double) W, (double) juce::jmin (H, (int) ((float) H * 0.99f)) };

    const int x = 2, w = juce::jmax (0, W - 4);
    const int h = juce::jmax (0, juce::roundToInt (backgroundArea.getHeight()) - 4);
    int y = 2;

    // For a height of 100 the plate is 99 high and h is 95, so the velocity row takes 56 and
    // starts at y 2.
    const int vh = part (h, 0.59f);
    velocityRow.setBounds (x, y, w, vh);
    y += vh;

    // Each later share is cut from what is left, so rounding never makes rows overlap. Of the
    // remaining 39 the band takes 15, with 4 as a gap above the switches and 11 for them.
    const int r1 = h - vh, band = part (r1, 0.4f), bandTop = part (band, 0.33f);
    onOffRow.setBounds (x, y + bandTop, w, band - bandTop);
    y += band;

    // The last 24 split into a gap of 4 and 20 for the shift row, which gives up 2 at the bottom
    // and ends up 18 high.
    const int r2 = r1 - band, skip = part (r2, 0.19f), r3 = r2 - skip;
    shiftRow.setBounds (x, y + skip, w, r3 - part (r3, 0.1f));
}
