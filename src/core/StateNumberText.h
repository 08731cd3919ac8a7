#pragma once
#include <juce_core/juce_core.h>
#include <charconv>
#include <cstdint>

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
    const bool negative = *t == '-';
    if (negative)
        ++t;
    const char* digitsStart = t;
    int counted = 0, fraction = 0;
    std::uint64_t mantissa = 0;
    bool counting = false, point = false;
    for (;; ++t)
    {
        const char c = *t;
        if (c >= '0' && c <= '9')
        {
            // The framework drops leading zeros before the point and counts every digit after.
            counting = counting || c != '0' || point;
            if (counting && ++counted <= 18)
                mantissa = mantissa * 10 + (std::uint64_t) (c - '0');
            fraction += point ? 1 : 0;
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
        // Both exact, so the one division rounds as a full conversion does.
        static constexpr double powersOfTen[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
        if (mantissa <= ((std::uint64_t) 1 << 53) && fraction <= 22)
        {
            const double v = (double) mantissa / powersOfTen[fraction];
            return negative ? -v : v;
        }
        double v = 0.0;
        if (std::from_chars (text, t, v).ec == std::errc())
            return v;
    }
    return juce::CharPointer_UTF8 (text).getDoubleValue();
}
} // namespace statetext
