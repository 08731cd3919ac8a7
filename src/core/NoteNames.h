#pragma once
#include <juce_core/juce_core.h>

namespace kwhostinfo
{
enum class HostKind { unknown, cubase, logic, reaper, flStudio, proTools };
}

// Note names as the host numbers its octaves: key 60 is C3, C4 or C5 depending on the host.
// Sharps only; a negative octave puts its minus sign before the name ("-C2").
juce::String noteNameForHostKind (int key, kwhostinfo::HostKind host);
