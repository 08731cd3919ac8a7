#pragma once
#include <juce_graphics/juce_graphics.h>

// Colour shades of the panels, by factor k: each of red, green and blue in single
// precision, truncated; alpha kept.
// Lightened: c becomes 255 - (255 - c) * k.
inline juce::Colour kwLightened (juce::Colour c, float k) noexcept
{
    const auto f = [k] (juce::uint8 v) { return (juce::uint8) (255.0f - (float) (255 - v) * k); };
    return juce::Colour (f (c.getRed()), f (c.getGreen()), f (c.getBlue()), c.getAlpha());
}

// Darkened: c becomes c * k.
inline juce::Colour kwDarkened (juce::Colour c, float k) noexcept
{
    const auto f = [k] (juce::uint8 v) { return (juce::uint8) ((float) v * k); };
    return juce::Colour (f (c.getRed()), f (c.getGreen()), f (c.getBlue()), c.getAlpha());
}
