#pragma once
#include <juce_graphics/juce_graphics.h>

#include <functional>

// Cached pictures of a panel's unchanging parts are made at the density of the pixels
// they end up on: an image made at 1x and stretched onto a 200 % display blurs every edge.
namespace kwpixels
{
// Physical pixels per unit of what g draws onto: the display's scale and every transform,
// kept to quarter steps within 1..4 so that rounding jitter never remakes an image.
float drawScale (juce::Graphics& g);

// An image of w x h units at scale (at least 1 x 1 pixels), with paint drawing in units.
juce::Image make (juce::Image::PixelFormat format, int w, int h, float scale,
                  const std::function<void (juce::Graphics&)>& paint);
} // namespace kwpixels
