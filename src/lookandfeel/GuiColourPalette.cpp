/*
 * Fills a fixed table of colours once and answers lookups by index. The constructor writes literal
 * colours first and derives further entries from ones already in the table, so the order of its
 * statements is part of the result: an entry moved ahead of its source would derive from a default
 * transparent black. Nothing writes the table after construction. A lookup by group and column
 * ends in the single-entry lookup, which holds the bounds check.
 */
#include "GuiColourPalette.h"

GuiColourPalette::GuiColourPalette()
{
    auto& c = colours;
    auto set = [&c] (int n, juce::uint32 argb) { c[(size_t) n] = juce::Colour (argb); };
    // An amount a leaves 1 / (1 + a) of each channel's distance to 255 here, and 1 / (1 + a) of
    // the channel itself in darker. Amounts above 1 are therefore valid and never quite reach
    // white or black.
    auto brighter = [&c] (int n, int from, float amount) { c[(size_t) n] = c[(size_t) from].brighter (amount); };
    auto darker = [&c] (int n, int from, float amount) { c[(size_t) n] = c[(size_t) from].darker (amount); };
    auto copy = [&c] (int n, int from) { c[(size_t) n] = c[(size_t) from]; };

    set (0, 0xff202020);
    for (int col = 0; col < 4; ++col)
    {
        set (1 + col, 0xff616263);
        set (5 + col, 0xff1e2123);
    }
    set (9, 0xffdcdcdc);  set (10, 0xff30353c);  set (11, 0xffdcdcdc);  set (12, 0xffdcdcdc);
    set (13, 0xffb4b4b4); set (15, 0xffb4b4b4);  set (16, 0xffb4b4b4);
    brighter (14, 10, 0.18f);

    // Column 1 derives from entry 10 and columns 2 and 3 from entries 11 and 12;
    // column 0 from entry 9. kind: 'd' darker, 'b' brighter, '=' copy.
    struct Rule { int base; char kind0; float a0; char kind1; float a1; char kind23; float a23; };
    // Row 17, for example, makes 17 from entry 9 darkened by 0.5 (channel 220 becomes 146), 18
    // from entry 10 brightened by 0.2, and 19 and 20 from entries 11 and 12 darkened by 0.5.
    const Rule rules[] = {
        { 17, 'd', 0.5f,  'b', 0.2f,  'd', 0.5f },
        { 25, 'd', 0.45f, 'b', 0.38f, 'd', 0.25f },
        { 29, 'd', 0.5f,  'd', 0.8f,  'd', 0.5f },
        { 33, '=', 0.0f,  '=', 0.0f,  '=', 0.0f },
        { 37, '=', 0.0f,  'd', 0.35f, '=', 0.0f },
        { 41, 'd', 0.5f,  'b', 0.3f,  'd', 0.5f },
        { 45, 'd', 0.1f,  'd', 0.2f,  'd', 0.1f },
        { 53, 'd', 0.9f,  'b', 0.5f,  'd', 0.8f },
        { 57, 'd', 0.8f,  'b', 0.35f, 'd', 0.8f },
        { 61, '=', 0.0f,  'b', 0.8f,  '=', 0.0f },
        { 65, '=', 0.0f,  'b', 0.8f,  '=', 0.0f },
        { 69, 'b', 0.2f,  'b', 0.2f,  'b', 0.2f },
    };
    auto apply = [&] (int n, int from, char kind, float amount)
    {
        if (kind == 'd')      darker (n, from, amount);
        else if (kind == 'b') brighter (n, from, amount);
        else                  copy (n, from);
    };
    for (const auto& r : rules)
    {
        apply (r.base,     9,  r.kind0,  r.a0);
        apply (r.base + 1, 10, r.kind1,  r.a1);
        apply (r.base + 2, 11, r.kind23, r.a23);
        apply (r.base + 3, 12, r.kind23, r.a23);
    }

    // 21-24 and 49-52: column 1 from entry 50 (after it is final), columns 2 and 3 copy 7 and 8.
    darker (49, 9, 1.9f);  brighter (50, 10, 0.7f); copy (51, 7); copy (52, 8);
    darker (21, 9, 1.9f);  brighter (22, 50, 0.2f); copy (23, 7); copy (24, 8);

    set (73, 0xfffed770); set (74, 0xfff29f8f); set (75, 0xfffb7552); set (76, 0xff47908e);
    set (77, 0xfffed770);
    copy (78, 74); copy (79, 75); copy (80, 76);
    for (int col = 0; col < 4; ++col)
    {
        // Entries 77..80 already repeat 73..76, so after this loop all four groups from 73 to 88
        // hold the same four colours.
        copy (81 + col, 73 + col);
        copy (85 + col, 73 + col);
    }

    copy (89, 5);
    for (int col = 0; col < 4; ++col)
        brighter (90 + col, 1 + col, 1.5f);

    const juce::uint32 units[] = { 0xff0073a8, 0xff00885a, 0xffb5a42e, 0xffaf0082,
                                   0xff0073a8, 0xff00885a, 0xffbbac41, 0xffb20c87,
                                   0xff0073a8, 0xff00885a, 0xffb5a42e, 0xffaf0082,
                                   0xffe74236, 0xffe74236, 0xffe74236, 0xffe74236 };
    for (int i = 0; i < 16; ++i)
        set (94 + i, units[i]);

    brighter (110, 5, 0.35f);
    // Entry 111 must be final before 112 and 114..117, which all derive from it.
    brighter (111, 6, 0.22f);
    darker (112, 111, 0.25f);
    brighter (113, 6, 0.38f);
    darker (114, 111, 1.0f);
    brighter (115, 111, 1.0f);
    darker (116, 111, 0.23f);
    darker (117, 111, 1.2f);
    set (118, 0xff858585);
    brighter (119, 6, 0.45f);
    set (120, 0xff414b64);
    set (121, 0xffccced4);
}

juce::Colour GuiColourPalette::getColour (int entry) const noexcept
{
    if (entry < 0 || entry >= numEntries)
    {
        // Debug builds flag the bad index here; release builds go straight on to the fallback.
        jassertfalse;
        return juce::Colour (0xff000000);
    }
    return colours[(size_t) entry];
}

juce::Colour GuiColourPalette::getGroupColour (int groupBase, int column) const noexcept
{
    // Only the column is limited: base 17 with column 9 reads entry 20, while base 120 with column
    // 3 asks for 123 and gets the black fallback.
    return getColour (groupBase + juce::jlimit (0, 3, column));
}
