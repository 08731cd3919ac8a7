/*
 * Parses a narrow form of XML into flat arrays and builds JUCE value trees from them on request.
 * parse() first scans the raw bytes, then walks the text with the shared cursor i: element() calls
 * itself for children, quotedValue() decodes attribute values into one buffer, and reference()
 * handles the character references inside them. Elements link to each other by index, and names
 * stay views into the caller's text. The lookups and tree builders read those arrays, so they need
 * a parse() that returned true; childTree() also needs buildChildTrees() to have run.
 */
#include "StateTextReader.h"
#include "core/KwParamBlockUtils.h"
#include "core/XmlTextGuard.h"
#include <algorithm>
#include <array>
#include <cstring>

namespace
{
using Byte = unsigned char;

// The guard's white space: the framework's would also take vertical tab and form feed,
// which the guard refuses.
enum : Byte { spaceClass = 1, nameStartClass = 2, nameClass = 4, valueStopClass = 8 };
// One lookup per byte replaces a chain of comparisons. The classes are bits, so a byte can carry
// several: 'a' holds nameStartClass and nameClass (2 | 4 = 6), '7' holds nameClass alone, '<'
// holds valueStopClass.
constexpr std::array<Byte, 256> characterClasses = []
{
    std::array<Byte, 256> t {};
    for (int c = 0; c < 256; ++c)
    {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        const bool name = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        t[(size_t) c] = (Byte) ((c == ' ' || c == '\t' || c == '\r' || c == '\n' ? spaceClass : 0)
                                | (start ? nameStartClass : 0) | (name ? nameClass : 0)
                                | (c == '"' || c == '\'' || c == '&' || c == '<' ? valueStopClass : 0));
    }
    return t;
}();
bool isSpace (Byte c) noexcept { return (characterClasses[c] & spaceClass) != 0; }
bool isNameStart (Byte c) noexcept { return (characterClasses[c] & nameStartClass) != 0; }
bool isNameChar (Byte c) noexcept { return (characterClasses[c] & nameClass) != 0; }
Byte lower (Byte c) noexcept { return c >= 'A' && c <= 'Z' ? (Byte) (c + 32) : c; }

// Names here are ASCII, and so are the tags the loader asks for.
bool equalsIgnoringCase (std::string_view a, const char* b) noexcept
{
    // The view has no terminator but b does, so b is tested for its end at each step and once more
    // after the loop: "snap" against "snaps" matches four characters and then fails on the
    // leftover 's'.
    size_t k = 0;
    for (; k < a.size(); ++k)
        if (b[k] == 0 || lower ((Byte) a[k]) != lower ((Byte) b[k]))
            return false;
    return b[k] == 0;
}

juce::Identifier identifierOf (std::string_view name)
{
    return juce::Identifier (juce::CharPointer_UTF8 (name.data()), juce::CharPointer_UTF8 (name.data() + name.size()));
}
} // namespace

bool StateTextReader::parse (const void* data, size_t numBytes)
{
    // Clearing keeps the vectors' capacity, so a reader used again allocates less. The keys in
    // names are views into the previous text and must go before that text can be released.
    elements.clear();
    attributeList.clear();
    childTrees.clear();
    names.clear();
    if (data == nullptr || numBytes == 0 || numBytes > XmlTextGuard::kMaxBytes)
        return false;
    s = static_cast<const Byte*> (data);
    n = numBytes;
    i = 0;
    // Only printable ASCII and the four white-space characters: nothing to check as UTF-8.
    // Without an early exit the loop runs many bytes at a time; it also counts the markup
    // the lists below will hold.
    size_t tags = 0, equals = 0;
    for (size_t base = 0; base < n; base += 65536)
    {
        // Narrow counters per chunk keep the loop in vector registers.
        const size_t end = std::min (n, base + 65536);
        // A chunk has at most 65536 bytes, so the 32-bit counters cannot overflow before they are
        // added to the totals.
        juce::uint32 chunkTags = 0, chunkEquals = 0;
        Byte bad = 0;
        for (size_t k = base; k < end; ++k)
        {
            const Byte c = s[k];
            // Bitwise operators instead of && and || keep the test free of branches. Bad bytes
            // accumulate in one flag that is looked at once per chunk.
            bad |= (Byte) ((c > 0x7e) | ((c < 0x20) & (c != '\t') & (c != '\n') & (c != '\r')));
            chunkTags += c == '<';
            chunkEquals += c == '=';
        }
        if (bad != 0)
            return false;
        tags += chunkTags;
        equals += chunkEquals;
    }
    // The counts are upper estimates: end tags also count as '<', and an '=' inside a value counts
    // too. For <a x="1"><b/></a> this reserves three elements, though two are stored. The guard's
    // limits cap what a text full of such characters can make us reserve.
    elements.reserve (std::min (tags, (size_t) XmlTextGuard::kMaxElements));
    attributeList.reserve (std::min (equals, (size_t) XmlTextGuard::kMaxAttributesInAll));
    // A decoded value is never longer than its text, and its terminator takes the quote's place.
    if (valuesCapacity < n + 1)
    {
        values.reset (new char[n + 1]);
        valuesCapacity = n + 1;
    }
    // The buffer only ever grows and its old contents stay; resetting the end mark lets this parse
    // write over them from the start.
    valuesEnd = 0;

    auto skipSpace = [this] { while (i < n && isSpace (s[i])) ++i; };
    skipSpace();
    // The length test comes first because s[i + 5] is read. The byte after "<?xml" must be white
    // space or '?', so a longer name such as "<?xmlfoo" is not taken for the declaration.
    if (n - i > 5 && std::memcmp (s + i, "<?xml", 5) == 0 && (isSpace (s[i + 5]) || s[i + 5] == '?'))
    {
        for (i += 5; ! (i + 1 < n && s[i] == '?' && s[i + 1] == '>'); ++i)
            if (i >= n || s[i] == '<')
                return false;
        i += 2;
        skipSpace();
    }
    if (i >= n || s[i] != '<')
        return false;
    int rootIndex = -1;
    // The root is the first element stored, so it gets index 0, which is what root() returns
    // through elements.front().
    if (! element (1, rootIndex))
        return false;
    skipSpace();
    // Anything but white space after the root leaves i short of n, and the document is declined.
    return i == n;
}

