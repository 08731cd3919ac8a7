/*
 * Decides whether a text may go to the XML parser and says why not. check() tests the size, then
 * the encoding, then runs a Scanner over the markup; the scanner stores nothing but a cursor and
 * running counts. Its methods each start at the cursor and leave it after what they accepted, and
 * the first fault ends the scan. readReference() is shared with the scanner's callers, so
 * references are accepted by the same rules wherever it is used.
 */
#include "XmlTextGuard.h"
#include <cstring>

namespace XmlTextGuard
{
namespace
{
using Byte = unsigned char;

// Strict UTF-8: no cut sequence, no overlong form, no code point above U+10FFFF, no NUL.
Fault checkEncoding (const Byte* s, size_t n)
{
    for (size_t i = 0; i < n;)
    {
        const Byte b = s[i];
        if (b == 0)
            return Fault::nulByte;
        if (b < 0x80)
        {
            ++i;
            continue;
        }

        size_t extra = 0;
        Byte lo = 0x80, hi = 0xbf;   // the range of the first continuation byte
        // Lead bytes that match no branch are refused: stray continuation bytes 0x80 to 0xbf, 0xc0
        // and 0xc1, which could only start overlong forms, and 0xf5 upward, which lie beyond
        // U+10FFFF.
        if (b >= 0xc2 && b <= 0xdf)      extra = 1;
        else if (b == 0xe0)              { extra = 2; lo = 0xa0; }
        else if (b >= 0xe1 && b <= 0xef) extra = 2;
        else if (b == 0xf0)              { extra = 3; lo = 0x90; }
        else if (b >= 0xf1 && b <= 0xf3) extra = 3;
        else if (b == 0xf4)              { extra = 3; hi = 0x8f; }
        else                             return Fault::badUtf8;

        // The lead byte counts too: a two-byte sequence whose lead is the last byte has n - i = 1
        // and extra = 1, so it is refused before the missing byte is read.
        if (n - i <= extra)
            return Fault::badUtf8;
        for (size_t k = 1; k <= extra; ++k)
        {
            const Byte c = s[i + k];
            // The narrowed range applies to the first continuation byte alone. After 0xe0 it must
            // be at least 0xa0, as anything lower would encode a character that fits in two bytes;
            // after 0xf4 it must be at most 0x8f, which keeps the value within U+10FFFF.
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xbf))
                return Fault::badUtf8;
        }
        i += extra + 1;
    }
    return Fault::none;
}

// Markup over text already known to be valid UTF-8 without NUL: every byte the grammar
// looks at is ASCII, and bytes of multi-byte characters only ever pass as text.
class Scanner
{
public:
    Scanner (const Byte* data, size_t size) : s (data), n (size) {}

