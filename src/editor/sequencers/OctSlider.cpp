/*
 * Shows a slider's value as one lit bar out of five and sets it by a press on a cell. resized()
 * computes the cells and bar insets that painting and hit testing share, so before the first
 * layout nothing is drawn or hit. The mouse handlers track the hovered cell, and paint() frames it
 * on top of the bars.
 */
#include "OctSlider.h"

#include "lookandfeel/KwColourShades.h"
#include "render/KwWidgetBuffer.h"

#include <cmath>

// Its own state (the cell under the mouse) changes only with a repaint, so it may draw
// from a picture too.
OctSlider::OctSlider()
{
    kwpaint::bufferToImage (*this);
}

OctSlider::~OctSlider() { cells.clear(); }

int OctSlider::selectedCellFor (double value) noexcept
{
    // Values -2..2 give cells 0..4: 0.5 becomes floor (2.5) = 2, the middle cell, and -3 becomes
    // -1, which the clamp lifts to 0.
    const double cell = std::floor (value + 2.0);
    // Only NaN differs from itself; it selects cell 0. Clamping before the cast keeps huge values
    // within int range.
    return cell != cell ? 0 : (int) juce::jlimit (0.0, 4.0, cell);
}

int OctSlider::findCellAt (juce::Point<float> p) const
{
    for (int k = 0; k < cells.size(); ++k)
        if (cells.getReference (k).contains (p))
            return k;
    return -1;
}

void OctSlider::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float c = 0.2f * w, x0 = (w - 5 * c) / 2;
    const float factors[] = { 0.2f, 0.1f, 0.0f, 0.1f, 0.2f };
    cells.clearQuick();
    for (int k = 0; k < 5; ++k)
    {
        cells.add ({ x0 + (float) k * c, 0.0f, c, h });
        // The inset is taken off both top and bottom: at h = 50 the outer bars are 30 high, the
        // next ones 40 and the middle one 50.
        insets[(size_t) k] = factors[k] * h;
    }
}

void OctSlider::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::Slider::backgroundColourId));
    const int selected = selectedCellFor (getValue());
    const float h = (float) getHeight();
    for (int k = 0; k < cells.size(); ++k)
    {
        const auto& cell = cells.getReference (k);
        const float inset = insets[(size_t) k];
        const juce::Rectangle<float> bar (cell.getX() + 0.5f, inset, juce::jmax (0.0f, cell.getWidth() - 1.0f),
                                          juce::jmax (0.0f, h - 2 * inset));
        if (k == selected)
        {
            g.setColour (findColour (juce::Slider::thumbColourId));
            g.fillRect (bar);
        }
        else
        {
            g.setColour (findColour (juce::Slider::rotarySliderFillColourId));
            g.fillRect (bar);
            g.setColour (findColour (juce::Slider::rotarySliderOutlineColourId));
            g.drawRect (bar, 1.0f);
        }
    }
    // The hovered cell may be -1 with the mouse over the slider, so the index is checked before
    // use. The frame follows the full cell, not the shorter bar.
    if (hovering && juce::isPositiveAndBelow (hoveredCell, cells.size()))
    {
        g.setColour (kwshade::darken (findColour (juce::Slider::thumbColourId), 0.6666667f).withAlpha ((juce::uint8) 0xb2));
        g.drawRect (cells.getReference (hoveredCell), 2.0f);
    }
}

void OctSlider::mouseEnter (const juce::MouseEvent& e)
{
    hovering = true;
    hoveredCell = findCellAt (e.position);
    repaint();
}

void OctSlider::mouseMove (const juce::MouseEvent& e)
{
    // Moving reuses the enter handler, which finds the cell again and repaints.
    if (isMouseOver())
        mouseEnter (e);
}

void OctSlider::mouseExit (const juce::MouseEvent&)
{
    hovering = false;
    hoveredCell = -1;
    repaint();
}

void OctSlider::mouseDown (const juce::MouseEvent& e)
{
    const int k = findCellAt (e.position);
    // Cell 0 sets -2 and cell 4 sets 2. A press outside the cells leaves the value alone;
    // listeners hear of a change before this returns.
    if (k >= 0)
        setValue (juce::jmin (k - 2, 2), juce::sendNotificationSync);
}
