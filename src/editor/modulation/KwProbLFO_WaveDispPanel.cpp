/*
 * Turns a followed value into a running trace, drawn off screen. takeNextPoint reads the value,
 * renderTraceImage adds its point to a copy of the path and strokes it into a new image, and paint
 * shows the last finished image.
 */
#include "KwProbLFO_WaveDispPanel.h"

#include "lookandfeel/KwColourShades.h"

KwProbLFO_WaveDispPanel::KwProbLFO_WaveDispPanel()
{
    setOpaque (true);
}

KwProbLFO_WaveDispPanel::~KwProbLFO_WaveDispPanel() = default;

void KwProbLFO_WaveDispPanel::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    plot = { 0.05f * W, 0.11f * H, juce::jmax (0.0f, W - 0.1f * W), juce::jmax (0.0f, H - 0.22f * H) };
    strokeThickness = juce::jmax (1.0f, 0.023f * H);
}

void KwProbLFO_WaveDispPanel::takeNextPoint()
{
    // A level that does not read as a number counts as 0.
    const auto v = (float) followed.getValue();
    renderTraceImage (v);
    repaint();
}

void KwProbLFO_WaveDispPanel::renderTraceImage (float v)
{
    const juce::ScopedLock sl (lock);
    // A panel without size still gets an image of 1 by 1, as JUCE images need a positive size.
    juce::Image fresh (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
    juce::Graphics g (fresh);
    g.fillAll (backgroundColour);

    auto path = trace;
    ++pointCounter;
    // The counter runs from 0 to 65; the step to 66 clears the path and makes this point number 0.
    if (pointCounter > pointLimit || resetPending)
    {
        newSubPath = true;
        resetPending = false;
        pointCounter = 0;
        path.clear();
    }

    float level = 1.0f - v;
    if (std::isnan (level))
        level = 0.0f;
    // Point 64 lies on the plot's right edge and point 65 one step past it, in the margin: with x
    // 10 and width 128 they are at 138 and 140.
    const juce::Point<float> point ((float) pointCounter * (1.0f / 64.0f) * plot.getWidth() + plot.getX(),
                                    level * plot.getHeight() + plot.getY());
    if (std::exchange (newSubPath, false))
        path.startNewSubPath (point);
    else
        path.lineTo (point);

    g.setColour (palette->getColour (89));
    g.strokePath (path.createPathWithRoundedCorners (256.0f),
                  juce::PathStrokeType (strokeThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setColour (kwshade::darken (backgroundColour, 0.7692308f));
    g.drawRect (fresh.getBounds(), 1);

    // The stored path keeps its straight corners, so the rounding is not applied again to a
    // rounded path.
    image = fresh;
    trace = path;
}

juce::Path KwProbLFO_WaveDispPanel::getTracePath() const
{
    const juce::ScopedLock sl (lock);
    return trace;
}

void KwProbLFO_WaveDispPanel::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (lock);
    g.fillAll (backgroundColour);
    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat());
}
