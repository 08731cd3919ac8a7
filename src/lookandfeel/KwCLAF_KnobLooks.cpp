/*
 * Paints the rotary knobs and holds the parts they share: modulation rings, track and pointer.
 * Each look hands its constructor the arc it draws, in multiples of pi, and the outline and ring
 * limits use that arc, whereas the pointer angle comes from the start and end angles passed in by
 * the slider. The two must match, or the pointer leaves the outline. KwCLAF_FxKnobFlat and
 * KwCLAF_NoLabelKnob share drawKnob; KwCLAF_SeqCtrlKnob has its own layout with the value in the
 * middle. Layers are painted back to front, so the order of the blocks matters.
 */
#include "KwCLAF_KnobLooks.h"

#include "KwLookHelpers.h"

using kwlook::itrunc;

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;
const juce::Colour bodyColour (0xff2d2d1f), pointerColour (0xffeaeae1);

// "-" at the left and "+" at the right of area, the bipolar knob's ends.
void drawBipolarEnds (juce::Graphics& g, juce::Slider& slider, juce::Rectangle<int> area, float alpha)
{
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (alpha));
    g.setFont (KwCLAF_Base::styleFontPoints ("Bold", 0.99f * (float) area.getHeight()));
    // Both signs use the same box and differ only in justification, which puts them at opposite
    // ends.
    kwlook::fittedText (g, "-", area, juce::Justification::left, 0.5f);
    kwlook::fittedText (g, "+", area, juce::Justification::right, 0.5f);
}

// The pointer: filled, then outlined in the body colour.
void fillPointer (juce::Graphics& g, const juce::Path& p, juce::Colour fill)
{
    g.setColour (fill);
    g.fillPath (p);
    g.setColour (bodyColour);
    g.strokePath (p, kwlook::plainStroke (1.0f));
}
} // namespace

//==============================================================================
KwCLAF_KnobBase::KwCLAF_KnobBase (double startPi, double endPi) : arcStartPi (startPi), arcEndPi (endPi) {}

void KwCLAF_KnobBase::drawModulationRings (juce::Graphics& g, juce::Slider& slider, juce::Point<float> c, float r1,
                                           float r2, double theta, float thickness) const
{
    // Each row ties a slider property to its ring's radius and colour, so another ring needs only
    // another row.
    const struct { const char* property; float radius; int colourId; } rings[] = {
        { "Mod1", r1, juce::Slider::textBoxHighlightColourId },
        { "Mod2", r2, juce::Slider::trackColourId },
    };
    for (const auto& ring : rings)
    {
        const double depth = kwlook::numberProperty (slider, ring.property);
        // A depth of exactly zero means no ring; a negative depth is still drawn.
        if (depth == 0.0)
            continue;
        // The ring starts at the pointer's angle and its end is worked out from the depth and the
        // look's own arc, converted here from multiples of pi to radians.
        const double end = kwlook::ringEnd (theta, depth, arcStartPi * pi, arcEndPi * pi);
        kwlook::strokeArc (g, c, ring.radius, theta, end, thickness, slider.findColour (ring.colourId));
    }
}

// The fixed track runs from 1.2 pi to 2.8 pi, a sweep of 288 degrees. The lit part stops at the
// caller's theta, so it is empty at the minimum only if the slider's start angle is also 1.2 pi.
void KwCLAF_KnobBase::drawTrackAndPointer (juce::Graphics& g, juce::Point<float> c, float r, float thickness, float theta,
                                           juce::Colour track, bool lit, juce::Colour pointerColour)
{
    // The track's ends are the look's own, whatever arc the slider was given.
    constexpr float trackStart = 3.7699115f, trackEnd = 8.7964592f;
    // Without a radius there is nothing to draw.
    if (r <= 0.0f)
        return;
    kwlook::strokeArc (g, c, 0.95f * r, trackStart, trackEnd, thickness, track.withAlpha ((juce::uint8) 51));
    // An unlit knob keeps just the faint track, with neither value arc nor pointer.
    if (! lit)
        return;
    kwlook::strokeArc (g, c, 0.95f * r, trackStart, theta, thickness, track.brighter (0.1f));
    g.setColour (pointerColour);
    // The pointer is laid out pointing up from the origin, from 0.73 r to 0.08 r, so it stays
    // inside the track at 0.95 r.
    g.fillPath (kwlook::pointer ({ -0.12f * r, -0.73f * r, 0.24f * r, 0.65f * r }, theta, c, 1.0f));
}

