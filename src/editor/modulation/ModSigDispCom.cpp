#include "ModSigDispCom.h"

#include "lookandfeel/KwColourShades.h"

#include <cmath>

ModSigDispCom::ModSigDispCom()
{
    setOpaque (true);
    // It paints 25 times a second while its unit plays; unclipped, the strip around it
    // neither clips to it nor checks it against its other children.
    setPaintingIsUnclipped (true);
}

void ModSigDispCom::setLevel (float x)
{
    const float shown = std::isfinite (x) ? juce::jlimit (0.0f, 1.0f, x) : 0.0f;
    if (shown == level)
        return;
    const auto area = changedArea (level, shown, getWidth(), getHeight());
    level = shown;
    ++renders;
    repaint (area);
}

juce::Rectangle<int> ModSigDispCom::changedArea (float from, float to, int width, int height)
{
    // Beyond its bounds a meter changes nothing, and a repaint there would make the strip
    // behind it paint too.
    const float w = (float) width;
    const int left = (int) std::floor (juce::jmin (from, to) * w);
    const int right = (int) std::ceil (juce::jmax (from, to) * w);
    return juce::Rectangle<int> (left - 1, 0, right - left + 2, height).getIntersection ({ width, height });
}

void ModSigDispCom::paint (juce::Graphics& g)
{
    // Three fills: cheaper than any cached image, and sharp at every scale. Painting is
    // unclipped, so each stays within the meter.
    const auto bounds = getLocalBounds();
    g.setColour (backgroundColour);
    g.fillRect (bounds);
    g.setColour (kwshade::darken (barColour, 0.625f).withAlpha ((juce::uint8) 0x1a));
    g.fillRect (bounds);
    g.setColour (kwshade::lighten (barColour, 0.8333333f).withAlpha ((juce::uint8) 0xb2));
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth() * level, (float) getHeight()));
}