// Reads one element with all it contains. On entry i is at its '<'; on success i is just past its
// end and index tells the caller where the element was stored. A false leaves the arrays half
// filled, and it passes up through each level to parse().
bool StateTextReader::element (int depth, int& index)
{
    // Tested before anything is stored, so the element count stays within the limit. The depth
    // limit also bounds the recursion here and later in toTree(), which follows the same nesting.
    if (depth > XmlTextGuard::kMaxDepth || elements.size() >= (size_t) XmlTextGuard::kMaxElements)
        return false;
    ++i;   // '<'
    const size_t nameStart = i;
    if (i >= n || ! isNameStart (s[i]))
        return false;
    while (i < n && isNameChar (s[i]))
        ++i;

    // The element is stored before its children are read, so a parent has a lower index than its
    // descendants. The index stays valid if the vector reallocates during the recursion, which a
    // reference would not.
    index = (int) elements.size();
    elements.push_back ({});
    {
        auto& e = elements.back();
        e.name = { reinterpret_cast<const char*> (s + nameStart), i - nameStart };
        e.firstAttribute = (int) attributeList.size();
    }

    auto skipSpace = [this] { while (i < n && isSpace (s[i])) ++i; };
    for (int count = 0;;)
    {
        const size_t before = i;
        skipSpace();
        if (i >= n)
            return false;
        if (s[i] == '/')
        {
            if (i + 1 >= n || s[i + 1] != '>')
                return false;
            i += 2;
            // The attributes of one element lie side by side in attributeList, because all of them
            // are read before any child is entered. A start index and a count are therefore enough
            // to find them.
            elements[(size_t) index].numAttributes = count;
            return true;
        }
        if (s[i] == '>')
        {
            ++i;
            elements[(size_t) index].numAttributes = count;
            break;
        }
        // If skipSpace() did not move, nothing separates this attribute from what came before, as
        // in a="1"b="2", and the text is declined. The count is raised before the comparison, so
        // exactly kMaxAttributes are accepted.
        if (i == before || ! isNameStart (s[i]) || ++count > XmlTextGuard::kMaxAttributes
            || attributeList.size() >= (size_t) XmlTextGuard::kMaxAttributesInAll)
            return false;
        const size_t attributeStart = i;
        while (i < n && isNameChar (s[i]))
            ++i;
        Attribute a;
        a.name = { reinterpret_cast<const char*> (s + attributeStart), i - attributeStart };
        skipSpace();
        if (i >= n || s[i] != '=')
            return false;
        ++i;
        skipSpace();
        if (i >= n || (s[i] != '"' && s[i] != '\'') || ! quotedValue (a))
            return false;
        attributeList.push_back (a);
    }

    // Content: child elements with white space between them, then the end tag.
    int lastChild = -1;
    // Each round takes either the end tag or one child. Any other character after the white space
    // is text content, so <a>x</a> is declined at the 'x'.
    for (;;)
    {
        skipSpace();
        if (i + 1 >= n || s[i] != '<')
            return false;
        if (s[i + 1] == '/')
        {
            i += 2;
            if (i >= n || ! isNameStart (s[i]))
                return false;
            while (i < n && isNameChar (s[i]))
                ++i;
            skipSpace();
            if (i >= n || s[i] != '>')
                return false;
            ++i;
            return true;
        }
        if (s[i + 1] == '!' || s[i + 1] == '?')
            return false;
        int child = -1;
        if (! element (depth + 1, child))
            return false;
        // Children form a singly linked list in document order: the first hangs on the parent,
        // each later one on its predecessor. For <a><b/><c/></a>, a.firstChild is 1, element 1 has
        // nextSibling 2, and element 2 keeps -1 as the end.
        if (lastChild < 0)
            elements[(size_t) index].firstChild = child;
        else
            elements[(size_t) lastChild].nextSibling = child;
        lastChild = child;
    }
}

