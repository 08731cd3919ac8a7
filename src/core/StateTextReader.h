#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kwblock { struct SavedRecordText; }

// Reads a state document in the plain form the plug-in writes, in one pass and without
// the framework's element objects or a pooled name per attribute. It takes only ASCII
// text made of an optional declaration, elements, attributes in quotes, the five named
// and the numeric character references, and white space between elements, within the
// limits the text guard sets. Anything else (comments, CDATA, text content, other bytes,
// a child whose attributes repeat a name) it declines: the caller then reads the text
// through the framework's parser, so every document reads as it always did.
class StateTextReader
{
public:
    struct Attribute
    {
        std::string_view name;
        size_t valueStart = 0, valueLength = 0;   // decoded, in the value buffer, zero-terminated
    };

    struct Element
    {
        std::string_view name;
        int firstAttribute = 0, numAttributes = 0;
        int firstChild = -1, nextSibling = -1;
    };

    // False when the text is not in the plain form; then nothing read may be used. The
    // text must outlive the reader.
    bool parse (const void* data, size_t numBytes);

    const Element& root() const noexcept { return elements.front(); }
    const std::vector<Attribute>& attributes() const noexcept { return attributeList; }
    const char* valueOf (const Attribute& a) const noexcept { return values.get() + a.valueStart; }
    juce::String stringValue (const Attribute& a) const;

    // The first attribute of the name, as the framework's element finds it.
    const Attribute* findAttribute (const Element& e, std::string_view name) const noexcept;

    // The root's children as the framework's tree conversion makes them, in document order,
    // but for those whose tag matches one of `skipped` ignoring case: their caller reads the
    // elements. False (and the document must be declined) where that conversion would keep
    // two properties of one name, which a tree built property by property cannot show.
    bool buildChildTrees (const std::vector<const char*>& skipped = {});
    // The first child whose tag matches ignoring case, as the framework's child search does.
    juce::ValueTree childTree (const char* tag) const;
    // That child's element, or nullptr.
    const Element* childElement (const char* tag) const noexcept;

    // A snapshot section's records as the tree's child search finds them: saved[k] from
    // the first child named exactly "snap<k+1>", k < count; a child it lacks is not present.
    void readRecordChildren (const Element& section, kwblock::SavedRecordText* saved, int count) const;
    // False where the framework's tree of the root's child `tag` would hold data read from
    // a "base64:" attribute of a record child: only the framework's path reads that.
    bool recordChildrenArePlain (const char* tag) const noexcept;

private:
    bool element (int depth, int& index);
    bool quotedValue (Attribute& a);
    bool reference();
    bool toTree (const Element& e, juce::ValueTree& tree);
    const juce::Identifier& pooledName (std::string_view name);

    const unsigned char* s = nullptr;
    size_t n = 0, i = 0;
    std::vector<Element> elements;
    std::vector<Attribute> attributeList;
    std::unique_ptr<char[]> values;   // not cleared: every value is written before it is read
    size_t valuesCapacity = 0, valuesEnd = 0;
    std::vector<juce::ValueTree> childTrees;
    std::unordered_map<std::string_view, juce::Identifier> names;
};