//==============================================================================
KwCLAF_FxKnobFlat::KwCLAF_FxKnobFlat() : KwCLAF_KnobBase (1.2, 2.8) {}

void KwCLAF_FxKnobFlat::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    drawKnob (g, width, sliderPos, rotaryStartAngle, rotaryEndAngle, slider, true);
}

void KwCLAF_NoLabelKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    drawKnob (g, width, sliderPos, rotaryStartAngle, rotaryEndAngle, slider, false);
}

// Draws the knob with or without its name. An inactive knob loses its rings, cap, pointer and
// hover marks but keeps the outline, a body tinted from the background, and a dimmed name.
void KwCLAF_FxKnobFlat::drawKnob (juce::Graphics& g, int width, float sliderPos, float rotaryStartAngle,
                                  float rotaryEndAngle, juce::Slider& slider, bool withName)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const bool active = kwlook::isActive (slider);
    const bool hovered = active && kwlook::isHovered (slider);
    const bool bipolar = isBipolar (slider);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);

    const juce::Rectangle<float> hoverBox (1.0f, 1.0f, (float) juce::jmax (0, W - 2), (float) juce::jmax (0, H - 2));
    // A tall slider gets a square knob near the top, a wide one a knob as high as the slider. With
    // W = 64 and H = 100 the side is 64 and the top 4, so the knob box is (2, 6) with size 60 by
    // 60.
    const int side = H >= W ? W : H, top = H >= W ? itrunc (0.04 * H) : 0;
    const juce::Rectangle<float> knob (2.0f, (float) (top + 2), (float) juce::jmax (0, W - 4), (float) juce::jmax (0, side - 4));
    // A named knob gives up 5 % of its diameter: a box 60 high gives D = 57 and R = 28.5, against
    // 60 and 30 without a name.
    const float D = withName ? knob.getHeight() - juce::jmin (knob.getHeight(), 0.05f * knob.getHeight()) : knob.getHeight();
    const float R = D / 2.0f;
    const juce::Point<float> c (knob.getX() + knob.getWidth() / 2.0f, knob.getY() + R);
    const float pw = 0.115f * D, pl = 0.53f * R;
    const float ring = juce::jmax (1.0f, 0.043f * (float) width);
    // Angles run clockwise from twelve o'clock, so with a range of 1.2 pi to 2.8 pi a position of
    // 0.5 gives 2 pi, straight up.
    const float theta = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const bool hasKnob = R > 0.0f;

    g.fillAll (background);

    if (hasKnob)
        kwlook::strokeArc (g, c, R, arcStartPi * pi, arcEndPi * pi, 1.0f, slider.findColour (juce::Slider::rotarySliderOutlineColourId));

    if (active)
    {
        if (bipolar)
        {
            g.setColour (textColour.withAlpha ((juce::uint8) 204));
            g.fillPath (kwlook::fitted (shapes.centreMarker, { knob.getX(), 0.0f, knob.getWidth(), 0.09f * D }));
        }
        // Radii of 0.9 R and 0.74 R place the rings between the outline at R and the body's edge
        // at 0.62 R.
        if (hasKnob)
            drawModulationRings (g, slider, c, 0.9f * R, 0.74f * R, theta, ring);
    }

    juce::Path body;
    body.startNewSubPath (c);
    body.addCentredArc (c.x, c.y, 0.62f * R, 0.62f * R, 0.0f, 0.0f, juce::MathConstants<float>::twoPi, false);
    body.closeSubPath();
    if (hasKnob)
    {
        g.setColour (active ? bodyColour : background.darker (0.7f));
        g.fillPath (body);
    }

    // Scaling about the centre keeps the cap concentric, with a radius of 0.85 × 0.62 R, about
    // 0.53 R. It is computed for inactive knobs too, because the name's position below depends on
    // its bounds.
    auto cap = body;
    cap.applyTransform (juce::AffineTransform::scale (0.85f, 0.85f, c.x, c.y));
    const auto capBounds = cap.getBounds();

    if (active && hasKnob)
    {
        const auto thumb = slider.findColour (juce::Slider::thumbColourId);
        // The gradient runs from top to bottom of the cap, lighter above and darker below.
        g.setGradientFill (juce::ColourGradient (thumb.brighter (0.15f), capBounds.getCentreX(), capBounds.getY(),
                                                 thumb.darker (0.55f), capBounds.getCentreX(), capBounds.getBottom(), false));
        g.fillPath (cap);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 26));
        g.drawEllipse (capBounds, 1.0f);

        // The tip at 0.57 R reaches just beyond the cap but stays on the body; the inner end stops
        // short of the centre.
        fillPointer (g, kwlook::pointer ({ -pw / 2.0f, -0.57f * R, pw, pl }, theta, c, 2.0f), pointerColour);
    }

    if (hovered)
    {
        g.setColour (textColour.withAlpha ((juce::uint8) 153));
        g.strokePath (kwlook::fitted (shapes.cornerMarks10, hoverBox), kwlook::plainStroke (1.1f));
    }

    if (withName)
    {
        const int b = H - itrunc (0.04 * H), t75 = itrunc (0.75 * H);
        juce::Rectangle<int> nameBox (0, juce::jmin (t75, b), W, juce::jmax (0, b - t75));
        const float yb = 0.9f * capBounds.getBottom();
        // Only the height of the box above survives; its top is replaced by the midpoint between
        // yb and the slider's bottom. With W = 64 and H = 100 the height is 21, the cap ends near
        // 49.5, yb is about 44.6 and the top becomes 72.
        nameBox.setY (itrunc (itrunc ((H - yb) * 0.5f) + yb) + 1);
        g.setColour (active ? textColour.withAlpha (1.0f) : textColour.withAlpha ((juce::uint8) 89));
        g.setFont (styleFontPoints ("SemiBold", 0.92f * (float) nameBox.getHeight()));
        kwlook::fittedText (g, slider.getName(), nameBox, juce::Justification::centred, 0.5f);
    }

    if (active && bipolar)
    {
        // At H = 100 the signs get a band from 73 to 90; the maximum with 0 guards against a
        // negative height.
        const int inset = itrunc (0.01 * W), top73 = juce::jmin (itrunc (0.9 * H), itrunc (0.73 * H));
        drawBipolarEnds (g, slider, { inset, top73, juce::jmax (0, W - 2 * inset), juce::jmax (0, itrunc (0.9 * H) - itrunc (0.73 * H)) },
                         0.8f);
    }
}

