/*
 * Feeds byte strings to the XML guard and compares the fault it reports with the expected one,
 * from hand-written damage to text built just inside and just past each limit. The builders below
 * produce nested, wide and many-child documents from the guard's own constants, so the boundary
 * cases follow when a limit changes. The last test runs the other way round: a processor writes
 * its host state, a preset and its settings, and the guard and the readers must accept the result.
 */
#include "support/ProcessorTestRig.h"

#include "plugin/KwMainPresets.h"
#include "plugin/PluginStateDocument.h"
#include "plugin/StoredDocumentReaders.h"
#include "core/XmlTextGuard.h"
#include "support/ScopedTestHome.h"

namespace
{
using Fault = XmlTextGuard::Fault;

// Passes the length along with the pointer, so a NUL inside the text reaches the guard instead of
// ending the string early.
Fault check (const std::string& text) { return XmlTextGuard::check (text.data(), text.size()); }

// Each element holds the next one, so the depth equals levels: nested (2) gives <a><a></a></a>.
std::string nested (int levels)
{
    std::string s;
    for (int i = 0; i < levels; ++i) s += "<a>";
    for (int i = 0; i < levels; ++i) s += "</a>";
    return s;
}

// The index makes each name different, so no attribute is a duplicate: withAttributes (2) gives <a
// p0="0" p1="0"/>.
std::string withAttributes (int count)
{
    std::string s = "<a";
    for (int i = 0; i < count; ++i)
        s += " p" + std::to_string (i) + "=\"0\"";
    return s + "/>";
}

// A root holding `children` small elements of `attributesEach` attributes.
std::string manyChildren (int children, int attributesEach)
{
    std::string child = "<b";
    for (int i = 0; i < attributesEach; ++i)
        child += " p" + std::to_string (i) + "=\"0\"";
    child += "/>";
    std::string s = "<a>";
    // The 8 spare characters cover the 7 of <a> and </a>, so appending the children does not
    // reallocate.
    s.reserve ((size_t) children * child.size() + 8);
    for (int i = 0; i < children; ++i)
        s += child;
    return s + "</a>";
}
// Small enough that no single element breaks the per-element limit; only the sum over the document
// does. The division below rounds down, so that many children stay within the total, and one more
// passes it whatever the remainder.
constexpr int kAttributesEach = 16;
constexpr int kChildrenAtAttributeLimit = XmlTextGuard::kMaxAttributesInAll / kAttributesEach;
} // namespace

