#pragma once
#include <juce_core/juce_core.h>
#include <memory>

class Kwmarlune2_freeAudioProcessor;
class StateTextReader;

// The plug-in state as one XML document: the host stores it in its project and a main
// preset file holds the same document.
struct PluginStateDocument
{
    // Who hands a document in. A host may restore twice in a row, so a host restore keeps
    // the complete-restore period open until the processor's restore timer ends it; any
    // other document ends it at once.
    enum class Origin { hostRestore, preset };

    // The document as XML text, without a header.
    static void writeStateText (Kwmarlune2_freeAudioProcessor& processor, juce::MemoryOutputStream& text);
    static std::unique_ptr<juce::XmlElement> stateAsXml (Kwmarlune2_freeAudioProcessor& processor);

    // Applies a document. One whose root is not the plug-in's own tag changes nothing and
    // gives false.
    static bool readStateXml (Kwmarlune2_freeAudioProcessor& processor, const juce::XmlElement& xml, Origin origin);

    // The host's binary form ("VC2!", length, text, zero byte). Anything that is not a
    // wrapped, undamaged document of ours changes nothing and gives false.
    static void writeToBinary (Kwmarlune2_freeAudioProcessor& processor, juce::MemoryBlock& destination);
    static bool readFromBinary (Kwmarlune2_freeAudioProcessor& processor, const void* data, int sizeInBytes);
    // The same through the framework's parser alone: what the plain reader must agree with.
    static bool readFromBinaryByFramework (Kwmarlune2_freeAudioProcessor& processor, const void* data, int sizeInBytes);
    // Applies a document the plain reader took, exactly as readStateXml applies its element.
    static bool readStateText (Kwmarlune2_freeAudioProcessor& processor, const StateTextReader& reader, Origin origin);
    // Parses a document's text for readStateText; false when the plain reader declines it
    // and the framework's parser must read it.
    static bool prepareTextReader (Kwmarlune2_freeAudioProcessor& processor, StateTextReader& reader,
                                   const void* text, size_t numBytes);

    static constexpr const char* kLearnTag = "midilearn";
    static constexpr const char* kMissingPresetName = "--------";

private:
    // The one loader behind both readers.
    template <typename Source>
    static bool applyDocument (Kwmarlune2_freeAudioProcessor& processor, const Source& document, Origin origin);
};
