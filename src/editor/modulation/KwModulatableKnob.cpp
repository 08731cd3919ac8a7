/*
 * Runs a rotary knob for one parameter together with two modulation slots, each holding a source
 * and a depth. Binding ties the knob and both slots to parameters derived from one id, and the
 * value calls then write through the controls. Depth comes back to the knob by two routes: mirrors
 * that share each slot's depth value and trigger repaints, and the show calls, which leave a
 * curved depth and a ring colour on the knob for drawing. Geometry is worked out into rectangles
 * first and handed to the children by resized, which the layout setters call directly.
 */
#include "KwModulatableKnob.h"
#include "render/KwWidgetBuffer.h"
#include "lookandfeel/KwComponentColours.h"
#include "editor/KwParameterAttachment.h"

// Made without a text box, so setting it up rebuilds none.
FxKnob::FxKnob() : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
{
    for (auto& mirror : depthMirrors)
        mirror.addListener (this);
    // Every change of what it shows repaints it, the depth mirrors' included.
    kwpaint::bufferToImage (*this);
}

FxKnob::~FxKnob()
{
    for (auto& mirror : depthMirrors)
        mirror.removeListener (this);
}

double FxKnob::snapValue (double v, DragMode)
{
    // Both bounds are exclusive and in the slider's own units: 0.495 lands on 0.5, while 0.48
    // passes through unchanged. Knobs whose name is not in the list are left alone.
    if (centreSnapNames->contains (getName()) && v > (double) 0.49f && v < (double) 0.51f)
        return 0.5;
    return v;
}

void FxKnob::followDepth (int slotIndex, juce::Value& depthValue)
{
    // referTo makes the mirror share the slot's value source; the listener added in the
    // constructor stays registered across the switch, so followDepth can be called again for
    // another source.
    depthMirrors[(size_t) juce::jlimit (0, 1, slotIndex)].referTo (depthValue);
}

void FxKnob::valueChanged (juce::Value&)
{
    repaint();
}

//==============================================================================
KwModulatableKnob::KwModulatableKnob()
{
    accentColour = juce::Colour (0xff202020);
    kwSetupRotaryKnob (*this, mainKnob, &*flatKnobLook, "----", "FX Knob  :  ");
    // The last two colours have zero alpha, so both rings stay invisible until
    // showModSourceColourOnKnob replaces them: the highlight id serves slot 0, the track id slot
    // 1.
    kwcolours::set (mainKnob, { { juce::Slider::backgroundColourId, accentColour },
                                { juce::Slider::thumbColourId, juce::Colour (0xffb4b4b4) },
                                { juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000) },
                                { juce::Slider::textBoxHighlightColourId, juce::Colour (0x0000a1e9) },
                                { juce::Slider::trackColourId, juce::Colour (0x00e4007f) } });

    for (int k = 0; k < 2; ++k)
    {
        auto& slot = slots[(size_t) k];
        addAndMakeVisible (slot);
        slot.slotIndex = k;
        mainKnob.followDepth (k, slot.depthKnob.getValueObject());
    }
    setOpaque (true);
}

KwModulatableKnob::~KwModulatableKnob()
{
    // The attachment refers to the knob, so it is released while the knob is still whole; the knob
    // then lets go of the shared look.
    mainAttachment.reset();
    mainKnob.setLookAndFeel (nullptr);
}

void KwModulatableKnob::bindModulatableKnob (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    // A knob that reads its value its own way (a note name, a percentage) keeps its texts.
    mainAttachment.reset();
    // The reset above has to come first. Otherwise the old attachment would still be listening
    // while the new one sets up the slider, and could write the new parameter's value into the old
    // parameter.
    mainAttachment = kwAttachSliderKeepingTexts (state, id, mainKnob);
    for (int k = 0; k < 2; ++k)
    {
        // Slot indices count from 0 but the ids from 1: slot 0 takes the suffixes _modsrc1 and
        // _moddep1.
        const auto n = juce::String (k + 1);
        slots[(size_t) k].bindModSlot (state, id + "_modsrc" + n, id + "_moddep" + n);
    }
}

void KwModulatableKnob::setModKnobAccentColour (juce::Colour colour)
{
    accentColour = colour;
    kwcolours::set (mainKnob, juce::Slider::backgroundColourId, colour);
    for (auto& slot : slots)
        slot.setModSlotColour (colour);
    repaint();
}

void KwModulatableKnob::setModKnobOutlineColour (juce::Colour colour)
{
    kwcolours::set (mainKnob, juce::Slider::rotarySliderOutlineColourId, colour);
}

void KwModulatableKnob::setModKnobCompactLayout (bool compact)
{
    compactLayout = compact;
    // Called directly because the bounds have not changed, so JUCE would not call it by itself.
    resized();
}

void KwModulatableKnob::setModKnobSideLayout (bool side)
{
    layoutMode = side ? 1 : 0;
    resized();
}

//==============================================================================
void KwModulatableKnob::resetModKnobValue (double value)
{
    mainKnob.setValue (value, juce::sendNotificationSync);
    for (auto& slot : slots)
    {
        slot.setDepth (0.0);
        slot.setSource (0);
    }
}

void KwModulatableKnob::setModKnobValueAt (int index, double value)
{
    // Source parts 3 and 4 are dropped here, so callers of this entry can reach only the main
    // value and the depths.
    if (index >= 0 && index <= 2)
        setModulatableKnobPart (index, value);
}

