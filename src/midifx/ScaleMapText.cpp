/*
 * Converts between the twelve-entry scale map and its text. Reading starts from the identity and
 * overwrites entries from the left, so a short text keeps the identity in its tail.
 */
#include "ScaleMapText.h"
#include "MidiFxDataModelBase.h"

namespace ScaleMapText
{
Entries identity() noexcept
{
    return { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
}

const juce::String& identityText()
{
    static const juce::String text ("SCALE:0 1 2 3 4 5 6 7 8 9 10 11");
    return text;
}

Entries read (const juce::String& text)
{
    auto entries = identity();
    const auto body = text.substring (6);
    const auto isSeparator = [] (juce::juce_wchar c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };

    size_t filled = 0;
    auto p = body.getCharPointer();
    while (filled < entries.size())
    {
        auto tokenEnd = p;
        while (! tokenEnd.isEmpty() && ! isSeparator (*tokenEnd))
            ++tokenEnd;
        const juce::String token (p, tokenEnd);
        // An empty token still fills a slot: "0", two spaces and "2" give 0, 0, 2.
        entries[filled++] = (int) juce::jlimit ((juce::int64) -1, (juce::int64) 12, leadingInteger (token));
        if (tokenEnd.isEmpty())
            break;
        // Steps over exactly one separator. After a trailing one, the next round reads an empty
        // token as 0 before it stops.
        p = tokenEnd + 1;
    }
    return entries;
}

juce::String write (const Entries& entries)
{
    juce::String text ("SCALE:");
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (i > 0)
            text << ' ';
        text << juce::jlimit (-1, 12, entries[i]);
    }
    return text;
}
}
