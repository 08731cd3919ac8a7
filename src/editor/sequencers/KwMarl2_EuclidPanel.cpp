/*
 * Places a nearly square display at the right and a stack of track control panels at the left. The
 * display gets the parameter block and play position at construction, while the tracks are bound
 * later through attachEuclidPageParameters.
 */
#include "KwMarl2_EuclidPanel.h"

KwMarl2_EuclidPanel::KwMarl2_EuclidPanel (EuclidParamBlock* block, const juce::Value& playPosition)
    : display (block, playPosition)
{
    addAndMakeVisible (display);
    // The array owns the panels and deletes them with the page.
    for (int t = 0; t < numTracks; ++t)
        addAndMakeVisible (tracks.add (new EuclidSeq_TrkCtrlPanel (t)));
    setOpaque (true);
}

void KwMarl2_EuclidPanel::attachEuclidPageParameters (juce::AudioProcessorValueTreeState& state)
{
    for (auto* t : tracks)
        t->attachTrackParameters (state);
}

void KwMarl2_EuclidPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
}

void KwMarl2_EuclidPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // W = 800 and H = 300 give the display a 303-pixel band; the tracks get 493 of the other 497,
    // each 75 high. A page narrower than the band leaves the tracks no width.
    const int c = juce::jmin (W, (int) (1.01 * H));
    display.setBounds (W - c + 1, 1, juce::jmax (0, c - 2), juce::jmax (0, H - 2));

    const int b = W - c;
    const int trim = juce::jmax (1, (int) (0.01 * b));
    const int left = juce::jmax (0, b - trim);
    const int each = (int) (0.25 * H);
    for (int t = 0; t < numTracks; ++t)
    {
        const int y = t * each;
        tracks[t]->setBounds (0, y, left, juce::jmax (0, juce::jmin (each, H - y)));
    }
}

void KwMarl2_EuclidPanel::refreshPaletteColours()
{
    panelColour = palette->getColour (colourSlot + 9);
    display.colourSlot = colourSlot;
    display.refreshPaletteColours();
    for (auto* t : tracks)
    {
        t->colourSlot = colourSlot;
        t->refreshPaletteColours();
    }
    repaint();
}
