/*
 * Paints buttons completely in the background pass. The three icon looks share one routine that
 * fills the face, lets the subclass's drawIcon place its symbol inside frameBox, and adds the
 * hover outline; the step and macro looks paint their own filled or outlined box instead. State is
 * read from the button at each paint, so nothing is kept between calls.
 */
#include "KwCLAF_FramedButtons.h"

#include "KwLookDrawing.h"

using juce::TextButton;

juce::Rectangle<float> KwCLAF_FramedIconButton::frameBox (const juce::Component& c)
{
    // At height 25 the margin is 2; below 12.5 the product would fall under 1, so the floor takes
    // over.
    return kwlook::inset (c, juce::jmax (0.08f * (float) c.getHeight(), 1.0f));
}

void KwCLAF_FramedIconButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    drawIcon (g, b, frameBox (b));
    // Last, so that the outline lies over the icon.
    if (highlighted)
        kwlook::innerOutline (g, b, juce::Colour (0xffaaaaaa));
}

void KwCLAF_SyncButton::drawIcon (juce::Graphics& g, juce::Button& b, juce::Rectangle<float> f)
{
    kwlook::fillIcon (g, KwIcon::metronome, f.reduced (0.01f * f.getHeight()), kwlook::textColour (b, b.getToggleState()));
}

void KwCLAF_FxArrowButton::drawIcon (juce::Graphics& g, juce::Button& b, juce::Rectangle<float> f)
{
    const auto inner = f.reduced (0.05f * f.getHeight());
    // The second trim takes height only, which flattens the chevron's box: a frame 40 high gives
    // 36, then 25.2.
    const auto box = inner.reduced (0.0f, 0.15f * inner.getHeight());
    kwlook::fillIcon (g, b.getButtonText() == "<" ? KwIcon::roundChevronLeft : KwIcon::roundChevronRight, box,
                      kwlook::textColour (b, b.isDown()));
}

void KwCLAF_RcButton2::drawIcon (juce::Graphics& g, juce::Button& b, juce::Rectangle<float> f)
{
    const auto r = f.reduced (0.05f * f.getHeight());
    // Position and size are each rounded, so the icon box lies on whole units.
    const juce::Rectangle<float> box ((float) juce::roundToInt (r.getX()), (float) juce::roundToInt (r.getY()),
                                      (float) juce::roundToInt (r.getWidth()), (float) juce::roundToInt (r.getHeight()));
    kwlook::fillIcon (g, b.getButtonText() == "R" ? KwIcon::die : KwIcon::eraser, box, kwlook::textColour (b, b.isDown()));
}

void KwCLAF_NoteEchoOnOffButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto box = kwlook::inset (b, 1);
    // A disabled step ignores the mouse, so hovering never changes its colour.
    const bool enabled = b.isEnabled(), hover = highlighted && enabled;
    const float alpha = enabled ? 1.0f : 0.35f;
    if (b.getToggleState())
    {
        auto c = b.findColour (TextButton::textColourOnId);
        // withAlpha replaces the colour's own alpha, so an enabled step is opaque even if its
        // colour was set translucent.
        g.setColour ((hover ? c.darker (0.5f) : c).withAlpha (alpha));
        g.fillRect (box);
    }
    else
    {
        auto c = b.findColour (TextButton::textColourOffId);
        g.setColour ((hover ? c.brighter (0.7f) : c).withAlpha (alpha));
        g.drawRect (box, 1);
    }
}

void KwCLAF_MacroButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto box = kwlook::inset (b, 1.0f);
    const auto on = b.findColour (TextButton::buttonOnColourId);
    if (b.getToggleState())
    {
        g.setColour (on);
        g.fillRoundedRectangle (box, 1.0f);
    }
    else
    {
        // The off outline reuses the on colour at 76 of 255, about 0.3; the cast selects the 0 to
        // 255 overload of withAlpha.
        g.setColour (on.withAlpha ((juce::uint8) 76));
        g.drawRoundedRectangle (box, 1.0f, 1.0f);
    }
    if (highlighted)
        kwlook::innerOutline (g, b, b.findColour (TextButton::textColourOnId));
}
