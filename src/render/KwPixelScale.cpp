/*
 * Measures the pixel density behind g and draws unit-sized pictures into a cleared image of that
 * density.
 */
#include "KwPixelScale.h"

#include <cmath>

namespace kwpixels
{
float drawScale (juce::Graphics& g)
{
    const float s = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! std::isfinite (s))
        return 1.0f;
    // A factor of 1.1 gives 1.0 and 1.13 gives 1.25.
    return juce::jlimit (1.0f, 4.0f, std::round (s * 4.0f) / 4.0f);
}

juce::Image make (juce::Image::PixelFormat format, int w, int h, float scale,
                  const std::function<void (juce::Graphics&)>& paint)
{
    // 33 units at 1.25 make 41 pixels.
    const int pw = juce::jmax (1, juce::roundToInt ((float) w * scale));
    const int ph = juce::jmax (1, juce::roundToInt ((float) h * scale));
    juce::Image image (format, pw, ph, true);
    juce::Graphics g (image);
    if (scale != 1.0f)
        g.addTransform (juce::AffineTransform::scale (scale));
    paint (g);
    return image;
}
} // namespace kwpixels
