/*
 * Turns property values into the attribute texts of a state document. writeValue() picks the form
 * by the value's type: numbers are formatted into a small stack buffer and written from there,
 * while strings go through writeEscaped(). The format functions return a length and add no
 * terminator, so callers must use that length. The functions keep no state between calls.
 */
#include "StateTextWriter.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

void StateTextWriter::writeEscaped (juce::MemoryOutputStream& out, const juce::String& text)
{
    // Steps through whole characters, not bytes, so a character outside ASCII becomes one numeric
    // reference: é is written as "&#233;" and a tab as "&#9;". The output is thus printable ASCII
    // throughout.
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        switch (c)
        {
            case '&': out << "&amp;"; break;
            case '"': out << "&quot;"; break;
            case '<': out << "&lt;"; break;
            case '>': out << "&gt;"; break;
            default:
                if (c < 0x20 || c > 0x7e) out << "&#" << (int) c << ';';
                else                      out.writeByte ((char) c);
                break;
        }
    }
}

// Without the framework's stream-based formatter: the same fixed-point digits by the same
// decimal-place table, trailing zeros trimmed to one.
size_t StateTextWriter::formatDouble (double v, char* buffer)
{
    const double a = std::abs (v);
    // Negative zero is left out here: its magnitude is below 1.0e-5, so it takes the framework's
    // path below.
    if (v == 0.0 && ! std::signbit (v))
    {
        std::memcpy (buffer, "0.0", 3);
        return 3;
    }
    // This also keeps the cast to int further down in range, since what gets past it is finite and
    // below one million.
    if (! std::isfinite (v) || a >= 1.0e6 || a <= 1.0e-5)
    {
        // The framework's own text: short, a mantissa and an exponent at most.
        const auto text = juce::var (v).toString();
        const auto length = std::min (text.getNumBytesAsUTF8(), kMaxNumberText);
        std::memcpy (buffer, text.toRawUTF8(), length);
        return length;
    }
    if ((double) (int) v == v)
    {
        auto* end = std::to_chars (buffer, buffer + kMaxNumberText, (int) v).ptr;
        std::memcpy (end, ".0", 2);
        return (size_t) (end + 2 - buffer);
    }
    // The number of places gives 16 significant digits in each range: 12.5 has two digits before
    // the point and gets 14 after it, while 0.0125 gets 17, the first of them a zero.
    const int places = a < 1.0 ? (a >= 1.0e-1 ? 16 : a >= 1.0e-2 ? 17 : a >= 1.0e-3 ? 18 : a >= 1.0e-4 ? 19 : 20)
                     : a < 1.0e1 ? 15 : a < 1.0e2 ? 14 : a < 1.0e3 ? 13 : a < 1.0e4 ? 12 : a < 1.0e5 ? 11 : 10;
    const auto result = std::to_chars (buffer, buffer + kMaxNumberText, v, std::chars_format::fixed, places);
    auto* end = result.ptr;
    // Stops at the digit after the point, so 0.1000000000000000 becomes 0.1, and
    // 2.9999999999999996, which rounds to 3.000000000000000, becomes 3.0.
    while (end - buffer > 2 && end[-1] == '0' && end[-2] != '.')
        --end;
    return (size_t) (end - buffer);
}

size_t StateTextWriter::formatInt (int v, char* buffer)
{
    return (size_t) (std::to_chars (buffer, buffer + kMaxNumberText, v).ptr - buffer);
}

void StateTextWriter::writeDouble (juce::MemoryOutputStream& out, double v)
{
    char buffer[kMaxNumberText];
    out.write (buffer, formatDouble (v, buffer));
}

void StateTextWriter::writeValue (juce::MemoryOutputStream& out, const juce::var& value)
{
    // Integers and switches without a string each: a snapshot saves thousands.
    if (value.isDouble())
    {
        writeDouble (out, (double) value);
    }
    else if (value.isInt())
    {
        char buffer[kMaxNumberText];
        out.write (buffer, formatInt ((int) value, buffer));
    }
    else if (value.isBool())
    {
        out.writeByte ((bool) value ? '1' : '0');
    }
    else
    {
        writeEscaped (out, value.toString());
    }
}
