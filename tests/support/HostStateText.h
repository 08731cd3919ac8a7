#pragma once

#include "plugin/PluginProcessor.h"

#include <string>

// A state as the host holds it, for tests that hand documents in and compare what comes out.
namespace kwtest
{
// The host's form around a document: "VC2!", the length, the text, a zero byte.
inline juce::MemoryBlock hostState (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock stateOf (Kwmarlune2_freeAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}
} // namespace kwtest
