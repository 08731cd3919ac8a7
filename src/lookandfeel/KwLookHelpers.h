#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// Small pieces the widget looks share: the states they read from a widget and the
// strokes and arcs they draw with. Message thread only.
namespace kwlook
{
// Under the mouse or being dragged (children not included), or the hover stand-in.
bool isHovered (const juce::Component& widget);
// The mouse inside the widget itself, or the hover stand-in.
bool isMouseOver (const juce::Component& widget);

// Pictures painted off screen (the look gallery, the editor tests) have no mouse that
// could point at a widget; while one of these lives, its widget counts as under the
// mouse. The editor never makes one.
class ScopedHoverStandIn
{
public:
    explicit ScopedHoverStandIn (const juce::Component* widget);
    ~ScopedHoverStandIn();

private:
    const juce::Component* previous;
    JUCE_DECLARE_NON_COPYABLE (ScopedHoverStandIn)
};

// An unassigned control carries this name and draws inactive.
inline const juce::String unassignedName { "----" };

// Enabled and assigned.
inline bool isActive (const juce::Component& widget)
{
    return widget.isEnabled() && widget.getName() != unassignedName;
}

// A number property read as its text, so a missing one reads as 0.
double numberProperty (const juce::Component& widget, const juce::Identifier& name);

inline juce::PathStrokeType plainStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
}

inline juce::PathStrokeType roundedStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

// An open arc around centre from one angle to the other (clockwise when to > from;
// 0 at twelve o'clock), as a new sub-path.
juce::Path arc (juce::Point<float> centre, float radius, double fromRadians, double toRadians);

// Strokes the arc in colour; an arc of (next to) no length leaves nothing.
void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, double fromRadians, double toRadians,
                float thickness, juce::Colour colour);

// The end of a modulation ring: theta plus the depth's share of the full 1.6 pi
// sweep, kept inside lo .. hi.
double ringEnd (double theta, double depth, double lo, double hi);

// A rectangle in knob coordinates (pointer at twelve o'clock), turned by angle and
// moved to centre, with rounded corners.
juce::Path pointer (juce::Rectangle<float> atTwelve, float angle, juce::Point<float> centre, float cornerRadius);

// shape scaled into area, proportions kept and centred, or stretched to fill it.
juce::Path fitted (const juce::Path& shape, juce::Rectangle<float> area, bool keepProportions = true);

// One line of text through drawFittedText.
void fittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                 juce::Justification justification, float minimumHorizontalScale);

// itrunc: towards zero, as the looks' integer geometry takes it.
inline int itrunc (double v) noexcept { return (int) v; }

// A value shown as a whole number: truncated towards zero, and kept within a range
// that converts safely whatever the value (a non-number shows as 0).
inline juce::int64 wholePart (double v) noexcept
{
    return std::isfinite (v) ? (juce::int64) juce::jlimit (-1.0e15, 1.0e15, v) : 0;
}
} // namespace kwlook