// Decodes one value into the shared buffer by copying plain runs whole and leaving the references
// between them to reference(). For "a&lt;b" it copies a, writes '<', copies b and adds the
// terminator, giving a length of 3. On entry i is at the opening quote, on success just past the
// closing one.
bool StateTextReader::quotedValue (Attribute& a)
{
    const Byte quote = s[i++];
    a.valueStart = valuesEnd;
    for (;;)
    {
        const size_t runStart = i;
        // The table settles most bytes with one lookup. Of the stop characters, the quote of the
        // other kind is still plain text, so "it's" is read as one run.
        while (i < n && ((characterClasses[s[i]] & valueStopClass) == 0 || (s[i] != quote && s[i] != '&' && s[i] != '<')))
            ++i;
        std::memcpy (values.get() + valuesEnd, s + runStart, i - runStart);
        valuesEnd += i - runStart;
        if (i >= n || s[i] == '<')
            return false;
        if (s[i] == quote)
            break;
        if (! reference())
            return false;
    }
    ++i;
    a.valueLength = valuesEnd - a.valueStart;
    // The terminator is not part of valueLength. It lets valueOf() hand out a plain C string.
    values[valuesEnd++] = 0;
    return true;
}

bool StateTextReader::reference()
{
    // Moves i past the ';' on success. A result of 0 means refused, which also covers "&#0;", so
    // no zero character can get into a value.
    const auto c = XmlTextGuard::readReference (s, n, i);
    if (c == 0)
        return false;
    // The framework appends the character to the value; the same encoder writes it here.
    juce::CharPointer_UTF8 out (values.get() + valuesEnd);
    out.write (c);
    valuesEnd = (size_t) (out.getAddress() - values.get());
    return true;
}

namespace
{
// 1..count for the tags "snap1".."snap<count>" exactly, as the tree's child search matches; else 0.
int recordNumber (std::string_view tag, int count) noexcept
{
    // The first digit must be 1 to 9, so "snap0" and "snap01" do not match. With a count of 12,
    // "snap12" gives 12 and "snap13" gives 0.
    if (tag.size() < 5 || tag.size() > 6 || tag.substr (0, 4) != "snap" || tag[4] < '1' || tag[4] > '9')
        return 0;
    int k = tag[4] - '0';
    if (tag.size() == 6)
    {
        if (tag[5] < '0' || tag[5] > '9')
            return 0;
        k = k * 10 + (tag[5] - '0');
    }
    return k <= count ? k : 0;
}
} // namespace

// Fills the caller's array, which must hold at least count records. Children are walked once and
// placed by the number in their tag, so their order in the document does not matter.
void StateTextReader::readRecordChildren (const Element& section, kwblock::SavedRecordText* saved, int count) const
{
    for (int k = 0; k < count; ++k)
    {
        saved[k].present = false;
        saved[k].attributes.clear();
    }
    for (int c = section.firstChild; c >= 0; c = elements[(size_t) c].nextSibling)
    {
        const auto& child = elements[(size_t) c];
        const int k = recordNumber (child.name, count) - 1;
        // Children with another name give k = -1. A repeated record is passed over, so the first
        // of that name wins.
        if (k < 0 || saved[k].present)
            continue;
        saved[k].present = true;
        saved[k].attributes.reserve ((size_t) child.numAttributes);
        for (int j = 0; j < child.numAttributes; ++j)
        {
            const auto& a = attributeList[(size_t) (child.firstAttribute + j)];
            saved[k].attributes.push_back ({ a.name, valueOf (a) });
        }
    }
}

