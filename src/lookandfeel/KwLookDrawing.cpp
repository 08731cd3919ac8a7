/*
 * Paint-time steps for button and label looks, which read colours, toggle state, connected edges
 * and size from the widget they are given. Icons are decoded from their compiled-in data, scaled
 * into a box by fitted() and then filled. Overloads without a colour use whatever colour the
 * Graphics already holds, so callers set it first. The face functions only build a path and leave
 * filling or stroking to the caller.
 */
#include "KwLookDrawing.h"

namespace kwlook
{
juce::Colour offText (const juce::Button& b, float k)
{
    const auto off = b.findColour (TextButton::textColourOffId);
    return isMouseOver (b) ? off.brighter (k) : off;
}

juce::Colour hoverText (const juce::Button& b, float k)
{
    return b.getToggleState() ? b.findColour (TextButton::textColourOnId) : offText (b, k);
}

void fillFitted (juce::Graphics& g, juce::Path p, juce::Rectangle<float> box)
{
    g.fillPath (fitted (p, box));
}

void fillIcon (juce::Graphics& g, KwIcon icon, juce::Rectangle<float> box)
{
    // No icon is decoded for a box it could not show in.
    if (! box.isEmpty())
        fillFitted (g, kwicons::load (icon), box);
}

void fillIcon (juce::Graphics& g, KwIcon icon, juce::Rectangle<float> box, juce::Colour colour)
{
    // The colour stays set in g afterwards, even when an empty box means no icon is drawn.
    g.setColour (colour);
    fillIcon (g, icon, box);
}

void fillStretched (juce::Graphics& g, KwIcon icon, juce::Rectangle<float> box)
{
    if (! box.isEmpty())
        g.fillPath (fitted (kwicons::load (icon), box, false));
}

void strokeFitted (juce::Graphics& g, juce::Path p, juce::Rectangle<float> box, float thickness)
{
    // The stroke is centred on the fitted outline, so half of thickness can fall outside box.
    g.strokePath (fitted (p, box), plainStroke (thickness));
}

void plainFrame (juce::Graphics& g, const juce::Button& b, bool highlighted, juce::Colour outline)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    if (highlighted)
        innerOutline (g, b, outline);
}

void innerOutline (juce::Graphics& g, const juce::Component& c, juce::Colour colour)
{
    g.setColour (colour);
    g.drawRect (c.getLocalBounds().toFloat(), 1.0f);
}

juce::Path connectedFace (const juce::Button& b, juce::Rectangle<float> r, float corner)
{
    const bool left = b.isConnectedOnLeft(), right = b.isConnectedOnRight();
    const bool top = b.isConnectedOnTop(), bottom = b.isConnectedOnBottom();
    juce::Path p;
    // The flags run top left, top right, bottom left, bottom right. A corner is rounded only when
    // both edges meeting there are free: connected on the left alone, both left corners turn
    // square.
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), corner, corner,
                           ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    return p;
}

bool hasFaceRoom (const juce::Component& c)
{
    return c.getWidth() - 1 > 0 && c.getHeight() - 1 > 0;
}

juce::Path standardFace (const juce::Button& b)
{
    if (! hasFaceRoom (b))
        return {};
    // The half-pixel inset lets a 1 px outline cover whole pixels: an 80 x 24 button gives (0.5,
    // 0.5, 79, 23), whose outline spans 0 to 80 across.
    return connectedFace (b, { 0.5f, 0.5f, (float) b.getWidth() - 1.0f, (float) b.getHeight() - 1.0f }, 4.0f);
}

juce::Rectangle<int> inset (const juce::Component& c, int m)
{
    return c.getLocalBounds().reduced (m);
}

juce::Rectangle<float> inset (const juce::Component& c, float m)
{
    return c.getLocalBounds().toFloat().reduced (m);
}

double numberProperty (const juce::Component& c, const juce::Identifier& id, double fallback)
{
    // Only a missing property gives fallback; one that is present but not numeric reads as 0.
    return c.getProperties().contains (id) ? numberProperty (c, id) : fallback;
}
} // namespace kwlook
