/*
 * Turns icon identifiers into fillable paths and printable names; an icon without bytes gives an
 * empty path, and a value past the name table an empty string.
 */
#include "KwIcons.h"

namespace kwicons
{
juce::Path load (KwIcon icon)
{
    juce::Path p;
    const auto d = data (icon);
    if (d.bytes != nullptr && d.size > 0)
        p.loadPathFromData (d.bytes, d.size);
    return p;
}

const char* name (KwIcon icon) noexcept
{
    static const char* const names[] = {
        "rightChevron", "leftChevron", "keyboard", "padlockClosed", "padlockOpen", "power", "plugIn", "plugOut",
        "circledCross", "popOut", "metronome", "roundChevronLeft", "roundChevronRight", "die", "eraser", "skip",
        "mute", "restart", "exclamationMark", "curvedArrow", "phase", "xSquared", "fuelPump", "doubleBar",
        "questionMark", "inwardArrows", "infoSign", "undo", "redo", "menu", "bottomPanel", "move", "caretDown",
        "caretRight", "pulse", "camera", "stopwatch", "tick", "smoothChevronLeft", "smoothChevronRight",
        "menuBars", "smallPadlockOpen", "smallPadlockClosed",
    };
    // Names are matched to icons by position alone, so a new enumerator needs its name at the same
    // place here. The count is checked, but two swapped names would still compile.
    static_assert (std::size (names) == (size_t) KwIcon::numIcons, "one name per icon");
    const auto i = (size_t) icon;
    return i < std::size (names) ? names[i] : "";
}
} // namespace kwicons
