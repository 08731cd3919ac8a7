/*
 * Converts between the rack order's text and its unit list. Reading fills a separate list and
 * replaces the caller's units at the end, so a refused text changes nothing.
 */
#include "RackOrderText.h"
#include "MidiFxDataModelBase.h"
#include "MidiFxType.h"
#include <algorithm>

namespace RackOrderText
{
bool read (const juce::String& text, Units& units)
{
    if (text.isEmpty())
    {
        units.clear();
        return true;
    }
    if (! text.startsWith ("MIDIFX:"))
        return false;

    // Separate from units because a wrong prefix has already returned and the caller's list is
    // replaced only once it is complete.
    Units fresh;
    for (const auto& token : juce::StringArray::fromTokens (text.substring (7), " \n\r\t", ""))
    {
        if (token.isEmpty())
            continue;
        // 64-bit, so a huge code clamps to the last type instead of wrapping.
        const juce::int64 code = leadingInteger (token);
        // Code 41 gives type 3 and a minimised panel; code 5 gives -1, clamped to 0.
        const int type = (int) juce::jlimit ((juce::int64) 0, (juce::int64) (kNumMidiFxTypes - 1), code / 10 - 1);
        if (std::none_of (fresh.begin(), fresh.end(), [type] (const Unit& u) { return u.type == type; }))
            fresh.push_back ({ type, code % 10 >= 1 });
    }
    units = std::move (fresh);
    return true;
}

juce::String write (const Units& units)
{
    if (units.empty())
        return {};
    juce::String text ("MIDIFX:");
    for (size_t i = 0; i < units.size(); ++i)
    {
        if (i > 0)
            text << ' ';
        text << juce::String (units[i].type + 1) << (units[i].minimised ? "1" : "0");
    }
    return text;
}
}
