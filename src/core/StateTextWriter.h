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

// A tree property's value as the tree's element conversion writes it (not binary data).
void writeValue (juce::MemoryOutputStream& out, const juce::var& value);
} // namespace StateTextWriter
