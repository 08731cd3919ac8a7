#include "ModSigDispCom.h"

#include "lookandfeel/KwColourShades.h"

#include <cmath>

ModSigDispCom::ModSigDispCom()
{
    setOpaque (true);
}

void ModSigDispCom::setLevel (float x)
{
    const float shown = std::isfinite (x) ? juce::jlimit (0.0f, 1.0f, x) : 0.0f;
    if (shown == level)
        return;
    // Only the stretch between the old and the new end of the bar changes.
    const float w = (float) getWidth();
    const int from = (int) std::floor (juce::jmin (level, shown) * w);
    const int to = (int) std::ceil (juce::jmax (level, shown) * w);
    level = shown;
    ++renders;
    repaint (from - 1, 0, to - from + 2, getHeight());
}

void ModSigDispCom::paint (juce::Graphics& g)
{
    // Three fills: cheaper than any cached image, and sharp at every scale.
    g.fillAll (backgroundColour);
    g.fillAll (kwshade::darken (barColour, 0.625f).withAlpha ((juce::uint8) 0x1a));
    g.setColour (kwshade::lighten (barColour, 0.8333333f).withAlpha ((juce::uint8) 0xb2));
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth() * level, (float) getHeight()));
}