    // Checks the parts in the order they may appear: byte order mark, declaration, comments, one
    // root element, comments. Being at the end afterwards is what rules out a second root or stray
    // text.
    Fault run()
    {
        if (startsWith ("\xef\xbb\xbf"))
            i += 3;
        skipSpace();
        if (startsWith ("<?xml") && i + 5 < n && (isSpace (s[i + 5]) || s[i + 5] == '?'))
        {
            // The declaration holds no markup, and the parser finds its end at the first "?>".
            for (i += 5; ! startsWith ("?>"); ++i)
                if (i >= n || s[i] == '<')
                    return Fault::malformed;
            i += 2;
        }

        if (auto f = skipMisc(); f != Fault::none)
            return f;
        if (! startsWith ("<"))
            return Fault::malformed;
        if (auto f = element (1); f != Fault::none)
            return f;
        // After the root: space and comments only.
        if (auto f = skipMisc(); f != Fault::none)
            return f;
        return i == n ? Fault::none : Fault::malformed;
    }

private:
    static bool isSpace (Byte c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isNameStart (Byte c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    }
    static bool isNameChar (Byte c) noexcept
    {
        return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    bool startsWith (const char* t) const noexcept
    {
        // Checks the bounds for each character, so callers may ask near or at the end of the text
        // and simply get false.
        for (size_t k = 0; t[k] != 0; ++k)
            if (i + k >= n || s[i + k] != (Byte) t[k])
                return false;
        return true;
    }

    void skipSpace() noexcept
    {
        while (i < n && isSpace (s[i]))
            ++i;
    }

    // Moves past the next occurrence of the terminator; false when there is none.
    bool skipPast (const char* terminator) noexcept
    {
        for (; i < n; ++i)
            if (startsWith (terminator))
            {
                i += std::strlen (terminator);
                return true;
            }
        return false;
    }

    bool atDeclaration() const noexcept { return startsWith ("<?") || startsWith ("<!"); }

    // At "<?" or "<!": past the comment, or in content the CDATA section, that starts here.
    // Processing instructions and document types are refused.
    Fault skipDeclaration (bool inContent)
    {
        if (startsWith ("<?"))
            return Fault::processingInstruction;
        if (startsWith ("<!--"))
        {
            // The opening is passed first so that its own dashes cannot serve as the end: "<!-->"
            // is still an open comment.
            i += 4;
            return skipPast ("-->") ? Fault::none : Fault::malformed;
        }
        if (inContent && startsWith ("<![CDATA["))
        {
            i += 9;
            return skipPast ("]]>") ? Fault::none : Fault::malformed;
        }
        // Whatever else starts with "<!" ends here, including a CDATA section outside the root,
        // since inContent is false there.
        return Fault::documentType;
    }

    // Space and comments around the root.
    Fault skipMisc()
    {
        for (skipSpace(); atDeclaration(); skipSpace())
            if (auto f = skipDeclaration (false); f != Fault::none)
                return f;
        return Fault::none;
    }

    bool name()
    {
        if (i >= n || ! isNameStart (s[i]))
            return false;
        while (i < n && isNameChar (s[i]))
            ++i;
        return true;
    }

    Fault reference() { return readReference (s, n, i) != 0 ? Fault::none : Fault::badReference; }

    Fault quotedValue()
    {
        const Byte quote = s[i++];
        // The other kind of quote passes as text. reference() moves the cursor itself, hence the
        // continue without a step.
        while (i < n && s[i] != quote)
        {
            if (s[i] == '<')
                return startsWith ("<?") ? Fault::processingInstruction : Fault::malformed;
            if (s[i] == '&')
            {
                if (auto f = reference(); f != Fault::none)
                    return f;
                continue;
            }
            ++i;
        }
        if (i >= n)
            return Fault::malformed;
        ++i;
        return Fault::none;
    }

    // At '<' of a start tag, `depth` levels down from the document.
    Fault element (int depth)
    {
        // Each level of nesting is one recursive call, so this limit bounds the stack that a
        // deeply nested text can use.
        if (depth > kMaxDepth)
            return Fault::tooDeep;
        // The counter belongs to the scanner and runs over the whole document, while depth falls
        // again when an element ends.
        if (++elements > kMaxElements)
            return Fault::tooManyElements;
        ++i;
        if (! name())
            return Fault::malformed;

        for (int attributes = 0;;)
        {
            // Comparing with this position later shows whether any white space was skipped. The
            // ends "/>" and ">" are tested first because they need none before them.
            const auto before = i;
            skipSpace();
            if (startsWith ("/>"))
            {
                i += 2;
                return Fault::none;
            }
            if (startsWith (">"))
            {
                ++i;
                break;
            }
            if (startsWith ("<?"))
                return Fault::processingInstruction;
            // An attribute needs space before it.
            if (i == before || ! name())
                return Fault::malformed;
            // Two limits apply: the local count starts again with each element, the member count
            // adds up over the document.
            if (++attributes > kMaxAttributes)
                return Fault::tooManyAttributes;
            if (++attributesInAll > kMaxAttributesInAll)
                return Fault::tooManyAttributesInAll;
            skipSpace();
            if (! startsWith ("="))
                return Fault::malformed;
            ++i;
            skipSpace();
            if (! startsWith ("\"") && ! startsWith ("'"))
                return Fault::malformed;
            if (auto f = quotedValue(); f != Fault::none)
                return f;
        }

        // Content up to the end tag.
        for (;;)
        {
            if (i >= n)
                return Fault::malformed;
            // Text is passed byte by byte. Bytes of multi-byte characters are 0x80 or above and so
            // cannot be mistaken for '&' or '<'.
            const Byte c = s[i];
            if (c == '&')
            {
                if (auto f = reference(); f != Fault::none)
                    return f;
                continue;
            }
            if (c != '<')
            {
                ++i;
                continue;
            }
            if (startsWith ("</"))
            {
                i += 2;
                if (! name())
                    return Fault::malformed;
                skipSpace();
                if (! startsWith (">"))
                    return Fault::malformed;
                ++i;
                return Fault::none;
            }
            // Must come before the recursive call, which would otherwise take a comment or CDATA
            // section for a start tag and fail on its name.
            if (atDeclaration())
            {
                if (auto f = skipDeclaration (true); f != Fault::none)
                    return f;
                continue;
            }
            if (auto f = element (depth + 1); f != Fault::none)
                return f;
        }
    }

    const Byte* s;
    size_t n;
    size_t i = 0;
    int elements = 0, attributesInAll = 0;
};
} // namespace

// The order matters: the size test costs nothing and bounds the work that follows, and the scanner
// relies on the encoding having been checked. An empty or null text counts as malformed.
Fault check (const void* data, size_t numBytes)
{
    if (numBytes > kMaxBytes)
        return Fault::tooLarge;
    if (data == nullptr || numBytes == 0)
        return Fault::malformed;
    const auto* bytes = static_cast<const Byte*> (data);
    if (auto f = checkEncoding (bytes, numBytes); f != Fault::none)
        return f;
    return Scanner (bytes, numBytes).run();
}

Fault check (const juce::String& text)
{
    return check (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// A value without '<' passes with no scan. One that has it must be acceptable as a whole document,
// so "a < b" is refused.
bool isSafeValueText (const juce::String& value)
{
    return ! value.containsChar ('<') || accepts (value);
}

// On entry i is at '&'; on success it is just past the ';' and the character is returned. On 0 the
// cursor may have moved part of the way, so a caller has to give up and not carry on from there.
juce::juce_wchar readReference (const unsigned char* s, size_t n, size_t& i) noexcept
{
    ++i;   // '&'
    auto startsWith = [s, n, &i] (const char* t)
    {
        const auto length = std::strlen (t);
        // Comparing the remaining length first keeps memcmp within the text; i never exceeds n
        // here, so the subtraction cannot wrap.
        return n - i >= length && std::memcmp (s + i, t, length) == 0;
    };
    static constexpr struct { const char* name; char c; } named[] = {
        { "amp;", '&' }, { "lt;", '<' }, { "gt;", '>' }, { "quot;", '"' }, { "apos;", '\'' }
    };
    // The names include their semicolon, so "&amp" without one finds no match and is refused.
    for (const auto& r : named)
        if (startsWith (r.name))
        {
            i += std::strlen (r.name);
            return (juce::juce_wchar) r.c;
        }

    if (! startsWith ("#"))
        return 0;
    ++i;
    const bool hex = startsWith ("x");
    if (hex)
        ++i;
    juce::uint32 code = 0;
    int digits = 0;
    for (; i < n && s[i] != ';'; ++i, ++digits)
    {
        const int v = juce::CharacterFunctions::getHexDigitValue (s[i]);
        // Seven digits at most, leading zeros included, keep the sum within 32 bits: the largest
        // are 0xfffffff and 9999999. For "&#x41;" the code goes from 4 to 4 * 16 + 1 = 65, the
        // letter A.
        if (digits >= 7 || v < 0 || (! hex && v > 9))
            return 0;
        code = code * (hex ? 16u : 10u) + (juce::uint32) v;
    }
    // Refuses a reference cut off before its ';', one with no digits such as "&#;", and values
    // beyond Unicode's last code point.
    if (i >= n || digits == 0 || code > 0x10ffff)
        return 0;
    ++i;
    return (juce::juce_wchar) code;
}

const char* describe (Fault fault)
{
    switch (fault)
    {
        case Fault::none:                  return "no fault";
        case Fault::tooLarge:              return "larger than any document of the plug-in";
        case Fault::nulByte:               return "a zero byte inside the text";
        case Fault::badUtf8:               return "not valid UTF-8";
        case Fault::processingInstruction: return "a processing instruction after the declaration";
        case Fault::documentType:          return "a document type declaration";
        case Fault::badReference:          return "an incomplete or invalid character reference";
        case Fault::malformed:             return "not well-formed";
        case Fault::tooDeep:               return "nested too deeply";
        case Fault::tooManyAttributes:     return "an element with too many attributes";
        // As a document too large in bytes: to the user it is the same.
        case Fault::tooManyElements:
        case Fault::tooManyAttributesInAll: return describe (Fault::tooLarge);
    }
    // Reached when the value matches none of the cases above.
    return "damaged";
}
} // namespace XmlTextGuard
