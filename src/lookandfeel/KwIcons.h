#pragma once

#include <juce_graphics/juce_graphics.h>

// The button and label icons, compiled in as path data (the framework's path
// stream format, filled with the non-zero rule) and decoded at every paint.
// Only an icon's proportions matter: drawers always scale it into their box.
// The data is written by tools/iconbake from the shapes there; edit those.
enum class KwIcon
{
    // Sharp chevrons, closed hexagons.
    rightChevron, leftChevron,
    keyboard,
    padlockClosed, padlockOpen,
    power,
    plugIn, plugOut,
    circledCross,
    popOut,
    metronome,
    // Thick chevrons with rounded ends and tip.
    roundChevronLeft, roundChevronRight,
    die, eraser,
    skip, mute, restart, exclamationMark, curvedArrow,
    phase, xSquared, fuelPump,
    doubleBar, questionMark, inwardArrows, infoSign,
    undo, redo,
    menu,
    bottomPanel,
    move,
    caretDown, caretRight,
    pulse, camera, stopwatch,
    tick,
    // Chevrons of the modulation editors, with rounded corners.
    smoothChevronLeft, smoothChevronRight,
    menuBars,
    smallPadlockOpen, smallPadlockClosed,
    numIcons
};

namespace kwicons
{
struct Data
{
    const unsigned char* bytes = nullptr;
    size_t size = 0;
};

// The compiled-in bytes of one icon; empty for numIcons.
Data data (KwIcon icon) noexcept;
// A fresh path decoded from the compiled-in data.
juce::Path load (KwIcon icon);
// The identifier of the icon (as in KwIcon), for listings and test messages.
const char* name (KwIcon icon) noexcept;
} // namespace kwicons