// Each of these sends the framework's XML parser into a loop, past its buffer, into
// unbounded recursion or into entity expansion; the rest are damage it would half-read.
TEST (XmlTextGuard, RefusesWhatThePlainParserCannotSurvive)
{
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
    // The text is a std::string because two cases hold a NUL, which a plain C string could not
    // carry.
    struct Case { const char* what; std::string text; Fault fault; };
    // The overlong forms all spell '/' (0x2F) in more bytes than it needs, and f4 90 80 80 would
    // be U+110000, one past the last code point. The NUL cases give their length by hand: 3 + 1 +
    // 4 = 8 bytes for the first. In the element case the root counts too, so kMaxElements children
    // make one element too many.
    const Case cases[] = {
        { "processing instruction, then text", "<a><?x?>b</a>", Fault::processingInstruction },
        { "the same after the declaration", decl + "<KWMARLUNE2FREE><uistate><?x?>b</uistate></KWMARLUNE2FREE>", Fault::processingInstruction },
        { "processing instruction between attributes", "<a <?x?> b=\"1\"/>", Fault::processingInstruction },
        { "processing instruction before the root", decl + "<?x?><a/>", Fault::processingInstruction },
        { "processing instruction in a value", "<a b=\"<?x?>\"/>", Fault::processingInstruction },
        { "declaration not at the start", "<a/><?xml version=\"1.0\"?>", Fault::processingInstruction },
        { "2-byte character cut at the end", "<a>\xc3", Fault::badUtf8 },
        { "3-byte character cut before the last '>'", "<a>\xe2\x82>", Fault::badUtf8 },
        { "4-byte character cut before the last '>'", "<a>\xf0\x9f\x98></a>", Fault::badUtf8 },
        { "cut character in a value", "<a b=\"\xe2\"/>", Fault::badUtf8 },
        { "overlong 2-byte form", "<a>\xc0\xaf</a>", Fault::badUtf8 },
        { "overlong 3-byte form", "<a>\xe0\x80\xaf</a>", Fault::badUtf8 },
        { "overlong 4-byte form", "<a>\xf0\x80\x80\xaf</a>", Fault::badUtf8 },
        { "beyond U+10FFFF", "<a>\xf4\x90\x80\x80</a>", Fault::badUtf8 },
        { "lone continuation byte", "<a>\x80</a>", Fault::badUtf8 },
        { "5-byte lead", "<a>\xf8\x88\x80\x80\x80</a>", Fault::badUtf8 },
        { "NUL inside", std::string ("<a>\0</a>", 8), Fault::nulByte },
        { "NUL after the root", std::string ("<a/>\0", 5), Fault::nulByte },
        { "document type with a recursive entity", "<!DOCTYPE a [<!ENTITY e \"&e;\">]><a>&e;</a>", Fault::documentType },
        { "character reference cut at the end", "<a b=\"&#x", Fault::badReference },
        { "character reference without ';'", "<a>&#x41</a>", Fault::badReference },
        { "reference to NUL", "<a>&#0;</a>", Fault::badReference },
        { "reference beyond U+10FFFF", "<a>&#x110000;</a>", Fault::badReference },
        { "unknown entity", "<a>&nbsp;</a>", Fault::badReference },
        { "bare ampersand", "<a b=\"Rock & Roll\"/>", Fault::badReference },
        { "65 levels deep", nested (65), Fault::tooDeep },
        { "element with too many attributes", withAttributes (XmlTextGuard::kMaxAttributes + 1), Fault::tooManyAttributes },
        { "one element more than the limit", manyChildren (XmlTextGuard::kMaxElements, 0), Fault::tooManyElements },
        { "more attributes than the limit, in small elements", manyChildren (kChildrenAtAttributeLimit + 1, kAttributesEach),
          Fault::tooManyAttributesInAll },
        { "root never closed", "<a><b/>", Fault::malformed },
        { "cut inside the root's attributes", "<KWMARLUNE2FREE seq_mode=\"1.0\" seq_clo", Fault::malformed },
        { "text after the root", "<a/>trailing", Fault::malformed },
        { "second root", "<a/><b/>", Fault::malformed },
        { "unquoted value", "<a b=1/>", Fault::malformed },
        { "unterminated comment", "<a><!-- </a>", Fault::malformed },
        { "empty", "", Fault::malformed },
        { "no markup", "hello", Fault::malformed },
    };
    for (const auto& c : cases)
        EXPECT_EQ (check (c.text), c.fault) << c.what;

    // Spaces alone have no root element, so without the size limit this would be malformed;
    // tooLarge shows that the size decides.
    const std::string large (XmlTextGuard::kMaxBytes + 1, ' ');
    EXPECT_EQ (check (large), Fault::tooLarge);
}

