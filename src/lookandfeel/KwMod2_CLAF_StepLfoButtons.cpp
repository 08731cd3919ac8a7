/*
 * Paints four kinds of button from their colours, toggle state, text and current size. The lock
 * and on/off looks hold one tab outline and stretch a copy of it onto the button at each paint.
 * The wave look finds its icon by the button's text and splits the width into a wave part and a
 * move part. The rate switch takes both its shapes and its text areas from one segment
 * computation, so the numbers stay on their segments at any size.
 */
#include "KwMod2_CLAF_StepLfoButtons.h"

#include "KwLookDrawing.h"

#include <cmath>

using juce::TextButton;

// Only the proportions matter, as the tab is stretched later: the bevel takes a fifth of the width
// and a fifth of the height, so 10 by 4 on a 50 by 20 button.
juce::Path kwStepTabShape()
{
    juce::Path p;
    p.startNewSubPath (0, 0);
    p.lineTo (0, 100);
    p.lineTo (160, 100);
    p.lineTo (200, 80);
    p.lineTo (200, 0);
    p.closeSubPath();
    return p;
}

// A stretched copy, so no paint can spoil the design (an empty button would
// collapse a shape rescaled in place for good).
juce::Path kwStepTabShapeOnto (const juce::Path& tab, juce::Rectangle<float> area)
{
    auto p = tab;
    // The false gives up the aspect ratio, so width and height scale separately and the tab fills
    // the whole area.
    p.applyTransform (p.getTransformToScaleToFit (area, false));
    return p;
}

void KwMod2_CLAF_StepLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const bool on = b.getToggleState();
    const auto bounds = b.getLocalBounds().toFloat();
    const auto onColour = b.findColour (TextButton::buttonOnColourId);
    const auto tab = kwStepTabShapeOnto (tabShape, bounds);
    g.setColour (onColour.withAlpha (on ? 1.0f : 0.5f));
    if (on)
        g.fillPath (tab);
    else
        g.strokePath (tab, juce::PathStrokeType (1.0f));
    // The padlock belongs to the background pass because drawButtonText is empty for this look. It
    // comes after the tab, or the fill would cover it.
    kwlook::fillIcon (g, on ? KwIcon::smallPadlockClosed : KwIcon::smallPadlockOpen, bounds, kwlook::textColour (b, on));
    if (highlighted)
    {
        // The cast picks the overload that takes 0..255, so 0xcc means 204 / 255 = 0.8; the float
        // overload takes 0..1.
        g.setColour (onColour.withAlpha ((juce::uint8) 0xcc));
        g.drawRoundedRectangle (bounds, 3.0f, 1.0f);
    }
}

void KwMod2_CLAF_StepOnOffButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto tab = kwStepTabShapeOnto (tabShape, b.getLocalBounds().toFloat());
    const auto onColour = b.findColour (TextButton::buttonOnColourId);
    const bool on = b.getToggleState();
    g.setColour (onColour.withAlpha (on ? 1.0f : 0.9f));
    if (on)
        g.fillPath (tab);
    else
        g.strokePath (tab, juce::PathStrokeType (1.0f));
    if (highlighted)
    {
        // While the button is off this stroke lands on the 0.9 outline above, which brings the
        // line to 1 - 0.1 * 0.2 = 0.98 opacity.
        g.setColour (onColour.withAlpha ((juce::uint8) 0xcc));
        g.strokePath (tab, juce::PathStrokeType (1.0f));
    }
}

void KwMod2_CLAF_SLfoButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto face = kwlook::standardFace (b);
    if (face.isEmpty())
        return;
    const auto on = b.findColour (TextButton::buttonOnColourId);
    g.setColour (highlighted ? on.brighter (0.5f) : on);
    g.fillPath (face);
    if (highlighted && b.isEnabled())
    {
        // The 2 pixel stroke is centred on the edge, so half of it covers the rim of the face in
        // the background's colour and a hovered face looks a pixel smaller all round.
        g.setColour (b.findColour (TextButton::buttonColourId));
        g.strokePath (face, juce::PathStrokeType (2.0f));
    }
}

namespace
{
// The width of the move part: a third of the button.
int movePartWidth (const juce::Component& c) { return juce::jmin (c.getWidth(), (int) (0.33f * (float) c.getWidth())); }
} // namespace

