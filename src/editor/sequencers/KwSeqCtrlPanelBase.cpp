/*
 * Formats the value texts of the sequencer control knobs and gives their panels a common set-up,
 * binding and grid. A derived panel calls setUpKnob first and bindKnob later: the name set by the
 * first picks the text format in the second, and a knob without a known name shows an empty text.
 * For layout, usableHeight and columns measure the free space and place puts one widget into a
 * column.
 */
#include "KwSeqCtrlPanelBase.h"
#include "lookandfeel/KwComponentColours.h"

#include "lookandfeel/KwColourShades.h"
#include "editor/KwPanelSetUp.h"

#include <cmath>

juce::String seqCtrlValueText (const juce::String& name, double v)
{
    if (name == "Clk Mul")
    {
        // Exactly 0.5 is the neutral speed; the general path below would trim it to "x1".
        if (v == 0.5)
            return "x1.0";
        // The upper half runs twice as steep as the lower: 0.75 gives 1.5 and 1 gives 2, while
        // 0.25 gives 0.75 and 0 gives 0.5. The floor cuts to two places rather than rounding.
        const double m = v > 0.5 ? std::floor (((v - 0.5) * 2.0 + 1.0) * 100.0) * 0.01 : std::floor ((v + 0.5) * 100.0) * 0.01;
        // Two places at most, no trailing zeros: x1.5, x2, x0.75.
        auto text = juce::String (m, 2);
        // Zeros go before the point, so "2.00" becomes "2." and then "2"; without a point,
        // trailing zeros would be real digits.
        if (text.containsChar ('.'))
            text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
        return "x" + text;
    }
    if (name == "Shuffle")
    {
        // 0..1 becomes -100..100, so 0.75 reads "+50%". The floor goes down on the negative side
        // too: -50.5 reads "-51%".
        const double u = v * 200.0 - 100.0;
        return (u > 0.0 ? "+" : "") + juce::String ((int) std::floor (u)) + "%";
    }
    // The factor just below 128 gives the 128 whole numbers equal shares and still keeps 1.0 at
    // 127; 0.5 reads 63. Gate and Acc do the same with 0..100.
    if (name == "Velo")
        return juce::String ((int) (v * 127.99999999));
    if (name == "Gate" || name == "Acc")
        return juce::String ((int) (v * 100.99999999)) + "%";
    if (name == "Reset")
        return v == 0.0 ? juce::String ("----") : juce::String ((int) v);
    if (name == "P-Shift")
        return (v > 0.0 ? "+" : "") + juce::String ((int) v) + "st";
    if (name == "Start" || name == "Size")
        return juce::String ((int) std::round (v) + 1);   // steps are counted from 1
    if (name == "Knob Range")
        return juce::String ((int) std::round (v) + 1) + "oct";
    return {};
}

KwSeqCtrlPanelBase::KwSeqCtrlPanelBase() { setOpaque (true); }

// The knobs are the derived panel's members, gone by now; the look they wore is ours and
// outlives them, so there is nothing to take back.
KwSeqCtrlPanelBase::~KwSeqCtrlPanelBase() = default;

void KwSeqCtrlPanelBase::paint (juce::Graphics& g) { g.fillAll (palette->getColour (colourSlot + 5)); }

void KwSeqCtrlPanelBase::setUpKnob (KwModulatableKnob& knob, const juce::String& name, const juce::String& tooltip, bool side)
{
    addAndMakeVisible (knob);
    auto& main = knob.getMainKnob();
    main.setName (name);
    knob.setModKnobSideLayout (side);
    main.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    kwWearLook (main, &knobLook.get());
    const auto accent = palette->getColour (colourSlot + 5);
    knob.setModKnobAccentColour (accent);
    kwcolours::set (main, { { juce::Slider::thumbColourId, kwshade::lighten (accent, 0.7692308f) },
                            { juce::Slider::rotarySliderOutlineColourId, kwshade::darken (palette->getColour (colourSlot + 1), 0.9090909f) } });
    for (int k = 0; k < 2; ++k)
    {
        knob.getSlot (k).setModSlotColour (palette->getColour (110));
        knob.getSlot (k).setModSlotOutlineColour (palette->getColour (110));
    }
    main.setTooltip (tooltip);
}

void KwSeqCtrlPanelBase::setUpSwitch (juce::Component& widget) { addAndMakeVisible (widget); }

// The knob must have its name by now, because the text function keeps a copy of it and a later
// rename has no effect. The function goes in after the binding, and updateText is needed since
// assigning it does not renew a text already made.
void KwSeqCtrlPanelBase::bindKnob (KwModulatableKnob& knob, juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    knob.bindModulatableKnob (state, id);
    auto& main = knob.getMainKnob();
    const auto name = main.getName();
    main.textFromValueFunction = [name] (double v) { return seqCtrlValueText (name, v); };
    main.updateText();
    main.repaint();
}

int KwSeqCtrlPanelBase::usableHeight() const noexcept { return getHeight() - kwTrunc (0.034f * (float) getHeight()); }

// The right column takes half the width and the left what remains, so together they fill the
// panel. Both use the left column's inset: width 200 and k 0.1 give x 10 and x 110, each 80 wide.
std::pair<KwSeqCtrlPanelBase::Column, KwSeqCtrlPanelBase::Column> KwSeqCtrlPanelBase::columns (float k) const noexcept
{
    const int W = getWidth();
    const int R = juce::jmin (W, kwTrunc (0.5f * (float) W));
    const int L = W - R;
    const int inset = kwTrunc (k * (float) L);
    return { Column { inset, juce::jmax (0, L - 2 * inset) }, Column { L + inset, juce::jmax (0, R - 2 * inset) } };
}

void KwSeqCtrlPanelBase::place (juce::Component* c, Column col, int y, int h)
{
    if (c != nullptr)
        c->setBounds (col.x, y, col.width, juce::jmax (0, h));
}

// Works downwards with y as the top of the next row. No gap is added between the second knob row
// and the strip; instead the strip's own top 13.5 % stays empty, so a strip of 40 leaves 5 and
// gives the switches 35. The gap is at least 1 pixel, however small the panel.
void KwSeqCtrlPanelBase::layoutKnobsOverSwitches (const GridMeasures& m, juce::Component& l1, juce::Component& r1,
                                                  juce::Component& l2, juce::Component& r2, juce::Component& leftSwitch,
                                                  juce::Component& rightSwitch, juce::Component& reset)
{
    const int h = usableHeight();
    const auto [left, right] = columns (m.inset);
    const int kh = kwTrunc (m.knobHeight * (float) h);
    const int gap = juce::jmax (1, kwTrunc (m.gap * (float) h));
    int y = kwTrunc (m.firstRow * (float) h);
    place (&l1, left, y, kh);
    place (&r1, right, y, kh);
    y += kh + gap;
    place (&l2, left, y, kh);
    place (&r2, right, y, kh);
    y += kh;
    const int s = kwTrunc (m.strip * (float) kh);
    const int top = juce::jmin (s, kwTrunc (0.135f * (float) s));
    place (&leftSwitch, left, y + top, s - top);
    place (&rightSwitch, right, y + top, s - top);
    y += s + gap;
    place (&reset, left, y, kh);
}
