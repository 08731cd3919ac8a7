#pragma once
#include <juce_core/juce_core.h>
#include <vector>

// The rack order's text form: "MIDIFX:" and one code per placed unit, separated by spaces,
// newlines, carriage returns or tabs. A code is (effect type + 1) * 10, plus 1 while the
// unit's panel is minimised. The editor and the engine read it the same way.
namespace RackOrderText
{
    // A new instance's rack: Octave, Transpose, Scale.
    constexpr const char* kDefaultOrder = "MIDIFX:20 10 40";

    struct Unit
    {
        int type = 0;
        bool minimised = false;
        bool operator== (const Unit& o) const noexcept { return type == o.type && minimised == o.minimised; }
    };
    using Units = std::vector<Unit>;

    // The empty text is the empty rack. Any other text must start with "MIDIFX:" exactly
    // (case and all, nothing before it), else it is refused: false, units untouched, and
    // the order in force stays. A token counts by its leading integer (0 when it has
    // none); a type out of range is clamped to the first or last; a unit named twice keeps
    // its first place.
    bool read (const juce::String& text, Units& units);

    // "MIDIFX:" and the codes; the empty rack is the empty text.
    juce::String write (const Units& units);
}
