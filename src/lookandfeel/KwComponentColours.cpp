/*
 * Writes colours straight into a component's properties under cached names, then reports the
 * change once per batch.
 */
#include "KwComponentColours.h"

#include <unordered_map>

namespace kwcolours
{
const juce::Identifier& propertyFor (int colourId)
{
    static std::unordered_map<int, juce::Identifier> made;
    auto found = made.find (colourId);
    if (found == made.end())
        found = made.emplace (colourId, juce::Identifier ("jcclr_" + juce::String::toHexString ((juce::uint32) colourId))).first;
    // The reference stays valid as the map grows, because rehashing does not move its elements.
    return found->second;
}

void set (juce::Component& c, std::initializer_list<std::pair<int, juce::Colour>> colours)
{
    bool changed = false;
    // The set call stands first so that short-circuiting cannot skip it.
    for (const auto& [id, colour] : colours)
        changed = c.getProperties().set (propertyFor (id), (int) colour.getARGB()) || changed;
    if (changed)
        c.colourChanged();
}
} // namespace kwcolours
