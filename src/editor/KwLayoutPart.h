#pragma once

#include <juce_core/juce_core.h>

// A fraction of a length in whole pixels, as the panels' layouts are given.
namespace kwlayout
{
inline int part (float fraction, int length) noexcept { return (int) (fraction * (float) length); }
inline int partAtLeastZero (float fraction, int length) noexcept { return juce::jmax (0, part (fraction, length)); }
} // namespace kwlayout
