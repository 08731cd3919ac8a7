/*
 * Draws two followed values as one trace that runs to the right and then starts over.
 * pollSahOutput queues a sample of each, renderSahTrace empties the queue into rawPath and derives
 * the rounded tracePath, and paint strokes that. A resize only asks for a restart, because the
 * points in rawPath were placed for the old area.
 */
#include "KwSah_WaveDispPanel.h"

#include "lookandfeel/KwColourShades.h"

#include <cmath>

KwSah_WaveDispPanel::KwSah_WaveDispPanel (juce::Value& a, juce::Value& b)
{
    sampleA.referTo (a);
    sampleB.referTo (b);
    setOpaque (true);
}

KwSah_WaveDispPanel::~KwSah_WaveDispPanel() = default;

void KwSah_WaveDispPanel::pollSahOutput()
{
    // The first sample must go in before the second, since queue order becomes left-to-right
    // order.
    queue.push_back ((float) static_cast<double> (sampleA.getValue()));
    queue.push_back ((float) static_cast<double> (sampleB.getValue()));
    renderSahTrace();
    repaint (repaintArea);
}

void KwSah_WaveDispPanel::renderSahTrace()
{
    while (! queue.empty())
    {
        const float s = queue.front();
        queue.pop_front();
        ++counter;
        // The sample that would be point 130 becomes point 0 of the next sweep, so none is lost.
        if (counter > highestCount || restart)
        {
            newSubPath = true;
            restart = false;
            counter = 0;
            rawPath.clear();
        }
        const float x = area.getX() + (float) counter * (1.0f / 128.0f) * area.getWidth();
        float level = 1.0f - s;
        if (std::isnan (level))
            level = 0.0f;
        const float y = area.getY() + level * area.getHeight();
        if (newSubPath)
        {
            newSubPath = false;
            rawPath.startNewSubPath (x, y);
        }
        else
        {
            rawPath.lineTo (x, y);
        }
    }
    // Rounded from the straight points each time, so corners never round twice.
    tracePath = rawPath.createPathWithRoundedCorners (16.0f);
}

void KwSah_WaveDispPanel::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    area = { 0.03f * W, 0.041f * H, W - 0.06f * W, H - 0.082f * H };
    thickness = juce::jmax (1.0f, 0.019f * H);
    stroke = juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    restart = true;
    // Leaves out a border of two pixels that holds the frame line: a panel of 100 by 60 repaints
    // 96 by 56.
    repaintArea = { 2, 2, juce::jmax (getWidth() - 4, 0), juce::jmax (getHeight() - 4, 0) };
}

void KwSah_WaveDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (mainColour);
    g.setColour (palette->getColour (89));
    g.strokePath (tracePath, stroke);
    g.setColour (kwshade::darken (mainColour, 0.7692308f));
    g.drawRect (getLocalBounds(), 1);
}