//==============================================================================
KwCLAF_SeqCtrlKnob::KwCLAF_SeqCtrlKnob() : KwCLAF_KnobBase (1.2, 2.8) {}

// Draws a knob without body or cap, leaving the middle free for the value text. The outline, name
// and bipolar marks remain on an inactive slider; the rings, value and pointer do not.
void KwCLAF_SeqCtrlKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const int W = slider.getWidth(), H = slider.getHeight();
    const bool active = kwlook::isActive (slider);
    const bool hovered = active && kwlook::isHovered (slider);
    const bool bipolar = isBipolar (slider);
    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);

    const int side = H >= W ? W : H, top = H >= W ? itrunc (0.04 * H) : 0;
    const juce::Rectangle<float> knob (2.0f, (float) (top + 2), (float) juce::jmax (0, W - 4), (float) juce::jmax (0, side - 4));
    const float D = 0.95f * knob.getHeight(), R = D / 2.0f;
    const juce::Point<float> c (knob.getX() + knob.getWidth() / 2.0f, knob.getY() + R);
    const float ring = juce::jmax (1.0f, 0.043f * (float) width);
    const float u = 0.18f * R;
    const float p = juce::jmax (0.0f, knob.getWidth() - 2.0f * u);
    const int sideInset = itrunc (0.05 * W);
    // The signs' row hangs from the knob's centre, not from the slider's height: with W = 64 and H
    // = 100, c.y is 34.5 and p about 49.7, so the row starts at 58 and is 17 high.
    const juce::Rectangle<int> ends (sideInset, itrunc (c.y + p / 2.0f - 1.0f), juce::jmax (0, W - 2 * sideInset),
                                     juce::jmax (0, itrunc (0.17 * H)));
    const int nameHeight = juce::jmax (0, H - itrunc (0.04 * H) - itrunc (0.8 * H));
    const float yc = 0.9f * (c.y + 0.62f * R);
    // The name starts halfway between yc and the bottom: at the same size yc is about 47, so
    // nameTop is 72 and the box, one lower, is 16 high.
    const int nameTop = itrunc (yc + (float) itrunc ((H - yc) / 2.0f));
    const float v = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const bool hasKnob = R > 0.0f;

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    if (hasKnob)
        kwlook::strokeArc (g, c, R, arcStartPi * pi, arcEndPi * pi, 1.0f,
                           slider.findColour (juce::Slider::rotarySliderOutlineColourId).withAlpha (active ? 1.0f : 0.7f));

    if (bipolar)
    {
        g.setColour (textColour.withAlpha ((juce::uint8) 0xcc));
        g.fillPath (kwlook::fitted (shapes.centreMarker, { knob.getX(), 0.0f, knob.getWidth(), 0.09f * D }));
    }

    if (active)
    {
        if (hasKnob)
            drawModulationRings (g, slider, c, 0.9f * R, 0.74f * R, v, ring);

        g.setColour (textColour.withAlpha (1.0f));
        g.setFont (styleFontPoints ("SemiBold", 0.3f * D));
        // Margins of 0.21 on each side of a 0.58 width centre the box across the knob.
        const juce::Rectangle<int> valueBox (juce::roundToInt (knob.getX() + 0.21f * knob.getWidth()), juce::roundToInt (knob.getY()),
                                             juce::roundToInt (0.58f * knob.getWidth()), juce::roundToInt (D));
        // The text comes from the slider's own conversion, so it carries whatever formatting the
        // slider was given.
        kwlook::fittedText (g, slider.getTextFromValue (slider.getValue()), valueBox, juce::Justification::centred, 0.3f);

        // The reset-count knob is a button in a knob's clothes: it has no position to point at.
        if (slider.getName() != "Reset" && hasKnob)
            fillPointer (g, kwlook::pointer ({ -u / 2.0f, -0.9f * R, u, 0.37f * R }, v, c, 2.0f), pointerColour.withAlpha (0.6f));
    }

    if (hovered)
    {
        g.setColour (textColour.withAlpha (0.6f));
        g.strokePath (kwlook::fitted (shapes.cornerMarks10, { 1.0f, 1.0f, (float) (W - 2), (float) (H - 2) }, false),
                      kwlook::plainStroke (1.1f));
    }

    g.setColour (textColour.withAlpha (active ? 1.0f : 0.31f));
    g.setFont (styleFontPoints ("SemiBold", 0.99f * (float) nameHeight));
    // Drawn outside the active block, so an inactive knob can still be identified by its dimmed
    // name.
    kwlook::fittedText (g, slider.getName(), { 0, nameTop + 1, W, nameHeight }, juce::Justification::centred, 0.5f);

    if (bipolar)
        drawBipolarEnds (g, slider, ends, 0.8f);
}

//==============================================================================
KwCLAF_FxKnob4::KwCLAF_FxKnob4() : KwCLAF_KnobBase (1.2, 2.8) {}
