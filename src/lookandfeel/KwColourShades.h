#pragma once

#include <juce_graphics/juce_graphics.h>

// Shades of a panel or palette colour with the factors the panels use (0.7692308 for
// 1/1.3 and so on). Each channel is truncated to an integer; alpha is kept.
namespace kwshade
{
inline juce::uint8 lightenChannel (juce::uint8 v, float k) noexcept
{
    return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * k);
}

inline juce::uint8 darkenChannel (juce::uint8 v, float k) noexcept
{
    return (juce::uint8) (int) ((float) v * k);
}

// Each of red, green and blue v becomes 255 - (255 - v) * k.
inline juce::Colour lighten (juce::Colour c, float k) noexcept
{
    return juce::Colour (lightenChannel (c.getRed(), k), lightenChannel (c.getGreen(), k),
                         lightenChannel (c.getBlue(), k), c.getAlpha());
}

// Each of red, green and blue v becomes v * k.
inline juce::Colour darken (juce::Colour c, float k) noexcept
{
    return juce::Colour (darkenChannel (c.getRed(), k), darkenChannel (c.getGreen(), k),
                         darkenChannel (c.getBlue(), k), c.getAlpha());
}
} // namespace kwshade
