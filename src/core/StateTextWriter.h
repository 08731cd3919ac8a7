#pragma once
#include <juce_core/juce_core.h>

// Value texts of the state document, as the framework's element writer would give them
// (stored sessions and presets hold these texts), written straight into one stream.
namespace StateTextWriter
{
// An attribute value as XML text; the parser gives back the very string.
void writeEscaped (juce::MemoryOutputStream& out, const juce::String& text);

// A double as the framework's double-valued attribute setter writes it.
void writeDouble (juce::MemoryOutputStream& out, double v);

// The same texts into a buffer of kMaxNumberText bytes; they give the length.
constexpr size_t kMaxNumberText = 64;
size_t formatDouble (double v, char* buffer);
size_t formatInt (int v, char* buffer);

// A tree property's value as the tree's element conversion writes it (not binary data).
void writeValue (juce::MemoryOutputStream& out, const juce::var& value);
} // namespace StateTextWriter