juce::Rectangle<float> KwMod2_CLAF_SLfoButton2::iconArea (const juce::Button& b)
{
    const int w = b.getWidth() - movePartWidth (b), h = b.getHeight();
    if (b.getButtonText() == "Bias")
    {
        // The flat bar stays small: shrunk by the wave part's width or height.
        const int k = w <= h ? (int) (0.37f * (float) w) : (int) (0.41f * (float) h);
        // Each factor is below one half and applies to the shorter side, so the area never turns
        // inside out. At 90 by 30 the wave part is 61 wide, k is 12 and the bar gets (12, 12, 37,
        // 6).
        return juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h).reduced ((float) k);
    }
    // Both margins follow the height. At 90 by 30 they are 3 and 7, which gives (3, 7, 55, 16);
    // the jmax calls stop a very narrow button from getting a negative width.
    const int x = (int) (0.1f * (float) h), y = (int) (0.25f * (float) h);
    return { (float) x, (float) y, (float) juce::jmax (0, w - 2 * x), (float) juce::jmax (0, h - 2 * y) };
}

void KwMod2_CLAF_SLfoButton2::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto text = b.findColour (TextButton::textColourOnId);
    g.setColour (kwlook::isMouseOver (b) ? text.brighter (0.7f) : text);
    const float h = (float) b.getHeight();
    // The position of the text in stepWaveNames is the index into the icon table. The auto makes a
    // copy, so the shared icon stays as it is.
    const auto icon = waveShapes->getStepWaveIcon (kwWaveIndex (stepWaveNames, b.getButtonText()));
    kwlook::strokeFitted (g, icon, iconArea (b), juce::jmax (0.1f * h, 1.0f));
    const int q = movePartWidth (b);
    // The mark uses 0.8 of the move part and leaves the rest free at the right edge.
    kwlook::fillIcon (g, KwIcon::move, { (float) (b.getWidth() - q), 0.0f, 0.8f * (float) q, h });
}

namespace
{
struct Segments
{
    juce::Path left, right;
};

// Empty when the half width less 1, or the height less 1, leaves nothing.
Segments rateSegments (const juce::Component& c)
{
    // The half pixel offset puts 1 pixel strokes on pixel centres. At width 40, m is 20 and e is
    // 19: the left segment covers 0.5 to 19.5, the right one 20 to 39.
    const float m = 0.5f * (float) c.getWidth(), e = m - 1.0f, h = (float) c.getHeight() - 1.0f;
    Segments s;
    if (e <= 0.0f || h <= 0.0f)
        return s;
    // The flags run top left, top right, bottom left, bottom right: only the outer corners are
    // round, the edges that meet stay straight.
    s.left.addRoundedRectangle (0.5f, 0.5f, e, h, 4.0f, 4.0f, true, false, true, false);
    s.right.addRoundedRectangle (m, 0.5f, e, h, 4.0f, 4.0f, false, true, false, true);
    return s;
}

juce::Rectangle<int> roundedArea (const juce::Path& p)
{
    const auto r = p.getBounds();
    return { juce::roundToInt (r.getX()), juce::roundToInt (r.getY()), juce::roundToInt (r.getWidth()), juce::roundToInt (r.getHeight()) };
}
} // namespace

std::array<juce::Rectangle<int>, 2> KwMod2_CLAF_StepRateModeButton::segmentAreas (const juce::Component& c)
{
    // Both segments are made with the same size or not at all, so testing the left one is enough.
    const auto s = rateSegments (c);
    if (s.left.isEmpty())
        return {};
    return { roundedArea (s.left), roundedArea (s.right) };
}

void KwMod2_CLAF_StepRateModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto s = rateSegments (b);
    if (s.left.isEmpty())
        return;
    const auto on = b.findColour (TextButton::buttonOnColourId);
    // Hovering shows only on the outline of the segment that is not filled.
    const auto outline = kwlook::isMouseOver (b) ? on : b.findColour (TextButton::buttonColourId);
    const bool mode2 = b.getToggleState();
    auto fill = [&] (const juce::Path& p) { g.setColour (on); g.fillPath (p); };
    auto stroke = [&] (const juce::Path& p) { g.setColour (outline); g.strokePath (p, juce::PathStrokeType (1.0f)); };
    if (mode2)
    {
        stroke (s.left);
        fill (s.right);
    }
    else
    {
        fill (s.left);
        stroke (s.right);
    }
}

void KwMod2_CLAF_StepRateModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto areas = segmentAreas (b);
    if (areas[0].isEmpty())
        return;
    const bool mode2 = b.getToggleState();
    g.setFont (KwCLAF_Base::styleFontPoints ("Bold", std::floor (0.85f * (float) areas[0].getHeight())));
    // The flag says whether the segment is filled, so "1" takes the opposite of the toggle state
    // and "2" the state itself.
    g.setColour (kwlook::textColour (b, ! mode2));
    kwlook::fittedText (g, "1", areas[0], juce::Justification::centred, 0.3f);
    g.setColour (kwlook::textColour (b, mode2));
    kwlook::fittedText (g, "2", areas[1], juce::Justification::centred, 0.3f);
}