void KwModulatableKnob::setModulatableKnobPart (int part, double value)
{
    switch (part)
    {
        case 0: mainKnob.setValue (value, juce::sendNotificationSync); break;
        case 1:
        case 2:
        {
            auto& slot = slots[(size_t) (part - 1)];
            // A slot without a source keeps its depth; the new value is dropped, not stored for
            // later.
            if (slot.getSource() > 0)
                slot.setDepth (value);
            break;
        }
        case 3:
        case 4: slots[(size_t) (part - 3)].setSource ((int) value); break;
        default: break;
    }
}

void KwModulatableKnob::setModKnobAndSlotValues (const ModKnobValues& v)
{
    // The array runs backwards, from main value at [4] to slot 2's depth at [0]. Depths are
    // written here even when the source is 0, so a state read by getModKnobAndSlotValues is handed
    // back field by field.
    mainKnob.setValue (v[4], juce::sendNotificationSync);
    slots[0].setSource ((int) v[3]);
    slots[0].setDepth (v[2]);
    slots[1].setSource ((int) v[1]);
    slots[1].setDepth (v[0]);
}

void KwModulatableKnob::getModKnobAndSlotValues (ModKnobValues& v) const
{
    v[4] = mainKnob.getValue();
    v[3] = (double) slots[0].getSource();
    v[2] = slots[0].getDepth();
    v[1] = (double) slots[1].getSource();
    v[0] = slots[1].getDepth();
}

void KwModulatableKnob::showModDepthOnKnob (int slotIndex, double depth)
{
    // The curve shapes only what the knob displays; the slot's own depth is not touched. Setting a
    // property does not redraw a component, hence the explicit repaint.
    const double shown = applySignedDepthCurveDouble (*curves, depth);
    mainKnob.getProperties().set (slotIndex == 0 ? "Mod1" : "Mod2", shown);
    mainKnob.repaint();
}

void KwModulatableKnob::showModSourceColourOnKnob (int slotIndex, juce::Colour colour)
{
    kwcolours::set (mainKnob, slotIndex == 0 ? juce::Slider::textBoxHighlightColourId : juce::Slider::trackColourId, colour);
    mainKnob.repaint();
}

//==============================================================================
void KwModulatableKnob::enablementChanged()
{
    for (auto& slot : slots)
        slot.setEnabled (isEnabled());
}

void KwModulatableKnob::paint (juce::Graphics& g)
{
    g.fillAll (accentColour);
}

void KwModulatableKnob::resized()
{
    computeLayout();
    mainKnob.setBounds (knobArea);
    for (int k = 0; k < 2; ++k)
        slots[(size_t) k].setBounds (k < slotRects.size() ? slotRects[k] : juce::Rectangle<int>());
}

void KwModulatableKnob::computeLayout()
{
    const int w = getWidth(), H = getHeight();
    slotRects.clear();

    if (layoutMode == 1)
    {
        // Side layout, traced for 100 x 100: the column takes c = 32, leaving the knob 68 wide.
        // With i = 4, q = 27 and p = 1, the slots start at x = 73 and are 25 wide.
        const int c = juce::jmin (w, (int) (0.32 * w));
        knobArea = { 0, 0, w - c, H };
        const int i = juce::jmin (c, (int) (0.13 * c));
        const int q = (c - i) - juce::jmin (c - i, 1);
        const int p = juce::jmax (1, (int) (0.05 * q));
        const int x = w - c + i + p;
        const int sw = juce::jmax (0, q - 2 * p);
        const int top = (int) (0.07 * H);
        const int column = juce::jmax (0, H - 2 * top) - 2;
        int sh = sw;
        // Only the height shrinks, until two slots come to less than the column. In the 100 x 100
        // case the column is 84 and 2 * 25 already fits; the slots then sit at y = 24 and y = 58.
        while (sh > 0 && 2 * sh >= column)
            --sh;
        const int a = (int) (0.5 * (H - 2 * sh - (int) ((H - 2 * sh) * 0.333333)));
        slotRects.add ({ x, top + a, sw, sh });
        slotRects.add ({ x, H - sh - a, sw, sh });
        return;
    }

    int kh = (int) (1.13 * w);
    // In compact form a vertical bar takes 78 % of the height, and any other style a square as
    // wide as the control.
    if (compactLayout)
        kh = mainKnob.getSliderStyle() == juce::Slider::LinearBarVertical ? (int) (0.78 * H) : w;
    knobArea = { 0, 0, w, kh };

    const int lim = (int) (0.99 * H);
    const int top = juce::jmin (lim, kh);
    // When the knob uses up the height, this is 0 and both slots end up with zero size.
    const int avail = juce::jmax (0, lim - kh);
    int r = avail;
    if (! compactLayout)
        r = juce::jmin (r, (int) (0.275 * H));
    int s = compactLayout ? r - 2 * (int) (0.05 * r) : r - 2 * (int) (0.1 * r);
    s = juce::jmax (0, s);
    while (s > 0 && 2 * s >= w - 2)
        --s;
    const int y = top + avail / 2 - s / 2;
    const int d = w - 2 * s;
    // Half the spare width goes between the slots and the rest to the outer margins. For 60 x 100,
    // not compact: kh = 67, avail = 32, r = 27, s = 23, d = 14, so inset = 3 and the slots start
    // at x = 3 and x = 34, y = 72.
    const int inset = (int) ((d - (int) (d * 0.5)) * 0.5);
    slotRects.add ({ inset, y, s, s });
    slotRects.add ({ w - s - inset, y, s, s });
}
