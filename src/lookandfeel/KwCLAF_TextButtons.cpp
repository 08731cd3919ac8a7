/*
 * Paints buttons that show a caption, each in two passes with the face first and the text over it.
 * The toggle state mostly decides between the on colour and a quieter face, while
 * KwCLAF_MidiMapButton reacts to being pressed instead. Font sizes are fractions of the button's
 * height, so captions scale with the layout. Colours come from the button's own colour ids.
 */
#include "KwCLAF_TextButtons.h"

#include "KwLookDrawing.h"

using juce::TextButton;

void KwCLAF_PageButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    const auto base = b.findColour (TextButton::buttonColourId), on = b.findColour (TextButton::buttonOnColourId);
    g.fillAll (base);
    const auto face = kwlook::standardFace (b);
    if (face.isEmpty())
        return;
    const bool toggled = b.getToggleState();
    // A disabled button that is on keeps a darkened on colour, so its state can still be read.
    g.setColour (toggled ? (b.isEnabled() ? on : on.darker (0.38f)) : base.darker (1.2f));
    g.fillPath (face);
    // The hover face is painted over the normal one along the same path; disabled buttons skip
    // this step.
    if (highlighted && b.isEnabled())
    {
        g.setColour (toggled ? on.darker (0.2f) : base.darker (0.55f));
        g.fillPath (face);
        g.setColour (on);
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
}

void KwCLAF_PageButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // The on text colour needs both toggled and enabled; a disabled button that is on takes the
    // off text.
    g.setColour (b.getToggleState() && b.isEnabled() ? b.findColour (TextButton::textColourOnId) : kwlook::offText (b, 0.3f));
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.85f * (float) b.getHeight()));
    kwlook::fittedText (g, b.getButtonText(), b.getLocalBounds(), juce::Justification::centred, 0.3f);
}

juce::Rectangle<int> KwCLAF_PitchRelativeButton::textBox (const juce::Component& c)
{
    // Truncated margin, the same on both sides: a width of 70 gives 3 and a box 64 wide.
    const int m = (int) (0.05f * (float) c.getWidth());
    return { m, 0, juce::jmax (0, c.getWidth() - 2 * m), c.getHeight() };
}

void KwCLAF_PitchRelativeButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto on = b.findColour (TextButton::buttonOnColourId);
    const auto r = kwlook::inset (b, 0.03f * (float) b.getHeight());
    // The off face is the on colour at 76 of 255, about 30 %, so the background shows through.
    g.setColour (b.getToggleState() ? on : on.withAlpha ((juce::uint8) 76));
    g.fillRoundedRectangle (r, 2.0f);
    if (highlighted)
    {
        g.setColour (on);
        g.drawRoundedRectangle (r, 2.0f, 1.0f);
    }
}

void KwCLAF_PitchRelativeButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (kwlook::textColour (b, b.getToggleState()));
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.72f * (float) b.getHeight()));
    // The caption is fixed; the button's own text is not read.
    kwlook::fittedText (g, "Relative", textBox (b), juce::Justification::centred, 0.3f);
}

void KwCLAF_RootShiftButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (b.getToggleState() ? TextButton::buttonOnColourId : TextButton::buttonColourId));
    if (highlighted)
        kwlook::innerOutline (g, b, b.findColour (TextButton::buttonOnColourId));
}

void KwCLAF_RootShiftButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (kwlook::hoverText (b, 0.3f));
    g.setFont (KwCLAF_Base::styleFont ("SemiBold", 0.41f * (float) b.getHeight()));
    // Allows two lines, which is why the font is only 0.41 of the height: two lines need about
    // 0.82 of it.
    g.drawFittedText (b.getButtonText(), b.getLocalBounds(), juce::Justification::centred, 2, 0.3f);
}

juce::Font KwCLAF_MidiMapButton::fontFor (const juce::Component& c)
{
    // Both properties are optional. The size is a factor of the height and not a point size, so
    // the default 0.75 gives 15 points at a height of 20.
    const auto face = c.getProperties().getWithDefault ("fontface", "Medium").toString();
    const auto k = (float) kwlook::numberProperty (c, "fontsize", 0.75);
    return KwCLAF_Base::styleFontPoints (face, k * (float) c.getHeight());
}

void KwCLAF_MidiMapButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    const auto on = b.findColour (TextButton::buttonOnColourId);
    const auto r = b.getLocalBounds().toFloat();
    g.setColour (on.withAlpha ((juce::uint8) 178));
    g.drawRoundedRectangle (r, 5.0f, highlighted ? 3.0f : 1.0f);
    // The pressed face is filled after the outline and covers its inner part. drawButtonText tests
    // the same isDown, so text and face change together.
    if (b.isDown())
    {
        g.setColour (on);
        g.fillRoundedRectangle (r, 5.0f);
    }
}

void KwCLAF_MidiMapButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (kwlook::textColour (b, b.isDown()));
    g.setFont (fontFor (b));
    kwlook::fittedText (g, b.getButtonText(), b.getLocalBounds(), juce::Justification::centred, 0.3f);
}
