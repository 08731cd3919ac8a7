/*
 * Places seven pitch knobs on a hexagon and moves an LED label to the position being played.
 * Position 0 is the centre, and 1 to 6 run clockwise from the top corner. resized works out the
 * knob and LED circles, which paint, drawHexagon and valueChanged all read, so a layout has to
 * come before any of them shows something useful. The play position arrives through a shared
 * juce::Value, while pitch changes made with "R" go through the editor's model.
 */
#include "HexaSeq_HexaPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "editor/KwShown.h"
#include "KwMarl2_HexaPanel.h"
#include "lookandfeel/KwColourShades.h"
#include "editor/PluginEditor.h"
#include "lookandfeel/KwCLAF_Base.h"

#include <cmath>

namespace
{
juce::Rectangle<int> rounded (juce::Rectangle<float> r)
{
    auto n = [] (float v) { return juce::roundToInt (v); };
    return { n (r.getX()), n (r.getY()), juce::jmax (0, n (r.getWidth())), juce::jmax (0, n (r.getHeight())) };
}
} // namespace

HexaSeq_HexaPanel::HexaSeq_HexaPanel (const juce::Value& playPosition)
{
    for (auto& knob : knobs)
    {
        addAndMakeVisible (knob);
        knob.getMainKnob().setName ("Pitch");
        knob.resized();
        kwWearLook (knob.getMainKnob(), &*knobLook);
        knob.getMainKnob().getProperties().set ("Pitch", "C");
    }

    addAndMakeVisible (positionLed);
    kwWearLook (positionLed, &*ledLook);
    positionLed.setOpaque (false);
    // The LED lies partly over a knob's circle, so it must let mouse clicks through.
    positionLed.setInterceptsMouseClicks (false, false);
    positionLed.setEditable (false, false, false);

    addAndMakeVisible (rndRstButton);
    rndRstButton.setButtonText ("R");
    kwWearLook (rndRstButton, &*buttonLook);
    rndRstButton.setTooltip ("Left-click = randomize pitch values.  Right-click = initialize pitch values");
    rndRstButton.setOpaque (true);
    rndRstButton.onRandomiseOrInitialise = [this] (int mode) { randomiseOrInitialisePitches (mode); };

    // Shares the source behind playPosition, so writes made elsewhere call valueChanged. The
    // listener is added afterwards, so the switch itself causes no callback.
    stepValue.referTo (playPosition);
    stepValue.addListener (this);
    setOpaque (true);
}

HexaSeq_HexaPanel::~HexaSeq_HexaPanel()
{
    stepValue.removeListener (this);
    for (auto& knob : knobs)
        knob.getMainKnob().setLookAndFeel (nullptr);
    positionLed.setLookAndFeel (nullptr);
    rndRstButton.setLookAndFeel (nullptr);
}

void HexaSeq_HexaPanel::attachHexaPitchKnobs (juce::AudioProcessorValueTreeState& state)
{
    // Positions count from 0 and parameters from 1: the centre knob is "hexa_pitch1" and position
    // 6 is "hexa_pitch7".
    for (int i = 0; i < numPositions; ++i)
        knobs[(size_t) i].bindModulatableKnob (state, "hexa_pitch" + juce::String (i + 1));
}

void HexaSeq_HexaPanel::refreshHexaPitchNoteNames()
{
    for (auto& knob : knobs)
    {
        knob.refreshPitchNoteName();
        knob.getMainKnob().repaint();
    }
}

// The pitches go to the host parameters through the model; the knobs follow through
// their attachments. Outside a Hexa page inside an editor nothing happens.
void HexaSeq_HexaPanel::randomiseOrInitialisePitches (int mode)
{
    if (findParentComponentOfClass<KwMarl2_HexaPanel>() == nullptr)
        return;
    if (auto* editor = findParentPluginEditor (this))
        editor->getModel().randomiseSequencerPitch (4, mode);
}

void HexaSeq_HexaPanel::paint (juce::Graphics& g)
{
    // Takes in all that drawHexagon reads besides the size: three colours and fourteen circles.
    // The play position is left out because the drawing does not depend on it.
    kwpaint::Picture::Inputs inputs;
    inputs.add (backgroundColour).add (palette->getColour (colourSlot + 65)).add (palette->getColour (colourSlot + 69));
    for (const auto* circles : { &knobCircles, &ledCircles })
        for (const auto& c : *circles)
            inputs.add (c);
    hexagon.paint (g, getLocalBounds(), inputs, [this] (juce::Graphics& hg) { drawHexagon (hg); });
}

