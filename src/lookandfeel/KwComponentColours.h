#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>

// Component::setColour spells its property name ("jcclr_" and the id in hex) and looks it up
// in the string pool on every call; with thousands of widgets that is most of building the
// editor. These keep one identifier per colour id and give the same properties, so the
// framework's findColour, isColourSpecified and removeColour see them as usual.
namespace kwcolours
{
// Message thread only.
const juce::Identifier& propertyFor (int colourId);

// Component::setColour for each pair, with one colourChanged() at the end if any changed:
// a slider or combo box rebuilds its text parts once, not once per colour.
void set (juce::Component& c, std::initializer_list<std::pair<int, juce::Colour>> colours);

inline void set (juce::Component& c, int colourId, juce::Colour colour) { set (c, { { colourId, colour } }); }
} // namespace kwcolours
