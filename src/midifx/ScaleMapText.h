#pragma once
#include <juce_core/juce_core.h>
#include <array>

// The scale map's text form: six prefix characters ("SCALE:" when written), then twelve
// integers -1..12 separated by single spaces. Entry i is the output step of input step i,
// -1 removes the note. The editor and the Scale model read it the same way.
namespace ScaleMapText
{
    using Entries = std::array<int, 12>;

    Entries identity() noexcept;
    const juce::String& identityText();

    // Skips the first six characters whatever they are, splits the rest at every space,
    // newline, carriage return and tab (two separators in a row give an empty token),
    // reads each token's leading integer (0 when it has none) clamped to -1..12. Exactly
    // twelve entries: tokens past the twelfth are ignored, missing entries are the identity's.
    Entries read (const juce::String& text);

    // "SCALE:" and the twelve entries clamped to -1..12.
    juce::String write (const Entries& entries);
}
