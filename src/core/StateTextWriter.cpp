#include "StateTextWriter.h"
#include <charconv>
#include <cmath>

void StateTextWriter::writeEscaped (juce::MemoryOutputStream& out, const juce::String& text)
{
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
void StateTextWriter::writeDouble (juce::MemoryOutputStream& out, double v)
{
    const double a = std::abs (v);
    if (v == 0.0 && ! std::signbit (v))
    {
        out << "0.0";
        return;
    }
    if (! std::isfinite (v) || a >= 1.0e6 || a <= 1.0e-5)
    {
        out << juce::var (v).toString();
        return;
    }
    if ((double) (int) v == v)
    {
        out << (int) v << ".0";
        return;
    }
    const int places = a < 1.0 ? (a >= 1.0e-1 ? 16 : a >= 1.0e-2 ? 17 : a >= 1.0e-3 ? 18 : a >= 1.0e-4 ? 19 : 20)
                     : a < 1.0e1 ? 15 : a < 1.0e2 ? 14 : a < 1.0e3 ? 13 : a < 1.0e4 ? 12 : a < 1.0e5 ? 11 : 10;
    char buffer[48];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), v, std::chars_format::fixed, places);
    auto* end = result.ptr;
    while (end - buffer > 2 && end[-1] == '0' && end[-2] != '.')
        --end;
    out.write (buffer, (size_t) (end - buffer));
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
        char buffer[16];
        const auto result = std::to_chars (buffer, buffer + sizeof (buffer), (int) value);
        out.write (buffer, (size_t) (result.ptr - buffer));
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