bool StateTextReader::recordChildrenArePlain (const char* tag) const noexcept
{
    const auto* section = childElement (tag);
    if (section == nullptr)
        return true;
    for (int c = section->firstChild; c >= 0; c = elements[(size_t) c].nextSibling)
    {
        const auto& child = elements[(size_t) c];
        // Checks the children whatever their tag, not just those recordNumber() would accept. A
        // missing section counts as plain, since there is nothing in it to decode.
        for (int j = 0; j < child.numAttributes; ++j)
            if (attributeList[(size_t) (child.firstAttribute + j)].name.substr (0, 7) == "base64:")
                return false;
    }
    return true;
}

juce::String StateTextReader::stringValue (const Attribute& a) const
{
    const auto* v = valueOf (a);
    return juce::String (juce::CharPointer_UTF8 (v), juce::CharPointer_UTF8 (v + a.valueLength));
}

// Names are compared exactly here, case included, unlike the tag lookups. The pointer refers into
// attributeList and lasts until the next parse().
const StateTextReader::Attribute* StateTextReader::findAttribute (const Element& e, std::string_view name) const noexcept
{
    for (int k = 0; k < e.numAttributes; ++k)
        if (const auto& a = attributeList[(size_t) (e.firstAttribute + k)]; a.name == name)
            return &a;
    return nullptr;
}

// The twelve snapshots of a block repeat one set of names: each is pooled once.
const juce::Identifier& StateTextReader::pooledName (std::string_view name)
{
    // The map's keys are views into the parsed text, so a lookup makes no string. References to
    // the map's entries survive later insertions, so the returned identifier stays valid until
    // names is cleared.
    auto it = names.find (name);
    if (it == names.end())
        it = names.emplace (name, identifierOf (name)).first;
    return it->second;
}

// Builds the tree for e and, by recursion, for its descendants. On false the tree is incomplete
// and the whole document has to be declined.
bool StateTextReader::toTree (const Element& e, juce::ValueTree& tree)
{
    tree = juce::ValueTree (pooledName (e.name));
    static constexpr std::string_view dataMark ("base64:");
    for (int k = 0; k < e.numAttributes; ++k)
    {
        const auto& a = attributeList[(size_t) (e.firstAttribute + k)];
        // The framework decodes a "base64:" attribute into data under the rest of the name.
        if (a.name.size() > dataMark.size() && a.name.substr (0, dataMark.size()) == dataMark)
        {
            juce::MemoryBlock data;
            // When the text does not decode, control falls through to the plain case below, and
            // the property keeps its full "base64:" name with the string as its value.
            if (data.fromBase64Encoding (stringValue (a)))
            {
                tree.setProperty (pooledName (a.name.substr (dataMark.size())), juce::var (data), nullptr);
                continue;
            }
        }
        else if (a.name == dataMark)
        {
            return false;
        }
        tree.setProperty (pooledName (a.name), stringValue (a), nullptr);
    }
    // Setting a property twice replaces it, so a repeated name leaves fewer properties than
    // attributes. This also catches the pair "x" and "base64:x" once the second has been decoded
    // to the name "x".
    if (tree.getNumProperties() != e.numAttributes)
        return false;

    for (int c = e.firstChild; c >= 0; c = elements[(size_t) c].nextSibling)
    {
        juce::ValueTree child;
        if (! toTree (elements[(size_t) c], child))
            return false;
        tree.appendChild (child, nullptr);
    }
    return true;
}

bool StateTextReader::buildChildTrees (const std::vector<const char*>& skipped)
{
    childTrees.clear();
    for (int c = root().firstChild; c >= 0; c = elements[(size_t) c].nextSibling)
    {
        // Skipped children get an empty tree too. That keeps childTrees in step with the root's
        // child list, which childTree() relies on when it counts positions.
        childTrees.emplace_back();
        const auto& e = elements[(size_t) c];
        if (std::any_of (skipped.begin(), skipped.end(), [&e] (const char* tag) { return equalsIgnoringCase (e.name, tag); }))
            continue;
        if (! toTree (e, childTrees.back()))
            return false;
    }
    return true;
}

// The pointer refers into elements and is valid until the next parse().
const StateTextReader::Element* StateTextReader::childElement (const char* tag) const noexcept
{
    for (int c = root().firstChild; c >= 0; c = elements[(size_t) c].nextSibling)
        if (equalsIgnoringCase (elements[(size_t) c].name, tag))
            return &elements[(size_t) c];
    return nullptr;
}

juce::ValueTree StateTextReader::childTree (const char* tag) const
{
    size_t k = 0;
    for (int c = root().firstChild; c >= 0; c = elements[(size_t) c].nextSibling, ++k)
        if (equalsIgnoringCase (elements[(size_t) c].name, tag))
            return k < childTrees.size() ? childTrees[k] : juce::ValueTree();
    return {};
}