void HexaSeq_HexaPanel::resized()
{
    // At 400 by 400, d is 100, m about 62.7 and q about 133.3. The top knob is then centred at
    // (200, 74.6) and the upper right one at (333.3, 137.3).
    const float w = (float) getWidth(), h = (float) getHeight();
    const float cx = w / 2, cy = h / 2, d = w / 4;
    const float m = 0.16f * juce::jmax (0.0f, h - 0.02f * h);
    const float q = 0.333333f * h;
    const juce::Point<float> centres[] = { { cx, cy },         { cx, cy - 2 * m }, { cx + q, cy - m }, { cx + q, cy + m },
                                           { cx, cy + 2 * m }, { cx - q, cy + m }, { cx - q, cy - m } };

    // The knob sits inside its circle by J on each side, 5 pixels for a circle of 100, so the
    // drawn ring stays visible around it.
    const int J = juce::jmax (1, (int) (0.05 * juce::roundToInt (d)));
    const float L = juce::jmax (0.0f, d - 2 * (0.385f * d));
    for (int i = 0; i < numPositions; ++i)
    {
        auto& circle = knobCircles[(size_t) i];
        circle = juce::Rectangle<float> (d, d).withCentre (centres[i]);
        auto r = rounded (circle);
        knobs[(size_t) i].setBounds (r.getX() + J, r.getY() + J, juce::jmax (0, r.getWidth() - 2 * J),
                                     juce::jmax (0, r.getHeight() - 2 * J));
        // Centred on the lowest point of the knob's circle, and 23% of its diameter wide.
        ledCircles[(size_t) i] = juce::Rectangle<float> (L, L).withCentre ({ circle.getCentreX(), circle.getBottom() });
    }
    circlesLaidOut = true;

    const int side = juce::jmax (10, (int) (0.075 * w));
    rndRstButton.setBounds ((int) (0.91 * w), (int) (0.02 * h), side, side);
}

void HexaSeq_HexaPanel::drawHexagon (juce::Graphics& g) const
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (backgroundColour);

    const float cx = (float) w / 2, cy = (float) h / 2;
    // The factor is 0.17 here and 0.16 in resized, so the top corner lies a little outside its
    // knob's centre: y 66.7 against 74.6 at a height of 400.
    const float f = 0.17f * juce::jmax (0.0f, (float) h - 0.02f * (float) h);
    const float q = 0.333333f * (float) h;
    const juce::Point<float> corners[] = { { cx, cy - 2 * f }, { cx + q, cy - f }, { cx + q, cy + f },
                                           { cx, cy + 2 * f }, { cx - q, cy + f }, { cx - q, cy - f } };
    // Outline and spokes form a single path, stroked once.
    juce::Path hexagon;
    hexagon.startNewSubPath (corners[0]);
    for (int i = 1; i < 6; ++i)
        hexagon.lineTo (corners[i]);
    hexagon.closeSubPath();
    // Spokes: top, upper right, lower right, bottom, upper left, lower left.
    for (int corner : { 0, 1, 2, 3, 5, 4 })
    {
        hexagon.startNewSubPath (cx, cy);
        hexagon.lineTo (corners[corner]);
        hexagon.closeSubPath();
    }
    g.setColour (kwshade::lighten (backgroundColour, 0.8333333f));
    g.strokePath (hexagon, juce::PathStrokeType (1.0f));

    const auto ring = palette->getColour (colourSlot + 69);
    // Comes after the stroke, because filling the circles with the background wipes out the lines
    // that run through them. The numbers follow last, on top of the fill.
    for (const auto* circles : { &knobCircles, &ledCircles })
        for (const auto& c : *circles)
        {
            g.setColour (backgroundColour);
            g.fillEllipse (c);
            g.setColour (ring);
            g.drawEllipse (c, 1.0f);
        }

    g.setColour (palette->getColour (colourSlot + 65));
    // All LED circles have the same size, so the first one serves to set the font for every
    // number.
    g.setFont (KwCLAF_Base::styleFontPoints ("SemiBold", 0.7f * ledCircles[0].getHeight()));
    for (int i = 0; i < numPositions; ++i)
        g.drawFittedText (juce::String (i), rounded (ledCircles[(size_t) i]), juce::Justification::centred, 1, 0.5f);
}

void HexaSeq_HexaPanel::valueChanged (juce::Value&)
{
    // While the panel is hidden the LED keeps its last state; the next change after it is shown
    // again brings it up to date.
    if (! kwIsShown (*this))
        return;
    const int value = (int) stepValue.getValue();
    // A value of -1 means no position is playing: the LED's colour turns transparent and its
    // bounds stay as they were.
    if (value == -1)
    {
        kwcolours::set (positionLed, juce::Label::textColourId, juce::Colour (0x00000000));
        return;
    }
    kwcolours::set (positionLed, juce::Label::textColourId, juce::Colour (ledOnColour));
    // Any other value out of range goes to the nearest position, so 9 lights position 6. Before
    // the first layout the LED gets empty bounds.
    const int p = juce::jlimit (0, 6, value);
    positionLed.setBounds (circlesLaidOut ? rounded (ledCircles[(size_t) p]) : juce::Rectangle<int>());
}

void HexaSeq_HexaPanel::refreshPaletteColours()
{
    // Set before the knobs and the button below, which take it as their own colour.
    backgroundColour = palette->getColour (colourSlot + 9);
    for (auto& knob : knobs)
    {
        knob.getSlot (0).setModSlotOutlineColour (palette->getColour (colourSlot + 25));
        knob.getSlot (1).setModSlotOutlineColour (palette->getColour (colourSlot + 25));
        knob.setModKnobAccentColour (backgroundColour);
        // Passed on before the knob's own refresh, so that it runs with this panel's slot.
        knob.colourSlot = colourSlot;
        knob.refreshPaletteColours();
    }
    kwcolours::set (rndRstButton, { { juce::TextButton::buttonColourId, backgroundColour },
                                    { juce::TextButton::buttonOnColourId, accentColour },
                                    { juce::TextButton::textColourOffId, palette->getColour (colourSlot + 57) },
                                    { juce::TextButton::textColourOnId, accentColour } });
    repaint();
}
