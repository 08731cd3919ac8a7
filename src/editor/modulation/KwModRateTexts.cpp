#include "KwModRateTexts.h"

#include "modulation/KwMod_LfoEngine.h"
#include "modulation/ModEngineSupport.h"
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
    const float v = modsupport::limited ((float) x, 0.0f, 1.0f, 0.5f);
    const float hz = KwMod_LfoEngine<float>::freeRateToHz (v);
    // Thousandths below 1 Hz, where hundredths would hide most of the rate.
    const int decimals = hz < 0.9995f ? 3 : 2;
    const int unit = decimals == 3 ? 1000 : 100;
    // Written from the integer, so no rounding or locale gets in the way.
    const int k = juce::roundToInt (hz * (float) unit);
    juce::String text (k / unit);
    if (int fraction = k % unit; fraction != 0)
    {
        int digits = decimals;
        while (fraction % 10 == 0)
        {
            fraction /= 10;
            --digits;
        }
        text << "." << juce::String (fraction).paddedLeft ('0', digits);
    }
    while (text.length() < 5)
        text << " ";
    return text + "Hz";
}
