/*
 * Turns typed text into a record length and hands it to the knob. isPlainNumber decides whether
 * the text is a number, parseLength converts and clamps it, and applyEntry leaves the knob alone
 * when there is no target or no number.
 */
#include "KwRecLengCountWndw.h"

namespace
{
// An optional sign, digits with at most one decimal point, an optional exponent.
bool isPlainNumber (const juce::String& text)
{
    auto p = text.getCharPointer();
    const auto isDigit = [] (juce::juce_wchar c) { return c >= '0' && c <= '9'; };
    if (*p == '+' || *p == '-')
        ++p;
    int digits = 0;
    bool point = false;
    for (; ! p.isEmpty(); ++p)
    {
        if (isDigit (*p))             ++digits;
        else if (*p == '.' && ! point) point = true;
        else                           break;
    }
    // ".5" and "5." pass; a lone sign or point does not.
    if (digits == 0)
        return false;
    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        int exponentDigits = 0;
        for (; isDigit (*p); ++p)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return p.isEmpty();
}
} // namespace

KwRecLengCountWndw::KwRecLengCountWndw (const juce::String& title, juce::Colour background, juce::Colour text,
                                        juce::Slider& knob)
    : KwResetCountWndw (title, background, text, knob)
{
}

std::optional<float> KwRecLengCountWndw::parseLength (const juce::String& text)
{
    const auto trimmed = text.trim();
    // Must come before the conversion, which reads text that is no number as 0.
    if (! isPlainNumber (trimmed))
        return std::nullopt;
    const auto value = (float) trimmed.getDoubleValue();
    // A number too large for a float becomes infinite: "1e50" gives 128 and "-1e50" gives 0.
    if (! std::isfinite (value))
        return value > 0.0f ? 128.0f : 0.0f;
    return juce::jlimit (0.0f, 128.0f, value);
}

void KwRecLengCountWndw::applyEntry (const juce::String& text)
{
    if (auto* knob = getTarget())
        if (const auto length = parseLength (text))
            knob->setValue (*length, juce::sendNotification);
}
