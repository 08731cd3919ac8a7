#include "KwModRateTexts.h"

#include "core/CurveTables.h"
#include "lookandfeel/KwSyncRateTexts.h"

#include <cmath>

juce::String syncRateText (double x)
{
    const double scaled = x * 26.9999;
    // Checked before the conversion, which is undefined for far-off values.
    if (! std::isfinite (scaled) || scaled <= -1.0 || scaled >= 27.0)
        return {};
    return kwSyncRateTexts()[(size_t) (int) scaled];
}

juce::String freeLfoRateText (double x)
{
    const float hundredths = std::floor (mapExpCurve20 ((float) x) * 2002.0f + 1.0f);
    // Whole hundredths: written from the integer, so no rounding or locale gets in the way.
    const int k = (int) hundredths;
    juce::String text (k / 100);
    if (const int cents = k % 100; cents != 0)
        text << "." << (cents % 10 == 0 ? juce::String (cents / 10) : juce::String (cents).paddedLeft ('0', 2));
    while (text.length() < 5)
        text << " ";
    return text + "Hz";
}
