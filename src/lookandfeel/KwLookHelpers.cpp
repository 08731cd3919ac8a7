#include "KwLookHelpers.h"

namespace kwlook
{
namespace
{
const juce::Component* hoverStandIn = nullptr;
}

bool isHovered (const juce::Component& widget)
{
    return &widget == hoverStandIn || widget.isMouseOverOrDragging();
}

bool isMouseOver (const juce::Component& widget)
{
    return &widget == hoverStandIn || widget.isMouseOver (false);
}

ScopedHoverStandIn::ScopedHoverStandIn (const juce::Component* widget) : previous (hoverStandIn)
{
    hoverStandIn = widget;
}

ScopedHoverStandIn::~ScopedHoverStandIn()
{
    hoverStandIn = previous;
}

double numberProperty (const juce::Component& widget, const juce::Identifier& name)
{
    return widget.getProperties()[name].toString().getDoubleValue();
}

juce::Path arc (juce::Point<float> centre, float radius, double fromRadians, double toRadians)
{
    juce::Path p;
    p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, (float) fromRadians, (float) toRadians, true);
    return p;
}

void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, double fromRadians, double toRadians,
                float thickness, juce::Colour colour)
{
    // A ring held at the arc's end by rounding alone has no length to show.
    if (std::abs (toRadians - fromRadians) < 1.0e-4)
        return;
    g.setColour (colour);
    g.strokePath (arc (centre, radius, fromRadians, toRadians), plainStroke (thickness));
}

double ringEnd (double theta, double depth, double lo, double hi)
{
    // Depth 0.25 from theta 2.0 pi ends at 2.4 pi; depth 0.75 would reach 3.2 pi and is held at
    // hi, say 2.8 pi. A negative depth runs back towards lo.
    return juce::jlimit (lo, hi, theta + depth * 1.6 * juce::MathConstants<double>::pi);
}

juce::Path pointer (juce::Rectangle<float> atTwelve, float angle, juce::Point<float> centre, float cornerRadius)
{
    juce::Path p;
    p.addRectangle (atTwelve);
    // Rotation comes first, while the pivot is still at the origin; moving first would swing the
    // pointer around the origin instead of centre.
    p.applyTransform (juce::AffineTransform::rotation (angle).translated (centre));
    return p.createPathWithRoundedCorners (cornerRadius);
}

juce::Path fitted (const juce::Path& shape, juce::Rectangle<float> area, bool keepProportions)
{
    auto p = shape;
    // An empty area or shape has no usable scale, so the result is an empty path, which draws
    // nothing.
    if (! area.isEmpty() && ! shape.isEmpty())
        p.applyTransform (shape.getTransformToScaleToFit (area, keepProportions, juce::Justification::centred));
    else
        p.clear();
    return p;
}

void fittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                 juce::Justification justification, float minimumHorizontalScale)
{
    g.drawFittedText (text, area, justification, 1, minimumHorizontalScale);
}
} // namespace kwlook
