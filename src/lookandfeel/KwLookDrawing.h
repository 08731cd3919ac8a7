#pragma once

#include "KwIcons.h"
#include "KwLookHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing steps the button and label looks have in common. Looks keep no state
// about a widget: everything comes from the widget handed to them.
namespace kwlook
{
using juce::TextButton;

// The framework's two text colours of a button by a state (toggle, pressed, ...).
inline juce::Colour textColour (const juce::Component& c, bool on)
{
    return c.findColour (on ? TextButton::textColourOnId : TextButton::textColourOffId);
}

// The off text colour, brighter by k while the mouse is over the button itself.
juce::Colour offText (const juce::Button&, float k);
// The on text colour while toggled on, else the off one as offText gives it.
juce::Colour hoverText (const juce::Button&, float k);

// An icon scaled into box with its proportions kept, centred, and filled in the
// current colour; a box without area draws nothing.
void fillIcon (juce::Graphics&, KwIcon, juce::Rectangle<float> box);
void fillIcon (juce::Graphics&, KwIcon, juce::Rectangle<float> box, juce::Colour);
// The same for any path.
void fillFitted (juce::Graphics&, juce::Path, juce::Rectangle<float> box);
// An icon stretched so its outline covers box exactly (proportions not kept).
void fillStretched (juce::Graphics&, KwIcon, juce::Rectangle<float> box);
// A copy of path fitted like fillFitted and stroked (mitred joints, flat ends).
void strokeFitted (juce::Graphics&, juce::Path, juce::Rectangle<float> box, float thickness);

// The whole button in buttonColourId and, while highlighted, a 1 px outline
// along the inside of its bounds.
void plainFrame (juce::Graphics&, const juce::Button&, bool highlighted, juce::Colour outline);
// A 1 px rectangle along the inside of the component's bounds.
void innerOutline (juce::Graphics&, const juce::Component&, juce::Colour);

// A rounded rectangle whose corners stay square on the edges the button is
// connected on.
juce::Path connectedFace (const juce::Button&, juce::Rectangle<float> r, float corner);
// The face most looks draw: (0.5, 0.5, w - 1, h - 1), corner 4, connected
// corners square. Empty while the button is 1 px wide or high (or less).
juce::Path standardFace (const juce::Button&);
bool hasFaceRoom (const juce::Component&);

// Inset m on every side, as whole pixels; never negative.
juce::Rectangle<int> inset (const juce::Component&, int m);
juce::Rectangle<float> inset (const juce::Component&, float m);

// A number property of a component, or fallback when the component has none.
double numberProperty (const juce::Component&, const juce::Identifier&, double fallback);
} // namespace kwlook
