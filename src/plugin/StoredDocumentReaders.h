#pragma once
#include <juce_core/juce_core.h>
#include <functional>
#include <memory>
#include <string_view>

// The parse step of every reader of documents from outside (host state, presets of every
// kind, settings, clipboard), apart from what they then apply, so it runs without a
// processor or an editor. This is the only place that calls the framework's XML parser:
// the size comes first, then the text guard, then the parse, then the document's shape.
struct StoredDocumentReaders
{
    // What one kind of document must look like once parsed: its root and its children.
    struct Shape
    {
        juce::String what;   // "an envelope preset", as the user is told
        std::function<bool (const juce::XmlElement& root)> accepts;
    };
    // A document as read: the root, or why it was refused (then xml is null).
    struct Read
    {
        std::unique_ptr<juce::XmlElement> xml;
        juce::String refusal;
        explicit operator bool() const noexcept { return xml != nullptr; }
    };

    static Read readDocumentBytes (const void* data, size_t numBytes, const Shape& shape);
    static Read readDocumentText (const juce::String& text, const Shape& shape);
    // Never reads more of the file than the guard takes.
    static Read readDocumentFile (const juce::File& file, const Shape& shape);

    // The preset kinds of the editor.
    // A unit preset: the unit's own tree ("MidiFX_Octave" ...); what its children hold is
    // the unit's to read.
    static Shape unitPresetShape (const juce::String& unitTag);
    // A rack: "MidiFxRack" holding unit trees (others are passed over).
    static Shape rackPresetShape();
    // An envelope, from a file or the clipboard: "plx" and a unit number; its children are its points.
    static Shape envelopePresetShape();
    // A Step LFO's rows: "gradil3" (file) or "steplfo" (clipboard), children in row order.
    static Shape stepLfoPresetShape();

    // A state document's text, as a host state and a preset entry carry it. Any text that
    // passes the guard, whatever its root: the callers check that.
    static std::unique_ptr<juce::XmlElement> parseStateText (const void* data, size_t numBytes);
    // The host's binary form: "VC2!", a 32-bit length, the text, a zero byte. The text is
    // empty (no data) when the wrapping is not ours.
    static std::string_view hostStateText (const void* data, int sizeInBytes);
    static std::unique_ptr<juce::XmlElement> parseHostState (const void* data, int sizeInBytes);
    // A main preset: the document in the archive's first entry, whatever its name.
    static std::unique_ptr<juce::XmlElement> readPresetArchive (juce::ZipFile& archive);
    static std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file);
};