TEST (XmlTextGuard, AcceptsWellFormedTextOfEveryKindTheWritersProduce)
{
    // Several of these sit close to a refused case: <?x?> and a bare & are plain characters inside
    // CDATA, a byte order mark may precede the declaration, and f4 8f bf bf is U+10FFFF, the last
    // valid code point.
    const char* const accepted[] = {
        "<a/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<a b=\"1\"/>\r\n",
        "\xef\xbb\xbf<?xml version=\"1.0\"?><a/>",
        "<a b='x' c=\"y\">text &amp; &lt;&gt;&quot;&apos; &#233; &#x1F600;</a>",
        "<a b=\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf\"/>",
        "<!-- note --><a><!-- inside --><![CDATA[ <?x?> & ]]><b/></a><!-- after -->",
        "<a><b c=\"1\"></b ><base64:d/></a>",
    };
    for (const char* text : accepted)
        EXPECT_EQ (check (text), Fault::none) << text;

    // The limits are inclusive: a text exactly at one passes, and the test above shows that one
    // more is refused.
    EXPECT_EQ (check (nested (XmlTextGuard::kMaxDepth)), Fault::none);
    EXPECT_EQ (check (withAttributes (XmlTextGuard::kMaxAttributes)), Fault::none);
    // One child fewer than the limit, because the root is an element as well.
    EXPECT_EQ (check (manyChildren (XmlTextGuard::kMaxElements - 1, 0)), Fault::none);
    EXPECT_EQ (check (manyChildren (kChildrenAtAttributeLimit, kAttributesEach)), Fault::none);
}

// The framework's settings writer reads every value as XML again; a value with markup
// must be markup it survives.
TEST (XmlTextGuard, SettingsValueIsSafeWithoutMarkupOrWhenItPasses)
{
    // A plain path or number is no XML document, and check() would call it malformed, yet as a
    // settings value it is fine.
    EXPECT_TRUE (XmlTextGuard::isSafeValueText ("C:\\Users\\me\\Documents\\KW-Plugins"));
    EXPECT_TRUE (XmlTextGuard::isSafeValueText ("1140"));
    EXPECT_TRUE (XmlTextGuard::isSafeValueText ("<x a=\"1\"/>"));
    EXPECT_FALSE (XmlTextGuard::isSafeValueText ("<a><?x?>b</a>"));
    // Markup counts wherever it begins, so a harmless path in front does not hide it.
    EXPECT_FALSE (XmlTextGuard::isSafeValueText ("/home/me/<a><?x?>b"));
}

// Whatever the plug-in writes, it reads back: the host state, the preset file's entry and
// the settings file.
TEST (XmlTextGuard, AcceptsThePluginsOwnDocuments)
{
    // Declared before the rig, so it is destroyed after the processor.
    const ScopedTestHome home;
    ProcessorRig rig;
    auto& p = rig.proc();
    // Text the writers escape: markup, an ampersand and characters beyond ASCII.
    p.presetNameValue = juce::String (juce::CharPointer_UTF8 ("<?x?>b & caf\xc3\xa9 \xf0\x9f\x98\x80"));
    p.presetLocationValue = home.documents ("A & B \xe2\x82\xac").getFullPathName();

    juce::MemoryBlock state;
    p.getStateInformation (state);
    // The block starts with 8 bytes of header; the second four hold the text's length,
    // little-endian. Only that many bytes from offset 8 are checked, not the rest of the block,
    // while parseHostState below takes the block whole.
    const auto length = (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (state.getData()) + 4);
    EXPECT_EQ (XmlTextGuard::check (static_cast<const char*> (state.getData()) + 8, length), Fault::none);
    EXPECT_NE (StoredDocumentReaders::parseHostState (state.getData(), (int) state.getSize()), nullptr);

    const auto preset = home.documents ("Presets/Bass.zip");
    // Asserted rather than expected, since the steps below read the file this writes.
    ASSERT_TRUE (KwMainPresets::savePresetAs (p, preset).wasOk());
    const auto xml = StoredDocumentReaders::readPresetFile (preset);
    ASSERT_NE (xml, nullptr);
    // The entry carries the file's name without its extension, not the markup text given to
    // presetNameValue above.
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Bass");

    // Has to come before the load, which reads from disk what this call wrote.
    p.saveSettings();
    juce::MemoryBlock settings;
    ASSERT_TRUE (PluginSettingState::getSettingsFile().loadFileAsData (settings));
    EXPECT_EQ (XmlTextGuard::check (settings.getData(), settings.getSize()), Fault::none);
    EXPECT_TRUE (SettingsFileStore::isReadable (PluginSettingState::getSettingsFile()));
}
