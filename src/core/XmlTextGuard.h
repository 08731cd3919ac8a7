#pragma once
#include <juce_core/juce_core.h>
#include <cstddef>

// Checks a stored document's text before the framework's XML parser sees it. That parser
// loops forever on a processing instruction followed by text inside an element, reads past
// the end of its text on a multi-byte character cut short or a character reference cut
// short, expands document-type entities without end, and recurses once per nesting level.
// So only well-formed text of the kind the plug-in writes gets through: strict UTF-8, an
// optional XML declaration at the start, elements, attributes in quotes, text, complete
// character references, comments and CDATA. Everything else is damage.
namespace XmlTextGuard
{
enum class Fault
{
    none,
    tooLarge,
    nulByte,
    badUtf8,
    processingInstruction,
    documentType,
    badReference,
    malformed,
    tooDeep,
    tooManyAttributes,
    tooManyElements,
    tooManyAttributesInAll
};

// Far above anything the plug-in writes: its state document is under 1 MB and three
// levels deep; its widest element, the root, carries one attribute per host parameter
// (about 2500).
constexpr size_t kMaxBytes = 8 * 1024 * 1024;
constexpr int kMaxDepth = 64;
constexpr int kMaxAttributes = 16384;
// A parser builds an object for every element and attribute: 8 MiB of empty elements
// took it 1.1 s and 458 MB. The plug-in's fullest state (every sequencer type and every
// envelope point in use) has under 2,000 elements and under 30,000 attributes.
constexpr int kMaxElements = 100000;
constexpr int kMaxAttributesInAll = 400000;

Fault check (const void* data, size_t numBytes);
Fault check (const juce::String& text);
inline bool accepts (const void* data, size_t numBytes) { return check (data, numBytes) == Fault::none; }
inline bool accepts (const juce::String& text) { return check (text) == Fault::none; }

// A property value that the framework's settings writer tries to read as XML before it
// stores it: one that holds no markup at all is safe, one that does must pass the check.
bool isSafeValueText (const juce::String& value);

const char* describe (Fault fault);

// The character reference at text[i] == '&': one of the five named ones, or a numeric one
// for a character other than NUL, up to U+10FFFF. Gives the character and moves i past the
// ';', or gives 0 for anything else.
juce::juce_wchar readReference (const unsigned char* text, size_t size, size_t& i) noexcept;
} // namespace XmlTextGuard
