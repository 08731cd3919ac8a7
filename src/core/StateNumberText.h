#pragma once
#include <juce_core/juce_core.h>
#include <charconv>

// Numbers of the state document read from their text.
namespace statetext
{
// What the framework's string-to-double conversion gives for a zero-terminated text. The
// plain decimals the plug-in writes (a sign, at most 18 digits that count, no exponent)
// are read by the standard library, which rounds as the framework's C-library call does;
// any other text goes through the framework itself.
inline double readDouble (const char* text) noexcept
{
    const char* t = text;
    if (*t == '-')
        ++t;
    const char* digitsStart = t;
    int counted = 0;
    bool counting = false, point = false;
    for (;; ++t)
    {
        const char c = *t;
        if (c >= '0' && c <= '9')
        {
            // The framework drops leading zeros before the point and counts every digit after.
            counting = counting || c != '0' || point;
            counted += counting ? 1 : 0;
        }
        else if (c == '.' && ! point)
        {
            point = true;
        }
        else
        {
            break;
        }
    }
    const auto length = t - digitsStart;
    if (*t == 0 && length > 0 && *digitsStart != '.' && t[-1] != '.' && counted <= 18)
    {
        // No digit that counts: the framework's C-library call converts nothing and gives +0.
        if (counted == 0)
            return 0.0;
        double v = 0.0;
        if (std::from_chars (text, t, v).ec == std::errc())
            return v;
    }
    return juce::CharPointer_UTF8 (text).getDoubleValue();
}
} // namespace statetext
